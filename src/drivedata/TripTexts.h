#pragma once
// The speed, distance and mileage texts beside the video and the speed gauge's image index,
// in kilometres or in miles. The main window only places them.

#include <string>

#include "drivedata/SensorTrack.h"

namespace vizo {

constexpr double kMileFactor = 1.609344;  // kilometres per mile
constexpr int kGaugeImageCount = 88;

// "12.35 km " / "7.67 mi " (distance in metres); "0 km " / "0 mi " when nothing was driven.
std::string DistanceText(double distanceMetres, bool miles);

// "average / maximum km/h " or, each value divided by the mile factor and truncated, "... mi/h ".
std::string AverageMaximumText(int averageKmh, int maximumKmh, bool miles);

// "99 km/h" / "61 mi/h", no trailing space.
std::string CurrentSpeedText(int speedKmh, bool miles);

// The gauge image for a speed: floor(speed / 2.5) - 1 in the chosen unit, 0 below 5 km/h
// (or 5 mi/h); speeds beyond the last image keep the needle on the last one.
int GaugeIndex(int speedKmh, bool miles);

// Everything the main window shows for the speed and the trip.
struct DriveTexts {
  std::string distance;
  std::string averageMaximum;
  std::string currentSpeed;
  int gaugeIndex = 0;

  bool operator==(const DriveTexts&) const = default;
};

// What is shown when playback is stopped or no recording is open.
DriveTexts ZeroDriveTexts(bool miles);

// The trip totals of the track and the current speed and gauge at a second (0 km/h without
// a speed row), as the unit toggle rewrites them all at once.
DriveTexts DriveTextsAt(const SensorTrack& track, int second, bool miles);

}  // namespace vizo
