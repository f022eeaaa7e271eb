#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace cellbound::testing {

// A fresh, empty working directory for the length of a test, removed with everything in it
// afterwards: the save and load screens use the folder "Saved games" in it.
struct WorkingDirectory {
  WorkingDirectory() {
    namespace fs = std::filesystem;
    std::string name = (fs::temp_directory_path() / "cellbound-saves-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder");
    path = name;
    previous = fs::current_path();
    fs::current_path(path);
  }
  ~WorkingDirectory() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  std::filesystem::path path;
  std::filesystem::path previous;
};

}  // namespace cellbound::testing
