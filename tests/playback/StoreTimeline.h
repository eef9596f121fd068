#pragma once
// The timeline positions the store builds for a recording of this many seconds (100 percent
// steps below 1 second), for tests that need them without a store file.

#include <vector>

namespace vizo::test {

inline std::vector<int> StorePositions(int duration) {
  const int steps = duration < 1 ? 100 : duration;
  const float step = 720.0f / static_cast<float>(steps);
  std::vector<int> positions(static_cast<std::size_t>(steps) + 1);
  for (int k = 0; k < steps; ++k)
    positions[static_cast<std::size_t>(k)] = static_cast<int>(static_cast<float>(k) * step);
  positions[static_cast<std::size_t>(steps)] = 720;
  return positions;
}

}  // namespace vizo::test
