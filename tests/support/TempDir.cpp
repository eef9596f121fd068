/*
 * Creates a uniquely named folder in the system's temporary directory, fills it on request and
 * deletes the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace vizo::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vizo-test-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so pattern holds the real folder name only after this
  // call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // A destructor must not throw, so errors go into this code, and a folder that cannot be removed
  // stays behind silently.
  std::error_code error;
  // Tests may leave read-only folders behind; make them writable so removal succeeds.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error)) ::chmod(it->path().c_str(), 0700);
  }
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDir::WriteFile(const std::string& relative, const std::string& content) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace vizo::test
