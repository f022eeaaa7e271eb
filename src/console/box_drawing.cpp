/*
 * Finds boxes drawn in a text and puts sentences in place of the lines they cover. boxes_in_words
 * splits the text into lines, find_boxes scans them downwards while it tracks open pairs of walls,
 * and finish_box turns each closed pair into a DrawnBox with its content and corner marks.
 * drawing_description then groups the sorted boxes into rows and builds the sentences from the
 * small phrase helpers. Row numbers count from 0 in the code and from 1 in the sentences.
 */
#include "console/box_drawing.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace cellbound {

namespace {

constexpr char wall_stroke = '|';
constexpr std::string_view edge_chars = "_'.-=";

// west and east are the columns of the walls themselves, so the inside is east - west - 1 wide. A
// blank in either array of marks stands for no mark.
struct DrawnBox {
  int west;
  int east;
  int top;     // row of the top edge
  int bottom;  // row of the bottom edge
  std::string content;
  std::array<char, 2> upper_marks{' ', ' '};  // inside the upper corners, left and right
  std::array<char, 2> lower_marks{' ', ' '};  // in the bottom edge's corners
};

// A box being read row by row: its top edge and the rows inside it so far.
struct BoxBeingRead {
  int top;
  std::vector<int> rows;
};

// Text ending in a line break yields a last empty line, and an empty text yields one empty line,
// so joining the lines with breaks gives the text back.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The characters between two walls of a row, blanks where the line is shorter.
std::string span_between(const std::string& line, int west, int east) {
  std::string span(static_cast<std::size_t>(east - west - 1), ' ');
  for (int col = west + 1; col < east && col < static_cast<int>(line.size()); ++col) {
    span[static_cast<std::size_t>(col - west - 1)] = line[static_cast<std::size_t>(col)];
  }
  return span;
}

bool is_edge(std::string_view span) {
  return !span.empty() && span.find_first_not_of(edge_chars) == std::string_view::npos;
}

bool is_mark(char c) { return c != ' ' && std::isalnum(static_cast<unsigned char>(c)) == 0; }

std::string without_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Needs at least one row in open.rows and one column between the walls, since the first row and
// its first character are read unchecked; find_boxes sees to both.
DrawnBox finish_box(const std::vector<std::string>& lines, int west, int east,
                    const BoxBeingRead& open, int bottom) {
  // The empty braces set the marks to zero characters, not to the blanks of the member defaults,
  // so both arrays must be filled below.
  DrawnBox box{west, east, open.top, bottom, {}, {}, {}};
  const std::string first_row = span_between(lines[open.rows.front()], west, east);
  const std::string edge = span_between(lines[bottom], west, east);
  const std::size_t last = first_row.size() - 1;
  box.upper_marks = {is_mark(first_row[0]) ? first_row[0] : ' ',
                     is_mark(first_row[last]) ? first_row[last] : ' '};
  // The edge's own stroke is its most common character; a corner drawn otherwise is a mark.
  std::map<char, int> strokes;
  for (const char c : edge) ++strokes[c];
  // In ".____." the underscore occurs four times and the dot twice, so the dots are the marks. On
  // a tie max_element keeps the first entry, which is the character with the lowest code.
  const char stroke =
      std::max_element(strokes.begin(), strokes.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const auto lower_mark = [&](char c) { return c != stroke && c != wall_stroke ? c : ' '; };
  box.lower_marks = {lower_mark(edge[0]), lower_mark(edge[last])};
  for (const int row : open.rows) {
    std::string span = span_between(lines[row], west, east);
    if (row == open.rows.front()) {
      // Upper marks share their row with words and would be read as content: "* Rat *" leaves
      // "Rat".
      if (box.upper_marks[0] != ' ') span.front() = ' ';
      if (box.upper_marks[1] != ' ') span.back() = ' ';
    }
    const std::string words = without_blanks(span);
    if (words.empty()) continue;
    if (!box.content.empty()) box.content += ' ';
    box.content += words;
  }
  return box;
}

// Looser than is_edge: "__|__" passes here and fails there. At least one edge character is still
// required, so walls alone do not close a box.
bool is_bottom_edge(std::string_view span) {
  // The corners of boxes below may stand in it.
  return span.find_first_not_of(std::string(edge_chars) + wall_stroke) == std::string_view::npos &&
         span.find_first_of(edge_chars) != std::string_view::npos;
}

// Every closed box: walls on both sides, an edge above and below, rows inside.
std::vector<DrawnBox> find_boxes(const std::vector<std::string>& lines) {
  // Take " ____ ", "|Rat |" and "|____|" as rows 0 to 2. Row 1 opens a box between walls 0 and 5,
  // since the span above is an edge, with top 0 and row 1 inside. Row 2 closes it with bottom 2
  // and content "Rat".
  std::vector<DrawnBox> boxes;
  std::map<std::pair<int, int>, BoxBeingRead> open;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const std::string& line = lines[row];
    const auto wall_at = [&](int col) {
      return col < static_cast<int>(line.size()) &&
             line[static_cast<std::size_t>(col)] == wall_stroke;
    };
    // Built afresh for each row: a box not carried over is given up, whether it closed, lost a
    // wall or met another wall inside its span.
    std::map<std::pair<int, int>, BoxBeingRead> still_open;
    for (const auto& [walls_at, box] : open) {
      if (!wall_at(walls_at.first) || !wall_at(walls_at.second)) continue;
      const std::string span = span_between(line, walls_at.first, walls_at.second);
      if (is_bottom_edge(span)) {
        if (!box.rows.empty()) {
          boxes.push_back(finish_box(lines, walls_at.first, walls_at.second, box, row));
        }
      } else if (span.find(wall_stroke) == std::string::npos) {
        BoxBeingRead longer = box;
        longer.rows.push_back(row);
        still_open[walls_at] = longer;
      }
    }
    std::vector<int> walls;
    for (std::size_t col = 0; col < line.size(); ++col) {
      if (line[col] == wall_stroke) walls.push_back(static_cast<int>(col));
    }
    for (std::size_t i = 0; i + 1 < walls.size(); ++i) {
      const std::pair<int, int> walls_at{walls[i], walls[i + 1]};
      if (walls_at.second - walls_at.first < 2 || still_open.contains(walls_at)) continue;
      // A bottom edge that has just closed a box also gets here, so stacked boxes can share one
      // edge.
      if (is_edge(span_between(line, walls_at.first, walls_at.second))) {
        still_open[walls_at] =
            BoxBeingRead{row, {}};  // the top edge of a box below, if one follows
      } else if (row > 0 &&
                 is_edge(span_between(lines[row - 1], walls_at.first, walls_at.second))) {
        still_open[walls_at] = BoxBeingRead{row - 1, {row}};  // under a top edge without corners
      }
    }
    open = std::move(still_open);
  }
  // Boxes are found in the order they close, so a tall box comes after a shorter one beside it;
  // drawing_description relies on the sorted order to form rows.
  std::sort(boxes.begin(), boxes.end(), [](const DrawnBox& a, const DrawnBox& b) {
    return a.top != b.top ? a.top < b.top : a.west < b.west;
  });
  return boxes;
}

std::string count_word(std::size_t count) {
  constexpr std::array<std::string_view, 11> words = {
      "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  return count < words.size() ? std::string(words[count]) : std::to_string(count);
}

// Where a box stands in its row: "left", "middle", "right", or counted from the left.
std::string place_in_row(std::size_t index, std::size_t count) {
  // Callers handle a row of one box themselves. With four boxes, index 2 gives "number 3 from the
  // left".
  if (count == 2) return index == 0 ? "left" : "right";
  if (count == 3) return index == 0 ? "left" : index == 1 ? "middle" : "right";
  return "number " + std::to_string(index + 1) + " from the left";
}

std::string mark_name(char mark) {
  switch (mark) {
    case '*':
      return "star";
    case '.':
      return "dot";
    case '+':
      return "cross";
    case '#':
      return "hash";
    case 'o':
      return "ring";
    default:
      return std::string("\"") + mark + "\"";
  }
}

// What a box holds, as it is read: a lone sign is named, since a reader may pass over it.
std::string spoken_content(const std::string& content) {
  if (content.empty()) return "nothing";
  if (content == "?") return "a question mark";
  if (content == "!") return "an exclamation mark";
  if (content.size() == 1 && is_mark(content[0])) return "a " + mark_name(content[0]);
  return content;
}

std::string corner_phrase(const std::array<char, 2>& marks, std::string_view which) {
  if (marks[0] == ' ' && marks[1] == ' ') return {};
  // Stars on both sides become "a star in its two upper corners"; a star on the left alone becomes
  // "a star in its upper left corner".
  if (marks[0] == marks[1]) {
    return "a " + mark_name(marks[0]) + " in its two " + std::string(which) + " corners";
  }
  std::string text;
  for (int side = 0; side < 2; ++side) {
    if (marks[side] == ' ') continue;
    if (!text.empty()) text += " and ";
    text += "a " + mark_name(marks[side]) + " in its " + std::string(which) +
            (side == 0 ? " left" : " right") + " corner";
  }
  return text;
}

std::string corner_marks(const DrawnBox& box) {
  const std::string upper = corner_phrase(box.upper_marks, "upper");
  const std::string lower = corner_phrase(box.lower_marks, "lower");
  // At least one is empty, so joining them yields the other without a stray "and".
  if (upper.empty() || lower.empty()) return upper + lower;
  return upper + " and " + lower;
}

using BoxRows = std::vector<std::vector<const DrawnBox*>>;

// The boxes of another row that a box stands over or under, as "the middle box of row 2".
std::string aligned_with(const DrawnBox& box, const BoxRows& rows, std::size_t other_row) {
  const auto& others = rows[other_row];
  if (others.size() < 2) return {};
  std::vector<std::string> places;
  for (std::size_t i = 0; i < others.size(); ++i) {
    // The comparisons are strict, so boxes that merely touch do not count: walls 0 and 10 against
    // walls 10 and 20 do not overlap.
    if (others[i]->west < box.east && box.west < others[i]->east) {
      places.push_back(place_in_row(i, others.size()));
    }
  }
  if (places.empty()) return {};
  std::string text = "the " + places.front();
  for (std::size_t i = 1; i < places.size(); ++i) {
    text += (i + 1 == places.size() ? " and the " : ", the ") + places[i];
  }
  text += (places.size() == 1 ? " box" : " boxes");
  return text + " of row " + std::to_string(other_row + 1);
}

// Each phrase begins with its own comma, so the result can directly follow the word "box", and it
// is empty when there is nothing to tell.
std::string box_position(const DrawnBox& box, const BoxRows& rows, std::size_t row) {
  std::string text;
  if (row > 0) {
    const std::string above = aligned_with(box, rows, row - 1);
    if (!above.empty()) text += ", under " + above;
  }
  if (row + 1 < rows.size()) {
    const std::string below = aligned_with(box, rows, row + 1);
    if (!below.empty()) text += ", over " + below;
  }
  return text;
}

std::string drawing_description(const std::vector<DrawnBox>& boxes) {
  // The rows point into the caller's vector, which must stay unchanged while they are used. Boxes
  // share a row only when their top edges lie on the same line.
  BoxRows rows;
  for (const DrawnBox& box : boxes) {
    if (rows.empty() || rows.back().front()->top != box.top) rows.emplace_back();
    rows.back().push_back(&box);
  }
  // Marks common to all boxes are told once at the end; otherwise each box with marks gets its own
  // sentence.
  const bool same_marks = std::all_of(boxes.begin(), boxes.end(), [&](const DrawnBox& box) {
    return box.upper_marks == boxes.front().upper_marks &&
           box.lower_marks == boxes.front().lower_marks;
  });
  std::string out = "A drawing of " + count_word(boxes.size()) +
                    (boxes.size() == 1 ? " box" : " boxes") + " in " + count_word(rows.size()) +
                    (rows.size() == 1 ? " row" : " rows") + ".\n";
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto& in_row = rows[row];
    const std::string row_name = "Row " + std::to_string(row + 1);
    for (std::size_t i = 0; i < in_row.size(); ++i) {
      const DrawnBox& box = *in_row[i];
      if (in_row.size() == 1) {
        out += row_name + ": one box" + box_position(box, rows, row) + ", holding " +
               spoken_content(box.content) + ".\n";
      } else {
        if (i == 0) out += row_name + ": " + count_word(in_row.size()) + " boxes side by side.\n";
        out += "The " + place_in_row(i, in_row.size()) + " box" + box_position(box, rows, row) +
               " holds " + spoken_content(box.content) + ".\n";
      }
      const std::string marks = corner_marks(box);
      if (!same_marks && !marks.empty()) out += "It has " + marks + ".\n";
    }
  }
  const std::string marks = corner_marks(boxes.front());
  if (same_marks && !marks.empty()) {
    out += (boxes.size() == 1 ? "The box has " : "Each box has ") + marks + ".\n";
  }
  // Drops the last line break, because boxes_in_words puts one before each line that follows.
  out.pop_back();
  return out;
}

}  // namespace

std::string boxes_in_words(std::string_view text) {
  if (text.find(wall_stroke) == std::string_view::npos) return std::string(text);
  const std::vector<std::string> lines = lines_of(text);
  const std::vector<DrawnBox> boxes = find_boxes(lines);
  if (boxes.empty()) return std::string(text);
  // The highest top and the lowest bottom bound the replaced lines, so text beside or between the
  // boxes goes with them.
  int first = boxes.front().top;
  int last = boxes.front().bottom;
  for (const DrawnBox& box : boxes) {
    first = std::min(first, box.top);
    last = std::max(last, box.bottom);
  }
  std::string out;
  for (int row = 0; row < first; ++row) out += lines[row] + '\n';
  out += drawing_description(boxes);
  for (int row = last + 1; row < static_cast<int>(lines.size()); ++row) out += '\n' + lines[row];
  return out;
}

}  // namespace cellbound
