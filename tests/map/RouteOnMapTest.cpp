// The route of the opened recording on the maps, as the user sees it on the screen: the real main
// window plays a recording whose drive loses its fix for five seconds, with the maps on a tile
// server on the loopback interface. The line runs along the fixes in the driven and the rest
// colour, breaks over the gap, fits the view, and a click on it moves the player there. Its own
// process: the map windows are made once a run, as in the program.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEngineView>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "../app/ViewerOnCard.h"
#include "MapTestPages.h"
#include "TileServer.h"
#include "app/MapWindows.h"
#include "map/MapPage.h"
#include "map/MapProfile.h"
#include "map/MapRoute.h"
#include "platform/WebEngineStart.h"
#include "playback/Timeline.h"
#include "skin/MainFace.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "support/ScreenPixels.h"

namespace vizo {

namespace {

constexpr int kSeconds = 60;
constexpr int kGapFrom = 25, kGapTo = 29;  // no fix in these seconds
const QColor kDriven(255, 176, 0);
const QColor kRest(127, 178, 224);

struct Fix {
  int second;
  double latitude, longitude;
};

// Eastwards, about 6 m a second; after the gap the drive goes on 65 m further north.
std::vector<Fix> Drive() {
  std::vector<Fix> fixes;
  for (int s = 0; s < kSeconds; ++s) {
    if (s >= kGapFrom && s <= kGapTo) continue;
    fixes.push_back({s, 37.5010 + (s > kGapTo ? 0.0006 : 0.0), 126.7860 + s * 0.00007});
  }
  return fixes;
}

// One "$GPRMC" sentence a second at the drive's fixes (degrees and decimal minutes).
std::string RecordLines(const std::vector<Fix>& fixes) {
  std::string lines;
  for (const Fix& f : fixes) {
    const auto angle = [](double value, int degreeDigits) {
      const int degrees = static_cast<int>(value);
      char text[32];
      std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, degrees, (value - degrees) * 60.0);
      return std::string(text);
    };
    char body[160];
    std::snprintf(body, sizeof body, "GPRMC,1300%02d.00,A,%s,N,%s,E,12.00,90.0,010524,,,A", f.second,
                  angle(f.latitude, 2).c_str(), angle(f.longitude, 3).c_str());
    unsigned char sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char sentence[200];
    std::snprintf(sentence, sizeof sentence, "%d\t$%s*%02X\n", f.second * 1000 + 100, body, sum);
    lines += sentence;
  }
  return lines;
}

bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a pixel within radius of the point has the colour.
bool ColourAround(const QImage& image, QPointF at, const QColor& colour, int radius) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
      if (image.rect().contains(p) && Near(image.pixelColor(p), colour, 24)) return true;
    }
  }
  return false;
}

}  // namespace

class RouteOnMapTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  test::TileServer server_;
  std::unique_ptr<CMapWindows> maps_;
  const std::vector<Fix> fixes_ = Drive();
  int clicked_ = -1;  // the second of the fix clicked on

  CVizoViewerDlg& Window() { return viewer_.Window(); }
  CPlaybackController& Controller() { return Window().Controller(); }
  QString TimeText() { return Window().Face().Text(mainwnd::kPlayTime)->Text(); }

  // Where the page draws each fix of the drive now, in its view's pixels.
  std::vector<QPointF> FixPoints(CMapDlg* map) {
    QJsonArray positions;
    for (const Fix& f : fixes_) positions.append(QJsonArray{f.latitude, f.longitude});
    const QString script = QStringLiteral(
                               "JSON.stringify(%1.map(function (f) { var p = map_google.latLngToContainerPoint(f);"
                               " return [p.x, p.y]; }))")
                               .arg(QString::fromUtf8(QJsonDocument(positions).toJson(QJsonDocument::Compact)));
    std::vector<QPointF> points;
    for (const QJsonValue& p : QJsonDocument::fromJson(Eval(map->Page(), script).toString().toUtf8()).array())
      points.emplace_back(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
    return points;
  }

  std::size_t IndexOf(int second) const {
    for (std::size_t i = 0; i < fixes_.size(); ++i)
      if (fixes_[i].second == second) return i;
    return fixes_.size();
  }
  bool HasFix(int second) const { return IndexOf(second) < fixes_.size(); }

  // Every fix in the picture (away from the marker at the driven second and from the edges)
  // shows the driven colour up to that second and the rest colour after it, and the straight
  // way across the gap shows neither. offset: where the view's origin lies in the picture.
  // Half the fixes at least must be in view and drawn, or minimum when given (the print map is
  // narrow and keeps whatever zoom the windows last shared).
  bool RouteDrawn(const QImage& shot, const std::vector<QPointF>& points, QPoint offset, int driven, QString& why,
                  int minimum = -1) {
    if (shot.isNull() || points.size() != fixes_.size()) {
      why = QStringLiteral("no picture or no points");
      return false;
    }
    const QPointF marker = points[IndexOf(driven)] + offset;
    const QRectF inside = QRectF(shot.rect()).adjusted(8, 8, -8, -8);
    int checked = 0;
    for (std::size_t i = 0; i < fixes_.size(); ++i) {
      const int s = fixes_[i].second;
      const QPointF at = points[i] + offset;
      if (!inside.contains(at) || QLineF(at, marker).length() < 14) continue;
      const bool isDriven = (HasFix(s - 1) && s <= driven) || (HasFix(s + 1) && s + 1 <= driven);
      if (!ColourAround(shot, at, isDriven ? kDriven : kRest, 1)) {
        why = QStringLiteral("second %1 at %2,%3 is %4, not %5")
                  .arg(s)
                  .arg(at.x())
                  .arg(at.y())
                  .arg(shot.pixelColor(at.toPoint()).name(), isDriven ? "driven" : "rest");
        return false;
      }
      ++checked;
    }
    const QPointF gap = (points[IndexOf(kGapFrom - 1)] + points[IndexOf(kGapTo + 1)]) / 2 + offset;
    if (inside.contains(gap) && (ColourAround(shot, gap, kDriven, 2) || ColourAround(shot, gap, kRest, 2))) {
      why = QStringLiteral("a line across the gap at %1,%2").arg(gap.x()).arg(gap.y());
      return false;
    }
    if (checked < (minimum >= 0 ? minimum : static_cast<int>(fixes_.size()) / 2)) {
      why = QStringLiteral("only %1 fixes in view").arg(checked);
      return false;
    }
    return true;
  }

  // The map's zoom and the size of the route's bounds on it, in pixels.
  static QList<int> RouteExtent(CMapDlg* map) {
    const QString script = QStringLiteral(
        "(function () { var a = map_google.latLngToContainerPoint(route_bounds.getNorthWest()),"
        " b = map_google.latLngToContainerPoint(route_bounds.getSouthEast());"
        " return [map_google.getZoom(), Math.round(b.x - a.x), Math.round(b.y - a.y)].join(); })()");
    QList<int> values;
    for (const QString& v : Eval(map->Page(), script).toString().split(QLatin1Char(','))) values << v.toInt();
    return values;
  }
  // Fitted: the route fills more than half of the map's width or height and lies within it.
  static bool RouteFits(CMapDlg* map) {
    const QList<int> e = RouteExtent(map);
    const QSize view = map->View()->size();
    return e.size() == 3 && e[1] <= view.width() && e[2] <= view.height() &&
           (e[1] > view.width() / 2 || e[2] > view.height() / 2);
  }

  bool RouteOnScreen(CMapDlg* map, int driven, QString& why) {
    return RouteDrawn(test::ScreenPixels(map->View()), FixPoints(map), QPoint(0, 0), driven, why);
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    const std::string records = test::TestRecordings::Shared().WriteFile("route_gap.records", RecordLines(fixes_));
    viewer_.MakeCard({{"20240501_130000_IF.mp4",
                       {"-d", std::to_string(kSeconds), "-v", "320x180@15", "-a", "none", "-r", records}}});
    viewer_.Open(0);  // the two-provider page, which reports its zoom to the host
    Window().move(520, 60);
    WritePageFiles(viewer_.TempFolder(), true);
    maps_ = std::make_unique<CMapWindows>(Window(), viewer_.TempFolder(), server_.Sources());
    Window().SetMapWindows(maps_.get());
    QTRY_VERIFY_WITH_TIMEOUT(maps_->Small()->Ready() && maps_->Large()->Ready(), kLoadMs);
  }

  void cleanupTestCase() {
    Window().SetMapWindows(nullptr);
    maps_.reset();
    viewer_.Close();
  }

  // Opened, the small map fits the route (closer than its start zoom), then follows the car.
  void TheSmallMapFitsTheRouteWhenTheRecordingOpens() {
    viewer_.PlayRow(0);
    // Paused early, so that most of the route lies ahead of the car for the click.
    viewer_.Click(mainwnd::kPause);
    QCOMPARE(Controller().Mode(), UiPaused);
    CSmallMapDlg* small = maps_->Small();
    QTRY_VERIFY(small->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(Eval(small->Page(), QStringLiteral("route_fixes.length")).toInt(),
                              static_cast<int>(fixes_.size()), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(RouteExtent(small).value(0), 16, kSettleMs);
    QVERIFY(RouteFits(small));
    // The zoom the page reported is the view the windows share.
    QTRY_COMPARE_WITH_TIMEOUT(maps_->ViewState().zoom, std::string("16"), kSettleMs);
  }

  // A click on the line where a fix is drawn moves the player and the time text to its second.
  void AClickOnTheRouteSeeksToThatFix() {
    CSmallMapDlg* small = maps_->Small();
    const int paused = Controller().CurrentSecond();
    // The map may still be moving to the car's last position or to the route's fit: the fixes are
    // clicked once they stay where they are. A loop with its own clock, since the wait inside
    // would not count towards a QTRY timeout.
    std::vector<QPointF> points;
    QElapsedTimer waited;
    waited.start();
    for (std::vector<QPointF> before;; before = points) {
      points = FixPoints(small);
      if (!points.empty() && points == before) break;
      QVERIFY2(waited.elapsed() < kSettleMs, "the map did not come to rest");
      QTest::qWait(300);
    }
    // The furthest fix ahead that lies clear of the page's buttons.
    const QRectF clear = QRectF(small->View()->rect()).adjusted(34, 30, -34, -30);
    QPointF at;
    for (std::size_t i = 0; i < fixes_.size(); ++i) {
      if (fixes_[i].second >= paused + 8 && clear.contains(points[i])) {
        clicked_ = fixes_[i].second;
        at = points[i];
      }
    }
    QVERIFY2(clicked_ >= 0, qPrintable(QString::number(paused)));
    QVERIFY(test::ScreenClickOn(small->View(), at.toPoint()));
    QTRY_COMPARE_WITH_TIMEOUT(TimeText(), QString::fromStdString(PlayTimeText(clicked_, kSeconds)), kSettleMs);
    QCOMPARE(Controller().CurrentSecond(), clicked_);
    QVERIFY(Window().MainPlayer().PositionMs() >= clicked_ * 1000);
    QVERIFY(Window().MainPlayer().PositionMs() < (clicked_ + 1) * 1000);
    QCOMPARE(Controller().Mode(), UiPaused);  // paused before: stays paused

    // Driven up to there, the rest after it, broken over the gap.
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(RouteOnScreen(small, clicked_, why), qPrintable(why), kSettleMs);
    test::SaveScreenshot(test::ScreenPixels(small), QStringLiteral("route-small.png"));
  }

  void TheLargeMapShowsTheRouteToo() {
    CSmallMapDlg* small = maps_->Small();
    CLargeMapDlg* large = maps_->Large();
    QVERIFY(test::ScreenClickOn(small->View(), QPoint(14, small->View()->height() - 14)));
    QTRY_VERIFY_WITH_TIMEOUT(large->isVisible(), kSettleMs);
    // Shown for the first time after the recording opened, it fits the route to its own size.
    QTRY_VERIFY2_WITH_TIMEOUT(
        RouteFits(large),
        qPrintable(Eval(large->Page(), QStringLiteral("JSON.stringify([route_touched, route_fit, map_google.getSize(), "
                                                      "route_fixes.length, window.innerWidth, window.innerHeight])"))
                       .toString()),
        kSettleMs);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(RouteOnScreen(large, clicked_, why), qPrintable(why), kSettleMs);
    test::SaveScreenshot(test::ScreenPixels(large), QStringLiteral("route-large.png"));
    // Satellite tiles under it: the line still stands out.
    QVERIFY(test::ScreenClickOn(large->View(), QPoint(large->View()->width() - 27 - 12, 14)));
    QTRY_COMPARE_WITH_TIMEOUT(maps_->ViewState().style, std::string("1"), kSettleMs);
    QTRY_VERIFY2_WITH_TIMEOUT(RouteOnScreen(large, clicked_, why), qPrintable(why), kSettleMs);
    test::SaveScreenshot(test::ScreenPixels(large), QStringLiteral("route-large-satellite.png"));
    QVERIFY(test::ScreenClickOn(large->View(), QPoint(large->View()->width() - 27 - 12, 14)));
    QTRY_COMPARE_WITH_TIMEOUT(maps_->ViewState().style, std::string("0"), kSettleMs);
    QTest::mouseClick(large->GetDlgItem(CLargeMapDlg::kClose), Qt::LeftButton);
    QTRY_VERIFY(small->isVisible());
  }

  // The printed report's map, drawn off the screen on purpose, has the route with its driven part.
  void ThePrintMapShowsTheRoute() {
    const Fix& here = fixes_[IndexOf(clicked_)];
    maps_->PreparePrintView(here.latitude, here.longitude);
    CCaptureMapDlg* capture = maps_->Capture();
    QString why;
    // The capture map's client area starts 2 pixels into its view.
    QTRY_VERIFY2_WITH_TIMEOUT(RouteDrawn(maps_->TakePrintMap(), FixPoints(capture), QPoint(-2, -2), clicked_, why, 10),
                              qPrintable(why), kSettleMs);
    const QImage map = maps_->TakePrintMap();
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
      map.save(qEnvironmentVariable("VIZO_SCREENSHOTS") + QStringLiteral("/route-print.png"));
    maps_->RestoreSmall(true);
  }

  // A camera with several fixes a second: the points of one second join the line, and each
  // second's progress draws all of its own segments as driven.
  void SeveralFixesASecondAreOneLine() {
    const MapRoute route{
        {{{0, 37.5010, 126.7860}, {0, 37.5010, 126.78605}, {1, 37.5010, 126.7861}, {1, 37.5010, 126.78615}},
         {{3, 37.5016, 126.7863}, {3, 37.5016, 126.78635}}}};
    const ScriptCall call = SetRouteCall(route);
    CSmallMapDlg* small = maps_->Small();
    QCOMPARE(
        Eval(small->Page(), QStringLiteral("setRoute('%1')").arg(QString::fromStdString(call.arguments.at(0)))).toInt(),
        6);
    QCOMPARE(Eval(small->Page(), QStringLiteral("route_segments.length")).toInt(), 4);
    for (const auto& [second, segments] : std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {2, 3}, {3, 4}, {0, 1}}) {
      QCOMPARE(Eval(small->Page(), QStringLiteral("setRouteProgress(%1)").arg(second)).toInt(), segments);
      QCOMPARE(Eval(small->Page(), QStringLiteral("route_layers[0].drawn.length")).toInt(), segments);
    }
  }
};

}  // namespace vizo

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();
  vizo::RegisterMapCommandSchemes();
  QApplication app(argc, argv);
  vizo::RouteOnMapTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "RouteOnMapTest.moc"
