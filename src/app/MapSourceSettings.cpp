/*
 * Lays the user's tile settings over the built-in defaults, provider by provider. A missing INI
 * file reads as empty, so the defaults then stand.
 */
#include "app/MapSourceSettings.h"

#include "app/IniFile.h"
#include "app/ViewerSettings.h"

namespace vizo {

TileSources LoadTileSources(const std::filesystem::path& file) {
  const IniFile ini = IniFile::Load(file);
  TileSources sources = DefaultTileSources();
  for (std::size_t p = 0; p < sources.size(); ++p) {
    const std::string prefix = "MAP" + std::to_string(p) + "_";
    const auto read = [&](const char* key, std::string& value) {
      // For provider 1, "ROAD" is looked up as "MAP1_ROAD"; value refers straight into sources, so
      // skipping the assignment keeps the default.
      if (auto text = ini.Get(kSettingsSection, prefix + key); text && !text->empty()) value = std::move(*text);
    };
    read("ROAD", sources[p].road);
    read("SATELLITE", sources[p].satellite);
    read("LABELS", sources[p].labels);
    read("ROAD_ATTRIBUTION", sources[p].roadAttribution);
    read("SATELLITE_ATTRIBUTION", sources[p].satelliteAttribution);
  }
  return sources;
}

}  // namespace vizo
