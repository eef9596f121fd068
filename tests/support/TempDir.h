#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace vizo::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the viewer holds a card folder: with a trailing '/'.
  std::string card() const { return path_.string() + "/"; }

  // Creates a file (and its parent folders) below the folder, with the given content.
  std::filesystem::path WriteFile(const std::string& relative, const std::string& content = {}) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vizo::test
