#include "map/map_pictures.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/room_codes.hpp"

namespace cellbound {
namespace {

// Every picture is composed from the boxes of its section's complete picture (A6, B11, C4).
// Coordinates are those of the complete picture: rows counted from its first line after the
// opening blank line, columns from 0 at the start of the line.

constexpr char wall_char = '|';
constexpr char edge_char = '\'';
constexpr char dot_char = '.';

// Where strokes of two rooms fall on one cell, the higher layer wins: the walls and top corners
// of a lower room show through the bottom edge of the room above, and a room's top edge covers
// the bottom edge above it (a shared edge is drawn once).
enum class Layer { Blank, BottomEdge, TopEdge, Solid };

struct Label {
  int row;
  int col;
  std::string_view text;
  bool down = false;  // written one letter under the other
};

struct BottomEdge {
  char corner;
  char fill;
};

constexpr BottomEdge plain_bottom{edge_char, edge_char};
constexpr BottomEdge dots_in_walls{wall_char, dot_char};  // the Cell and Mechanum
constexpr BottomEdge dots_in_edges{edge_char, dot_char};  // the quarters of section B

struct Box {
  int code;
  int west;
  int east;
  int top;     // row of the top edge
  int bottom;  // row of the bottom edge
  BottomEdge bottom_edge;
  int roof;  // rows of slanting wall under a rounded top; 0 for a square top
  std::vector<Label> labels;
};

// The top edge of a room of another section where its walls meet a bottom edge of this section;
// drawn whenever the room `code` is.
struct ForeignEdge {
  int code;
  int row;
  int west;
  int east;
};

struct Picture {
  std::string_view name;
  // One character per room code from the section's first flagged room on: 'y' visited,
  // 'n' not visited, '-' not looked at.
  std::string_view flags;
  std::vector<int> drawn;
  int base_column;  // where the west wall of the section's anchor room stands
};

struct Section {
  int first_code;
  int last_code;
  int first_flag_code;
  int anchor_code;  // the room whose west wall the base column places
  std::vector<Box> boxes;
  std::vector<ForeignEdge> foreign_edges;
  std::vector<Picture> pictures;
};

// clang-format off
Section section_a() {
  using namespace room;
  return {/* rooms */ cell, armory, /* first flag */ hallway, /* anchor: the Hallway */ hallway,
      // code, west and east walls, rows of top and bottom edges, bottom edge, roof, labels
      {{armory,             13,  38,   0,  10,  plain_bottom,  0,   {{4, 23, "Armory"}}},
       {long_gone,           7,  18,  10,  16,  plain_bottom,  0,   {{12, 10, "Long"}, {13, 10, "gone"}}},
       {hallway,            18,  33,  10,  16,  plain_bottom,  0,   {{12, 22, "Hallway"}}},
       {stash,              33,  44,  10,  16,  plain_bottom,  0,   {{12, 36, "Stash"}}},
       {cell,               20,  31,  16,  21,  dots_in_walls, 0,   {{18, 24, "Cell"}}}},
      {},
      // name, flags of rooms 2 to 5, rooms drawn, base column
      {{"A1",  "n---",          {cell},                                    6},
       {"A2",  "ynnn",          {hallway, cell},                           6},
       {"A3",  "-ynn",          {long_gone, hallway, cell},                18},
       {"A4",  "-yyn",          {long_gone, hallway, stash, cell},         18},
       {"A5",  "-nyn",          {hallway, stash, cell},                    6},
       {"A6",  "-yyy",          {armory, long_gone, hallway, stash, cell}, 18},
       {"A7",  "-nyy",          {armory, hallway, stash, cell},            18},
       {"A8",  "-yny",          {armory, long_gone, hallway, cell},        18},
       {"A9",  "-nny",          {armory, hallway, cell},                   18}}};
}

Section section_b() {
  using namespace room;
  return {/* rooms */ yard, elfrides_quarters, /* first flag */ yard, /* anchor: the Yard */ yard,
      // code, west and east walls, rows of top and bottom edges, bottom edge, roof, labels
      {{wilhelms_quarters,  32,  47,   0,   7,  dots_in_edges, 0,   {{3, 36, "Wilhelms"}, {4, 36, "quarters"}}},
       {nursery,            47,  62,   0,   7,  plain_bottom,  0,   {{3, 51, "Nursery"}}},
       {elfrides_quarters,  62,  77,   0,   7,  dots_in_edges, 0,   {{3, 66, "Elfrides"}, {4, 66, "quarters"}}},
       {corridor,           49,  60,   7,  18,  plain_bottom,  0,   {{9, 52, "Corridor", true}}},
       {yard,               21,  49,  15,  26,  plain_bottom,  0,   {{20, 33, "Yard"}}},
       {sanctuary,          11,  21,  17,  22,  plain_bottom,  0,   {{18, 13, "Sanct-"}, {19, 13, "uary"}}},
       {mechanum,           49,  61,  18,  24,  dots_in_walls, 0,   {{21, 52, "Mechanum"}}}},
      // The Armory of section A lies under the Yard.
      {{yard, 26, 22, 47}},
      // name, flags of rooms 6 to 12, rooms drawn, base column
      {{"B1",  "ynn----",        {yard},                                                                               5},
       {"B2",  "yyn----",        {sanctuary, yard},                                                                    17},
       {"B3",  "yyyn---",        {sanctuary, yard, mechanum},                                                          17},
       {"B4",  "yyyyn--",        {sanctuary, yard, mechanum, corridor},                                                17},
       {"B5",  "ynyn---",        {yard, mechanum},                                                                     5},
       {"B6",  "ynyyn--",        {yard, mechanum, corridor},                                                           5},
       {"B7",  "ynyyynn",        {yard, mechanum, corridor, nursery},                                                  5},
       {"B8",  "ynyyyyn",        {yard, mechanum, corridor, nursery, wilhelms_quarters},                               5},
       {"B9",  "ynyyyny",        {yard, mechanum, corridor, nursery, elfrides_quarters},                               5},
       {"B10", "ynyyyyy",        {yard, mechanum, corridor, nursery, wilhelms_quarters, elfrides_quarters},            5},
       {"B11", "yyyyyyy",        {sanctuary, yard, mechanum, corridor, nursery, wilhelms_quarters, elfrides_quarters}, 21},
       {"B12", "yyyyyyn",        {sanctuary, yard, mechanum, corridor, nursery, wilhelms_quarters},                    21},
       {"B13", "yyyyyny",        {sanctuary, yard, mechanum, corridor, nursery, elfrides_quarters},                    21},
       {"B14", "yyyyynn",        {sanctuary, yard, mechanum, corridor, nursery},                                       21}}};
}

Section section_c() {
  using namespace room;
  // Every picture keeps the columns of the complete one.
  return {/* rooms */ hunger, siegfrieds_quarters, /* first flag */ hunger, /* anchor: Hunger */ hunger,
      // code, west and east walls, rows of top and bottom edges, bottom edge, roof, labels
      {{siegfrieds_quarters, 7,  22,   0,   7,  plain_bottom,  3,   {{3, 10, "Siegfrieds"}, {4, 10, "quarters"}}},
       {the_stance,          6,  23,   7,  14,  plain_bottom,  0,   {{10, 10, "The stance"}}},
       {riddle,              7,  22,  14,  21,  plain_bottom,  0,   {{17, 12, "Riddle"}}},
       {hunger,              8,  21,  21,  28,  plain_bottom,  0,   {{24, 12, "Hunger"}}}},
      // The Nursery of section B lies under Hunger.
      {{hunger, 28, 7, 22}},
      // name, flags of rooms 13 to 16, rooms drawn, base column
      {{"C1",  "yn--",            {hunger},                                          8},
       {"C2",  "-yn-",            {riddle, hunger},                                  8},
       {"C3",  "--yn",            {the_stance, riddle, hunger},                      8},
       {"C4",  "---y",            {siegfrieds_quarters, the_stance, riddle, hunger}, 8}}};
}
// clang-format on

const std::array<Section, 3>& sections() {
  static const std::array<Section, 3> all = {section_a(), section_b(), section_c()};
  return all;
}

class Canvas {
 public:
  Canvas(int rows, int cols)
      : chars_(rows, std::string(cols, ' ')), layers_(rows, std::vector(cols, Layer::Blank)) {}

  void put(int row, int col, char c, Layer layer) {
    if (layer > layers_[row][col]) {
      chars_[row][col] = c;
      layers_[row][col] = layer;
    }
  }

  void edge(int row, int west, int east, char corner, Layer corner_layer, char fill,
            Layer fill_layer) {
    put(row, west, corner, corner_layer);
    for (int col = west + 1; col < east; ++col) put(row, col, fill, fill_layer);
    put(row, east, corner, corner_layer);
  }

  // The drawn lines, blank rows (those of rooms not drawn) left out, moved right by `shift`
  // columns (left when negative) and without trailing blanks; each line after a line break.
  std::string text(int shift) const {
    std::string out;
    for (const std::string& row : chars_) {
      const auto last = row.find_last_not_of(' ');
      if (last == std::string::npos) continue;
      std::string line = row.substr(0, last + 1);
      if (shift >= 0) {
        line.insert(0, shift, ' ');
      } else {
        line.erase(0, std::min<std::size_t>(-shift, line.find_first_not_of(' ')));
      }
      out += '\n';
      out += line;
    }
    return out;
  }

 private:
  std::vector<std::string> chars_;
  std::vector<std::vector<Layer>> layers_;
};

void draw_top(Canvas& canvas, const Box& box) {
  if (box.roof == 0) {
    canvas.edge(box.top, box.west, box.east, wall_char, Layer::Solid, edge_char, Layer::TopEdge);
    return;
  }
  // A rounded top: a short edge between dots, then walls of 'i' slanting out to the box's width.
  canvas.edge(box.top, box.west + box.roof, box.east - box.roof, dot_char, Layer::Solid, edge_char,
              Layer::TopEdge);
  for (int k = 1; k <= box.roof; ++k) {
    canvas.put(box.top + k, box.west + box.roof - k, 'i', Layer::Solid);
    canvas.put(box.top + k, box.east - box.roof + k, 'i', Layer::Solid);
  }
}

void draw_label(Canvas& canvas, const Label& label) {
  for (std::size_t i = 0; i < label.text.size(); ++i) {
    const int offset = static_cast<int>(i);
    const int row = label.down ? label.row + offset : label.row;
    const int col = label.down ? label.col : label.col + offset;
    canvas.put(row, col, label.text[i], Layer::Solid);
  }
}

void draw_box(Canvas& canvas, const Box& box) {
  draw_top(canvas, box);
  for (int row = box.top + box.roof + 1; row < box.bottom; ++row) {
    canvas.put(row, box.west, wall_char, Layer::Solid);
    canvas.put(row, box.east, wall_char, Layer::Solid);
  }
  canvas.edge(box.bottom, box.west, box.east, box.bottom_edge.corner, Layer::BottomEdge,
              box.bottom_edge.fill, Layer::BottomEdge);
  for (const Label& label : box.labels) draw_label(canvas, label);
}

bool draws(const Picture& picture, int code) {
  return std::find(picture.drawn.begin(), picture.drawn.end(), code) != picture.drawn.end();
}

const Box& box_of(const Section& section, int code) {
  return *std::find_if(section.boxes.begin(), section.boxes.end(),
                       [code](const Box& box) { return box.code == code; });
}

std::string render(const Section& section, const Picture& picture) {
  int rows = 0;
  int cols = 0;
  for (const Box& box : section.boxes) {
    rows = std::max(rows, box.bottom + 1);
    cols = std::max(cols, box.east + 1);
  }
  Canvas canvas(rows, cols);
  for (const Box& box : section.boxes) {
    if (draws(picture, box.code)) draw_box(canvas, box);
  }
  for (const ForeignEdge& edge : section.foreign_edges) {
    if (draws(picture, edge.code)) {
      canvas.edge(edge.row, edge.west, edge.east, wall_char, Layer::Solid, edge_char,
                  Layer::TopEdge);
    }
  }
  return canvas.text(picture.base_column - box_of(section, section.anchor_code).west);
}

bool holds(const Section& section, const Picture& picture,
           const std::array<bool, room::count>& visited) {
  for (std::size_t i = 0; i < picture.flags.size(); ++i) {
    const bool flag = visited[section.first_flag_code - 1 + i];
    if ((picture.flags[i] == 'y' && !flag) || (picture.flags[i] == 'n' && flag)) return false;
  }
  return true;
}

struct Choice {
  const Section* section;
  const Picture* picture;
};

std::optional<Choice> choose(int room_code, const std::array<bool, room::count>& visited) {
  for (const Section& section : sections()) {
    if (room_code < section.first_code || room_code > section.last_code) continue;
    for (const Picture& picture : section.pictures) {
      if (holds(section, picture, visited)) return Choice{&section, &picture};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// A label's lines as one name: "Long" over "gone" is "Long gone", "Sanct-" over "uary" is
// "Sanctuary".
std::string room_name(const Box& box) {
  std::string name;
  for (const Label& label : box.labels) {
    if (!name.empty() && name.back() == '-') {
      name.pop_back();
    } else if (!name.empty()) {
      name += ' ';
    }
    name += label.text;
  }
  return name;
}

MapLayout layout(const Section& section, const Picture& picture) {
  MapLayout result{picture.name, room_name(box_of(section, section.first_code)), {}, {}};
  for (const Box& box : section.boxes) {
    if (draws(picture, box.code)) {
      result.rooms.push_back({box.code, room_name(box), box.west, box.east, box.top, box.bottom});
    }
  }
  for (const ForeignEdge& edge : section.foreign_edges) {
    if (draws(picture, edge.code)) {
      result.edges_of_rooms_not_drawn.push_back({edge.row, edge.west, edge.east});
    }
  }
  return result;
}

}  // namespace

std::optional<MapLayout> map_layout(int room_code, const std::array<bool, room::count>& visited) {
  const auto choice = choose(room_code, visited);
  if (!choice) return std::nullopt;
  return layout(*choice->section, *choice->picture);
}

std::optional<std::string> map_picture(int room_code,
                                       const std::array<bool, room::count>& visited) {
  const auto choice = choose(room_code, visited);
  if (!choice) return std::nullopt;
  return render(*choice->section, *choice->picture);
}

std::optional<std::string_view> map_picture_name(int room_code,
                                                 const std::array<bool, room::count>& visited) {
  const auto choice = choose(room_code, visited);
  if (!choice) return std::nullopt;
  return choice->picture->name;
}

std::string map_picture_by_name(std::string_view name) {
  for (const Section& section : sections()) {
    for (const Picture& picture : section.pictures) {
      if (picture.name == name) return render(section, picture);
    }
  }
  throw std::invalid_argument("no map picture named " + std::string(name));
}

std::vector<std::string_view> map_picture_names() {
  std::vector<std::string_view> names;
  for (const Section& section : sections()) {
    for (const Picture& picture : section.pictures) names.push_back(picture.name);
  }
  return names;
}

}  // namespace cellbound
