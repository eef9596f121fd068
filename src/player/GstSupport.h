#pragma once

#include <thread>

namespace vizo {

// Initialises GStreamer once per process; safe to call from every entry point.
void EnsureGstInitialised();

// Initialises GStreamer on a thread of its own at a low priority, so the first recording opened
// finds it ready without the start waiting for it (a new user's first start scans every
// plugin). A player that needs it earlier waits for that thread's work to end. Joins the thread
// when destroyed.
class CGstWarmUp {
 public:
  CGstWarmUp();
  ~CGstWarmUp();
  CGstWarmUp(const CGstWarmUp&) = delete;
  CGstWarmUp& operator=(const CGstWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace vizo
