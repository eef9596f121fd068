#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vizo::test {

// Every row a query gives on the store file, on a connection of its own: the columns
// joined with "|", an SQL NULL read as empty text.
std::vector<std::string> QueryRows(const std::filesystem::path& store, std::u16string_view sql);

}  // namespace vizo::test
