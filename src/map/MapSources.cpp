/*
 * Supplies two built-in tile providers and writes a pair of providers as a script that assigns
 * them to a page variable. The script keeps the array's order, and each provider's credits travel
 * with its addresses.
 */
#include "map/MapSources.h"

#include "map/MapViewState.h"

namespace vizo {

namespace {

// Row comes before column here, {y} then {x}, unlike the road map templates. Both providers share
// this imagery.
constexpr const char* kEsriImagery =
    "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}";
constexpr const char* kEsriImageryCredit = "Imagery \u00a9 Esri, Maxar, Earthstar Geographics";

}  // namespace

// The five texts of each entry follow the member order of TileSource; swapping two would still
// compile.
TileSources DefaultTileSources() {
  return {{
      {"https://tile.openstreetmap.org/{z}/{x}/{y}.png", kEsriImagery,
       "https://server.arcgisonline.com/ArcGIS/rest/services/Reference/World_Boundaries_and_Places/MapServer/tile/"
       "{z}/{y}/{x}",
       "\u00a9 OpenStreetMap contributors", std::string(kEsriImageryCredit) + "; labels \u00a9 Esri"},
      {"https://{s}.basemaps.cartocdn.com/rastertiles/voyager/{z}/{x}/{y}.png", kEsriImagery,
       "https://{s}.basemaps.cartocdn.com/rastertiles/voyager_only_labels/{z}/{x}/{y}.png",
       "\u00a9 OpenStreetMap contributors \u00a9 CARTO",
       std::string(kEsriImageryCredit) + "; labels \u00a9 OpenStreetMap contributors \u00a9 CARTO"},
  }};
}

// Property names are written bare and each value goes through ScriptStringLiteral, so quotes in a
// setting cannot end the literal early. The comma precedes every entry but the first.
std::string TileSourcesScript(const TileSources& sources) {
  std::string script = "window.vizoTileSources = [";
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TileSource& s = sources[i];
    if (i > 0) script += ",";
    script += "{road:" + ScriptStringLiteral(s.road) + ",satellite:" + ScriptStringLiteral(s.satellite) +
              ",labels:" + ScriptStringLiteral(s.labels) +
              ",roadAttribution:" + ScriptStringLiteral(s.roadAttribution) +
              ",satelliteAttribution:" + ScriptStringLiteral(s.satelliteAttribution) + "}";
  }
  return script + "];";
}

}  // namespace vizo
