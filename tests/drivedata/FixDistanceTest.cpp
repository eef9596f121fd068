#include "drivedata/FixDistance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vizo {
namespace {

struct DistanceCase {
  double lat1, lon1, lat2, lon2;
  double formula;   // this single-pass formula, evaluated independently in double precision
  double geodesic;  // the ellipsoidal geodesic from Vincenty's inverse formula iterated to 1e-13 rad
};

// Reference values computed in Python 3 (math module, IEEE doubles): "formula" by a separate
// transcription of the single-pass evaluation, "geodesic" by the full iterative Vincenty
// inverse on WGS 84 (a = 6378137, f = 1/298.257223563).
const DistanceCase kCases[] = {
    {37.5, 127.0, 37.0 + 31.0 / 60.0, 127.0, 1849.7865619292581, 1849.7865619657657},  // one minute along a meridian
    {52.850155, 5.31361667, 52.85014, 5.31358167, 2.8866253617954554, 2.888985608264664},
    {52.850155, 5.313617, 52.85, 5.3, 916.4082363436839, 917.5333592931466},
    {0.0, 0.001, 0.0, 0.002, 110.94625761552778, 111.31949077920638},  // along the equator
    {0.0, 10.0, 0.0, 11.0, 110946.25761552776, 111319.4907932264},
    {45.0, 0.0, 45.0, 1.0, 78713.82839311232, 78846.33471021938},
    {-33.9, 18.4, -33.91, 18.5, 9293.785006862805, 9315.026321281388},
    {60.0, 25.0, 60.01, 25.02, 1576.1529780435685, 1576.8170004373576},
    {38.9, -77.4, 38.95, -77.3, 10281.270392121385, 10296.11641120295},
    // Arcs beyond a quarter circle (a bogus jump between two fixes) stay positive.
    {37.0 + 33.5 / 60.0, 127.0 + 1.25 / 60.0, -(37.0 + 33.5 / 60.0), -(127.0 + 1.25 / 60.0), 13642313.339894608,
     13666193.511276053},
    {10.0, 0.0, -10.0, 120.0, 13424590.02198747, 13467964.602992356},
};

TEST(FixDistance, MatchesTheFormulaAndStaysNearTheGeodesic) {
  for (const DistanceCase& c : kCases) {
    const double d = FixDistance(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(d, c.formula, c.formula * 1e-9) << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
    // Skipping the iteration costs at most the flattening (0.34 %), the most on east-west lines.
    EXPECT_NEAR(d, c.geodesic, c.geodesic * 0.0034) << c.lat1 << "," << c.lon1;
    EXPECT_GT(d, 0.0);
    EXPECT_NEAR(FixDistance(c.lat2, c.lon2, c.lat1, c.lon1), d, d * 1e-9) << "symmetric";
  }
}

TEST(FixDistance, ZeroForEqualPointsAndForAnEmptySecondFix) {
  EXPECT_EQ(FixDistance(37.5, 127.0, 37.5, 127.0), 0.0);
  EXPECT_EQ(FixDistance(-37.5, -127.0, -37.5, -127.0), 0.0);
  EXPECT_EQ(FixDistance(37.5, 127.0, 0.0, 0.0), 0.0);
  EXPECT_GT(FixDistance(0.0, 0.0, 0.0, 1.0), 0.0);
}

TEST(FixDistance, StaysFiniteOnTheEquator) {
  // sin(alpha) is exactly +-1 here; a rounding step past 1 must not turn into NaN.
  for (double lon = 0.001; lon < 2.0; lon *= 1.7) {
    const double d = FixDistance(0.0, lon, 0.0, -lon);
    EXPECT_TRUE(std::isfinite(d)) << lon;
    EXPECT_GT(d, 0.0) << lon;
  }
}

}  // namespace
}  // namespace vizo
