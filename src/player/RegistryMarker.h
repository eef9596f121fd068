#pragma once

namespace vizo {

// Records that this machine's viewer plays through the media graph ("usingDShow" = 1 in the
// vendor's registry file), for the vendor's other tools. Failures are ignored. The programs call
// it once when they start playing media, not every player object, so that making a player
// (in a test, say) leaves the config folder alone.
void WriteRegistryMarker();

}  // namespace vizo
