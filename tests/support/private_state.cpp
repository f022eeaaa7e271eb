// Every test runs with HOME and XDG_STATE_HOME in a fresh folder of its own, so that no game it
// plays at a terminal keeps anything in the home of whoever runs the tests, and no game kept by
// one test is found by another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "support/working_directory.hpp"

namespace cellbound::testing {

namespace {

class PrivateStateFolders final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_.emplace();
    const std::filesystem::path home = folder_->path / "home";
    std::filesystem::create_directory(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { folder_.reset(); }

 private:
  std::optional<TemporaryFolder> folder_;
};

const bool private_state_folders = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateStateFolders);
  return true;
}();

}  // namespace

}  // namespace cellbound::testing
