// The map windows with the real browser, the real main window and a tile server on the loopback
// interface: the page loads and asks for the tiles around the car, the buttons inside the page
// report to the host, the small and large maps switch and dock, script arguments arrive as
// written, keys go to the player, and the capture map gives the map's pixels.

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>

#include "MapTestPages.h"
#include "TileServer.h"
#include "app/MapWindows.h"
#include "app/TempFiles.h"
#include "app/VizoViewerDlg.h"
#include "map/MapPage.h"
#include "map/MapPageFiles.h"
#include "map/MapProfile.h"
#include "platform/WebEngineStart.h"
#include "skin/SkinImages.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

namespace {

constexpr double kHomeLatitude = 37.5016902;
constexpr double kHomeLongitude = 126.789332;

}  // namespace

class MapWindowsTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  test::TileServer server_;
  std::unique_ptr<CVizoViewerDlg> window_;
  std::unique_ptr<CMapWindows> maps_;

  std::filesystem::path TempFolder() const { return home_.path() / "temp"; }
  CSmallMapDlg* Small() const { return maps_->Small(); }
  CLargeMapDlg* Large() const { return maps_->Large(); }
  MapViewState& State() { return maps_->ViewState(); }
  QPoint MainCorner() const { return window_->frameGeometry().topLeft(); }

  QString TilePath(const char* layer, double latitude, double longitude, int zoom) const {
    const QPoint tile = test::TileOf(latitude, longitude, zoom);
    return QStringLiteral("/%1/%2/%3/%4.png").arg(QLatin1String(layer)).arg(zoom).arg(tile.x()).arg(tile.y());
  }

  // A click as the user gives it, through the X server at that point of the page, whichever
  // window was active before; once the map is on the screen there.
  void ClickPage(CMapDlg* map, QPoint at) { QVERIFY(test::ScreenClickOn(map->View(), at)); }

  // Where a button span of the page lies in the view: 24-pixel buttons at the top right, "right"
  // pixels from the edge.
  static QPoint TopRight(const CMapDlg* map, int right) { return {map->View()->width() - right - 12, 14}; }
  static QPoint BottomLeft(const CMapDlg* map) { return {14, map->View()->height() - 14}; }

  bool TilesShown(CMapDlg* map) {
    return Eval(map->Page(), QStringLiteral("document.querySelectorAll('#map_google_canvas .leaflet-tile-loaded')"
                                            ".length"))
               .toInt() > 0;
  }

  // The map's tiles as the user sees them: most of the browser's area on the screen is road.
  static bool RoadOnScreen(CMapDlg* map) {
    const QImage shot = test::ScreenPixels(map->View());
    const int road = test::PixelsNear(shot, test::TileServer::LayerColour(QStringLiteral("p0r")));
    return !shot.isNull() && road > shot.width() * shot.height() / 2;
  }

  void Shoot(QWidget* window, const char* name) {
    test::SaveScreenshot(test::ScreenPixels(window), QLatin1String(name));
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    WritePageFiles(TempFolder(), true);
    CVizoViewerDlg::Options options;
    options.languageIndex = 0;
    options.settingsFile = home_.path() / "vizoviewer.ini";
    options.tempFolder = TempFolder();
    window_ = std::make_unique<CVizoViewerDlg>(options);
    window_->move(520, 60);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    maps_ = std::make_unique<CMapWindows>(*window_, TempFolder(), server_.Sources());
    window_->SetMapWindows(maps_.get());
    // One page at a time: the large map waits for the small one, the print map for the large.
    QVERIFY(Small()->LoadingStarted());
    QVERIFY(!Large()->LoadingStarted());
    QVERIFY(!maps_->Capture());
    QTRY_VERIFY_WITH_TIMEOUT(Small()->Ready(), kLoadMs);
    QVERIFY(Large()->LoadingStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Large()->Ready(), kLoadMs);
    QVERIFY(maps_->Capture());
    // One per ready page, on top of the watch's end when the pages took longer (a slow machine).
    QVERIFY2(maps_->LoadedPages() == 2 || maps_->LoadedPages() == CMapWindows::kPagesSettled + 2,
             qPrintable(QString::number(maps_->LoadedPages())));
  }

  void cleanupTestCase() {
    window_->SetMapWindows(nullptr);
    maps_.reset();
    window_.reset();
  }

  void SmallMapShowsTheHomeAreaWithTiles() {
    QTRY_VERIFY(Small()->isVisible());
    QVERIFY(!Large()->isVisible());
    QCOMPARE(Small()->geometry(), QRect(MainCorner() + QPoint(10, 42), QSize(300, 150)));
    QCOMPARE(Small()->View()->geometry(), QRect(3, 3, 294, 144));
    QTRY_VERIFY_WITH_TIMEOUT(server_.Asked(TilePath("p0r", kHomeLatitude, kHomeLongitude, 15)), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(TilesShown(Small()), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(RoadOnScreen(Small()), kSettleMs);
    // The attribution from the settings shows as text, not as markup.
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("document.querySelector('#map_google_canvas "
                                                  ".leaflet-control-attribution').textContent")),
             QVariant(QStringLiteral("Test <i>road</i> 0")));
    // The page's files leave the temporary folder once the small map is ready; the pages stay.
    QTRY_VERIFY_WITH_TIMEOUT(!std::filesystem::exists(TempFolder() / "_map.html"), kSettleMs);
    for (const char* name : kMapTempFiles) QVERIFY2(!std::filesystem::exists(TempFolder() / name), name);
  }

  void PushesTheStoredViewWhenShown() {
    // The map button hides the small map and shows it again, which pushes the stored view: the
    // page's own provider-1 level 5 becomes the stored 3.
    QWidget* mapButton = window_->GetDlgItem(mainwnd::kMap);
    QTest::mouseClick(mapButton, Qt::LeftButton);
    QTRY_VERIFY(!Small()->isVisible());
    QTest::mouseClick(mapButton, Qt::LeftButton);
    QTRY_VERIFY(Small()->isVisible());
    const QString view = QStringLiteral(
        "[map_google.getZoom(), zoomToLevel(map_daum.getZoom()), map_scroll, map_style, map_mode, map_marker].join()");
    QTRY_COMPARE_WITH_TIMEOUT(Eval(Small()->Page(), view).toString(), QStringLiteral("15,3,1,0,0,1"), kSettleMs);
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("marker_google.options.opacity")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(TilesShown(Small()), kSettleMs);
    Shoot(Small(), "map-small.png");
  }

  // The marker's place and the map's centre.
  static QString Where(CMapDlg* map) {
    return Eval(map->Page(), QStringLiteral("(function(){var m=marker_google.getLatLng(),c=map_google.getCenter();"
                                            "return [m.lat.toFixed(4),m.lng.toFixed(4),c.lat.toFixed(3),"
                                            "c.lng.toFixed(3)].join();})()"))
        .toString();
  }

  void MoveMapMovesTheMarkerAndTheView() {
    const QString large = Where(Large());
    maps_->MoveTo({35.1, 129.05});
    QTRY_COMPARE_WITH_TIMEOUT(Where(Small()), QStringLiteral("35.1000,129.0500,35.100,129.050"), kSettleMs);
    // The large map, not shown, is not moved.
    QCOMPARE(Where(Large()), large);
    QTRY_VERIFY_WITH_TIMEOUT(server_.Asked(TilePath("p0r", 35.1, 129.05, 15)), kSettleMs);
    // No fix: nothing moves.
    maps_->MoveTo({0.0, 127.0});
    maps_->MoveTo({36.0, 0.0});
    QCOMPARE(Where(Small()), QStringLiteral("35.1000,129.0500,35.100,129.050"));

    // Not following: the marker moves, the view stays.
    ClickPage(Small(), TopRight(Small(), 52));
    QTRY_COMPARE_WITH_TIMEOUT(State().scroll, std::string("0"), kSettleMs);
    maps_->MoveTo({35.12, 129.07});
    QTRY_COMPARE_WITH_TIMEOUT(Where(Small()), QStringLiteral("35.1200,129.0700,35.100,129.050"), kSettleMs);
    ClickPage(Small(), TopRight(Small(), 52));
    QTRY_COMPARE_WITH_TIMEOUT(State().scroll, std::string("1"), kSettleMs);
  }

  void AHiddenMapTakesTheLastPositionWhenShown() {
    const QString large = Where(Large());
    maps_->MoveTo({35.2, 129.1});
    maps_->MoveTo({35.21, 129.11});
    QTRY_COMPARE_WITH_TIMEOUT(Where(Small()), QStringLiteral("35.2100,129.1100,35.210,129.110"), kSettleMs);
    // The page of the hidden map is not asked to do anything meanwhile.
    QCOMPARE(Where(Large()), large);
    ClickPage(Small(), BottomLeft(Small()));
    QTRY_VERIFY_WITH_TIMEOUT(Large()->isVisible(), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(Where(Large()), QStringLiteral("35.2100,129.1100,35.210,129.110"), kSettleMs);
    // Now the small one is hidden and keeps its place; shown again, it takes the latest.
    maps_->MoveTo({35.22, 129.12});
    QTRY_COMPARE_WITH_TIMEOUT(Where(Large()), QStringLiteral("35.2200,129.1200,35.220,129.120"), kSettleMs);
    QCOMPARE(Where(Small()), QStringLiteral("35.2100,129.1100,35.210,129.110"));
    // The large map just shown takes its first click: its small-map button.
    ClickPage(Large(), BottomLeft(Large()));
    QTRY_VERIFY_WITH_TIMEOUT(Small()->isVisible() && !Large()->isVisible(), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(Where(Small()), QStringLiteral("35.2200,129.1200,35.220,129.120"), kSettleMs);
  }

  void PageButtonsSendTheirCommands() {
    struct Press {
      const char* what;
      QPoint at;
      std::string MapViewState::*item;
      const char* stored;
    };
    const Press presses[] = {
        {"satellite", TopRight(Small(), 27), &MapViewState::style, "1"},
        {"road", TopRight(Small(), 27), &MapViewState::style, "0"},
        {"stop following", TopRight(Small(), 52), &MapViewState::scroll, "0"},
        {"follow", TopRight(Small(), 52), &MapViewState::scroll, "1"},
        {"zoom in", QPoint(12, 12), &MapViewState::zoom, "16"},
        {"zoom out", QPoint(12, 31), &MapViewState::zoom, "15"},
        {"provider 1", TopRight(Small(), 2), &MapViewState::mode, "1"},
        {"provider 1 zoom in", QPoint(12, 12), &MapViewState::level, "2"},
        {"provider 1 zoom out", QPoint(12, 31), &MapViewState::level, "3"},
        {"provider 0", TopRight(Small(), 2), &MapViewState::mode, "0"},
    };
    for (const Press& press : presses) {
      ClickPage(Small(), press.at);
      QTRY_VERIFY2_WITH_TIMEOUT(State().*press.item == press.stored, press.what, kSettleMs);
    }
    QCOMPARE(State().zoom, std::string("15"));
    // The hybrid layers were asked for while the satellite style showed (the requests may still
    // be on their way).
    const auto asked = [this](const char* prefix) {
      const QSet<QString> paths = server_.AskedPaths();
      return std::any_of(paths.begin(), paths.end(),
                         [prefix](const QString& path) { return path.startsWith(QLatin1String(prefix)); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(asked("/p0s/") && asked("/p0l/"), kSettleMs);
  }

  void SwitchesBetweenSmallAndLargeAndDocks() {
    ClickPage(Small(), BottomLeft(Small()));
    QTRY_VERIFY_WITH_TIMEOUT(Large()->isVisible(), kSettleMs);
    QVERIFY(!Small()->isVisible());
    QCOMPARE(State().largeMap, std::string("1"));
    QCOMPARE(Large()->geometry(), QRect(MainCorner() + QPoint(-501, 0), QSize(500, 600)));
    QCOMPARE(Large()->View()->geometry(), QRect(3, 41, 495, 556));
    QVERIFY(Large()->GetDlgItem(CLargeMapDlg::kLock)->isVisible());
    QVERIFY(!Large()->GetDlgItem(CLargeMapDlg::kUnlock)->isVisible());
    // The first showing gives the large page its own zoom controls instead of the buttons.
    QTRY_COMPARE(Eval(Large()->Page(), QStringLiteral("document.querySelectorAll('.leaflet-control-zoom').length")),
                 QVariant(2));
    QCOMPARE(Eval(Large()->Page(), QStringLiteral("document.getElementById('btnLargeMap').style.display")),
             QVariant(QStringLiteral("none")));
    QTRY_VERIFY_WITH_TIMEOUT(TilesShown(Large()), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(RoadOnScreen(Large()), kSettleMs);
    Shoot(Large(), "map-large.png");

    // Docked, it follows the main window; locked (floating) it stays; unlocked it docks again.
    window_->move(560, 80);
    QTRY_COMPARE(Large()->pos(), MainCorner() + QPoint(-501, 0));
    QTest::mouseClick(Large()->GetDlgItem(CLargeMapDlg::kLock), Qt::LeftButton);
    QVERIFY(Large()->GetDlgItem(CLargeMapDlg::kUnlock)->isVisible());
    const QPoint floating = Large()->pos();
    window_->move(600, 100);
    QTRY_COMPARE(window_->pos(), QPoint(600, 100));
    QApplication::processEvents();
    QCOMPARE(Large()->pos(), floating);
    QTest::mouseClick(Large()->GetDlgItem(CLargeMapDlg::kUnlock), Qt::LeftButton);
    QTRY_COMPARE(Large()->pos(), MainCorner() + QPoint(-501, 0));

    // The close button goes back to the small map, at its place on the moved main window.
    QTest::mouseClick(Large()->GetDlgItem(CLargeMapDlg::kClose), Qt::LeftButton);
    QTRY_VERIFY(Small()->isVisible());
    QVERIFY(!Large()->isVisible());
    QCOMPARE(State().largeMap, std::string("0"));
    QCOMPARE(Small()->pos(), MainCorner() + QPoint(10, 42));
    window_->move(540, 70);
    QTRY_COMPARE(Small()->pos(), MainCorner() + QPoint(10, 42));

    // And the page's own buttons both ways.
    ClickPage(Small(), BottomLeft(Small()));
    QTRY_VERIFY_WITH_TIMEOUT(Large()->isVisible(), kSettleMs);
    ClickPage(Large(), BottomLeft(Large()));
    QTRY_VERIFY_WITH_TIMEOUT(Small()->isVisible(), kSettleMs);
    QVERIFY(!Large()->isVisible());
    QCOMPARE(State().largeMap, std::string("0"));
  }

  // Docked at the screen's left edge the large map has no room on the left: it goes where it
  // fits and stays wholly on the screen, and draws there.
  void LargeMapDockedAtTheCornerStaysOnScreen() {
    window_->move(0, 0);
    QTRY_COMPARE(window_->pos(), QPoint(0, 0));
    ClickPage(Small(), BottomLeft(Small()));
    QTRY_VERIFY_WITH_TIMEOUT(Large()->isVisible(), kSettleMs);
    const QRect screen = Large()->screen()->availableGeometry();
    QTRY_VERIFY2(screen.contains(Large()->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(Large()->x()).arg(Large()->y())));
    // Room on the right: beside the main window, not over it.
    if (window_->frameGeometry().right() + 1 + 500 <= screen.right())
      QVERIFY(!Large()->frameGeometry().intersects(window_->frameGeometry()));
    QTRY_VERIFY_WITH_TIMEOUT(RoadOnScreen(Large()), kSettleMs);
    Shoot(Large(), "map-large-corner.png");
    ClickPage(Large(), BottomLeft(Large()));
    QTRY_VERIFY_WITH_TIMEOUT(Small()->isVisible(), kSettleMs);
    window_->move(520, 60);
    QTRY_COMPARE(window_->pos(), QPoint(520, 60));
    QTRY_COMPARE(Small()->pos(), MainCorner() + QPoint(10, 42));
  }

  // The main window is the active one; a single click on the map's zoom button acts at once.
  void ClickOnAnInactiveMapActsAtOnce() {
    QVERIFY(test::ScreenClickOn(window_.get(), QPoint(500, 300)));
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
    QVERIFY(!Small()->isActiveWindow());
    const std::string zoom = State().zoom;
    ClickPage(Small(), QPoint(12, 12));
    QTRY_VERIFY_WITH_TIMEOUT(State().zoom != zoom, kSettleMs);
    ClickPage(Small(), QPoint(12, 31));
    QTRY_COMPARE_WITH_TIMEOUT(State().zoom, zoom, kSettleMs);
  }

  void ScriptArgumentsArriveAsWritten() {
    const QString texts[] = {
        QStringLiteral("a'b\"c\\d"),
        QStringLiteral("</script><b>x</b>"),
        QStringLiteral("\"); window.pwned = 1; (\""),
        QStringLiteral("'); window.pwned = 1; ('"),
        QString::fromUtf8("line\nbreak\xe2\x80\xa8sep \xec\xa7\x80\xeb\x8f\x84"),
        QStringLiteral("\\u0041\\"),
    };
    for (const QString& text : texts) {
      bool ran = false;
      QVERIFY(Small()->Call({"setMarker", {text.toStdString()}}, [&](bool r, const QVariant&) { ran = r; }));
      QTRY_VERIFY(ran);
      QCOMPARE(Eval(Small()->Page(), QStringLiteral("String(map_marker)")).toString(), text);
    }
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("typeof window.pwned")).toString(), QStringLiteral("undefined"));

    // The result flag, the value, and the last error.
    const std::string before = Small()->Bridge().LastError();
    int answers = 0;
    bool ran = true;
    Small()->Call({"noSuchFunction", {"1"}}, [&](bool r, const QVariant&) {
      ran = r;
      ++answers;
    });
    QTRY_COMPARE(answers, 1);
    QVERIFY(!ran);
    QCOMPARE(Small()->Bridge().LastError(), before);  // a missing function is no error
    Small()->Call({"decodeURIComponent", {"%"}}, [&](bool r, const QVariant&) {
      ran = r;
      ++answers;
    });
    QTRY_COMPARE(answers, 2);
    QVERIFY(!ran);
    QVERIFY(
        QString::fromStdString(Small()->Bridge().LastError()).startsWith(QStringLiteral("JSCall Error:\nURIError")));
    QVariant value;
    Small()->Call({"String", {"x\"y"}}, [&](bool r, const QVariant& v) {
      ran = r;
      value = v;
      ++answers;
    });
    QTRY_COMPARE(answers, 3);
    QVERIFY(ran);
    QCOMPARE(value.toString(), QStringLiteral("x\"y"));
    Small()->Call({"setMarker", {"1"}});
  }

  void HostileNavigationsAreCancelled() {
    const MapViewState before = State();
    const QString page = Small()->Page()->url().toString();
    const QString navigations[] = {
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("changeZoom:7"),
        QStringLiteral("changeZoom:1&") + QString(100000, QLatin1Char('9')),
        QStringLiteral("unknown:1"),
        QStringLiteral("http://127.0.0.1:1/_map.html"),
    };
    for (const QString& address : navigations) {
      Eval(Small()->Page(), QStringLiteral("location.href = %1; 1")
                                .arg(QString::fromStdString(ScriptStringLiteral(address.toStdString()))));
      // A command the host reads, after the hostile one: once it is stored the other was handled.
      Eval(Small()->Page(), QStringLiteral("location.href = 'changeMode:0'; 1"));
      QTRY_COMPARE(Small()->Page()->url().toString(), page);
    }
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("typeof map_google")).toString(), QStringLiteral("object"));
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("typeof window.pwned")).toString(), QStringLiteral("undefined"));
    QCOMPARE(State(), before);
  }

  void KeysOverTheMapGoToThePlayer() {
    Eval(Small()->Page(),
         QStringLiteral("window.keyCount = 0; document.addEventListener('keydown', function () { ++window.keyCount; }, "
                        "true); 1"));
    Small()->activateWindow();
    QTRY_VERIFY(Small()->isActiveWindow());
    QWidget* surface = Small()->View()->focusProxy();
    const bool mirrored = window_->Controller().Mirror(1);
    QTest::keyClick(surface, Qt::Key_1);
    QCOMPARE(window_->Controller().Mirror(1), !mirrored);
    QTest::keyClick(surface, Qt::Key_1);
    QCOMPARE(window_->Controller().Mirror(1), mirrored);
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Plus, Qt::Key_A, Qt::Key_Left})
      QTest::keyClick(surface, static_cast<Qt::Key>(key));
    // None of them reached the page.
    QCOMPARE(Eval(Small()->Page(), QStringLiteral("window.keyCount")).toInt(), 0);
    QCOMPARE(State().zoom, std::string("15"));
  }

  void PrintMapIsTakenFromTheCaptureMap() {
    maps_->HideSmall();
    QVERIFY(!Small()->isVisible());
    maps_->PreparePrintView(35.3, 129.2);
    QTRY_VERIFY_WITH_TIMEOUT(server_.Asked(TilePath("p0r", 35.3, 129.2, 15)), kSettleMs);
    const QColor road = test::TileServer::LayerColour(QStringLiteral("p0r"));
    QImage map;
    int roadPixels = 0, markerPixels = 0;
    const auto taken = [&] {
      map = maps_->TakePrintMap();
      if (map.size() != QSize(300, 450)) return false;
      roadPixels = markerPixels = 0;
      for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
          const QColor c = map.pixelColor(x, y);
          if (qAbs(c.red() - road.red()) < 8 && qAbs(c.green() - road.green()) < 8 && qAbs(c.blue() - road.blue()) < 8)
            ++roadPixels;
          // The car marker's amber, near the middle of the map.
          if (c.red() > 230 && c.green() > 180 && c.blue() < 60 && qAbs(x - 150) < 20 && qAbs(y - 247) < 40)
            ++markerPixels;
        }
      }
      // Every tile in: road all over but for the marker and the attribution.
      return roadPixels > 300 * 450 * 95 / 100 && markerPixels > 20;
    };
    QTRY_VERIFY_WITH_TIMEOUT(taken(), kSettleMs);
    // No page button on the print map: the top-right corner is road.
    const QColor corner = map.pixelColor(285, 12);
    QVERIFY2(qAbs(corner.green() - road.green()) < 8, qPrintable(corner.name()));
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
      map.save(qEnvironmentVariable("VIZO_SCREENSHOTS") + QStringLiteral("/map-print.png"));
    maps_->RestoreSmall(true);
    QVERIFY(Small()->isVisible());
  }

  void PageSaysItIsBuiltBeforeItsTilesArrive() {
    // Tiles that never come hold the page's load back for good; the map is there all the same,
    // and the page says so at once instead of leaving the host to find out at its next look.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const std::string tiles = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/{z}/{x}/{y}.png";
    TileSources sources;
    for (TileSource& source : sources) source = {tiles, tiles, tiles, "", ""};
    CMapProfile profile(sources, QStringLiteral("silent"));
    const std::filesystem::path folder = home_.path() / "silent";
    WritePageFiles(folder, true);
    {
      CMapPage page(profile.Profile(), QUrl::fromLocalFile(QString::fromStdString((folder / "_map.html").string())),
                    true);
      QWebEngineView view;
      view.setPage(&page);
      view.resize(294, 144);
      view.show();
      QSignalSpy built(&page, &CMapPage::built);
      QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
      page.Load();
      QVERIFY(built.wait(kLoadMs));
      QCOMPARE(built.size(), 1);
      QVERIFY(loaded.isEmpty());
      QVERIFY(page.Loading());
      QCOMPARE(Eval(&page, QStringLiteral("typeof map_google")).toString(), QStringLiteral("object"));
      view.hide();
    }
  }

  void OneProviderPageHasNoSecondProvider() {
    const std::filesystem::path folder = home_.path() / "one";
    WritePageFiles(folder, false);
    CMapPage page(maps_->Profile(), QUrl::fromLocalFile(QString::fromStdString((folder / "_map.html").string())), true);
    QWebEngineView view;
    view.setPage(&page);
    view.resize(294, 144);
    view.show();
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(page.PageUrl());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.first().first().toBool(), kLoadMs);
    const QString missing = QStringLiteral(
        "[typeof changeZoom, typeof changeMapMode, typeof map_daum, !!document.getElementById('btnChangeMapDaum'),"
        " !!document.getElementById('map_daum_canvas'), typeof changeMapStyle, typeof map_google].join()");
    QTRY_COMPARE(Eval(&page, missing).toString(),
                 QStringLiteral("undefined,undefined,undefined,false,false,function,object"));
    CWebPage bridge;
    bridge.SetDocument(&page);
    bool answered = false, ran = true;
    bridge.CallJScript({"changeZoom", {"16", "4"}}, [&](bool r, const QVariant&) {
      answered = true;
      ran = r;
    });
    QTRY_VERIFY(answered);
    QVERIFY(!ran);
    QCOMPARE(bridge.LastError(), std::string());
    // The satellite button sits in the corner on this page and sends its command alike.
    QSignalSpy commands(&page, &CMapPage::commandReceived);
    view.activateWindow();
    QTRY_VERIFY(view.isActiveWindow() && view.focusProxy());
    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(294 - 2 - 12, 14));
    QTRY_COMPARE(commands.size(), 1);
    QCOMPARE(commands.first().first().value<MapCommand>(), (MapCommand{MapCommandKind::Style, "1", ""}));
    view.hide();  // as the map windows do before their views go
  }
};

}  // namespace vizo

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();
  vizo::RegisterMapCommandSchemes();
  QApplication app(argc, argv);
  vizo::MapWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MapWindowsTest.moc"
