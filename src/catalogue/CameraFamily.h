#pragma once
// The camera makers whose cards and recordings the viewer reads. Each family has its own
// file names and folder layout (the catalogue) and its own way of storing positions and
// G-sensor values inside a recording (the record readers).

#include <optional>
#include <string_view>

namespace vizo {

enum class CameraFamily {
  Vizo,        // our own camera: forms A-E, NMEA and G lines in a text track or AVI stream
  Novatek,     // Viofo, Kenwood and other Novatek boards: freeGPS blocks
  BlackVue,    // BlackVue: gps/3gf boxes or side files, Record/ folder
  NmeaText,    // plain NMEA text tracks, folder-per-kind cards (cont_rec/, evt_rec/ ...)
  Garmin,      // GRMNnnnn.MP4, uuid records in the movie box
  SeventyMai,  // 70mai: top-level GPS box, NO/EV/PA names
};

// The short name printed by the command line tool and kept in the scan's lines.
constexpr std::string_view FamilyName(CameraFamily family) {
  switch (family) {
    case CameraFamily::Vizo:
      return "vizo";
    case CameraFamily::Novatek:
      return "novatek";
    case CameraFamily::BlackVue:
      return "blackvue";
    case CameraFamily::NmeaText:
      return "nmea";
    case CameraFamily::Garmin:
      return "garmin";
    case CameraFamily::SeventyMai:
      return "70mai";
  }
  return "vizo";
}

inline std::optional<CameraFamily> FamilyFromName(std::string_view name) {
  for (CameraFamily f : {CameraFamily::Vizo, CameraFamily::Novatek, CameraFamily::BlackVue, CameraFamily::NmeaText,
                         CameraFamily::Garmin, CameraFamily::SeventyMai}) {
    if (FamilyName(f) == name) return f;
  }
  return std::nullopt;
}

// Which camera of a recording a file holds.
enum class CameraSide { Both, Front, Rear };

}  // namespace vizo
