#pragma once
// Small recording tables for the list tests.

#include "catalogue/RecEntry.h"

#include <string>
#include <vector>

namespace vizo::test {

inline RecEntry Entry(std::string baseName, std::int8_t kind = kKindNormal) {
  RecEntry entry;
  entry.baseName = std::move(baseName);
  entry.kind = kind;
  return entry;
}

// n recordings of one morning, minute i for entry i, in ascending order; every fifth is a
// parking recording, of the others every third an event.
inline std::vector<RecEntry> MinuteTable(int n) {
  std::vector<RecEntry> table;
  for (int i = 0; i < n; ++i) {
    const std::int8_t kind = i % 5 == 4 ? kKindParking : i % 3 == 2 ? kKindEvent : kKindNormal;
    const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
    table.push_back(Entry("20240517_08" + minute + "00_IF", kind));
    table.back().recId = 240517080000.0 + 100 * i;
  }
  return table;
}

}  // namespace vizo::test
