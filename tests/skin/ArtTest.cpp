#include "ArtTest.h"

#include "skin/SkinGallery.h"
#include "skin/SkinImages.h"

#include <QTest>
#include <vector>

namespace vizo::test {

namespace {

struct Range {
  int first, last, w, h;
};

// Every picture the window layouts name, with the size they give it.
const std::vector<Range>& LaidOutPictures() {
  static const std::vector<Range> table = {
      // main window: background, tool buttons, minimise, close
      {2001, 2001, 1024, 600},
      {2011, 2018, 52, 25},
      {2021, 2028, 52, 25},
      {2063, 2066, 52, 25},
      {2267, 2273, 52, 25},
      {2031, 2034, 24, 16},
      {2036, 2038, 24, 16},
      {2283, 2283, 228, 22},
      // transport, sound, speed buttons
      {2041, 2048, 23, 16},
      {2051, 2054, 23, 16},
      {2155, 2158, 23, 16},
      {2161, 2168, 23, 16},
      {2171, 2178, 23, 16},
      {2182, 2184, 23, 16},
      {2186, 2186, 23, 16},
      {2246, 2249, 23, 16},
      {2251, 2253, 30, 16},
      {2254, 2257, 23, 16},
      // memo, kind filters, sort order
      {2191, 2194, 24, 22},
      {2198, 2203, 54, 23},
      {2500, 2511, 54, 23},
      {2238, 2245, 24, 22},
      // sliders: tracks of four 14-pixel strips, thumb cells of 8 x 14
      {2003, 2003, 32, 14},
      {2004, 2005, 10, 56},
      // speed gauge: 88 pairs
      {2300, 2475, 135, 112},
      // list panel: icon strips and scroll skin
      {2010, 2010, 128, 20},
      {2219, 2220, 128, 20},
      {2002, 2002, 117, 39},
      // loading dialog, message box, about box
      {2008, 2008, 364, 150},
      {2276, 2276, 364, 121},
      {2274, 2274, 364, 148},
      {2227, 2230, 56, 46},
      {2231, 2233, 60, 22},
      {2275, 2275, 250, 20},
      // graph strip markers and masks
      {2195, 2197, 13, 44},
      {2204, 2206, 13, 44},
      // memo dialog
      {2009, 2009, 340, 340},
      // time offset dialog
      {2292, 2292, 340, 250},
      // rear video window
      {2284, 2284, 224, 186},
      {2285, 2285, 664, 537},
      {2234, 2237, 24, 16},
      {2288, 2290, 24, 16},
      {2286, 2286, 104, 18},
      {2213, 2218, 52, 25},
      // map windows
      {2006, 2006, 300, 150},
      {2007, 2007, 500, 600},
      // configuration dialog, time-zone and language pickers
      {207, 207, 880, 538},
      {210, 212, 217, 40},
      {2264, 2266, 32, 25},
      {2534, 2537, 260, 20},
      // logos
      {372, 372, 101, 15},
      {373, 373, 88, 13},
  };
  return table;
}

}  // namespace

void ArtTest::everyLaidOutPictureExistsAtItsSize_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QSize>("size");
  for (const Range& r : LaidOutPictures()) {
    for (int id = r.first; id <= r.last; ++id)
      QTest::newRow(QByteArray::number(id).constData()) << id << QSize(r.w, r.h);
  }
}

void ArtTest::everyLaidOutPictureExistsAtItsSize() {
  QFETCH(int, id);
  QFETCH(QSize, size);
  const QImage image = LoadSkinImage(id);
  QVERIFY2(!image.isNull(), "missing picture");
  QCOMPARE(image.size(), size);
}

void ArtTest::logosHaveAlpha() {
  for (int id : {372, 373}) {
    const QImage logo = LoadSkinImage(id);
    QVERIFY(logo.hasAlphaChannel());
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
  }
}

void ArtTest::gaugeNeedleMoves() {
  // Neighbouring gauge images differ (the needle moved); the two of a pair are alike.
  QImage previous;
  for (int i = 0; i < 88; ++i) {
    const QImage shown = LoadSkinImage(2301 + 2 * i);
    QCOMPARE(LoadSkinImage(2300 + 2 * i), shown);
    if (i > 0) QVERIFY2(shown != previous, qPrintable(QStringLiteral("gauge %1").arg(i)));
    previous = shown;
  }
}

void ArtTest::unusedIdsAreNotMade() {
  QVERIFY(LoadSkinBitmap(2035).isNull());
  QVERIFY(LoadSkinBitmap(2476).isNull());
}

void ArtTest::galleryShowsTheMainWindow() {
  const QImage gallery = RenderSkinGallery();
  QCOMPARE(gallery.size(), QSize(1828, 1620));
  // The main window sits at (20, 84): its frame, then the logo drawn over the background.
  const QImage main = gallery.copy(20, 84, 1024, 600);
  QCOMPARE(main.pixel(0, 300), LoadSkinImage(2001).pixel(0, 300));
  bool amberLogo = false;
  for (int x = 86; x < 86 + 40 && !amberLogo; ++x) {
    for (int y = 10; y < 25; ++y)
      amberLogo |= QColor(main.pixel(x, y)).red() > 200 && QColor(main.pixel(x, y)).blue() < 80;
  }
  QVERIFY(amberLogo);
}

}  // namespace vizo::test
