#include "map/MapViewState.h"

#include "platform/NumText.h"

namespace vizo {

MapSwitch ApplyMapCommand(MapViewState& state, const MapCommand& command, MapWindowRole role) {
  if (role == MapWindowRole::Capture) return MapSwitch::None;
  switch (command.kind) {
    case MapCommandKind::SmallMap:
      if (role != MapWindowRole::Large) return MapSwitch::None;
      state.largeMap = "0";
      return MapSwitch::ToSmall;
    case MapCommandKind::LargeMap:
      if (role != MapWindowRole::Small) return MapSwitch::None;
      state.largeMap = "1";
      return MapSwitch::ToLarge;
    case MapCommandKind::Zoom:
      state.zoom = command.first;
      state.level = command.second;
      break;
    case MapCommandKind::Scroll:
      state.scroll = command.first;
      break;
    case MapCommandKind::Style:
      state.style = command.first;
      break;
    case MapCommandKind::Mode:
      state.mode = command.first;
      break;
    case MapCommandKind::PageLoad:
    case MapCommandKind::SeekRoute:  // a seek of the player, not a change of the view
    case MapCommandKind::Ignored:
      break;
  }
  return MapSwitch::None;
}

// largeMap is left out, as it concerns the host's windows and not the page.
std::vector<ScriptCall> PushViewCalls(const MapViewState& state) {
  return {
      {"changeZoom", {state.zoom, state.level}}, {"changeMapScroll", {state.scroll}}, {"changeMapStyle", {state.style}},
      {"changeMapMode", {state.mode}},           {"setMarker", {state.marker}},
  };
}

std::optional<ScriptCall> MoveCall(double latitude, double longitude) {
  // The comparison is exact and one zero is enough: (0, 126.8) gives no call, while a tiny
  // non-zero value passes.
  if (latitude == 0.0 || longitude == 0.0) return std::nullopt;
  return ScriptCall{"moveMap", {FormatFixed(latitude, 6), FormatFixed(longitude, 6)}};
}

std::vector<ScriptCall> CentreCalls(const MapViewState& state) {
  return {{"setMarker", {state.marker}}, {"centerMap", {kMapHomeLatitude, kMapHomeLongitude}}};
}

// Without a fix the list simply starts at changeZoom, five calls instead of six. The marker is
// forced on for the picture while the stored flag stays as it was.
std::vector<ScriptCall> PrintViewCalls(const MapViewState& state, double latitude, double longitude) {
  std::vector<ScriptCall> calls;
  if (auto move = MoveCall(latitude, longitude)) calls.push_back(std::move(*move));
  calls.push_back({"changeZoom", {state.zoom, state.level}});
  calls.push_back({"changeMapStyle", {state.style}});
  calls.push_back({"changeMapMode", {state.mode}});
  calls.push_back({"setMarker", {"1"}});
  calls.push_back({"setPrintMapOptions", {}});
  return calls;
}

// Works on UTF-8 bytes. The unsigned conversion matters: as negative chars, bytes from 0x80 up
// would pass the control character test.
std::string ScriptStringLiteral(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f || c == '<' || c == '>') {
      // Control characters, and the angle brackets so that "</script>" never appears.
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
      // U+2028 and U+2029 end a line in older script engines.
      out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
      // Skips the other two bytes of the three-byte character.
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

// A call of setMarker with "0" ends in ("setMarker",["0"]). The array is spread into separate
// arguments by apply, and a function that returns nothing answers with the value null.
std::string ScriptCallText(const ScriptCall& call) {
  std::string arguments = "[";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    if (i > 0) arguments += ',';
    arguments += ScriptStringLiteral(call.arguments[i]);
  }
  arguments += ']';
  // The function is looked up by name on the page's global object; a missing one is no error.
  return "(function(n,a){var f=window[n];if(typeof f!=='function')return{ran:false,missing:true};"
         "try{var r=f.apply(window,a);return{ran:true,value:r===undefined?null:r};}"
         "catch(e){return{ran:false,error:String(e)};}})(" +
         ScriptStringLiteral(call.function) + "," + arguments + ")";
}

}  // namespace vizo
