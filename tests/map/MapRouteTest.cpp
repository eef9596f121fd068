// The route as the maps get it: runs of consecutive seconds with a fix, the text handed to the
// page, and the click the page sends back.

#include "map/MapRoute.h"

#include <gtest/gtest.h>

#include "map/MapCommand.h"
#include "support/CaseName.h"

namespace vizo {
namespace {

// A track of the given seconds; a listed second without a position has no fix.
SensorTrack Track(const std::vector<PositionRow>& positions) {
  SensorTrack track;
  track.duration = static_cast<int>(positions.size()) - 1;
  track.positions = positions;
  track.speeds.assign(positions.size(), 0);
  return track;
}

TEST(MapRoute, SecondsWithoutAFixBreakTheLine) {
  const MapRoute route = MapRouteOf(Track({{0.0, 0.0},
                                           {37.5, 127.0},
                                           {37.501, 127.001},
                                           {0.0, 127.002},  // half a fix is none
                                           {37.503, 0.0},
                                           {37.504, 127.004},
                                           {0.0, 0.0},
                                           {37.506, 127.006},
                                           {37.507, 127.007}}));
  const MapRoute expected{{
      {{1, 37.5, 127.0}, {2, 37.501, 127.001}},
      {{5, 37.504, 127.004}},
      {{7, 37.506, 127.006}, {8, 37.507, 127.007}},
  }};
  EXPECT_EQ(route, expected);
  for (int second : {1, 2, 5, 7, 8}) EXPECT_TRUE(route.HasFix(second)) << second;
  for (int second : {-1, 0, 3, 4, 6, 9, 1000}) EXPECT_FALSE(route.HasFix(second)) << second;
}

TEST(MapRoute, FineFixesGiveASecondSeveralPoints) {
  SensorTrack track = Track({{37.5, 127.0}, {37.51, 127.01}, {0.0, 0.0}, {37.53, 127.03}, {0.0, 0.0}});
  const auto at = [](std::uint32_t ms, double lat, double lon) { return FineFix{ms, lat, lon, 36.0, FixTime{}}; };
  track.fineFixes = {at(0, 37.5, 127.0),        at(400, 37.505, 127.005), at(1000, 37.51, 127.01),
                     at(1999, 37.519, 127.019), at(2500, 0.0, 127.025),  // half a fix is none, as in a row
                     at(3000, 37.53, 127.03),   at(3600, 37.536, 127.036)};
  const MapRoute route = MapRouteOf(track);
  const MapRoute expected{{
      {{0, 37.5, 127.0}, {0, 37.505, 127.005}, {1, 37.51, 127.01}, {1, 37.519, 127.019}},
      {{3, 37.53, 127.03}, {3, 37.536, 127.036}},
  }};
  EXPECT_EQ(route, expected);
  for (int second : {0, 1, 3}) EXPECT_TRUE(route.HasFix(second)) << second;
  for (int second : {-1, 2, 4}) EXPECT_FALSE(route.HasFix(second)) << second;
  EXPECT_EQ(SetRouteCall(route).arguments.at(0).substr(0, 51), "[[[0,37.500000,127.000000],[0,37.505000,127.005000]");
}

TEST(MapRoute, NoFixNoRoute) {
  EXPECT_TRUE(MapRouteOf(SensorTrack{}).Empty());
  EXPECT_TRUE(MapRouteOf(Track({{0.0, 0.0}, {0.0, 0.0}})).Empty());
  EXPECT_FALSE(MapRoute{}.HasFix(0));
}

TEST(MapRoute, TheCallsCarryTheRunsAsText) {
  const MapRoute route{{{{3, 37.5016902, 126.789332}, {4, -33.8, -70.25}}, {{9, 1.5, 2.5}}}};
  EXPECT_EQ(
      SetRouteCall(route),
      (ScriptCall{"setRoute", {"[[[3,37.501690,126.789332],[4,-33.800000,-70.250000]],[[9,1.500000,2.500000]]]"}}));
  EXPECT_EQ(SetRouteCall(MapRoute{}), (ScriptCall{"setRoute", {"[]"}}));
  EXPECT_EQ(RouteProgressCall(42), (ScriptCall{"setRouteProgress", {"42"}}));
  EXPECT_EQ(FitRouteCall(), (ScriptCall{"fitRoute", {}}));
}

struct ClickCase {
  const char* address;
  MapCommand expected;
};

class RouteClickParse : public testing::TestWithParam<ClickCase> {};

TEST_P(RouteClickParse, TakesOnlyTheSecondsDigits) {
  EXPECT_EQ(ParseMapCommand(GetParam().address), GetParam().expected);
}

const ClickCase kClickCases[] = {
    {"seekRoute:12", {MapCommandKind::SeekRoute, "12", ""}},
    {"SEEKROUTE:0", {MapCommandKind::SeekRoute, "0", ""}},
    {"seekroute:1234567", {MapCommandKind::SeekRoute, "1234567", ""}},
    {"file:///run/user/1000/vizoviewer/seekRoute:5", {MapCommandKind::SeekRoute, "5", ""}},
    {"seekRoute:12345678", {}},  // more than seven digits
    {"seekRoute:", {}},
    {"seekRoute:-1", {}},
    {"seekRoute:+1", {}},
    {"seekRoute: 5", {}},
    {"seekRoute:5 ", {}},
    {"seekRoute:1e3", {}},
    {"seekRoute:0x10", {}},
    {"seekRoute:5&6", {}},
    {"seekRoute:5:6", {}},
    {"xseekRoute:5", {}},
    {"seekRoute5", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, RouteClickParse, testing::ValuesIn(kClickCases),
                         test::NameBy([](const ClickCase& c) { return std::string("addr ") + c.address; }));

}  // namespace
}  // namespace vizo
