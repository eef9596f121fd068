#pragma once

namespace vizo {

// Records that this machine's viewer plays through the media graph ("usingDShow" = 1 in the
// vendor's registry file), for the vendor's other tools. Failures are ignored.
void WriteRegistryMarker();

}  // namespace vizo
