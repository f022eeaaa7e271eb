// The folder of saved games (and of the kept game) as the file system meets it: what its messages
// show of a path, and writes that meet other games' writes in one folder.
#include "saves/save_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/utf8.hpp"
#include "support/working_directory.hpp"

namespace cellbound {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Renames fail as across two file systems.
class CrossDeviceSteps final : public FileSteps {
 public:
  int rename(const char*, const char*) override {
    errno = EXDEV;
    return -1;
  }
};

// A folder's name comes from outside the game (the environment names the kept game's): whatever
// it holds, a message shows it without a control character, as every other name is shown.
TEST(SaveFolderTest, EveryMessageShowsTheFolderPrintable) {
  const std::string hostile = "\x1b]0;owned\x07\x1b[31m\xc2\x9b";
  const struct {
    const char* label;
    std::function<void(const fs::path& folder)> prepare;
    std::function<std::string(const SaveFolder& folder)> message;
  } cases[] = {
      {"NoFolder", [](const fs::path&) {},
       [](const SaveFolder& folder) { return std::get<std::string>(folder.files()); }},
      {"NotAFolder", [](const fs::path& folder) { std::ofstream(folder) << "a file"; },
       [](const SaveFolder& folder) { return std::get<std::string>(folder.files()); }},
      {"NoSuchSave", [](const fs::path& folder) { fs::create_directory(folder); },
       [](const SaveFolder& folder) { return folder.read("Ann.sav").reason; }},
      {"APipe",
       [](const fs::path& folder) {
         fs::create_directory(folder);
         ASSERT_EQ(::mkfifo((folder / "kept.sav").c_str(), 0600), 0);
       },
       [](const SaveFolder& folder) { return folder.read("kept.sav").reason; }},
      {"StagingNotAFolder",
       [](const fs::path& folder) {
         fs::create_directory(folder);
         std::ofstream(folder / ".unfinished") << "in the way";
       },
       [](const SaveFolder& folder) { return folder.write("kept.sav", "{}").reason; }},
      {"StagingElsewhere", [](const fs::path& folder) { fs::create_directory(folder); },
       [](const SaveFolder& folder) {
         CrossDeviceSteps steps;
         return SaveFolder(folder.path(), &steps).write("kept.sav", "{}").reason;
       }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    testing::TemporaryFolder home;
    const fs::path folder = home.path / hostile;
    row.prepare(folder);
    const std::string message = row.message(SaveFolder(folder));
    EXPECT_THAT(message, HasSubstr(printable(folder.string())));
    EXPECT_EQ(text_fault(message, LineBreaks::Refused), std::nullopt) << message;
  }
}

// Steps that leave the flushing to the system, so that saves follow each other quickly.
class UnsyncedSteps final : public FileSteps {
 public:
  int fsync(int) override { return 0; }
  void sync_folder(const fs::path&) override {}
};

// Games that save or keep at the same moment into one folder: each removes the folder of
// temporary files once it is empty, which may be between another's making it and its file in
// it. No write fails for that.
TEST(SaveFolderTest, WritesAtTheSameMomentIntoOneFolderAllSucceed) {
  testing::TemporaryFolder home;
  UnsyncedSteps steps;
  const SaveFolder folder(home.path, &steps);
  constexpr int games = 3;
  constexpr int writes = 5000;
  std::atomic<int> failed = 0;
  std::vector<std::thread> players;
  for (int game = 0; game < games; ++game) {
    players.emplace_back([&, game] {
      const std::string name = game == 0 ? "game.sav" : "kept.sav";
      for (int write = 0; write < writes; ++write) {
        if (!folder.write(name, "a saved game").written) ++failed;
      }
    });
  }
  for (std::thread& player : players) player.join();
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(fs::exists(home.path / ".unfinished"));
}

// Writes a part of what it is given, then waits until it is let go.
class SlowSteps final : public FileSteps {
 public:
  ssize_t write(int fd, const char* data, std::size_t size) override {
    if (!waited_) {
      waited_ = true;
      started_.set_value();
      let_go_.get_future().wait();
    }
    return FileSteps::write(fd, data, size);
  }
  void wait_until_writing() { started_.get_future().wait(); }
  void let_go() { let_go_.set_value(); }

 private:
  std::promise<void> started_;
  std::promise<void> let_go_;
  bool waited_ = false;
};

// Writes half of what it is given, then dies as a killed game does.
class DyingSteps final : public FileSteps {
 public:
  ssize_t write(int fd, const char* data, std::size_t size) override {
    FileSteps::write(fd, data, size / 2);
    ::raise(SIGKILL);
    return -1;
  }
};

// What a game killed while it saved left behind goes with the next save, however new; what a
// running game is still writing stays, however long it takes.
TEST(SaveFolderTest, OnlyTheTemporaryFilesOfGamesNoLongerRunningAreRemoved) {
  testing::TemporaryFolder home;
  const fs::path staging = home.path / ".unfinished";
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    DyingSteps dying;
    SaveFolder(home.path, &dying).write("kept.sav", "a game that is kept");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(std::distance(fs::directory_iterator(staging), fs::directory_iterator()), 1);

  SlowSteps slow;
  std::thread writing(
      [&] { EXPECT_TRUE(SaveFolder(home.path, &slow).write("slow.sav", "x").written); });
  slow.wait_until_writing();
  EXPECT_TRUE(SaveFolder(home.path).write("kept.sav", "the next keep").written);
  // The killed game's file is gone; the slow game's stays.
  EXPECT_EQ(std::distance(fs::directory_iterator(staging), fs::directory_iterator()), 1);
  slow.let_go();
  writing.join();
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_TRUE(fs::exists(home.path / "slow.sav"));
  EXPECT_EQ(SaveFolder(home.path).read("kept.sav").bytes, "the next keep");
}

}  // namespace
}  // namespace cellbound
