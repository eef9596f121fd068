/*
 * Assembles a still view of the main window by letting CMainFace create the real controls and then
 * overwriting their starting state with sample values. What the face does not build is added here:
 * a painted road scene in place of the video, a filled recordings list, and a graph strip with
 * bookmark markers. The order in the constructor counts, since the face must exist before its
 * controls are looked up, and later widgets lie over earlier ones.
 */
#include "skin/MainWindowPreview.h"

#include "skin/IconListBox.h"
#include "skin/MainFace.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinScrollWnd.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vizo {

namespace {

QPixmap RoadScene(QSize size) {
  QPixmap scene(size);
  QPainter p(&scene);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = size.width(), h = size.height(), horizon = h * 2 / 5;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(58, 86, 120));
  sky.setColorAt(1, QColor(196, 170, 140));
  p.fillRect(0, 0, w, horizon, sky);
  QLinearGradient ground(0, horizon, 0, h);
  ground.setColorAt(0, QColor(70, 80, 60));
  ground.setColorAt(1, QColor(30, 36, 28));
  p.fillRect(0, horizon, w, h - horizon, ground);
  QPainterPath road;
  road.moveTo(w * 0.47, horizon);
  road.lineTo(w * 0.53, horizon);
  road.lineTo(w * 0.95, h);
  road.lineTo(w * 0.05, h);
  road.closeSubpath();
  p.fillPath(road, QColor(52, 52, 56));
  p.setPen(QPen(QColor(235, 235, 220), 3));
  for (int i = 0; i < 6; ++i) {
    // Squaring t makes the dashes longer towards the viewer: at a height of 450 the horizon is at
    // 180, the first dash runs from about 183 to 188 and the last from about 399 to 434.
    const double t0 = 0.1 + i * 0.16, t1 = t0 + 0.07;
    p.drawLine(QPointF(w * 0.5, horizon + (h - horizon) * t0 * t0),
               QPointF(w * 0.5, horizon + (h - horizon) * t1 * t1));
  }
  p.setPen(QPen(QColor(255, 204, 0), 2));
  p.drawLine(QPointF(w * 0.47, horizon), QPointF(w * 0.09, h));
  p.drawLine(QPointF(w * 0.53, horizon), QPointF(w * 0.91, h));
  p.setPen(QColor(255, 255, 255, 220));
  QFont f("Liberation Mono");
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(12, h - 30, w - 24, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("2024/05/01 12:31:23   99 km/h"));
  return scene;
}

}  // namespace

CMainWindowPreview::CMainWindowPreview(const SkinContext& context, int gaugeIndex) : CWndBase(nullptr) {
  setFixedSize(mainwnd::kWindow.w, mainwnd::kWindow.h);
  SetBackground(LoadSkinBitmap(mainwnd::kBackground));
  SetLogo(LoadSkinBitmap(mainwnd::kLogo), QPoint(mainwnd::kLogoX, mainwnd::kLogoY));
  const UiText texts(context.languageIndex);
  // The face is needed only while sample values are set; its controls belong to this window and
  // outlive it.
  CMainFace face(*this, context, texts);
  const QFont normal = context.Font(FontRole::Normal);

  auto* video = new QLabel(this);
  const mainwnd::Rect& view = mainwnd::kVideoView;
  video->setGeometry(view.x, view.y, view.w, view.h);
  video->setPixmap(RoadScene(video->size()));
  // Goes beneath the face's controls, which were created earlier and would otherwise be covered
  // where they overlap.
  video->lower();

  // Sample values of a recording being played.
  face.Button(mainwnd::kCamera1)->setText(QStringLiteral("Camera 1"));
  face.Button(mainwnd::kParkingShown)->hide();
  face.Button(mainwnd::kParkingHidden)->show();
  for (int id : {mainwnd::kCapture, mainwnd::kPrint, mainwnd::kFullScreen}) face.Button(id)->setEnabled(true);
  const struct {
    int id;
    int pos;
  } sliders[] = {{mainwnd::kSeek, 260}, {mainwnd::kVolume, 70}, {mainwnd::kBrightness, 50}};
  for (const auto& s : sliders) {
    face.Slider(s.id)->SetPos(s.pos);
    face.Slider(s.id)->SetMark(s.pos);
  }
  face.MemoDisplay()->SetText(QStringLiteral("Coast road, heavy rain after the tunnel."));
  face.Text(mainwnd::kSpeedText)->SetText(QStringLiteral("99 km/h"));
  face.Text(mainwnd::kPlayTime)->SetText(QStringLiteral("01:23 / 03:00"));
  face.Text(mainwnd::kTitle)->SetText(QStringLiteral("20240501_123000_NF.mp4"));
  face.Text(mainwnd::kDistance)->SetText(QStringLiteral("12.4 km "));
  face.Text(mainwnd::kAverage)->SetText(QStringLiteral("45 / 99 km/h "));
  face.ShowGauge(gaugeIndex);

  // The recordings list with its skinned scroll bar.
  auto* list = new CIconListBox(this, 1033);
  list->setGeometry(819, 73, 198, 234);
  list->setFont(normal);
  list->SetImageLists(LoadSkinBitmap(2010), LoadSkinBitmap(2219), LoadSkinBitmap(2220));
  for (int i = 0; i < 24; ++i) {
    // Kind 1 falls on rows 3, 10 and 17, kind 2 on rows 4, 9, 14 and 19, and the rest are kind 0.
    const int kind = i % 7 == 3 ? 1 : i % 5 == 4 ? 2 : 0;
    // The kind digit stands directly before the year, since the list takes off the first
    // character: row 9 starts with "224", of which the 2 picks the strip and "24" is displayed.
    list->AddItem(QStringLiteral("%1%2.05.01 - %3h%4m00s")
                      .arg(kind)
                      .arg(24)
                      .arg(12 + i / 6, 2, 10, QChar('0'))
                      .arg((i * 7) % 60, 2, 10, QChar('0')),
                  i == 2 ? 1 : 0);
  }
  // Row 2 is also the one with data 1, so it shows icon 0 + 2 + 4 = 6 of its strip.
  list->item(2)->setSelected(true);
  CSkinScrollWnd::Attach(LoadSkinBitmap(2002), list);

  // A few bookmark markers on the graph strip, over sample speed and impact lines.
  auto* strip = new QLabel(this);
  strip->setGeometry(90, 521, 720, 43);
  QPixmap graph(720, 43);
  graph.fill(QColor(12, 13, 14));
  QPainter gp(&graph);
  gp.setRenderHint(QPainter::Antialiasing);
  QPainterPath speedLine, gLine;
  for (int x = 0; x < 720; x += 4) {
    const double v = 30 + 10 * std::sin(x / 60.0) + 6 * std::sin(x / 13.0);
    // At the start of every 200 pixels, five samples rise by up to 20 instead of 4, so the line
    // can spike from 38 to as high as 18.
    const double g = 38 - 4 * std::abs(std::sin(x / 9.0)) * (x % 200 < 20 ? 5 : 1);
    if (x == 0) {
      speedLine.moveTo(x, v);
      gLine.moveTo(x, g);
    } else {
      speedLine.lineTo(x, v);
      gLine.lineTo(x, g);
    }
  }
  gp.setPen(QPen(QColor(60, 120, 40), 1));
  // The samples lie between 14 and 46, so moving them up by 18 puts the curve no lower than 28 in
  // the strip's 43 rows.
  gp.drawPath(speedLine.translated(0, -18));
  gp.setPen(QPen(QColor(140, 40, 10), 1));
  gp.drawPath(gLine);
  // Painting has to end before the pixmap is handed to the label.
  gp.end();
  strip->setPixmap(graph);
  for (int k = 1; k <= 14; ++k) {
    auto* marker = new CxSkinButton(this, 25000 + k);
    const bool set = k == 4 || k == 9;
    if (set)
      marker->SetSkin(2195, 2196, 2196, 0, 2197);
    else
      marker->SetSkin(2204, 2205, 2205, 0, 2206);
    // Markers stand 50 pixels apart, each shifted 6 to the left: k = 4 gives 90 + 200 - 6 = 284.
    marker->move(90 + k * 50 - 6, 521);
  }
}

}  // namespace vizo
