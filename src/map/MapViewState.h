#pragma once
// The view every map window shares (current window, zoom, style, follow flag, provider, marker),
// kept as the texts the page reports and handed back to it verbatim, and the script calls the
// host makes from it.

#include <optional>
#include <string>
#include <vector>

#include "map/MapCommand.h"

namespace vizo {

// The place a map is centred on after a card was loaded (also the page's own start).
inline constexpr const char* kMapHomeLatitude = "37.5016902";
inline constexpr const char* kMapHomeLongitude = "126.789332";

struct MapViewState {
  std::string largeMap = "0";  // "1": the large map is the current map window
  std::string zoom = "15";     // provider 0: zoom (larger is closer)
  std::string level = "3";     // provider 1: level (smaller is closer)
  std::string style = "0";     // "0" road map, "1" hybrid
  std::string scroll = "1";    // "1": the map follows the car
  std::string mode = "0";      // provider: "0" or "1"
  std::string marker = "1";    // "1": marker shown

  bool operator==(const MapViewState&) const = default;
};

// A call of one of the page's script functions with text arguments.
struct ScriptCall {
  std::string function;
  std::vector<std::string> arguments;

  bool operator==(const ScriptCall&) const = default;
};

enum class MapWindowRole { Small, Large, Capture };
enum class MapSwitch { None, ToSmall, ToLarge };

// Stores what a command reports. The small window answers "changeLargeMap" and the large window
// "changeSmallMap" with a switch of the current window; the capture window stores nothing.
MapSwitch ApplyMapCommand(MapViewState& state, const MapCommand& command, MapWindowRole role);

// The stored view pushed into a page that is shown: zoom, follow, style, provider, marker.
std::vector<ScriptCall> PushViewCalls(const MapViewState& state);

// moveMap with both coordinates as "%f" text; nothing when either is 0 (no fix).
std::optional<ScriptCall> MoveCall(double latitude, double longitude);

// After a card was loaded: the marker by the stored flag, the map centred on the home place.
std::vector<ScriptCall> CentreCalls(const MapViewState& state);

// The print map: at the position (when it has a fix), with the stored zoom, style and provider,
// the marker shown and the page's buttons hidden.
std::vector<ScriptCall> PrintViewCalls(const MapViewState& state, double latitude, double longitude);

// The script text that calls the function by name with its arguments. Name and arguments are
// written as string literals (quotes, backslashes, line breaks and "</" escaped), so no text can
// step out of them. The script answers {ran, value} when the function ran, {missing} when the
// page has no such function and {error} when it threw.
std::string ScriptCallText(const ScriptCall& call);

// A text as a double-quoted script string literal.
std::string ScriptStringLiteral(const std::string& text);

}  // namespace vizo
