#pragma once
// The browser profile the map windows share: kept on disk in the user's cache folder, so tiles
// seen once load from there again, with the page's command addresses routed to the host and the
// tile sources handed to every page before its own script runs.

#include <QString>
#include <memory>

#include "map/MapSources.h"

class QWebEngineProfile;

namespace vizo {

class CMapCommandSchemes;

// The command schemes ("changezoom:" ...) must be known before the application object exists,
// so that their navigations reach the host instead of replacing the page.
void RegisterMapCommandSchemes();

class CMapProfile {
 public:
  // storageName: the profile's folder name below the cache folder.
  explicit CMapProfile(const TileSources& sources, const QString& storageName = QStringLiteral("map"));
  ~CMapProfile();
  CMapProfile(const CMapProfile&) = delete;
  CMapProfile& operator=(const CMapProfile&) = delete;

  QWebEngineProfile* Profile() const { return profile_.get(); }

 private:
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<CMapCommandSchemes> schemes_;
};

}  // namespace vizo
