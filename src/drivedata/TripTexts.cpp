/*
 * Turns the track's totals and the speed of one second into display texts and a gauge image index.
 * The track stays in metres and km/h; miles are worked out here on each call, so switching units
 * only means asking again.
 */
#include "drivedata/TripTexts.h"

#include <cmath>

#include "platform/NumText.h"

namespace vizo {
namespace {

constexpr double kGaugeStepKmh = 2.5;

// The cast drops the fraction: 99 km/h is 61.5 mi/h and shows as 61.
int ToMilesTruncated(int kmh) { return static_cast<int>(kmh / kMileFactor); }

std::string SpeedUnit(bool miles) { return miles ? "mi/h" : "km/h"; }

}  // namespace

std::string DistanceText(double distanceMetres, bool miles) {
  // Written as a negated comparison so that NaN also ends up here, along with zero and negative
  // distances.
  if (!(distanceMetres > 0.0)) return miles ? "0 mi " : "0 km ";
  const double kilometres = distanceMetres / 1000.0;
  return miles ? FormatFixed(kilometres / kMileFactor, 2) + " mi " : FormatFixed(kilometres, 2) + " km ";
}

std::string AverageMaximumText(int averageKmh, int maximumKmh, bool miles) {
  const int average = miles ? ToMilesTruncated(averageKmh) : averageKmh;
  const int maximum = miles ? ToMilesTruncated(maximumKmh) : maximumKmh;
  return FormatInt(average) + " / " + FormatInt(maximum) + ' ' + SpeedUnit(miles) + ' ';
}

std::string CurrentSpeedText(int speedKmh, bool miles) {
  return FormatInt(miles ? ToMilesTruncated(speedKmh) : speedKmh) + ' ' + SpeedUnit(miles);
}

int GaugeIndex(int speedKmh, bool miles) {
  if (speedKmh <= 0) return 0;
  const double w = miles ? speedKmh / kMileFactor : speedKmh;
  // Dividing by the negative step and truncating gives minus the whole steps: 99 km/h gives -39.6,
  // then -39, so index 38. In miles the unrounded 61.5 is used, giving 23.
  const double index = -1.0 - std::trunc(w / -kGaugeStepKmh);
  if (index < 0.0) return 0;
  if (index > kGaugeImageCount - 1) return kGaugeImageCount - 1;
  return static_cast<int>(index);
}

DriveTexts ZeroDriveTexts(bool miles) {
  return DriveTexts{DistanceText(0.0, miles), AverageMaximumText(0, 0, miles), CurrentSpeedText(0, miles), 0};
}

DriveTexts DriveTextsAt(const SensorTrack& track, int second, bool miles) {
  const int speed = track.SpeedAt(second);
  return DriveTexts{DistanceText(track.distance, miles),
                    AverageMaximumText(track.averageSpeed, track.maximumSpeed, miles), CurrentSpeedText(speed, miles),
                    GaugeIndex(speed, miles)};
}

}  // namespace vizo
