// The page's commands as the host reads them, the shared view they change, and the script calls
// the host makes from that view.

#include <gtest/gtest.h>

#include "app/MapSourceSettings.h"
#include "map/MapCommand.h"
#include "map/MapSources.h"
#include "map/MapViewState.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using K = MapCommandKind;

// One row of the parsing table. The address is the raw text of a navigation, and the result is
// compared as a whole command, so a row also fixes the arguments that must stay empty. A row with
// {} expects a default-made command, the answer for an address that is not understood.
struct ParseCase {
  const char* address;
  MapCommand expected;
};

class MapCommandParse : public testing::TestWithParam<ParseCase> {};

TEST_P(MapCommandParse, ReadsTheAddress) { EXPECT_EQ(ParseMapCommand(GetParam().address), GetParam().expected); }

// The command name is matched without regard to case and must fill the last path segment, so
// "changeLargeMapX" fails. The first ":" ends the name, which is why "changeMode:1:2" keeps "1:2"
// as its argument. Zoom alone splits that argument, at the first "&": "16&4&5" gives "16" and
// "4&5". An empty argument still counts as long as the separators are there, as in "changeZoom:&".
const ParseCase kParseCases[] = {
    {"changeZoom:16&4", {K::Zoom, "16", "4"}},
    {"CHANGEZOOM:16&4", {K::Zoom, "16", "4"}},
    {"changezoom:16&4", {K::Zoom, "16", "4"}},
    {"changeZoom:&", {K::Zoom, "", ""}},
    {"changeZoom:16&4&5", {K::Zoom, "16", "4&5"}},
    {"changeZoom:16", {}},    // no "&": dropped, not stored as a level
    {"changeZoom:", {}},      // nothing at all
    {"a&changeZoom:16", {}},  // the "&" before the ":"
    {"changeStyle:1", {K::Style, "1", ""}},
    {"ChangeStyle:AbC", {K::Style, "abc", ""}},  // stored lower-cased, as written
    {"changeStyle:", {K::Style, "", ""}},
    {"changeScroll:0", {K::Scroll, "0", ""}},
    {"changeMode:1", {K::Mode, "1", ""}},
    {"changeMode:1:2", {K::Mode, "1:2", ""}},
    {"file:///run/user/1000/vizoviewer/changeSmallMap", {K::SmallMap, "", ""}},
    {"file:///run/user/1000/vizoviewer/CHANGELARGEMAP", {K::LargeMap, "", ""}},
    {"changeLargeMap", {K::LargeMap, "", ""}},
    {"changeLargeMapX", {}},
    {"file:///run/user/1000/vizoviewer/_map.html", {K::PageLoad, "", ""}},
    {"file:///run/user/1000/vizoviewer/_MAP.HTML", {K::PageLoad, "", ""}},
    {"https://example.com/changeZoom:1&2/x", {}},  // the command must be the last segment
    {"javascript:alert(1)", {}},
    {"file:///etc/passwd", {}},
    {"unknown:1", {}},
    {"", {}},
};

// The prefix keeps the text for a name non-empty even for the row whose address is empty.
INSTANTIATE_TEST_SUITE_P(Table, MapCommandParse, testing::ValuesIn(kParseCases),
                         test::NameBy([](const ParseCase& c) { return std::string("addr ") + c.address; }));

TEST(MapCommandParse, VeryLongAddressesAreIgnored) {
  // The prefix is 11 characters and "&2" adds two, so this well-formed zoom is 13 over the limit
  // and is dropped whole, not cut short.
  const std::string zoom = "changeZoom:" + std::string(kMaxMapCommand, '1') + "&2";
  EXPECT_EQ(ParseMapCommand(zoom).kind, K::Ignored);
  // "changeStyle:" is 12 characters, so the address is exactly kMaxMapCommand long: the limit
  // itself is still accepted.
  const std::string fits = "changeStyle:" + std::string(kMaxMapCommand - 12, '1');
  EXPECT_EQ(ParseMapCommand(fits).kind, K::Style);
}

// One command applied to a fresh view state. The role says which window sent it, since the same
// command can act from one window and do nothing from another.
struct ApplyCase {
  const char* name;
  MapCommand command;
  MapWindowRole role;
  MapSwitch expectedSwitch;
  MapViewState expected;  // starting from the defaults
};

// Builds an expected state from the defaults, so a row names just the fields its command changes.
// It takes a plain function pointer, so the lambdas passed in cannot capture.
MapViewState With(void (*change)(MapViewState&)) {
  MapViewState state;
  change(state);
  return state;
}

class MapViewApply : public testing::TestWithParam<ApplyCase> {};

TEST_P(MapViewApply, StoresWhatThePageSent) {
  MapViewState state;
  // The command changes the state in place and returns the window switch the host has to make.
  // Comparing the whole state afterwards also catches a field changed by mistake.
  EXPECT_EQ(ApplyMapCommand(state, GetParam().command, GetParam().role), GetParam().expectedSwitch);
  EXPECT_EQ(state, GetParam().expected);
}

// A switch comes only from the opposite window: LargeMap from the small map sets largeMap to "1"
// and returns ToLarge, while from the large map it does nothing. The ToSmall row expects plain
// defaults because largeMap starts at "0". The capture window's style command leaves the shared
// view untouched.
const ApplyCase kApplyCases[] = {
    {"zoom", {K::Zoom, "16", "4"}, MapWindowRole::Small, MapSwitch::None, With([](MapViewState& s) {
       s.zoom = "16";
       s.level = "4";
     })},
    {"style", {K::Style, "1", ""}, MapWindowRole::Large, MapSwitch::None, With([](MapViewState& s) { s.style = "1"; })},
    {"scroll", {K::Scroll, "0", ""}, MapWindowRole::Small, MapSwitch::None, With([](MapViewState& s) {
       s.scroll = "0";
     })},
    {"mode", {K::Mode, "1", ""}, MapWindowRole::Small, MapSwitch::None, With([](MapViewState& s) { s.mode = "1"; })},
    {"large from small", {K::LargeMap, "", ""}, MapWindowRole::Small, MapSwitch::ToLarge, With([](MapViewState& s) {
       s.largeMap = "1";
     })},
    {"large from large", {K::LargeMap, "", ""}, MapWindowRole::Large, MapSwitch::None, MapViewState{}},
    {"small from large", {K::SmallMap, "", ""}, MapWindowRole::Large, MapSwitch::ToSmall, MapViewState{}},
    {"small from small", {K::SmallMap, "", ""}, MapWindowRole::Small, MapSwitch::None, MapViewState{}},
    {"capture stores nothing", {K::Style, "1", ""}, MapWindowRole::Capture, MapSwitch::None, MapViewState{}},
    {"ignored", {}, MapWindowRole::Small, MapSwitch::None, MapViewState{}},
};

INSTANTIATE_TEST_SUITE_P(Table, MapViewApply, testing::ValuesIn(kApplyCases),
                         test::NameBy([](const ApplyCase& c) { return std::string(c.name); }));

// The values are text because they are passed on as script arguments. The other tests here build
// on these defaults, so changing one changes their expected calls too.
TEST(MapViewState, StartsWithTheDefaults) {
  const MapViewState state;
  EXPECT_EQ(state.largeMap, "0");
  EXPECT_EQ(state.zoom, "15");
  EXPECT_EQ(state.level, "3");
  EXPECT_EQ(state.style, "0");
  EXPECT_EQ(state.scroll, "1");
  EXPECT_EQ(state.mode, "0");
  EXPECT_EQ(state.marker, "1");
}

TEST(MapViewState, PushesZoomFollowStyleModeMarkerInThatOrder) {
  MapViewState state;
  state.zoom = "12";
  state.level = "7";
  state.style = "1";
  // Scroll, mode and marker are still at their defaults yet are sent as well: a push carries the
  // full view, not just the differences. Zoom and level travel together in one call.
  const std::vector<ScriptCall> expected = {
      {"changeZoom", {"12", "7"}}, {"changeMapScroll", {"1"}}, {"changeMapStyle", {"1"}},
      {"changeMapMode", {"0"}},    {"setMarker", {"1"}},
  };
  EXPECT_EQ(PushViewCalls(state), expected);
}

// A coordinate of exactly zero on either axis counts as no fix, so even 0.0, 126.5 gives no call.
// Otherwise both numbers are written with six decimals: 37.5016902 becomes "37.501690".
TEST(MapViewState, MovesOnlyWithAFix) {
  EXPECT_EQ(MoveCall(0.0, 126.5), std::nullopt);
  EXPECT_EQ(MoveCall(37.5, 0.0), std::nullopt);
  EXPECT_EQ(MoveCall(0.0, 0.0), std::nullopt);
  EXPECT_EQ(MoveCall(37.5016902, 126.789332), (ScriptCall{"moveMap", {"37.501690", "126.789332"}}));
  EXPECT_EQ(MoveCall(-33.8, -70.25), (ScriptCall{"moveMap", {"-33.800000", "-70.250000"}}));
}

TEST(MapViewState, CentresOnTheHomePlaceAfterACardLoad) {
  MapViewState state;
  state.marker = "0";
  // The stored marker flag goes first and unchanged. The home place keeps its seven decimals here,
  // unlike the six that a move call writes.
  const std::vector<ScriptCall> expected = {{"setMarker", {"0"}}, {"centerMap", {"37.5016902", "126.789332"}}};
  EXPECT_EQ(CentreCalls(state), expected);
}

TEST(MapViewState, PrintViewMarksThePositionAndHidesTheButtons) {
  MapViewState state;
  state.marker = "0";
  state.mode = "1";
  // The stored marker "0" is overridden with "1", while the stored mode "1" is kept. No scroll
  // call is expected.
  const std::vector<ScriptCall> expected = {
      {"moveMap", {"35.000000", "129.000000"}},
      {"changeZoom", {"15", "3"}},
      {"changeMapStyle", {"0"}},
      {"changeMapMode", {"1"}},
      {"setMarker", {"1"}},
      {"setPrintMapOptions", {}},
  };
  EXPECT_EQ(PrintViewCalls(state, 35.0, 129.0), expected);
  // Without a fix the move is left out and the remaining calls start with the zoom.
  EXPECT_EQ(PrintViewCalls(state, 0.0, 129.0).front().function, "changeZoom");
}

// The expected literal includes its surrounding double quotes.
struct LiteralCase {
  const char* name;
  std::string text;
  std::string literal;
};

class ScriptLiteral : public testing::TestWithParam<LiteralCase> {};

TEST_P(ScriptLiteral, KeepsTheTextInsideTheQuotes) {
  EXPECT_EQ(ScriptStringLiteral(GetParam().text), GetParam().literal);
}

// Single quotes stay as they are because the literal is delimited by double quotes. Angle brackets
// are escaped so that "</script>" cannot end a script element, and U+2028 and U+2029 because older
// JavaScript treats them as line ends inside a string. Hangul passes through as UTF-8. The NUL row
// gives its length, 3, since a string made from a bare pointer would stop after "a".
const LiteralCase kLiteralCases[] = {
    {"plain", "37.5", "\"37.5\""},
    {"quotes", "a\"b'c", "\"a\\\"b'c\""},
    {"backslash", "a\\b\\", "\"a\\\\b\\\\\""},
    {"line breaks", "a\nb\r", "\"a\\u000ab\\u000d\""},
    {"script end", "</script>", "\"\\u003c/script\\u003e\""},
    {"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
    {"line separator", "a\u2028b\u2029", "\"a\\u2028b\\u2029\""},
    {"hangul", "\xec\xa7\x80\xeb\x8f\x84", "\"\xec\xa7\x80\xeb\x8f\x84\""},
    {"breakout", "\");alert(1);(\"", "\"\\\");alert(1);(\\\"\""},
};

INSTANTIATE_TEST_SUITE_P(Table, ScriptLiteral, testing::ValuesIn(kLiteralCases),
                         test::NameBy([](const LiteralCase& c) { return std::string(c.name); }));

// The function name is passed as a string beside an array of arguments, and the array is present
// even when empty. Searching for this part leaves the script around it free to change.
TEST(ScriptCallText, NamesTheFunctionAndPassesLiterals) {
  const std::string text = ScriptCallText({"moveMap", {"1\"", "2"}});
  EXPECT_NE(text.find("(\"moveMap\",[\"1\\\"\",\"2\"])"), std::string::npos) << text;
  EXPECT_NE(ScriptCallText({"setPrintMapOptions", {}}).find("(\"setPrintMapOptions\",[])"), std::string::npos);
}

TEST(MapSources, DefaultsArePublicServicesWithAttribution) {
  const TileSources sources = DefaultTileSources();
  for (const TileSource& s : sources) {
    for (const std::string* url : {&s.road, &s.satellite}) {
      EXPECT_TRUE(url->starts_with("https://")) << *url;
      EXPECT_NE(url->find("{z}"), std::string::npos) << *url;
    }
    EXPECT_NE(s.roadAttribution.find("OpenStreetMap"), std::string::npos);
    EXPECT_NE(s.satelliteAttribution.find("Esri"), std::string::npos);
  }
  const std::string script = TileSourcesScript(sources);
  EXPECT_TRUE(script.starts_with("window.vizoTileSources = [{road:\"https://tile.openstreetmap.org/"));
}

// The digit in a key picks the entry: MAP1_ROAD replaces expected[1].road. MAP0_SATELLITE has an
// empty value and so keeps its default, and a missing file gives all the defaults.
TEST(MapSources, SettingsReplaceTheDefaultsKeyByKey) {
  test::TempDir dir;
  const auto ini = dir.WriteFile("vizoviewer.ini",
                                 "[SYSTEM]\r\nMAP=1\r\nMAP1_ROAD=https://tiles.example/{z}/{x}/{y}.png\r\n"
                                 "MAP0_ROAD_ATTRIBUTION=Our own <b>tiles</b>\r\nMAP0_SATELLITE=\r\n");
  const TileSources sources = LoadTileSources(ini);
  TileSources expected = DefaultTileSources();
  expected[1].road = "https://tiles.example/{z}/{x}/{y}.png";
  expected[0].roadAttribution = "Our own <b>tiles</b>";  // the page shows it as text
  EXPECT_EQ(sources, expected);
  EXPECT_EQ(LoadTileSources(dir.path() / "missing.ini"), DefaultTileSources());
}

}  // namespace
}  // namespace vizo
