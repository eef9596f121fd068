#pragma once
// The recording whose store the store-open fuzzer opens, shared with the program that makes
// its seed stores, so the seeds hold rows of the very recording the fuzzer reads.

namespace vizo::fuzz {

inline constexpr const char* kFuzzRecording = "20130101_120000_IF.mp4";
inline constexpr int kFuzzSeconds = 30;

}  // namespace vizo::fuzz
