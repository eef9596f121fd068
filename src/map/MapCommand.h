#pragma once
// What the map page asks of its host: the page reports the user's changes by navigating to
// pseudo-addresses ("changeZoom:16&4", "changeStyle:1", "changeSmallMap" ...). The host sees each
// navigation before it happens, lets only the page's own load through and reads the rest here.

#include <string>
#include <string_view>

namespace vizo {

enum class MapCommandKind {
  PageLoad,   // the page itself ("_map.html"): the navigation goes ahead
  SmallMap,   // "changeSmallMap"
  LargeMap,   // "changeLargeMap"
  Zoom,       // "changeZoom:" + provider-0 zoom + "&" + provider-1 level
  Scroll,     // "changeScroll:" + follow flag
  Style,      // "changeStyle:" + map style
  Mode,       // "changeMode:" + provider
  SeekRoute,  // "seekRoute:" + the second of the fix clicked on the route (1 to 7 digits)
  Ignored,    // anything else: cancelled and dropped
};

struct MapCommand {
  MapCommandKind kind = MapCommandKind::Ignored;
  std::string first;   // the value (Zoom: the provider-0 zoom)
  std::string second;  // Zoom only: the provider-1 level

  bool operator==(const MapCommand&) const = default;
};

// Reads the address of a pending navigation. The part after the last '/' (the whole text when
// there is none) is lower-cased and matched; values are taken from that lower-cased text as the
// page wrote them. Addresses longer than kMaxMapCommand, and a zoom command without its "&",
// are ignored, and so is a route click whose second is not 1 to 7 digits.
MapCommand ParseMapCommand(std::string_view address);

inline constexpr std::size_t kMaxMapCommand = 4096;
inline constexpr std::size_t kMaxRouteSecondDigits = 7;

}  // namespace vizo
