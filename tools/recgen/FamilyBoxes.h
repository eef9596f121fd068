#pragma once
// The GPS and G-sensor data of other camera families, written into a recording ffmpeg made
// (or beside it), in each family's own boxes and records.

#include <string>
#include <vector>

#include "RouteRecords.h"

namespace vizo::recgen {

// The families --family accepts; "vizo" is our own camera's text track.
const std::vector<std::string>& FamilyNames();

// Whether the family keeps its records in a text track (written by ffmpeg from cues).
bool IsTextFamily(const std::string& family);

// Whether the family's records carry the time of a fix finer than its second (--fixes-per-second).
bool TakesSeveralFixesASecond(const std::string& family);

// The text records of a text-track family (nmea, nmea-gga, thinkware, garmin-pndm).
std::vector<TimedRecord> FamilyTextRecords(const std::string& family, const std::vector<RoutePoint>& route);

// Fills in the binary fields of the garmin-pndm samples ffmpeg wrote (one per route point).
void WriteGarminPndm(const std::string& path, const std::vector<RoutePoint>& route);

// Rewrites the recording at path (as ffmpeg wrote it: index after the media data, no text
// track) with the family's boxes, or writes its side files. Throws std::runtime_error.
void WriteFamilyTelemetry(const std::string& path, const std::string& family, const std::vector<RoutePoint>& route);

}  // namespace vizo::recgen
