#pragma once
// The map's tile sources as viewer settings, section "SYSTEM": for provider P (0 or 1)
// "MAP<P>_ROAD", "MAP<P>_SATELLITE", "MAP<P>_LABELS" (address templates with {z}, {x}, {y}, {s})
// and "MAP<P>_ROAD_ATTRIBUTION", "MAP<P>_SATELLITE_ATTRIBUTION" (plain text shown on the map).
// A missing or empty key keeps the public default.

#include <filesystem>

#include "map/MapSources.h"

namespace vizo {

TileSources LoadTileSources(const std::filesystem::path& file);

}  // namespace vizo
