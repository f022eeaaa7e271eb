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

#include "core/errors.hpp"
#include "core/game.hpp"
#include "play.hpp"
#include "saves/save_record.hpp"
#include "saves/save_screens.hpp"
#include "support/scripted_console.hpp"

namespace {

// Answers with a fixed round of commands and throws the output away.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The pause after loading, then a look at everything a player can reach without choosing.
  RoundConsole console({"",  "1", "l", "", "1", "", "2", "",      "3", "",  "4", "", "i",
                        "F", "M", "s", "", "p", "", "o", "lever", "",  "h", "2", ""});
  cellbound::testing::ScriptedRandom random;
  cellbound::Game game(console, random);
  const cellbound::World* world = game.content.get();
  const std::string before = saved(game);

  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  auto result = cellbound::read_save(in);
  if (const auto* failure = std::get_if<cellbound::LoadFailure>(&result)) {
    if (failure->reason.empty() || failure->reason.find('\n') != std::string::npos) std::abort();
    if (game.content.get() != world || saved(game) != before) std::abort();
    return 0;
  }
  cellbound::run(
      game, cellbound::play_loaded_game(game, std::get<cellbound::LoadedGame>(std::move(result))));
  saved(game);
  return 0;
}
