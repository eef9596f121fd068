/*
 * Runs gst_init through call_once, so concurrent first callers wait for it.
 */
#include "player/GstSupport.h"

#include <gst/gst.h>

#include <mutex>

namespace vizo {

void EnsureGstInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

}  // namespace vizo
