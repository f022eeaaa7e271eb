/*
 * Checks how a game is written to kept.sav, read back, and told of when a session ends. The tests
 * climb in layers: a folder is worked out from two environment values, KeptGameFile keeps a game
 * there and hands back either a LoadedGame or one line of reason, and GameKeeper, as the session's
 * observer, decides when to keep and words the end line. KeptGameTest plays a session up to a room
 * screen; GameKeeperTest puts a keeper over the same folder and leaves the session unrun, so that
 * a test can attach the keeper first. Where a game was played, session_ended has to come before
 * session_end_line.
 */
#include "program/kept_game.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/room_codes.hpp"
#include "platform/platform.hpp"
#include "platform/posix_common/state_folder.hpp"
#include "support/lines.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"
#include "support/working_directory.hpp"

namespace cellbound {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The two variables as getenv would give them, nullptr for an unset one, and the folder that must
// follow; nullopt means that there is nowhere to keep a game.
struct StateFolderCase {
  const char* label;
  const char* state_home;
  const char* home;
  std::optional<fs::path> folder;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is named by its label and
// not by a dump of its bytes.
void PrintTo(const StateFolderCase& c, std::ostream* os) { *os << c.label; }

class StateFolderTest : public ::testing::TestWithParam<StateFolderCase> {};

TEST_P(StateFolderTest, FollowsTheBaseDirectoryRules) {
  const StateFolderCase& c = GetParam();
  EXPECT_EQ(xdg_kept_game_folder(c.state_home, c.home), c.folder);
}

// An unset variable, an empty one and a relative path are all passed over.
const StateFolderCase state_folder_cases[] = {
    {"StateHomeFirst", "/var/state", "/home/ann", fs::path("/var/state/cellbound")},
    {"StateHomeWithoutHome", "/var/state", nullptr, fs::path("/var/state/cellbound")},
    {"HomeWhenNoStateHome", nullptr, "/home/ann", fs::path("/home/ann/.local/state/cellbound")},
    {"HomeWhenStateHomeIsEmpty", "", "/home/ann", fs::path("/home/ann/.local/state/cellbound")},
    {"HomeWhenStateHomeIsRelative", "state", "/home/ann",
     fs::path("/home/ann/.local/state/cellbound")},
    {"RootAsHome", nullptr, "/", fs::path("/.local/state/cellbound")},
    {"NeitherSet", nullptr, nullptr, std::nullopt},
    {"BothEmpty", "", "", std::nullopt},
    {"RelativeHome", nullptr, "ann", std::nullopt},
    {"BothRelative", "state", "ann", std::nullopt},
};

// The labels become part of the test names, so they must be unique and hold letters and digits,
// without blanks.
INSTANTIATE_TEST_SUITE_P(Environments, StateFolderTest, ::testing::ValuesIn(state_folder_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Read as binary so that the comparison is byte for byte; a file that cannot be opened gives an
// empty string.
std::string kept_bytes_in(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The mask drops the file type bits from st_mode and leaves the permissions with the set-id and
// sticky bits, so a folder of mode 0700 compares equal to 0700 itself.
mode_t permissions_of(const fs::path& folder) {
  struct stat status {};
  ::stat(folder.c_str(), &status);
  return status.st_mode & 07777;
}

// A game at the Cell's room screen: the name typed, the Cell's text read.
struct KeptGameTest : ::testing::Test {
  // Members are built in the order they are declared: folder is made from home.path, and file from
  // folder, so these three must stay in this order.
  testing::TemporaryFolder home;
  // Three levels below the temporary folder, none of them there yet, so the first keep has to make
  // them all.
  fs::path folder = home.path / "state" / "deeper" / "cellbound";
  KeptGameFile file{folder};
  testing::Session session{{"Ann", ""}};
  void SetUp() override { session.run(); }
};

TEST_F(KeptGameTest, KeepsAGameThatIsTakenUpAgainAsItWas) {
  testing::make_mid_game(session.game);
  ASSERT_EQ(file.keep(session.game), std::nullopt);
  EXPECT_EQ(kept_bytes_in(folder / "kept.sav"), testing::saved(session.game));
  auto taken = file.take_up();
  // The streamed text is evaluated only when the assertion fails, so std::get asks for the reason
  // only when the variant does not hold a game.
  ASSERT_TRUE(std::holds_alternative<LoadedGame>(taken)) << std::get<std::string>(taken);
  LoadedGame& loaded = std::get<LoadedGame>(taken);
  testing::ScriptedConsole console;
  testing::ScriptedRandom random;
  // The world moves into a second game, and state and visited are set beside it; a game is whole
  // again only with all three parts, which the comparison then checks against the one still in the
  // session.
  Game again(console, random, std::move(loaded.world));
  again.state = loaded.state;
  again.visited = loaded.visited;
  testing::expect_same_game(session.game, again);
}

TEST_F(KeptGameTest, MakesTheMissingFoldersForTheOwnerOnly) {
  ASSERT_EQ(file.keep(session.game), std::nullopt);
  for (const fs::path& made : {home.path / "state", home.path / "state" / "deeper", folder}) {
    EXPECT_EQ(permissions_of(made), 0700u) << made;
  }
  // Nothing but the kept game stays behind: no unfinished file, no folder for them.
  std::vector<fs::path> left;
  // File names alone are gathered, so the expected list does not depend on where the temporary
  // folder lies.
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"kept.sav"});
}

TEST_F(KeptGameTest, BytesThatWouldNotLoadNeverReplaceTheLastKeptGame) {
  ASSERT_EQ(file.keep(session.game), std::nullopt);
  const std::string last = kept_bytes_in(folder / "kept.sav");
  // A living hero without hitpoints: the loader refuses such a game.
  session.game.hero().hitpoints = Number(0);
  const std::optional<std::string> refused = file.keep(session.game);
  ASSERT_TRUE(refused.has_value());
  EXPECT_THAT(*refused, HasSubstr("hitpoints"));
  // The refusal must come before kept.sav is touched: the bytes are still those of the first keep,
  // and the rejected ones leave nothing behind.
  EXPECT_EQ(kept_bytes_in(folder / "kept.sav"), last);
  EXPECT_FALSE(fs::exists(folder / ".unfinished"));
}

TEST_F(KeptGameTest, AFolderThatCannotBeMadeIsSaidAndNothingIsKept) {
  // A plain file stands where a parent folder is needed, so making the folder fails whatever
  // rights the user running the test has.
  std::ofstream(home.path / "a file") << "not a folder";
  const KeptGameFile blocked(home.path / "a file" / "cellbound");
  const std::optional<std::string> refused = blocked.keep(session.game);
  ASSERT_TRUE(refused.has_value());
  EXPECT_THAT(*refused, HasSubstr("cannot be made"));
  EXPECT_FALSE(blocked.exists());
}

struct TakeUpCase {
  const char* label;
  // Puts the folder into the state under test; it is called with the folder removed, so it makes
  // whatever it needs itself.
  std::function<void(const fs::path& folder)> prepare;
  std::string reason;  // the start of the one line
};

TEST_F(KeptGameTest, NothingToTakeUpIsOneLineThatSaysWhy) {
  const std::string path = (folder / "kept.sav").string();
  const TakeUpCase cases[] = {
      {"NothingKept", [](const fs::path&) {},
       "no game is kept to continue ('" + path + "' is not there)"},
      {"Damaged",
       [](const fs::path& at) {
         fs::create_directories(at);
         // The JSON object is never closed, so parsing fails before any of the game's contents
         // matter.
         std::ofstream(at / "kept.sav") << "{\"format\": \"cellbound-save\"";
       },
       "the kept game '" + path + "' cannot be continued: "},
      {"AFolder", [](const fs::path& at) { fs::create_directories(at / "kept.sav"); },
       "the kept game cannot be continued: '" + path + "' is not a file."},
  };
  for (const TakeUpCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the case before left; otherwise the damaged file would still be there when the
    // next case makes a folder named kept.sav.
    fs::remove_all(folder);
    c.prepare(folder);
    auto taken = file.take_up();
    ASSERT_TRUE(std::holds_alternative<std::string>(taken));
    const std::string& reason = std::get<std::string>(taken);
    EXPECT_THAT(reason, StartsWith(c.reason));
    testing::expect_shown_safely(reason);
  }
}

// The keeper as the screens drive it: at each room screen outside a fight, after a load, and
// gone with the ending.
struct GameKeeperTest : KeptGameTest {
  std::ostringstream errors;
  // Its own KeptGameFile names the same folder as the fixture's file, so a test can keep through
  // one and look through the other.
  GameKeeper keeper{KeptGameFile(folder), errors, "cellbound"};
  // Replaces the base's run of the session: a keeper attached after that run would have missed its
  // room screens.
  void SetUp() override {}
};

TEST_F(GameKeeperTest, KeepsAtTheRoomScreenAndTellsWhereAtTheEnd) {
  session.game.observer = &keeper;
  session.run();
  EXPECT_EQ(testing::must_load(kept_bytes_in(folder / "kept.sav")).world->hero->name, "Ann");
  keeper.session_ended(session.game);
  EXPECT_EQ(keeper.session_end_line(),
            "cellbound: your game is kept in room Cell; run 'cellbound --continue' to take it up.");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(GameKeeperTest, KeepsNothingDuringAFightAndTellsOfTheGameFromBeforeIt) {
  session.game.observer = &keeper;
  session.run();
  const std::string before = kept_bytes_in(folder / "kept.sav");
  // Elfride's fight in the Nursery, with a room screen between its turns.
  testing::make_mid_game(session.game);
  ASSERT_NE(session.game.state.active_fight, nullptr);
  // Shows the room while the fight is still on, with the keeper attached; the file must not
  // change, since a game kept here could not take the player back to before the fight.
  session.play({"l", ""}, next::Room{session.game.room().code});
  EXPECT_EQ(kept_bytes_in(folder / "kept.sav"), before);
  keeper.session_ended(session.game);
  EXPECT_EQ(keeper.session_end_line(),
            "cellbound: your game is kept as it was in room Cell, before the fight; run "
            "'cellbound --continue' to take it up.");
  // A hero who died in it hears the same.
  session.game.state.active_fight = nullptr;
  // With active_fight cleared and hitpoints at -3, the wording must hold without a fight in the
  // state.
  session.game.hero().hitpoints = Number(-3);
  keeper.session_ended(session.game);
  EXPECT_THAT(keeper.session_end_line(), HasSubstr("before the fight"));
}

TEST_F(GameKeeperTest, KeepsALoadedGameAtOnce) {
  testing::Session other{{"Bo", ""}};
  other.run();
  // The other session ran with no observer, so the kept file can come only from this call and not
  // from a room screen.
  keeper.game_loaded(other.game);
  EXPECT_EQ(testing::must_load(kept_bytes_in(folder / "kept.sav")).world->hero->name, "Bo");
}

TEST_F(GameKeeperTest, TheEndingRemovesTheKeptGame) {
  keeper.room_shown(session.game);
  ASSERT_TRUE(fs::exists(folder / "kept.sav"));
  keeper.game_completed();
  EXPECT_FALSE(fs::exists(folder / "kept.sav"));
  // The end line is asked for after the removal: it must be empty, or it would send the player to
  // a game that is gone.
  keeper.session_ended(session.game);
  EXPECT_EQ(keeper.session_end_line(), "");
}

TEST_F(GameKeeperTest, AnEarlierGameIsOfferedOnlyWhenItLoads) {
  EXPECT_EQ(keeper.earlier_game(), std::nullopt);
  EXPECT_EQ(keeper.session_end_line(), "");
  ASSERT_EQ(file.keep(session.game), std::nullopt);
  // A second keeper over the same folder plays the part of the program's next start: it has kept
  // nothing itself and knows the game only from the file.
  GameKeeper later{KeptGameFile(folder), errors};
  const std::optional<LoadedGame> earlier = later.earlier_game();
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->world->hero->name, session.game.hero().name);
  // Quitting at once leaves it as it was, and says so; it is not this game's to take back.
  EXPECT_THAT(later.session_end_line(), HasSubstr("kept in room Cell"));
  EXPECT_FALSE(later.kept_this_game());
  std::ofstream(folder / "kept.sav", std::ios::trunc) << "damaged";
  GameKeeper damaged{KeptGameFile(folder), errors};
  EXPECT_EQ(damaged.earlier_game(), std::nullopt);
}

TEST_F(GameKeeperTest, AGameThatCannotBeKeptIsSaidOnceUntilItCanBeAgain) {
  fs::create_directories(folder.parent_path());
  std::ofstream(folder) << "a file where the folder should be";
  keeper.room_shown(session.game);
  // The same failure again adds no line; the count of one below would be two if each room screen
  // repeated it.
  keeper.room_shown(session.game);
  EXPECT_THAT(errors.str(), StartsWith("cellbound: the game could not be kept: the folder '"));
  EXPECT_EQ(testing::lines_of(errors.str()).size(), 1u);
  fs::remove(folder);
  keeper.room_shown(session.game);
  EXPECT_TRUE(fs::exists(folder / "kept.sav"));
  // A plain file under this name makes the next keep fail. The successful keep before it ended the
  // silence, so this failure is said anew and the count goes from 1 to 2.
  std::ofstream(folder / ".unfinished") << "blocks every write";
  keeper.room_shown(session.game);
  EXPECT_EQ(testing::lines_of(errors.str()).size(), 2u);
}

// File steps under which a kept game is written whole but cannot be read back, as a kept file of
// mode 000 (whose permissions the new file takes) or a failing disk leaves it.
struct UnreadableKeptGame final : FileSteps {
  enum class Fault { Open, Read } fault;
  explicit UnreadableKeptGame(Fault f) : fault(f) {}
  // Fails as the system call does, with -1 and errno set; the other fault goes on to the real
  // step, so that its failure comes later, at the read.
  int open_to_read(const std::string& path) override {
    if (fault == Fault::Open) {
      errno = EACCES;
      return -1;
    }
    return FileSteps::open_to_read(path);
  }
  ssize_t read(int fd, char* data, std::size_t size) override {
    if (fault == Fault::Read) {
      errno = EIO;
      return -1;
    }
    return FileSteps::read(fd, data, size);
  }
};

TEST_F(GameKeeperTest, AKeptGameThatCannotBeReadBackIsNeverToldAsKept) {
  for (const auto fault : {UnreadableKeptGame::Fault::Open, UnreadableKeptGame::Fault::Read}) {
    SCOPED_TRACE(fault == UnreadableKeptGame::Fault::Open ? "Open" : "Read");
    fs::remove_all(folder);
    // Declared before the keeper, which is handed its address, so that it is destroyed after the
    // keeper.
    UnreadableKeptGame steps(fault);
    std::ostringstream said;
    GameKeeper unreadable{KeptGameFile(folder, &steps), said, "cellbound"};
    unreadable.room_shown(session.game);
    unreadable.room_shown(session.game);
    // The file is there, so the writing went through; being there is not enough for the keeper,
    // which must also have read the game back before it says that it is kept.
    EXPECT_TRUE(fs::exists(folder / "kept.sav"));
    EXPECT_THAT(said.str(), StartsWith("cellbound: the game could not be kept: '" +
                                       (folder / "kept.sav").string() + "' cannot be read back: "));
    EXPECT_EQ(testing::lines_of(said.str()).size(), 1u);
    unreadable.session_ended(session.game);
    EXPECT_EQ(unreadable.session_end_line(), "");
    EXPECT_FALSE(unreadable.kept_this_game());
  }
}

// The command an end line names is one a shell runs as it is printed.
TEST(ContinueCommandTest, NamesTheProgramOnlyAsItCanBeTypedBack) {
  // Each pair is the program's name as started and the command to print. A blank, quote, dollar
  // sign, backslash, leading dash or control character gives an empty command, since a shell would
  // split, expand or misread the name.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"cellbound", "cellbound"},
      {"./build/cellbound", "./build/cellbound"},
      {"/usr/local/games/cellbound", "/usr/local/games/cellbound"},
      {"", ""},
      {"my games/cellbound", ""},
      {"it's/cellbound", ""},
      {"$HOME/cellbound", ""},
      {"C:\\games\\cellbound.exe", ""},
      {"-cellbound", ""},
      {"\x1b]0;title\x07", ""},
  };
  for (const auto& [program, command] : cases) {
    EXPECT_EQ(continue_command(program), command) << program;
  }
}

TEST_F(GameKeeperTest, WithoutACommandToNameTheEndLineNamesNone) {
  // The program's name is left out here, so the end line falls back to words that hold without a
  // command.
  GameKeeper nameless{KeptGameFile(folder), errors};
  nameless.room_shown(session.game);
  nameless.session_ended(session.game);
  EXPECT_EQ(nameless.session_end_line(),
            "cellbound: your game is kept in room Cell; start the game again to take it up.");
}

}  // namespace
}  // namespace cellbound
