// A saved game, changed a little, is loaded and played on: the world's invariants must hold
// after every screen, and the game in play must save and load again.
//
// An input is a saved game, a NUL byte, then the lines a player types. Besides libFuzzer's own
// changes to the bytes, the mutator below changes the saved game as JSON (numbers, texts,
// references, lists), so that most changed files still parse and reach the rules of the reader:
// a hero put at a side, an effect copied a thousand times, an id pointing elsewhere, a number at
// an edge of what play gives it or one past it. After every screen the game in play must save,
// load and save the same again.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"
#include "core/utf8.hpp"
#include "program/play.hpp"
#include "saves/play_domains.hpp"
#include "saves/save_record.hpp"
#include "saves/save_writer.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/world_checks.hpp"
#include "world/game.hpp"

#include "played_checks.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

using Json = nlohmann::ordered_json;

using cellbound::fuzzing::fault;
using cellbound::fuzzing::LinesConsole;

constexpr std::size_t most_lines = 2000;

// ---------------------------------------------------------------------------------------------
// Changes to a saved game's JSON.

void collect(Json& node, std::vector<Json*>& all) {
  all.push_back(&node);
  if (node.is_structured()) {
    for (Json& child : node) collect(child, all);
  }
}

// The ends of every domain of what play gives a number, and one past each, as JSON numbers of
// their kind.
const std::vector<Json>& domain_edges() {
  static const std::vector<Json> edges = [] {
    std::vector<Json> values;
    for (const cellbound::Number edge : cellbound::saves::domain_edges()) {
      if (edge.is_whole()) {
        values.emplace_back(edge.as_whole());
      } else {
        values.emplace_back(edge.as_double());
      }
    }
    return values;
  }();
  return edges;
}

Json interesting_value(std::minstd_rand& random, const std::vector<Json*>& all) {
  static const Json values[] = {
      0,       1,          -1,    2,    4096,   1'000'000, -1'000'000, 1'000'000'000,
      1e15,    1e17,       1e18,  0.5,  -0.0,   1e300,     "",         "\u001b[2J",
      "Empty", "(Slicer)", "yes", "no", "dead", "alive",   nullptr,    false};
  switch (random() % 4) {
    case 0: {
      const Json& other = *all[random() % all.size()];
      if (!other.is_structured()) return other;
      break;
    }
    case 1: {
      const std::vector<Json>& edges = domain_edges();
      return edges[random() % edges.size()];
    }
    default:
      break;
  }
  return values[random() % std::size(values)];
}

void change(Json& root, std::minstd_rand& random) {
  std::vector<Json*> all;
  collect(root, all);
  Json& node = *all[random() % all.size()];
  switch (random() % 6) {
    case 0:  // another value: a number or text from elsewhere, or one near a limit
      if (!node.is_structured()) node = interesting_value(random, all);
      break;
    case 1:  // a value of the list copied into it once more, or a thousand times
      if (node.is_array() && !node.empty()) {
        const Json copy = node[random() % node.size()];
        const std::size_t times = random() % 4 == 0 ? 1 + random() % 1500 : 1;
        for (std::size_t i = 0; i < times; ++i) node.push_back(copy);
      }
      break;
    case 2:  // an entry taken out of a list or an object
      if (node.is_array() && !node.empty()) {
        node.erase(random() % node.size());
      } else if (node.is_object() && !node.empty()) {
        auto member = node.begin();
        std::advance(member, random() % node.size());
        node.erase(member);
      }
      break;
    case 3:  // a value from elsewhere added to a list: an id at a side, a text in a slot
      if (node.is_array()) node.push_back(interesting_value(random, all));
      break;
    case 4: {  // two values swapped
      Json& other = *all[random() % all.size()];
      if (!node.is_structured() && !other.is_structured()) std::swap(node, other);
      break;
    }
    default:  // a number a little off, or at an edge of what play gives
      if (node.is_number_integer()) {
        node = node.get<std::int64_t>() + 1 - 2 * (random() % 2);
      } else if (node.is_number_float()) {
        const double value = node.get<double>();
        node = std::nextafter(value, random() % 2 == 0 ? -1e308 : 1e308);
      } else if (node.is_number()) {
        const std::vector<Json>& edges = domain_edges();
        node = edges[random() % edges.size()];
      }
      break;
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand random(seed);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view file = input.substr(0, nul);
  std::string typed(nul == std::string_view::npos ? "" : input.substr(nul + 1));
  std::string changed(file);
  if (random() % 4 == 0) {
    // The typed lines, changed as bytes.
    if (typed.empty()) typed = "1\n";
    const std::size_t used = typed.size();
    typed.resize(2 * used + 64);
    typed.resize(
        LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(typed.data()), used, typed.size()));
  } else {
    Json root = Json::parse(file, nullptr, false);
    if (root.is_discarded()) return LLVMFuzzerMutate(data, size, max_size);
    for (unsigned int changes = 1 + random() % 3; changes > 0; --changes) change(root, random);
    changed = root.dump();
  }
  const std::string result = changed + '\0' + typed;
  if (result.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, result.data(), result.size());
  return result.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  std::istringstream in(std::string(input.substr(0, nul)));
  auto result = cellbound::read_save(in);
  if (const auto* failure = std::get_if<cellbound::LoadFailure>(&result)) {
    // A refusal is one line that a terminal shows as it stands.
    if (failure->reason.empty() ||
        cellbound::text_fault(failure->reason, cellbound::LineBreaks::Refused)) {
      fault("a refusal that is empty or not shown safely", failure->reason);
    }
    return 0;
  }

  LinesConsole console = cellbound::fuzzing::after_loading(
      nul == std::string_view::npos ? "" : input.substr(nul + 1), most_lines);
  cellbound::SeededRandom random(size);
  cellbound::Game game(console, random, cellbound::build_world());
  cellbound::Next next =
      cellbound::play_loaded_game(game, std::get<cellbound::LoadedGame>(std::move(result)));
  cellbound::fuzzing::play_checked(game, next);
  return 0;
}
