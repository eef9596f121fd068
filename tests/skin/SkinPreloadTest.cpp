// The skin pictures a start decodes ahead on a thread of their own, and the way every skin
// picture is read: the same pixels as Qt's own loading, without loading Qt's image plugins (which
// cost a start milliseconds before the first picture). Its own process: the first case must see
// the process before anything has loaded an image plugin.

#include <QApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>
#include <fstream>
#include <string>
#include <thread>

#include "skin/MainFace.h"
#include "skin/SkinImages.h"

namespace vizo {

namespace {

bool ImagePluginLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/imageformats/") != std::string::npos) return true;
  }
  return false;
}

// As Qt reads a picture by itself (format detection and plugins included).
QImage QtsOwn(int id) { return QImage(QStringLiteral(":/skin/%1.png").arg(id)); }

}  // namespace

class SkinPreloadTest : public QObject {
  Q_OBJECT

 private slots:
  void StartPicturesLoadNoImagePlugin() {
    QVERIFY(!ImagePluginLoaded());
    {
      CSkinPreload preload(CMainFace::PicturesAtStart());
      for (int id : CMainFace::PicturesAtStart()) QVERIFY(!LoadSkinBitmap(id).isNull());
    }
    QVERIFY(!LoadSkinImage(mainwnd::kGaugeFirst + 7).isNull());
    QVERIFY(!ImagePluginLoaded());
  }

  // The background, the logos, the sliders' and the first gauge's pictures and the faces of the
  // buttons shown at start, the pictures without a card included.
  void StartListNamesWhatTheFirstPaintShows() {
    const std::vector<int> ids = CMainFace::PicturesAtStart();
    for (int id : {mainwnd::kBackground, mainwnd::kLogo, mainwnd::kAboutLogo, 2003, 2004, 2005, 2012, 2041, 2161, 2036,
                   2198, 2283, mainwnd::kGaugeFirst + 1})
      QVERIFY2(std::find(ids.begin(), ids.end(), id) != ids.end(), qPrintable(QString::number(id)));
    // Hidden at start: the play button, the second kind faces.
    for (int id : {2156, 2201}) QVERIFY(std::find(ids.begin(), ids.end(), id) == ids.end());
    for (int id : ids) QVERIFY2(!QtsOwn(id).isNull(), qPrintable(QString::number(id)));
  }

  void PicturesAreQtsOwn_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("preloaded");
    for (const bool preloaded : {false, true}) {
      const char* how = preloaded ? "preloaded" : "direct";
      QTest::addRow("background %s", how) << mainwnd::kBackground << preloaded;
      QTest::addRow("logo %s", how) << mainwnd::kLogo << preloaded;
      QTest::addRow("button face %s", how) << 2012 << preloaded;
      QTest::addRow("slider thumb %s", how) << 2003 << preloaded;
      QTest::addRow("gauge %s", how) << mainwnd::kGaugeFirst + 1 << preloaded;
    }
  }
  void PicturesAreQtsOwn() {
    QFETCH(int, id);
    QFETCH(bool, preloaded);
    QPixmapCache::clear();
    std::optional<CSkinPreload> preload;
    if (preloaded) preload.emplace(std::vector<int>{2001, id});
    const QImage expected = QtsOwn(id);
    const QImage image = LoadSkinImage(id);
    QCOMPARE(image.format(), expected.format());
    QCOMPARE(image, expected);
    QCOMPARE(LoadSkinBitmap(id).toImage(), QPixmap(QStringLiteral(":/skin/%1.png").arg(id)).toImage());
  }

  // A picture is taken from the preload once: later loads decode it again, pictures outside the
  // list are decoded as ever, the last of the list asked first waits for it, and a preload whose
  // pictures nobody took ends.
  void PreloadGivesEachPictureItsOwnPixels() {
    const std::vector<int> ids = {2001, 372, 2012, 2036};
    {
      CSkinPreload preload(ids);
      QCOMPARE(LoadSkinImage(2036), QtsOwn(2036));
      QCOMPARE(LoadSkinImage(372), QtsOwn(372));
      QCOMPARE(LoadSkinImage(372), QtsOwn(372));
      QCOMPARE(LoadSkinImage(2032), QtsOwn(2032));
      QVERIFY(LoadSkinImage(2035).isNull());  // no such picture
    }
    { CSkinPreload untaken(ids); }
    QCOMPARE(LoadSkinImage(2012), QtsOwn(2012));
  }

  // The GUI thread keeps each pixmap once; another thread still gets the picture.
  void BitmapsAreKeptForTheGuiThread() {
    const QPixmap first = LoadSkinBitmap(2012);
    QCOMPARE(LoadSkinBitmap(2012).cacheKey(), first.cacheKey());
    QImage elsewhere;
    std::thread([&] { elsewhere = LoadSkinImage(2012); }).join();
    QCOMPARE(elsewhere, first.toImage());
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::SkinPreloadTest)
#include "SkinPreloadTest.moc"
