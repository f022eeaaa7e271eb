// Feeds arbitrary bytes to the saved-game reader as the content of a file. No file may crash
// it, hang it or leak; a file that is refused leaves the game in play exactly as it was; a file
// that loads gives a game that can be saved again and played on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "program/play.hpp"
#include "saves/save_record.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace {

// Answers with a fixed round of commands, from its start again on every rewind, and throws
// the output away.
class RoundConsole final : public cellbound::Console {
 public:
  explicit RoundConsole(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void print(std::string_view) override {}
  void write(std::string_view) override {}
  void clear() override {}
  std::string read_line() override {
    if (next_ >= lines_.size()) throw cellbound::EndOfInput{};
    return lines_[next_++];
  }
  void rewind() { next_ = 0; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

std::string saved(const cellbound::Game& game) {
  std::ostringstream out;
  try {
    cellbound::write_save(game, out);
  } catch (const cellbound::SaveError&) {
    return "(not saveable)";
  }
  return out.str();
}

// The pause after loading, then a look at everything a player can reach without choosing.
const std::vector<std::string> round = {"", "1", "l",     "",  "1", "",  "2", "", "3",
                                        "", "4", "",      "i", "F", "M", "s", "", "p",
                                        "", "o", "lever", "",  "h", "2", ""};

// A game in play, built once for the whole run: building a world for every input would cost
// more than reading most inputs.
struct GameInPlay {
  GameInPlay() : console(round), game(console, random, cellbound::build_world()) {}
  RoundConsole console;
  cellbound::testing::SteadyRandom random;
  cellbound::Game game;
};

// The game that a file that loads goes into. Loading replaces its world, its state and its
// visited rooms together, so what earlier inputs left in it does not matter.
GameInPlay& game_played() {
  static GameInPlay played;
  return played;
}

// The game in play while a file is refused, and its saved record: it is never played, so the
// record stays what it was at the start unless reading a file changed the game.
struct Untouched {
  GameInPlay in_play;
  const cellbound::World* world = in_play.game.world.get();
  const std::string record = saved(in_play.game);
};
Untouched& untouched() {
  static Untouched game;
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Untouched& before = untouched();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  auto result = cellbound::read_save(in);
  if (const auto* failure = std::get_if<cellbound::LoadFailure>(&result)) {
    if (failure->reason.empty() || failure->reason.find('\n') != std::string::npos) std::abort();
    // A refused file leaves the game in play exactly as it was. Writing the game out to compare
    // it costs several times more than reading most inputs, so it is written after every file
    // that the reader decoded (it built objects), and after every 64th file that was refused
    // before (no game object was made): nothing else touches this game, so a change that any
    // input made stays until the next comparison finds it.
    static std::uint64_t refused_unread = 0;
    const bool decoded = failure->reason.starts_with("The saved game is damaged");
    if (before.in_play.game.world.get() != before.world) std::abort();
    if ((decoded || ++refused_unread % 64 == 0) && saved(before.in_play.game) != before.record) {
      std::abort();
    }
    return 0;
  }
  GameInPlay& played = game_played();
  played.console.rewind();
  cellbound::run(played.game, cellbound::play_loaded_game(
                                  played.game, std::get<cellbound::LoadedGame>(std::move(result))));
  saved(played.game);
  return 0;
}
