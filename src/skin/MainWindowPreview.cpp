#include "skin/MainWindowPreview.h"

#include "skin/DrawTextFormat.h"
#include "skin/IconListBox.h"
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

struct ButtonPlace {
  int id, x, y, w, h, normal, pressed, hover, disabled;
};

// The main window's skinned buttons (hidden second faces left out).
constexpr ButtonPlace kButtons[] = {
    {1003, 565, 6, 52, 25, 2012, 2013, 2014, 2011},   {1004, 622, 6, 52, 25, 2016, 2017, 2018, 2015},
    {1005, 679, 6, 52, 25, 2022, 2023, 2024, 2021},   {1010, 736, 6, 52, 25, 2064, 2065, 2066, 2063},
    {1012, 793, 6, 52, 25, 2268, 2269, 2270, 2267},   {1006, 850, 6, 52, 25, 2026, 2027, 2028, 2025},
    {1014, 907, 6, 52, 25, 2271, 2272, 2273, 2271},   {1001, 961, 10, 24, 16, 2032, 2033, 2034, 2031},
    {1000, 986, 10, 24, 16, 2036, 2037, 2038, 2036},  {1016, 298, 17, 228, 22, 2283, 2283, 2283, 2283},
    {1023, 11, 573, 23, 16, 2042, 2043, 2044, 2041},  {1024, 37, 573, 23, 16, 2046, 2047, 2048, 2045},
    {1025, 63, 573, 23, 16, 2052, 2053, 2054, 2051},  {1026, 89, 573, 23, 16, 2162, 2163, 2164, 2161},
    {1027, 115, 573, 23, 16, 2166, 2167, 2168, 2165}, {1028, 141, 573, 23, 16, 2172, 2173, 2174, 2171},
    {1029, 167, 573, 23, 16, 2176, 2177, 2178, 2175}, {1030, 688, 574, 23, 16, 2182, 2183, 2184, 2182},
    {1021, 990, 317, 24, 22, 2192, 2193, 2194, 2191}, {1007, 820, 40, 54, 23, 2198, 2199, 2200, 2198},
    {1008, 871, 40, 54, 23, 2500, 2501, 2502, 2500},  {1015, 932, 40, 54, 23, 2509, 2510, 2511, 2509},
    {1033, 985, 41, 24, 22, 2239, 2240, 2241, 2238},  {1043, 10, 496, 23, 16, 2247, 2248, 2249, 2246},
    {1045, 34, 496, 30, 16, 2251, 2252, 2253, 2251},  {1044, 65, 496, 23, 16, 2255, 2256, 2257, 2254},
};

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

CSkinStatic* Text(QWidget* parent, int id, QRect place, const QString& text, const QFont& font, QColor colour,
                  QColor back, int format = 37) {
  auto* s = new CSkinStatic(parent, id);
  s->setGeometry(place);
  s->SetFont(font);
  s->SetTextColor(colour);
  s->SetBkColor(back);
  s->SetFormat(format);
  s->SetText(text);
  return s;
}

}  // namespace

CMainWindowPreview::CMainWindowPreview(const SkinContext& context, int gaugeIndex) : CWndBase(nullptr) {
  setFixedSize(1024, 600);
  SetBackground(LoadSkinBitmap(2001));
  SetLogo(LoadSkinBitmap(372), QPoint(86, 10));

  auto* video = new QLabel(this);
  video->setGeometry(10, 42, 800, 450);
  video->setPixmap(RoadScene(video->size()));

  for (const ButtonPlace& b : kButtons) {
    auto* button = new CxSkinButton(this, b.id);
    button->SetImages(b.normal, b.pressed, b.hover, b.disabled, QRect(b.x, b.y, b.w, b.h));
  }
  const QFont normal = context.Font(FontRole::Normal);
  const QFont bold = context.Font(FontRole::Bold);
  const QFont large = context.Font(FontRole::LargeBold);
  auto* camera = qobject_cast<CxSkinButton*>(GetDlgItem(1016));
  camera->setText(QStringLiteral("Camera 1"));
  camera->setFont(normal);
  camera->SetTextColors(QColor(204, 204, 204), QColor(204, 204, 204));
  auto* speed = qobject_cast<CxSkinButton*>(GetDlgItem(1045));
  speed->setText(QStringLiteral("1x"));
  speed->setFont(bold);
  speed->SetTextColors(QColor(153, 153, 153), QColor(224, 134, 0));
  const struct {
    int id;
    const char* caption;
  } kinds[] = {{1007, "\u3000 C"}, {1008, "\u3000 E"}, {1015, "\u3000 P"}};
  for (const auto& k : kinds) {
    auto* b = qobject_cast<CxSkinButton*>(GetDlgItem(k.id));
    b->setText(QString::fromUtf8(k.caption));
    b->setFont(normal);
    b->SetTextColors(QColor(153, 153, 153), Qt::white);
  }

  const struct {
    int id;
    QRect place;
    int track;
    int pos;
  } sliders[] = {{1034, {90, 497, 720, 14}, 2004, 260},
                 {1035, {712, 575, 100, 14}, 2005, 70},
                 {1037, {580, 575, 100, 14}, 2005, 50}};
  for (const auto& s : sliders) {
    auto* slider = new CMySliderCtrl(this, s.id);
    slider->move(s.place.topLeft());
    slider->SetSkin(s.track, 2003, s.place.width(), s.place.height(), 8, s.place.height());
    const int max = s.id == 1034 ? 720 : 99;
    slider->SetRange(max);
    slider->SetLimits(max);
    slider->SetPos(s.pos);
    slider->SetMark(s.pos);
  }

  Text(this, 0, {834, 315, 156, 26}, QStringLiteral("Memo"), normal, QColor(153, 153, 153), QColor(47, 47, 47));
  auto* memo = new CSkinEdit(this, 26000, 14);
  memo->setGeometry(824, 343, 188, 47);
  memo->SetTextColor(QColor(128, 128, 128));
  memo->SetBkColor(QColor(25, 25, 25));
  memo->SetReadOnly(true);
  memo->SetText(QStringLiteral("Coast road, heavy rain after the tunnel."));
  Text(this, 27000, {887, 526, 63, 15}, QStringLiteral("99 km/h"), large, QColor(255, 204, 0), QColor(25, 25, 25), 38);
  Text(this, 0, {202, 571, 90, 20}, QStringLiteral("01:23"), large, QColor(153, 153, 153), QColor(51, 51, 51), 36);
  Text(this, 0, {294, 571, 250, 20}, QStringLiteral("2024-05-01 12:30:00"), large, QColor(153, 153, 153),
       QColor(51, 51, 51));
  Text(this, 0, {826, 548, 94, 20}, QStringLiteral("Distance"), normal, QColor(153, 153, 153), QColor(25, 25, 25), 36);
  Text(this, 0, {916, 548, 97, 20}, QStringLiteral("12.4 km "), bold, Qt::white, QColor(25, 25, 25), 38);
  Text(this, 0, {826, 569, 94, 20}, QStringLiteral("Avg/Max"), normal, QColor(153, 153, 153), QColor(25, 25, 25), 36);
  Text(this, 0, {916, 569, 97, 20}, QStringLiteral("45 / 99 km/h "), bold, Qt::white, QColor(25, 25, 25), 38);
  Text(this, 0, {8, 524, 51, 18}, QStringLiteral("Speed"), normal, QColor(153, 153, 153), QColor(70, 70, 70));
  Text(this, 0, {8, 544, 51, 18}, QStringLiteral("Impact"), normal, QColor(153, 153, 153), QColor(70, 70, 70));

  auto* gauge = new CxSkinButton(this, 2300 + 2 * gaugeIndex);
  gauge->SetImages(2300 + 2 * gaugeIndex, 0, 0, 2301 + 2 * gaugeIndex, QRect(851, 418, 135, 112));
  gauge->setEnabled(false);

  // The recordings list with its skinned scroll bar.
  auto* list = new CIconListBox(this, 1033);
  list->setGeometry(819, 73, 198, 234);
  list->setFont(normal);
  list->SetImageLists(LoadSkinBitmap(2010), LoadSkinBitmap(2219), LoadSkinBitmap(2220));
  for (int i = 0; i < 24; ++i) {
    const int kind = i % 7 == 3 ? 1 : i % 5 == 4 ? 2 : 0;
    list->AddItem(QStringLiteral("%1%2.05.01 - %3h%4m00s")
                      .arg(kind)
                      .arg(24)
                      .arg(12 + i / 6, 2, 10, QChar('0'))
                      .arg((i * 7) % 60, 2, 10, QChar('0')),
                  i == 2 ? 1 : 0);
  }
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
  gp.drawPath(speedLine.translated(0, -18));
  gp.setPen(QPen(QColor(140, 40, 10), 1));
  gp.drawPath(gLine);
  gp.end();
  strip->setPixmap(graph);
  for (int k = 1; k <= 14; ++k) {
    auto* marker = new CxSkinButton(this, 25000 + k);
    const bool set = k == 4 || k == 9;
    if (set)
      marker->SetSkin(2195, 2196, 2196, 0, 2197);
    else
      marker->SetSkin(2204, 2205, 2205, 0, 2206);
    marker->move(90 + k * 50 - 6, 521);
  }
}

}  // namespace vizo
