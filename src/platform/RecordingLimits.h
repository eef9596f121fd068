#pragma once
// Bounds on what a recording's own numbers may make the viewer do. A file can claim any
// length in its headers; tables sized by such a claim alone could take all the memory.

namespace vizo {

// The longest recording the viewer builds per-second tables for: a day. Cameras cut their
// recordings into files of a few minutes; even a day-long parking time-lapse stays below.
inline constexpr int kMaxRecordingSeconds = 24 * 60 * 60;

}  // namespace vizo
