// A card given at start-up, and a print, come before the map pages are ready. Its own process, because the
// map windows are made once a run, as in the program.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "MapTestPages.h"
#include "TileServer.h"
#include "app/MapWindows.h"
#include "app/VizoViewerDlg.h"
#include "map/MapPage.h"
#include "map/MapProfile.h"
#include "platform/WebEngineStart.h"
#include "skin/MainLayout.h"
#include "skin/SkinImages.h"
#include "support/TempDir.h"

namespace vizo {

class MapCardStartTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  test::TileServer server_;

 private slots:
  // Once the pages are ready the marker shows by the stored flag, as after any card load.
  void ACardLoadedBeforeTheMapsAreReadyIsCentredOnceTheyAre() {
    InitSkinResources();
    const std::filesystem::path temp = home_.path() / "temp";
    WritePageFiles(temp, true);
    // The list only needs a recording's name; nothing is opened.
    const std::filesystem::path card = home_.path() / "card";
    std::filesystem::create_directories(card / "DCIM");
    std::ofstream(card / "DCIM" / "20240501_120000_IF.mp4") << "recording";

    CVizoViewerDlg::Options options;
    options.languageIndex = 0;
    options.settingsFile = home_.path() / "vizoviewer.ini";
    options.tempFolder = temp;
    CVizoViewerDlg window(options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto maps = std::make_unique<CMapWindows>(window, temp, server_.Sources());
    window.SetMapWindows(maps.get());
    window.SetFolderChooser([&](const QString&) { return QString::fromStdString(card.string()); });
    QTest::mouseClick(window.GetDlgItem(mainwnd::kCardFolder), Qt::LeftButton);
    QTRY_COMPARE(window.Controller().Mode(), UiCardReady);
    QVERIFY(!maps->Small()->Ready() || !maps->Large()->Ready());
    // A print asked for before the print map's page is there shows its place once it is.
    maps->PreparePrintView(35.3, 129.2);
    QVERIFY(maps->Capture());
    QTRY_COMPARE_WITH_TIMEOUT(
        Eval(maps->Capture()->Page(), QStringLiteral("(function(){var m=marker_google.getLatLng();"
                                                     "return [m.lat, m.lng].join();})()"))
            .toString(),
        QStringLiteral("35.3,129.2"), kLoadMs);

    QTRY_VERIFY_WITH_TIMEOUT(maps->Small()->Ready() && maps->Large()->Ready(), kLoadMs);
    for (CMapDlg* map : {static_cast<CMapDlg*>(maps->Small()), static_cast<CMapDlg*>(maps->Large())})
      QTRY_COMPARE(Eval(map->Page(), QStringLiteral("String(map_marker)")).toString(), QStringLiteral("1"));
    window.SetMapWindows(nullptr);
    maps.reset();
  }
};

}  // namespace vizo

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();
  vizo::RegisterMapCommandSchemes();
  QApplication app(argc, argv);
  vizo::MapCardStartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MapCardStartTest.moc"
