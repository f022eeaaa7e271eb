#include "screens/saves/save_screens.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "core/utf8.hpp"
#include "saves/save_folder.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"
#include "support/working_directory.hpp"

namespace cellbound::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

constexpr std::string_view listing_of_none = "Your saved games:\n\n--------\n(B) Back to options\n";
constexpr std::string_view save_prompt = "\nEnter save file name (or 'B' to go back): ";
constexpr std::string_view load_prompt = "\nEnter name of game to load (or 'B' to go back): ";
constexpr std::string_view save_failed =
    "Save file could not be created. Try a different name!\n>\n";

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below a folder, hidden ones and those in sub-folders included.
std::vector<std::string> all_files(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct SaveScreensTest : ::testing::Test {
  // Runs the game loop from a screen with these lines; returns the screens shown.
  const std::vector<std::string>& play(std::vector<std::string> lines, Next from) {
    session.console.forget_screens();
    session.play(std::move(lines), std::move(from));
    return session.screens();
  }
  const std::vector<std::string>& save_as(const std::string& name) {
    return play({name, "", "1"}, next::Save{});
  }

  WorkingDirectory directory;
  fs::path folder = directory.path / "Saved games";
  Session session;
  Game& game = session.game;
};

TEST_F(SaveScreensTest, TheSaveScreenCreatesTheFolderAndListsNothingInIt) {
  const auto& screens = play({"b"}, next::Save{});
  EXPECT_TRUE(fs::is_directory(folder));
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens[1], std::string(listing_of_none) + std::string(save_prompt) + "b\n");
  EXPECT_THAT(screens[2], StartsWith("------Options------"));
}

TEST_F(SaveScreensTest, ASavedGameIsListedByItsNameAndSavingAgainAsksFirst) {
  game.hero().name = "Ann";
  const auto& first = save_as("My game");
  EXPECT_THAT(first, Contains("Current game has been saved as 'My game'.\n>\n"));
  ASSERT_TRUE(fs::is_regular_file(folder / "My game.sav"));
  const std::string before = contents(folder / "My game.sav");

  game.hero().name = "Bea";
  const auto& refused = play({"My game", "yes", ""}, next::Save{});
  EXPECT_EQ(refused[1], "Your saved games:\n\n1. My game\n--------\n(B) Back to options\n" +
                            std::string(save_prompt) + "My game\n");
  EXPECT_EQ(refused[2], "The file already exists. Do you want to overwrite it (y/n)? yes\n");
  EXPECT_EQ(refused[3], "Please choose a different file name.\n>\n");
  EXPECT_THAT(refused[4], StartsWith("Your saved games:"));  // the save screen again
  EXPECT_EQ(contents(folder / "My game.sav"), before);

  const auto& confirmed = play({"My game", "Y", "", "1"}, next::Save{});
  EXPECT_THAT(confirmed, Contains("Current game has been saved as 'My game'.\n>\n"));
  EXPECT_NE(contents(folder / "My game.sav"), before);
  EXPECT_THAT(all_files(folder), ElementsAre("My game.sav"));
}

TEST_F(SaveScreensTest, BGoesBackFromBothScreensAndBackIsAName) {
  for (const std::string back : {"B", "b"}) {
    for (const Next& from : {Next{next::Save{}}, Next{next::Load{}}}) {
      const auto& screens = play({back}, from);
      EXPECT_THAT(screens.back(), StartsWith("------Options------"));
    }
  }
  EXPECT_THAT(all_files(folder), IsEmpty());
  EXPECT_THAT(save_as("back"), Contains("Current game has been saved as 'back'.\n>\n"));
  EXPECT_THAT(all_files(folder), ElementsAre("back.sav"));
}

TEST_F(SaveScreensTest, LoadingGivesBackTheSavedGameAndTheOptionsScreen) {
  make_mid_game(game);
  const std::string expected = saved(game);
  save_as("Under way");
  Session other;
  other.console.feed("Under way");
  other.console.feed("");
  other.run(next::Load{});
  EXPECT_THAT(other.screens(), Contains("The game has now been loaded.\n>\n"));
  EXPECT_THAT(other.screens().back(), StartsWith("------Options------"));
  EXPECT_EQ(saved(other.game), expected);
  expect_same_game(game, other.game);
}

// A screen value names what it shows and the screen looks it up when it runs, so a value made
// before a load shows the loaded game. Each was made in a game whose hero holds other items than
// the loaded hero, where a value that kept a pointer would show a world that is gone.
struct NamedBeforeALoad {
  std::string label;
  Next screen;
  std::vector<std::string> lines;
  std::string shown;  // the start of a screen that only the loaded game shows
};

void PrintTo(const NamedBeforeALoad& c, std::ostream* os) { *os << c.label; }

class ScreensNamedBeforeALoad : public ::testing::TestWithParam<NamedBeforeALoad> {};

TEST_P(ScreensNamedBeforeALoad, ShowTheLoadedGame) {
  const NamedBeforeALoad& c = GetParam();
  Session under_way;
  make_mid_game(under_way.game);
  Session session;
  give(session.game, "Old blanket", Carry2);
  give(session.game, "Stone", Carry4);
  const Next screen = c.screen;

  session.console.feed("");  // "The game has now been loaded."
  play_loaded_game(session.game, must_load(saved(under_way.game)));
  session.console.forget_screens();
  session.play(c.lines, screen);
  EXPECT_THAT(session.screens(), Contains(StartsWith(c.shown)));
}

const std::string well_water_menu =
    "--------Item menu--------\nType: \t\tPotion\nName: \t\tWell water\n";
const std::string loaded_inventory =
    "--------Inventory--------\n(1) L. hand: \t(Slicer)\n(2) R. hand: \tSlicer\n";

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensNamedBeforeALoad,
    ::testing::Values(
        NamedBeforeALoad{"ItemMenuOfASlot", next::ItemMenu{Carry2}, {}, well_water_menu},
        // The slot that held the stone is empty in the loaded game.
        NamedBeforeALoad{"ItemMenuOfASlotNowEmpty", next::ItemMenu{Carry4}, {}, loaded_inventory},
        NamedBeforeALoad{"ImbueASlot",
                         next::Imbue{Carry2, "temple_shrine"},
                         {""},
                         "This item already has a magic property.\n"},
        NamedBeforeALoad{"ImbueASlotNowEmpty",
                         next::Imbue{Carry4, "temple_shrine"},
                         {},
                         "Which one of your items do you wish to imbue with magic powers?\n"
                         "Choose wisely! One blessing will deplete this shrine for ever.\n\n"
                         "(2) Slicer\n(3) Ring of Strength of the Temple\n(9) Stone\n"
                         "(10) Well water\n(11) Gate key\n"},
        // Seen in the loaded game, so its menu comes at once, without the room's text.
        NamedBeforeALoad{"RoomByItsCode", next::Room{room::hallway}, {}, "+Hallway+\n"},
        // The loaded game is in a fight: the fight menu follows the inventory.
        NamedBeforeALoad{"TheCurrentFight",
                         next::Fight{},
                         {"i"},
                         "-Fight menu-\n--------------\n(H) Hit enemy\n"}),
    [](const auto& info) { return info.param.label; });

TEST_F(SaveScreensTest, ALoadThatFailsSaysWhyAndListsTheGamesAgainBelow) {
  save_as("Ann");
  const Creature* hero = &game.hero();
  const std::string before = saved(game);
  const auto& screens = play({"1", "", "b"}, next::Load{});
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens[0], "Your saved games:\n\n1. Ann\n--------\n(B) Back to options\n" +
                            std::string(load_prompt) + "1\n");
  EXPECT_EQ(screens[1],
            "There is no saved game '1.sav' in the folder \"Saved games\".\n"
            "\nDid you type a correct game name? Try again.\n>\n"
            "Your saved games:\n\n1. Ann\n--------\n(B) Back to options\n" +
                std::string(load_prompt) + "b\n");
  EXPECT_EQ(&game.hero(), hero);
  EXPECT_EQ(saved(game), before);
}

// A long typed name comes back in the messages cut in its middle, its stray bytes as '?': the
// message stays one line, and nothing typed reaches the terminal as it was typed.
TEST_F(SaveScreensTest, MessagesShowATypedNameShortAndPrintable) {
  const std::string long_name = std::string(30, 'a') + "\xff" + std::string(150, 'b') + "end";
  const std::string shown = std::string(24, 'a') + "\u2026" + std::string(20, 'b') + "end";
  EXPECT_THAT(save_as(long_name), Contains("Current game has been saved as '" + shown + "'.\n>\n"));
  EXPECT_TRUE(fs::is_regular_file(folder / (long_name + ".sav")));
  const std::string missing = std::string(100, 'c') + "\xfe" + "z";
  EXPECT_THAT(play({missing, "", "b"}, next::Load{}),
              Contains(StartsWith("There is no saved game '" + std::string(24, 'c') + "\u2026" +
                                  std::string(21, 'c') + "?z.sav' in the folder")));
}

TEST_F(SaveScreensTest, ACorruptFileLeavesTheGameInPlayAsItWas) {
  make_mid_game(game);
  save_as("Ann");
  const World* world = game.world.get();
  const std::string before = saved(game);
  std::string damaged = contents(folder / "Ann.sav");
  damaged.resize(damaged.size() - 100);
  std::ofstream(folder / "Ann.sav", std::ios::binary) << damaged;
  std::ofstream(folder / "Bob.sav") << R"({"format": "cellbound-save", "version": 1})";

  const auto& screens = play({"Ann", "", "Bob", "", "b"}, next::Load{});
  EXPECT_THAT(screens, Contains(StartsWith("The file is not a saved game: parse error")));
  EXPECT_THAT(screens,
              Contains(StartsWith("The saved game is damaged: the file: 'objects' is missing.")));
  EXPECT_EQ(game.world.get(), world);
  EXPECT_EQ(saved(game), before);
}

// The rules send a missing folder (loading) and a "Saved games" that is no folder (either
// screen) to the invalid-command fallback; the fallback then says why on a line of its own.
TEST_F(SaveScreensTest, WithoutAFolderBothScreensFallToTheFallbackWhichSaysWhy) {
  const SaveFolder saves;  // the listing comes first: nothing is read
  const std::string missing =
      "No game has been saved here yet: there is no folder \"Saved games\".";
  const std::string no_folder =
      "\"Saved games\" is not a folder, so no game can be saved or loaded here.";
  const auto reason_of = [&](auto screen) {
    try {
      screen(game, saves);
    } catch (const InvalidCommand& invalid) {
      return invalid.reason;
    }
    return std::string("no fallback");
  };
  EXPECT_EQ(reason_of(load_screen), missing);
  EXPECT_FALSE(fs::exists(folder));
  std::ofstream(folder) << "not a folder";
  EXPECT_EQ(reason_of(load_screen), no_folder);
  EXPECT_EQ(reason_of(save_screen), no_folder);
  EXPECT_EQ(contents(folder), "not a folder");
  // From the room screen's guard, as a player meets it.
  game.visited.setDiscovery(game.world->room(room::cell));
  for (const auto& [command, reason] :
       {std::pair{"l", no_folder}, std::pair{"s", no_folder}, std::pair{"l", missing}}) {
    SCOPED_TRACE(command + (" " + reason));
    if (reason == missing) fs::remove(folder);
    const auto& screens = play({"o", command, ""}, next::Room{room::cell});
    EXPECT_THAT(screens, Contains(reason + "\nThat's not a valid command.\n>\n"));
    EXPECT_THAT(screens.back(), StartsWith("+Cell+"));
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SaveScreensTest, AFolderThatCannotBeCreatedIsReported) {
  const SaveFolder nowhere(directory.path / "missing" / "Saved games");
  session.console.feed("");
  EXPECT_TRUE(std::holds_alternative<next::Options>(save_screen(game, nowhere)));
  EXPECT_EQ(session.console.last_screen(),
            "Unable to create save folder. Please check application prohibitions!\n>\n");
}

// A name is a file name in the saves folder and nothing else.
TEST_F(SaveScreensTest, SafeNamesAreUsedAsTypedAndUnsafeOnesWriteNothing) {
  const std::vector<std::string> safe = {"Ann", " My game ", "Zo\xc3\xab",          "a.b",
                                         "...", "-x",        std::string(251, 'n'), "\xff"};
  for (const std::string& name : safe) {
    SCOPED_TRACE(::testing::PrintToString(name));
    // As typed, printable and cut short where long.
    EXPECT_THAT(save_as(name),
                Contains("Current game has been saved as '" + shown_name(name) + "'.\n>\n"));
    EXPECT_TRUE(fs::is_regular_file(folder / (name + ".sav")));
    EXPECT_THAT(play({name, ""}, next::Load{}), Contains("The game has now been loaded.\n>\n"));
  }
  const std::size_t saved_files = all_files(directory.path).size();
  const std::vector<std::string> unsafe = {"",
                                           ".",
                                           "..",
                                           "../escaped",
                                           "a/b",
                                           "/tmp/x",
                                           "a\\b",
                                           "tab\there",
                                           std::string("nul\0", 4),
                                           "\x1b[2J",
                                           "del\x7f",
                                           std::string(252, 'n'),
                                           "\xc2\x9b"
                                           "2J"};
  for (const std::string& name : unsafe) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_THAT(play({name, ""}, next::Save{}), Contains(std::string(save_failed)));
    EXPECT_THAT(play({name, ""}, next::Load{}),
                Contains(HasSubstr("Did you type a correct game name? Try again.")));
  }
  EXPECT_EQ(all_files(directory.path).size(), saved_files);
  EXPECT_FALSE(fs::exists(directory.path / "escaped.sav"));
}

// The names that one file system takes and another refuses. Windows misreads a device name
// whatever its case and suffix (the file would be the device), and cannot hold a trailing dot
// or blank, the characters <>:"|?* or a name that is not UTF-8; on Linux all of them are
// ordinary file names and stay allowed as typed.
struct NameCase {
  std::string name;
  bool on_linux;
  bool on_windows;
};
const std::vector<NameCase> names_by_system = {
    {"CON", true, false},
    {"con", true, false},
    {"Con.txt", true, false},
    {"nul.tar.gz", true, false},
    {"AUX", true, false},
    {"prn", true, false},
    {"COM1", true, false},
    {"com0", true, false},
    {"Lpt9.old", true, false},
    {"COM\xc2\xb9", true, false},
    {"conout$", true, false},
    {"CON .sav", true, false},
    {"COM10", true, true},
    {"CONSOLE", true, true},
    {"icon", true, true},
    {"NULL", true, true},
    {"LPT", true, true},
    {"my con", true, true},
    {"ends in a dot.", true, false},
    {"...", true, false},
    {"ends in a blank ", true, false},
    {" starts with a blank", true, true},
    {"a<b", true, false},
    {"a>b", true, false},
    {"12:30", true, false},
    {"\"quoted\"", true, false},
    {"a|b", true, false},
    {"what?", true, false},
    {"*", true, false},
    {"\xff", true, false},
    {"Zo\xc3\xab \xe2\x9a\x94", true, true},
    {".hidden", true, true},
    {"a..b", true, true},
    {"a/b", false, false},
    {"a\\b", false, false},
    {"tab\there", false, false},
    // C1 controls, which a terminal acts on as it does on Esc and its sequences.
    {"\xc2\x9b"
     "31m",
     false, false},
    {"title\xc2\x9d"
     "0;x\xc2\x9c",
     false, false},
    {"next line\xc2\x85", false, false},
    {"del\x7f", false, false},
    {"", false, false},
    {"..", false, false},
};

TEST_F(SaveScreensTest, EachFileSystemRefusesItsOwnNamesAndTheGameFollowsItsOwnSystem) {
  for (const NameCase& row : names_by_system) {
    SCOPED_TRACE(::testing::PrintToString(row.name));
    EXPECT_EQ(is_safe_save_name(row.name, FileSystem::Posix), row.on_linux);
    EXPECT_EQ(is_safe_save_name(row.name, FileSystem::Windows), row.on_windows);
    const bool here = native_file_system == FileSystem::Windows ? row.on_windows : row.on_linux;
    if (here) {
      EXPECT_THAT(save_as(row.name),
                  Contains("Current game has been saved as '" + printable(row.name) + "'.\n>\n"));
      EXPECT_TRUE(fs::is_regular_file(folder / (row.name + ".sav")));
      EXPECT_THAT(play({row.name, ""}, next::Load{}),
                  Contains("The game has now been loaded.\n>\n"));
    } else {
      const std::size_t files_before = fs::exists(folder) ? all_files(folder).size() : 0;
      EXPECT_THAT(play({row.name, ""}, next::Save{}), Contains(std::string(save_failed)));
      EXPECT_EQ(all_files(folder).size(), files_before);
      EXPECT_THAT(play({row.name, ""}, next::Load{}),
                  Contains(StartsWith("No saved game can have that name: " +
                                      std::string(save_name_rules()))));
    }
  }
}

// Stands in for a disk that fails at one step of a save.
class FailingSteps final : public FileSteps {
 public:
  enum class Fail { write_half, fsync, rename };
  explicit FailingSteps(Fail fail, int error = EACCES) : fail_(fail), error_(error) {}
  ssize_t write(int fd, const char* data, std::size_t size) override {
    if (fail_ != Fail::write_half) return FileSteps::write(fd, data, size);
    if (written_ > 0) {
      errno = ENOSPC;
      return -1;
    }
    written_ = FileSteps::write(fd, data, size / 2);
    return written_;
  }
  int fsync(int fd) override {
    if (fail_ != Fail::fsync) return FileSteps::fsync(fd);
    errno = EIO;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    if (fail_ != Fail::rename) return FileSteps::rename(from, to);
    errno = error_;
    return -1;
  }

 private:
  Fail fail_;
  int error_;  // of a failed rename
  ssize_t written_ = 0;
};

TEST_F(SaveScreensTest, AFailedWriteKeepsTheEarlierFileAndLeavesNoStrayFile) {
  save_as("Ann");
  const std::string earlier = contents(folder / "Ann.sav");
  make_mid_game(game);
  for (const auto fail :
       {FailingSteps::Fail::write_half, FailingSteps::Fail::fsync, FailingSteps::Fail::rename}) {
    SCOPED_TRACE(static_cast<int>(fail));
    FailingSteps steps(fail);
    const SaveFolder failing(folder, &steps);
    session.console.forget_screens();
    for (const std::string line : {"Ann", "y", ""}) session.console.feed(line);
    EXPECT_TRUE(std::holds_alternative<next::Save>(save_screen(game, failing)));
    EXPECT_EQ(session.console.last_screen(), save_failed);
    EXPECT_EQ(contents(folder / "Ann.sav"), earlier);
    EXPECT_THAT(all_files(folder), ElementsAre("Ann.sav"));
  }
}

// Temporary files go to "Saved games/.unfinished" first. When that cannot work, the player is
// told why instead of being asked for another name, which would fail just the same.
TEST_F(SaveScreensTest, AFailureThatNoOtherNameMendsSaysWhy) {
  save_as("Ann");
  const std::string earlier = contents(folder / "Ann.sav");
  const std::string staging = "Saved games/.unfinished";  // as the game names it
  // A plain file stands where the temporary files go; it may be the player's, so it stays.
  std::ofstream(folder / ".unfinished") << "in the way";
  EXPECT_THAT(play({"Ann", "y", ""}, next::Save{}),
              Contains("Save file could not be created: \"" + staging +
                       "\" must be a folder; please move it away.\n>\n"));
  EXPECT_EQ(contents(folder / ".unfinished"), "in the way");
  EXPECT_EQ(contents(folder / "Ann.sav"), earlier);
  // A link there, even to a folder, is in the way too: stale files are only ever removed from a
  // folder of the game's own.
  fs::remove(folder / ".unfinished");
  fs::create_directory(directory.path / "elsewhere");
  fs::create_directory_symlink(directory.path / "elsewhere", folder / ".unfinished");
  EXPECT_THAT(play({"Ann", "y", ""}, next::Save{}),
              Contains(HasSubstr("\"" + staging + "\" must be a folder")));
  fs::remove(folder / ".unfinished");
  // The folder of temporary files is another file system (mounted there).
  FailingSteps steps(FailingSteps::Fail::rename, EXDEV);
  const SaveFolder failing(folder, &steps);
  session.console.forget_screens();
  for (const std::string line : {"Ann", "y", ""}) session.console.feed(line);
  EXPECT_TRUE(std::holds_alternative<next::Save>(save_screen(game, failing)));
  EXPECT_EQ(session.console.last_screen(),
            "Save file could not be created: \"" + (folder / ".unfinished").string() +
                "\" must be on the same file system as \"" + folder.string() + "\".\n>\n");
  EXPECT_EQ(contents(folder / "Ann.sav"), earlier);
  EXPECT_THAT(all_files(folder), ElementsAre("Ann.sav"));
}

// The well's water comes back whenever none is left at the well, so a game can carry off more
// draughts than a saved game could give back: saving says so, and writes nothing.
TEST_F(SaveScreensTest, AGameThatWouldNotLoadAgainIsNotSavedAndSaysWhy) {
  save_as("Ann");
  const std::string earlier = contents(folder / "Ann.sav");
  SideList& cell = side_of(game, room::cell, Side::West);
  for (int draught = 0; draught < 1100; ++draught) cell.emplace_back(game.world->well_water);
  EXPECT_THAT(play({"Ann", "y", ""}, next::Save{}),
              Contains(MatchesRegex("Save file could not be created: the game's [0-9]+ items "
                                    "could not all be put down at one side \\(a side holds "
                                    "1024\\)\\.\n>\n")));
  EXPECT_EQ(contents(folder / "Ann.sav"), earlier);
  EXPECT_THAT(all_files(folder), ElementsAre("Ann.sav"));
}

// The loader judges the very bytes a save is about to write: bytes it would refuse, however
// they came to be, leave the earlier file as it was and no temporary file behind.
TEST_F(SaveScreensTest, BytesTheLoaderWouldRefuseAreNotWrittenOverAGoodSave) {
  save_as("Ann");
  const std::string earlier = contents(folder / "Ann.sav");
  make_mid_game(game);
  const struct {
    std::string name;
    std::function<void(std::string&)> change;
    std::string reason;
  } cases[] = {
      {"the hero's strength at -10",
       [](std::string& bytes) {
         bytes = edit([](SaveJson& j) { set_hero(j, "strength", "hero_str", -10); })(bytes);
       },
       "Save file could not be created: the file would not load again (object 17 (Creature), "
       "'strength': the hero's strength is -10, below where it starts (5)).\n>\n"},
      {"the file cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
       "Save file could not be created: the file would not load again ("},
  };
  for (const auto& crafted : cases) {
    SCOPED_TRACE(crafted.name);
    session.console.forget_screens();
    for (const std::string line : {"Ann", "y", ""}) session.console.feed(line);
    EXPECT_TRUE(std::holds_alternative<next::Save>(
        save_screen_with(game, SaveFolder(folder), SaveOptions{crafted.change})));
    EXPECT_THAT(session.console.last_screen(), StartsWith(crafted.reason));
    EXPECT_EQ(contents(folder / "Ann.sav"), earlier);
    EXPECT_THAT(all_files(folder), ElementsAre("Ann.sav"));
  }
  // Unchanged, the same game is saved over the earlier one.
  session.console.forget_screens();
  for (const std::string line : {"Ann", "y", ""}) session.console.feed(line);
  EXPECT_TRUE(std::holds_alternative<next::Options>(save_screen(game, SaveFolder(folder))));
  EXPECT_EQ(contents(folder / "Ann.sav"), saved(game));
}

TEST_F(SaveScreensTest, TheListingShowsPlainFilesOnlyEachCutByTheSuffix) {
  fs::create_directory(folder);
  fs::create_directory(folder / "a folder.sav");
  std::ofstream(folder / "notes.txt") << "x";
  std::ofstream(folder / "ab") << "x";
  const auto& screens = play({"b"}, next::Load{});
  EXPECT_THAT(screens[0], HasSubstr("--------"));
  EXPECT_THAT(screens[0], HasSubstr(". notes\n"));
  EXPECT_THAT(screens[0], HasSubstr(". \n"));  // "ab" cut by four characters
  EXPECT_THAT(screens[0], Not(HasSubstr("a folder")));
  EXPECT_THAT(screens[0], Not(HasSubstr("unfinished")));
}

// Anything in the folder under a save's name counts, listed or not: saving over it asks first
// (or is refused for a folder), and loading it neither hangs nor reads anything but a plain file.
struct EntryCase {
  const char* name;
  std::function<void(const fs::path& entry, const fs::path& outside)> make;
  bool listed;
  bool asked;                // saving asks whether to overwrite (else: refused at once)
  std::string load_failure;  // how the loading failure's screen starts
};

class SaveOverEntryTest : public SaveScreensTest,
                          public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SaveOverEntryTest, IsNeverReplacedUnaskedNorReadUnlessAPlainFile) {
  const EntryCase& row = GetParam();
  fs::create_directory(folder);
  const fs::path entry = folder / "x.sav";
  const fs::path outside = directory.path / "outside.txt";
  std::ofstream(outside) << "the player's own file";
  row.make(entry, outside);
  const auto kind = fs::symlink_status(entry).type();

  const auto& listing = play({"b"}, next::Load{});
  EXPECT_EQ(listing[0].find("1. x\n") != std::string::npos, row.listed);

  const auto& declined =
      play(row.asked ? std::vector<std::string>{"x", "n", ""} : std::vector<std::string>{"x", ""},
           next::Save{});
  if (row.asked) {
    EXPECT_EQ(declined[2], "The file already exists. Do you want to overwrite it (y/n)? n\n");
    EXPECT_EQ(declined[3], "Please choose a different file name.\n>\n");
  } else {
    EXPECT_EQ(declined[2], save_failed);
  }
  EXPECT_EQ(fs::symlink_status(entry).type(), kind);

  const auto& loaded = play({"x", "", "b"}, next::Load{});
  EXPECT_THAT(loaded[1], StartsWith(row.load_failure));

  if (row.asked) {
    EXPECT_THAT(play({"x", "y", "", "1"}, next::Save{}),
                Contains("Current game has been saved as 'x'.\n>\n"));
    EXPECT_EQ(fs::symlink_status(entry).type(), fs::file_type::regular);
    EXPECT_THAT(play({"x", ""}, next::Load{}), Contains("The game has now been loaded.\n>\n"));
  }
  EXPECT_EQ(contents(outside), "the player's own file");  // a link's target is never written
}

const std::string not_a_file = "'Saved games/x.sav' is not a file.\n";

INSTANTIATE_TEST_SUITE_P(
    SaveScreensTest, SaveOverEntryTest,
    ::testing::Values(
        EntryCase{"AFifo",
                  [](const fs::path& entry, const fs::path&) {
                    ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
                  },
                  false, true, not_a_file},
        EntryCase{"AFolder",
                  [](const fs::path& entry, const fs::path&) { fs::create_directory(entry); },
                  false, false, not_a_file},
        EntryCase{"ALinkToAPlainFile",
                  [](const fs::path& entry, const fs::path& outside) {
                    fs::create_symlink(outside, entry);
                  },
                  true, true, "The file is not a saved game: "},
        EntryCase{
            "ALinkToADevice",
            [](const fs::path& entry, const fs::path&) { fs::create_symlink("/dev/zero", entry); },
            false, true, not_a_file},
        EntryCase{"ALinkToAFifo",
                  [](const fs::path& entry, const fs::path& outside) {
                    const fs::path fifo = outside.parent_path() / "fifo";
                    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                    fs::create_symlink(fifo, entry);
                  },
                  false, true, not_a_file},
        EntryCase{"ALinkToNothing",
                  [](const fs::path& entry, const fs::path& outside) {
                    fs::create_symlink(outside.parent_path() / "gone", entry);
                  },
                  false, true, "There is no saved game 'x.sav' in the folder \"Saved games\".\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveScreensTest, TheListingIsInByteOrderAndShowsNoControlCharacter) {
  fs::create_directory(folder);
  for (const std::string name :
       {"b", "a", "Zo\xc3\xab", "B", "_x", "b\xff", "\x1b]0;OWNED\x07\x1b[2J", "tab\there",
        "c1\xc2\x9b"
        "31m",
        "cut\xe2\x9a"}) {
    std::ofstream(folder / (name + ".sav")) << "x";
  }
  const auto& screens = play({"b"}, next::Load{});
  EXPECT_EQ(screens[0],
            "Your saved games:\n\n"
            "1. ?]0;OWNED??[2J\n"
            "2. B\n"
            "3. Zo\xc3\xab\n"
            "4. _x\n"
            "5. a\n"
            "6. b\n"
            "7. b?\n"
            "8. c1?31m\n"
            "9. cut??\n"
            "10. tab?here\n"
            "--------\n(B) Back to options\n" +
                std::string(load_prompt) + "b\n");
}

// A save keeps what the player set on the file it replaces.
TEST_F(SaveScreensTest, OverwritingKeepsTheFilesPermissions) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  save_as("new");
  EXPECT_EQ(fs::status(folder / "new.sav").permissions(), static_cast<fs::perms>(0666 & ~mask));
  for (const auto perms : {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0604)}) {
    SCOPED_TRACE(static_cast<int>(perms));
    fs::permissions(folder / "new.sav", perms);
    EXPECT_THAT(play({"new", "y", "", "1"}, next::Save{}),
                Contains("Current game has been saved as 'new'.\n>\n"));
    EXPECT_EQ(fs::status(folder / "new.sav").permissions(), perms);
  }
}

// A killed game leaves its temporary file behind; the next save removes it, however new, once
// no running game writes it (a game marks its own with a lock, which the system lets go when the
// game dies), and the folder of temporary files once it is empty.
TEST_F(SaveScreensTest, StaleTemporaryFilesAreRemovedAndTheirFolderWhenEmpty) {
  save_as("Ann");
  const fs::path staging = folder / ".unfinished";
  EXPECT_FALSE(fs::exists(staging));
  fs::create_directory(staging);
  const auto now = fs::file_time_type::clock::now();
  struct Leftover {
    const char* name;
    std::chrono::minutes age;
    bool written;  // another game still writes it
  };
  std::vector<int> written;
  for (const Leftover& leftover : {Leftover{"save-old", std::chrono::minutes(11), false},
                                   Leftover{"save-day", std::chrono::minutes(24 * 60), false},
                                   Leftover{"save-new", std::chrono::minutes(1), false},
                                   Leftover{"save-now", std::chrono::minutes(0), false},
                                   Leftover{"save-busy", std::chrono::minutes(0), true},
                                   Leftover{"save-slow", std::chrono::minutes(11), true}}) {
    std::ofstream(staging / leftover.name) << "half a save";
    fs::last_write_time(staging / leftover.name, now - leftover.age);
    if (!leftover.written) continue;
    written.push_back(::open((staging / leftover.name).c_str(), O_WRONLY));
    ASSERT_EQ(::flock(written.back(), LOCK_EX), 0);
  }
  fs::create_directory(staging / "a folder");
  fs::last_write_time(staging / "a folder", now - std::chrono::hours(24));
  save_as("Bob");
  EXPECT_THAT(all_files(folder),
              ElementsAre(".unfinished/save-busy", ".unfinished/save-slow", "Ann.sav", "Bob.sav"));
  EXPECT_TRUE(fs::is_directory(staging / "a folder"));
  // Once their games are done with them, they go with the next save, and the folder with them.
  for (const int fd : written) ::close(fd);
  fs::remove(staging / "a folder");
  save_as("Cy");
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_THAT(all_files(folder), ElementsAre("Ann.sav", "Bob.sav", "Cy.sav"));
}

TEST_F(SaveScreensTest, AFolderThatCannotBeReadIsToldOnTheFallback) {
  if (::geteuid() == 0) GTEST_SKIP() << "a folder's permissions do not hold back root";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::none);
  game.visited.setDiscovery(game.world->room(room::cell));
  const auto& screens = play({"o", "l", ""}, next::Room{room::cell});
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_THAT(screens, Contains("The folder \"Saved games\" cannot be read: Permission denied.\n"
                                "That's not a valid command.\n>\n"));
}

}  // namespace
}  // namespace cellbound::testing
