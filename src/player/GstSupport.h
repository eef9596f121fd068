#pragma once

namespace vizo {

// Initialises GStreamer once per process; safe to call from every entry point.
void EnsureGstInitialised();

}  // namespace vizo
