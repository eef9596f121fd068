/*
 * Paints a sample sheet of the skin into one image, using the real widgets rather than copies of
 * their look. Widget samples are built, put into a state, grabbed to an image and destroyed;
 * RenderSkinGallery places the images on the canvas. No event loop is started here, so states that
 * need the mouse are produced by sending the widget an event directly. The fonts and the skin
 * context live in RenderSkinGallery and outlast the widgets that use them. Since widgets are
 * created, a QApplication has to exist first.
 */
#include "skin/SkinGallery.h"

#include "platform/UiFonts.h"
#include "skin/AboutDlg.h"
#include "skin/ColorToolTip.h"
#include "skin/MainWindowPreview.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinScrollBar.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace vizo {

namespace {

// The second message box column starts at 1444, which leaves 384 pixels: 364, the width given to
// the first column, and a margin of 20. The lowest sample, the 150 pixel scroll bars from y 1440,
// ends at 1590.
constexpr int kWidth = 1828;
constexpr int kHeight = 1620;
const QColor kCanvas(14, 15, 17);
const QColor kHeading(255, 204, 0);
const QColor kLabel(153, 153, 153);

QFont GalleryFont(int pixels, bool bold) { return CUiFonts::MakeFont("Arial", pixels, bold); }

// y is the text baseline, with the rule 5 pixels under it. Font and pen stay changed in the
// painter, as in Caption, so other drawing sets its own.
void Heading(QPainter& p, int x, int y, const QString& text) {
  p.setFont(GalleryFont(18, true));
  p.setPen(kHeading);
  p.drawText(QPoint(x, y), text);
  p.fillRect(QRect(x, y + 5, 200, 1), QColor(236, 88, 0));
}

void Caption(QPainter& p, QRect r, const QString& text, int align = Qt::AlignCenter) {
  p.setFont(GalleryFont(13, false));
  p.setPen(kLabel);
  p.drawText(r, align, text);
}

// A real button put into one of its states and drawn.
QImage ButtonInState(int normal, int pressed, int hover, int disabled, QSize size, int state,
                     const QString& text = {}) {
  // Never shown; it only owns the button, which is deleted with it when the function returns. The
  // grabbed image is a copy and outlives both.
  QWidget host;
  auto* b = new CxSkinButton(&host, 1);
  b->SetImages(normal, pressed, hover, disabled, QRect(QPoint(0, 0), size));
  b->setText(text);
  b->setFont(GalleryFont(15, false));
  b->SetTextColors(QColor(153, 153, 153), QColor(236, 88, 0));
  if (state == 1) b->setDown(true);
  if (state == 2) {
    // The point (2, 2) lies inside the button, and sendEvent delivers the move before returning,
    // so the grab below comes after the button has handled it.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &move);
  }
  if (state == 3) b->setEnabled(false);
  return b->grab().toImage();
}

struct ButtonRow {
  const char* name;
  int normal, pressed, hover, disabled;
  QSize size;
  const char* text;
};

// The order fills the grid column by column, 14 rows each, so the 42 entries make exactly three
// columns. Where the last id equals the first, the disabled cell is given the normal picture.
constexpr ButtonRow kButtonRows[] = {
    {"Folder", 2012, 2013, 2014, 2011, {52, 25}, ""},
    {"Map", 2016, 2017, 2018, 2015, {52, 25}, ""},
    {"Capture", 2022, 2023, 2024, 2021, {52, 25}, ""},
    {"Print", 2064, 2065, 2066, 2063, {52, 25}, ""},
    {"Full screen", 2268, 2269, 2270, 2267, {52, 25}, ""},
    {"Setup", 2026, 2027, 2028, 2025, {52, 25}, ""},
    {"About", 2271, 2272, 2273, 2271, {52, 25}, ""},
    {"Lock", 2213, 2214, 2215, 2213, {52, 25}, ""},
    {"Unlock", 2216, 2217, 2218, 2216, {52, 25}, ""},
    {"Minimise", 2032, 2033, 2034, 2031, {24, 16}, ""},
    {"Close", 2036, 2037, 2038, 2036, {24, 16}, ""},
    {"Zoom", 2235, 2236, 2237, 2234, {24, 16}, ""},
    {"Expand", 2288, 2289, 2290, 2288, {24, 16}, ""},
    {"Prev file", 2042, 2043, 2044, 2041, {23, 16}, ""},
    {"Prev mark", 2046, 2047, 2048, 2045, {23, 16}, ""},
    {"5 s back", 2052, 2053, 2054, 2051, {23, 16}, ""},
    {"Play", 2156, 2157, 2158, 2155, {23, 16}, ""},
    {"Pause", 2162, 2163, 2164, 2161, {23, 16}, ""},
    {"5 s fwd", 2166, 2167, 2168, 2165, {23, 16}, ""},
    {"Next mark", 2172, 2173, 2174, 2171, {23, 16}, ""},
    {"Next file", 2176, 2177, 2178, 2175, {23, 16}, ""},
    {"Sound", 2182, 2183, 2184, 2182, {23, 16}, ""},
    {"Muted", 2186, 2186, 2186, 2186, {23, 16}, ""},
    {"Slower", 2247, 2248, 2249, 2246, {23, 16}, ""},
    {"Faster", 2255, 2256, 2257, 2254, {23, 16}, ""},
    {"Speed", 2251, 2252, 2253, 2251, {30, 16}, "1x"},
    {"Memo", 2192, 2193, 2194, 2191, {24, 22}, ""},
    {"Sort asc", 2239, 2240, 2241, 2238, {24, 22}, ""},
    {"Sort desc", 2243, 2244, 2245, 2242, {24, 22}, ""},
    {"Normal on", 2198, 2199, 2200, 2198, {54, 23}, "\u3000 C"},
    {"Normal off", 2201, 2202, 2203, 2201, {54, 23}, "\u3000 C"},
    {"Event on", 2500, 2501, 2502, 2500, {54, 23}, "\u3000 E"},
    {"Event off", 2503, 2504, 2505, 2503, {54, 23}, "\u3000 E"},
    {"Parking on", 2506, 2507, 2508, 2506, {54, 23}, "\u3000 P"},
    {"Parking off", 2509, 2510, 2511, 2509, {54, 23}, "\u3000 P"},
    {"Dialog", 2231, 2232, 2233, 2231, {60, 22}, "Ok"},
    {"Path", 2264, 2265, 2266, 0, {32, 25}, ""},
    {"Option", 2261, 2262, 2263, 2260, {100, 22}, "5 min"},
    {"Toggle on", 2277, 2278, 2279, 2277, {180, 22}, "Audio"},
    {"Toggle off", 2280, 2281, 2282, 2280, {180, 22}, "Audio"},
    {"Menu", 211, 210, 212, 210, {217, 40}, "System Settings"},
    {"Time zone", 2535, 2536, 2537, 2534, {260, 20}, "[GMT +09:00] Seoul"},
};

// One row per button, one cell per state; the loop index s is the state number ButtonInState takes
// and must match the order of states.
void DrawButtonGrid(QPainter& p, QPoint origin) {
  const char* states[] = {"normal", "pressed", "hover", "disabled"};
  const int rowsPerColumn = 14;
  // One entry per column: a 43rd button would open a fourth column and read past the end, so a
  // width has to be added with it.
  const int columnWidth[] = {400, 400, 640};
  int x = origin.x();
  for (int column = 0; column * rowsPerColumn < int(std::size(kButtonRows)); ++column) {
    // Narrow cells end at 92 + 3 * 76 + 70 = 390, inside the 400 pixel column. The last column
    // holds faces up to 260 wide and gets cells of 140.
    const int cellW = column == 2 ? 140 : 70;
    for (int s = 0; s < 4; ++s)
      Caption(p, QRect(x + 90 + s * (cellW + 6), origin.y(), cellW, 16), QString::fromLatin1(states[s]));
    for (int r = 0; r < rowsPerColumn; ++r) {
      const int index = column * rowsPerColumn + r;
      if (index >= int(std::size(kButtonRows))) break;
      const ButtonRow& row = kButtonRows[index];
      // Cells are 40 high with 4 between them. The last row starts at 752 + 22 + 13 * 44 = 1346
      // and ends at 1386, above the heading at 1420.
      const int y = origin.y() + 22 + r * 44;
      Caption(p, QRect(x, y, 86, 40), QString::fromLatin1(row.name), Qt::AlignRight | Qt::AlignVCenter);
      for (int s = 0; s < 4; ++s) {
        const QImage face =
            ButtonInState(row.normal, row.pressed, row.hover, row.disabled, row.size, s, QString::fromUtf8(row.text));
        // Fits the face into the cell but enlarges it at most 1.5 times. A 24 by 16 face becomes
        // 36 by 24; a 260 by 20 face in a 140 cell shrinks to 140 by 11.
        const double scale = std::min(1.5, std::min(double(cellW) / face.width(), 40.0 / face.height()));
        const QSize shown = (QSizeF(face.size()) * scale).toSize();
        p.drawImage(
            QRect(QPoint(x + 92 + s * (cellW + 6) + (cellW - shown.width()) / 2, y + (40 - shown.height()) / 2), shown),
            face);
      }
    }
    x += columnWidth[column];
  }
}

// Renders a box without running it: the settings go in first, then Prepare lays it out for them,
// and since DoModal is not called nothing waits for a button. type takes the CMsgBoxDlg::Type
// numbers, and an icon of -1 is the dialog's own default.
QImage MessageBox(int type, int icon, const QString& text1, const QString& text2, bool compact, const SkinContext& ctx,
                  const QString& first = {}, const QString& second = {}) {
  CMsgBoxDlg box(nullptr, ctx);
  box.SetType(type);
  box.SetIcon(icon);
  box.SetText1(text1);
  box.SetText2(text2);
  box.SetCompact(compact);
  box.SetButtonCaptions(first, second);
  box.Prepare();
  return box.grab().toImage();
}

// Limits and mark come after SetSkin and SetRange because their pixel positions use both. At width
// 300 and pos 40 the mark falls on pixel 122, where the filled part ends.
QImage SliderSample(int track, int width, int height, int pos, bool mark, bool drag) {
  QWidget host;
  auto* s = new CMySliderCtrl(&host, 1);
  s->SetSkin(track, 2003, width, height, 8, 14);
  s->SetRange(99);
  s->SetLimits(99);
  s->SetPos(pos);
  if (mark) s->SetMark(pos);
  if (drag) {
    // ThumbX() + 4 is the middle of the 8 pixel thumb, so the press grabs it instead of moving it;
    // the slider then draws its dragged cell.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(s->ThumbX() + 4, 5), QPointF(), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(s, &press);
  }
  return s->grab().toImage();
}

}  // namespace

QImage RenderSkinGallery() {
  InitSkinResources();
  const CUiFonts fonts(1);
  SkinContext ctx;
  ctx.fonts = &fonts;
  ctx.languageIndex = 1;
  ctx.smallLogo = LoadSkinBitmap(373);

  QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
  canvas.fill(kCanvas);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  p.setFont(GalleryFont(26, true));
  p.setPen(Qt::white);
  p.drawText(QPoint(20, 38), QStringLiteral("VizoViewer skin"));

  Heading(p, 20, 70, QStringLiteral("Main window"));
  CMainWindowPreview main(ctx);
  p.drawImage(QPoint(20, 84), main.grab().toImage());

  // Message boxes and the about box beside the main window.
  const int bx = 1068;
  Heading(p, bx, 70, QStringLiteral("Message boxes: information, warning, question, custom captions"));
  const QImage boxes[] = {
      MessageBox(64, -1, QStringLiteral("The capture files were saved."), QString(), false, ctx),
      MessageBox(48, -1, QStringLiteral("Recording files are not in the folder."),
                 QStringLiteral("Choose another folder."), false, ctx),
      MessageBox(4, -1, QStringLiteral("Add a bookmark at 01:25?"), QString(), false, ctx),
      MessageBox(4, 64, QStringLiteral("Open the capture folder?"), QString(), false, ctx, QStringLiteral("Open"),
                 QStringLiteral("Later")),
  };
  int y = 84;
  // Each box starts 10 pixels under the real height of the one before, so a taller box moves the
  // rest down.
  for (const QImage& b : boxes) {
    p.drawImage(QPoint(bx, y), b);
    y += b.height() + 10;
  }

  // Second column: compact box, OK / Cancel box, about box.
  const int cx = bx + 364 + 12;
  y = 84;
  const QImage compact = MessageBox(64, -1, QStringLiteral("Printing the report..."), QString(), true, ctx);
  p.drawImage(QPoint(cx, y), compact);
  y += compact.height() + 10;
  const QImage okCancel =
      MessageBox(1, -1, QStringLiteral("Save the settings to the card?"), QStringLiteral("setup.xml"), false, ctx);
  p.drawImage(QPoint(cx, y), okCancel);
  y += okCancel.height() + 10;
  {
    CAboutDlg about(nullptr, ctx);
    about.SetProduct(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                     QStringLiteral("www.orvanta.example"));
    p.drawImage(QPoint(cx, y), about.grab().toImage());
  }

  Heading(p, 20, 740, QStringLiteral("Buttons: normal, pressed, hover, disabled"));
  DrawButtonGrid(p, QPoint(20, 752));

  const int lower = 1420;
  // Sliders, scroll bar, texts and tooltips along the bottom.
  Heading(p, 20, lower, QStringLiteral("Sliders, scroll bar, texts, tooltip"));
  const int sy = lower + 20;
  Caption(p, QRect(20, sy, 140, 20), QStringLiteral("seek, played part"), Qt::AlignLeft | Qt::AlignVCenter);
  p.drawImage(QPoint(160, sy + 3), SliderSample(2004, 300, 14, 40, true, false));
  Caption(p, QRect(20, sy + 30, 140, 20), QStringLiteral("volume, dragging"), Qt::AlignLeft | Qt::AlignVCenter);
  p.drawImage(QPoint(160, sy + 33), SliderSample(2005, 300, 14, 70, false, true));
  Caption(p, QRect(20, sy + 60, 140, 20), QStringLiteral("no limits set"), Qt::AlignLeft | Qt::AlignVCenter);
  {
    QWidget host;
    // Without SetLimits the bar is painted whole from its row 1, with no filled part; the thumb
    // stands at 292 * 30 / 99 = 88.
    auto* s = new CMySliderCtrl(&host, 1);
    s->SetSkin(2291, 2003, 300, 14, 8, 14);
    s->SetRange(99);
    s->SetPos(30);
    p.drawImage(QPoint(160, sy + 63), s->grab().toImage());
  }
  {
    QWidget host;
    const struct {
      int x;
      SkinScrollInfo info;
      bool enabled;
    } bars[] = {{500, {0, 99, 11, 0, -1}, true}, {530, {0, 99, 11, 60, -1}, true}, {560, {0, 5, 11, 0, -1}, false}};
    // The bars share one unshown host and overlap there, which does not matter as each is grabbed
    // alone.
    for (const auto& b : bars) {
      auto* bar = new CSkinScrollBar(&host, 101, true);
      bar->SetSkin(LoadSkinBitmap(2002));
      bar->resize(13, 150);
      bar->SetScrollInfo(b.info);
      bar->setEnabled(b.enabled);
      p.drawImage(QPoint(b.x, sy), bar->grab().toImage());
    }
    auto* hbar = new CSkinScrollBar(&host, 100, false);
    hbar->SetSkin(LoadSkinBitmap(2002));
    hbar->resize(200, 13);
    hbar->SetScrollInfo({0, 99, 20, 40, -1});
    p.drawImage(QPoint(160, sy + 100), hbar->grab().toImage());
  }
  {
    QWidget host;
    auto* edit = new CSkinEdit(&host, 1, 15, false, CSkinEdit::kCentre);
    edit->resize(188, 22);
    edit->SetTextColor(QColor(128, 128, 128));
    edit->SetBkColor(QColor(25, 25, 25));
    edit->EnableBorder();
    edit->SetText(QStringLiteral("/media/card/setup.xml"));
    p.drawImage(QPoint(620, sy), edit->grab().toImage());
    auto* text = new CSkinStatic(&host, 27000);
    text->resize(188, 22);
    text->SetFont(fonts.Get(FontRole::LargeBold));
    text->SetTextColor(QColor(255, 204, 0));
    text->SetBkColor(QColor(25, 25, 25));
    text->SetText(QStringLiteral("61 mi/h"));
    p.drawImage(QPoint(620, sy + 30), text->grab().toImage());
    CColorToolTip tip;
    tip.Create(46, 20);
    tip.SetColors(QColor(51, 51, 51), Qt::white, Qt::black);
    tip.SetTipFont(fonts.Get(FontRole::Normal));
    tip.Show(QStringLiteral("01:25"), 0, 0);
    p.drawImage(QPoint(620, sy + 62), tip.grab().toImage());
    tip.Hide();
  }
  // The gauge at a few speeds.
  for (int i = 0; i < 5; ++i) {
    // Gauge ids go up in twos from 2301: index 42 loads 2385. The five steps end at index 84
    // (2469); the min would cap a longer loop at 87, id 2475.
    const int index = i * 21;
    p.drawImage(
        QPoint(830 + i * 128, sy - 4),
        LoadSkinImage(2301 + 2 * std::min(index, 87)).scaled(120, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Caption(p, QRect(830 + i * 128, sy + 96, 120, 18), QStringLiteral("image %1").arg(std::min(index, 87)));
  }
  return canvas;
}

// The format is named, so the file is a PNG whatever the path's ending; false means it could not
// be written.
bool SaveSkinGallery(const QString& path) { return RenderSkinGallery().save(path, "PNG"); }

}  // namespace vizo
