#pragma once
// Where the map page takes its tiles: two providers, each with a road map and a satellite map
// with a labels layer over it ("hybrid"). The address templates use Leaflet's {z}, {x}, {y} and
// {s}; they are viewer settings, and these defaults are public services.

#include <array>
#include <string>

namespace vizo {

struct TileSource {
  std::string road;
  std::string satellite;
  std::string labels;  // drawn over the satellite map; may be empty
  std::string roadAttribution;
  std::string satelliteAttribution;

  bool operator==(const TileSource&) const = default;
};

using TileSources = std::array<TileSource, 2>;

TileSources DefaultTileSources();

// The script that hands the sources to the page before its own script runs
// ("window.vizoTileSources = [...]"); every text is a string literal.
std::string TileSourcesScript(const TileSources& sources);

}  // namespace vizo
