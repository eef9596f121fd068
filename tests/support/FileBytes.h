#pragma once
// The whole content of a file, for byte-exact comparisons.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vizo::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vizo::test
