#include "map/MapProfile.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace vizo {

namespace {

constexpr const char* kCommandSchemes[] = {"changezoom", "changestyle", "changemode", "changescroll", "seekroute"};
constexpr qint64 kTileCacheBytes = 256LL * 1024 * 1024;

}  // namespace

// Without a handler for its scheme a command navigation never reaches the page's navigation
// check; the host cancels every one there, so a request that still gets here is refused.
class CMapCommandSchemes : public QWebEngineUrlSchemeHandler {
 public:
  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

void RegisterMapCommandSchemes() {
  for (const char* name : kCommandSchemes) {
    // An unknown name gives a default scheme with an empty name, so only names already registered
    // are skipped and a repeated call does no harm.
    if (QWebEngineUrlScheme::schemeByName(name).name() == name) continue;
    QWebEngineUrlScheme scheme(name);
    // Path syntax has no host or port: in "changezoom:16&4" everything after the colon is plain
    // path.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
}

CMapProfile::CMapProfile(const TileSources& sources, const QString& storageName)
    : profile_(std::make_unique<QWebEngineProfile>(storageName)), schemes_(std::make_unique<CMapCommandSchemes>()) {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  profile_->setPersistentStoragePath(cache + QStringLiteral("/") + storageName + QStringLiteral("-profile"));
  profile_->setCachePath(cache + QStringLiteral("/") + storageName + QStringLiteral("-tiles"));
  profile_->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  // 256 MiB is 268435456 bytes, which fits the int this setter takes.
  profile_->setHttpCacheMaximumSize(static_cast<int>(kTileCacheBytes));
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  // Tile servers ask to know which program fetches their tiles.
  profile_->setHttpUserAgent(profile_->httpUserAgent() + QStringLiteral(" VizoViewer/") +
                             QCoreApplication::applicationVersion());
  for (const char* name : kCommandSchemes) profile_->installUrlSchemeHandler(name, schemes_.get());

  QWebEngineSettings* settings = profile_->settings();
  // The page is a local file that shows tiles from the tile servers.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);

  QWebEngineScript tiles;
  tiles.setName(QStringLiteral("vizo-tile-sources"));
  tiles.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // The page's own scripts run in the main world; in an isolated world they would not see the
  // variable set here.
  tiles.setWorldId(QWebEngineScript::MainWorld);
  tiles.setRunsOnSubFrames(false);
  // The sources become text at this point, so changing them later does not affect this profile.
  tiles.setSourceCode(QString::fromStdString(TileSourcesScript(sources)));
  profile_->scripts()->insert(tiles);
}

// schemes_ is declared after profile_ and is destroyed first, so the handler is detached here
// while both still exist.
CMapProfile::~CMapProfile() {
  for (const char* name : kCommandSchemes) profile_->removeUrlScheme(name);
}

}  // namespace vizo
