// The folder of saved games (and of the kept game) as the file system meets it: what its messages
// show of a path, and writes that meet other games' writes in one folder.
#include "saves/save_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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

}  // namespace
}  // namespace cellbound
