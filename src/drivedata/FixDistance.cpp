#include "drivedata/FixDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vizo {
namespace {

constexpr double kOneMinusFlattening = 0.9966471893;
constexpr double kPolarRadius = 6356752.31414091;               // b, metres
constexpr double kRadiusSquaresDifference = 272331607433.1797;  // a^2 - b^2
constexpr double kPolarRadiusSquared = 40408299983335.82;       // b^2

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double FixDistance(double lat1, double lon1, double lat2, double lon2) {
  if ((lat1 == lat2 && lon1 == lon2) || (lat2 == 0.0 && lon2 == 0.0)) return 0.0;

  const double u1 = std::atan(kOneMinusFlattening * std::tan(Radians(lat1)));
  const double u2 = std::atan(kOneMinusFlattening * std::tan(Radians(lat2)));
  const double lambda = Radians(lon2) - Radians(lon1);
  const double sinU1 = std::sin(u1);
  const double cosU1 = std::cos(u1);
  const double sinU2 = std::sin(u2);
  const double cosU2 = std::cos(u2);
  const double sinLambda = std::sin(lambda);
  const double cosLambda = std::cos(lambda);

  const double a = cosU2 * sinLambda;
  const double b = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
  const double sinSigma = std::sqrt(a * a + b * b);
  const double cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
  // The arctangent of the quotient folds arcs beyond a quarter circle back into negative
  // ones, which would subtract a bogus jump from the trip; such arcs are put in their half.
  double sigma = std::atan(sinSigma / cosSigma);
  if (cosSigma < 0.0) sigma += std::numbers::pi;

  double sinAlpha = sinSigma * sinSigma == 0.0 ? 0.0 : cosU1 * cosU2 * sinLambda / sinSigma;
  // Rounding can push the quotient a hair past 1 on the equator; asin would then give NaN
  // and spoil every later distance sum.
  sinAlpha = std::clamp(sinAlpha, -1.0, 1.0);
  const double cosAlpha = std::cos(std::asin(sinAlpha));
  const double cosSqAlpha = cosAlpha * cosAlpha;
  const double cos2SigmaM = cosSqAlpha == 0.0 ? 0.0 : cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha;

  const double uSq = cosSqAlpha * kRadiusSquaresDifference / kPolarRadiusSquared;
  const double bigA = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
  const double bigB = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
  const double deltaSigma = bigB * sinSigma *
                            (cos2SigmaM + bigB / 4.0 *
                                              (cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0) -
                                               bigB / 6.0 * cos2SigmaM * (4.0 * sinSigma * sinSigma - 3.0) *
                                                   (4.0 * cos2SigmaM * cos2SigmaM - 3.0)));
  return kPolarRadius * bigA * (sigma - deltaSigma);
}

}  // namespace vizo
