#include "map/MapCommand.h"

#include <algorithm>

namespace vizo {

namespace {

// Lowers A to Z only, so the result doesn't depend on the locale and the bytes of other characters
// pass unchanged.
std::string LastSegmentLowered(std::string_view address) {
  const std::size_t slash = address.rfind('/');
  if (slash != std::string_view::npos) address.remove_prefix(slash + 1);
  std::string text(address);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// The text after the first ':'.
std::string AfterColon(const std::string& text) {
  const std::size_t colon = text.find(':');
  return colon == std::string::npos ? std::string() : text.substr(colon + 1);
}

// "seekroute:" and nothing after it but the second's digits.
MapCommand SeekRouteCommand(const std::string& text) {
  constexpr std::string_view kPrefix = "seekroute:";
  const std::string digits = text.substr(kPrefix.size());
  if (digits.empty() || digits.size() > kMaxRouteSecondDigits) return {};
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
  return {MapCommandKind::SeekRoute, digits, {}};
}

}  // namespace

MapCommand ParseMapCommand(std::string_view address) {
  if (address.size() > kMaxMapCommand) return {};
  const std::string text = LastSegmentLowered(address);
  if (text == "_map.html") return {MapCommandKind::PageLoad, {}, {}};
  if (text == "changesmallmap") return {MapCommandKind::SmallMap, {}, {}};
  if (text == "changelargemap") return {MapCommandKind::LargeMap, {}, {}};
  if (text.rfind("seekroute:", 0) == 0) return SeekRouteCommand(text);
  if (text.find("changezoom:") != std::string::npos) {
    // Without an "&" after the ":" there is no level to take: the command is dropped rather
    // than storing the command text itself as a level.
    const std::size_t colon = text.find(':');
    const std::size_t amp = text.find('&');
    if (amp == std::string::npos || amp < colon) return {};
    return {MapCommandKind::Zoom, text.substr(colon + 1, amp - colon - 1), text.substr(amp + 1)};
  }
  if (text.find("changescroll:") != std::string::npos) return {MapCommandKind::Scroll, AfterColon(text), {}};
  if (text.find("changestyle:") != std::string::npos) return {MapCommandKind::Style, AfterColon(text), {}};
  if (text.find("changemode:") != std::string::npos) return {MapCommandKind::Mode, AfterColon(text), {}};
  return {};
}

}  // namespace vizo
