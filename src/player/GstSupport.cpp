#include "player/GstSupport.h"

#include <gst/gst.h>

#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

namespace vizo {

void EnsureGstInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

CGstWarmUp::CGstWarmUp()
    : thread_([] {
        // Only this thread (and the plugin scanner it may start) gives way to the windows.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        EnsureGstInitialised();
      }) {}

CGstWarmUp::~CGstWarmUp() { thread_.join(); }

}  // namespace vizo
