/*
 * Draws the report's artwork and writes it as GIF files, and saves pictures as 24-bit BMP.
 * WriteReportArt walks the table of art files: each entry's function paints a QImage, ToGif
 * reduces it to a palette picture, EncodeGif makes the bytes and WriteFileAtomically stores them.
 * The drawing functions start from a transparent canvas, and what they leave unpainted ends up as
 * the GIF's transparent colour. SaveBmp24 is a separate path that only changes the pixel format
 * and feeds rows to WriteBmp24.
 */
#include "report/ReportFiles.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>

#include "platform/AtomicFile.h"
#include "report/BmpWriter.h"
#include "report/GifWriter.h"

namespace vizo {
namespace {

const QColor kInk(41, 41, 41);
const QColor kInkLight(70, 70, 70);
const QColor kRule(153, 153, 153);
const QColor kAmber(255, 204, 0);
const QColor kHighlight(254, 198, 3);
const QColor kOrange(236, 88, 0);

QImage Blank(int w, int h) {
  // A new QImage holds undefined pixels, so it has to be filled before anything is drawn over it.
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A panel behind a box of the page: a dark title strip with an amber edge and an icon, a white
// body under a hairline frame with rounded corners. The page's text lies on the body.
QImage Panel(int w, int h, bool memo) {
  QImage image = Blank(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the centre of the 1-pixel frame line in the middle of a pixel, so
  // the straight edges stay sharp instead of spreading over two.
  const QRectF outer(0.5, 0.5, w - 1.0, h - 1.0);
  QPainterPath frame;
  frame.addRoundedRect(outer, 6, 6);
  p.fillPath(frame, Qt::white);
  p.save();
  // The clip cuts the square corners of the strip and the foot to the rounded frame.
  p.setClipPath(frame);
  constexpr int kStrip = 20;
  QLinearGradient strip(0, 0, 0, kStrip);
  strip.setColorAt(0, kInkLight);
  strip.setColorAt(1, kInk);
  p.fillRect(QRectF(0, 0, w, kStrip), strip);
  p.fillRect(QRectF(0, 0, 5, kStrip), kAmber);
  p.fillRect(QRectF(0, kStrip, w, 2), kHighlight);
  // A light well at the foot of the body.
  QLinearGradient foot(0, h - 24, 0, h);
  foot.setColorAt(0, Qt::white);
  foot.setColorAt(1, QColor(236, 236, 236));
  p.fillRect(QRectF(0, h - 24, w, 24), foot);
  // The clip has to go before the frame is stroked, or the outer half of its line would be cut
  // off.
  p.restore();
  p.setPen(QPen(kRule, 1));
  p.drawPath(frame);

  // The strip's icon at its right end: a gauge for the values, ruled lines and a pen for the memo.
  p.setPen(QPen(kAmber, 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c(w - 16.0, 12.5);
  if (!memo) {
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: the arc runs
    // clockwise from 200 degrees over the top to -20.
    p.drawArc(QRectF(c.x() - 7, c.y() - 7, 14, 14), 200 * 16, -220 * 16);
    p.setPen(QPen(kOrange, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(4.5, -3.5));
  } else {
    // The lines are 10, 7 and 4 pixels long, which leaves room for the slanted pen at their right.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(c.x() - 8, 6.5 + i * 4), QPointF(c.x() + 2 - i * 3, 6.5 + i * 4));
    p.setPen(QPen(kOrange, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() + 7, 5), QPointF(c.x() + 1, 15));
  }
  // Three short marks beside the amber edge, like the dashboard's panel screws.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 110, 110));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(14 + i * 7, 10), 1.5, 1.5);
  return image;
}

QImage Dot(int w, int h) {
  QImage image = Blank(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  QRadialGradient fill(QPointF(w * 0.38, h * 0.35), w * 0.6);
  fill.setColorAt(0, QColor(255, 236, 140));
  fill.setColorAt(1, kOrange);
  p.setBrush(fill);
  // The inset of 0.8 leaves room for half the 1.2-pixel pen, so the outline is not cut at the
  // image's edge.
  p.drawEllipse(QRectF(0.8, 0.8, w - 1.6, h - 1.6));
  return image;
}

QImage TopBand(int w, int h) {
  QImage image = Blank(w, h);
  QPainter p(&image);
  QLinearGradient band(0, 0, 0, h);
  band.setColorAt(0, kInkLight);
  band.setColorAt(1, kInk);
  p.fillRect(0, 0, w, h - 3, band);
  p.fillRect(0, h - 3, w, 3, kAmber);
  p.fillRect(0, 0, 8, h - 3, kAmber);
  return image;
}

QImage Footer(int w, int h) {
  QImage image = Blank(w, h);
  QPainter p(&image);
  p.fillRect(0, 0, w, 1, kRule);
  p.fillRect(w - 120, 4, 120, 4, kAmber);
  // On a width of 615 this bar covers 465 to 491 and the amber one starts at 495, a gap of 4
  // pixels.
  p.fillRect(w - 150, 4, 26, 4, kOrange);
  return image;
}

// Up to 255 colours of the picture over white, and one transparent colour for what the page
// shows through; rarer colours go to their nearest kept colour.
GifPicture ToGif(const QImage& drawn) {
  // Plain alpha is needed here, as the mixing below multiplies the colours by alpha itself.
  const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
  GifPicture gif;
  gif.width = image.width();
  gif.height = image.height();
  std::vector<QRgb> flat(static_cast<std::size_t>(gif.width) * gif.height);
  QHash<QRgb, int> counts;
  bool transparent = false;
  for (int y = 0; y < gif.height; ++y) {
    for (int x = 0; x < gif.width; ++x) {
      const QRgb c = image.pixel(x, y);
      QRgb& out = flat[static_cast<std::size_t>(y) * gif.width + x];
      if (qAlpha(c) < 128) {
        // Zero marks a transparent pixel. Opaque ones always carry the 0xFF alpha byte, so black
        // is 0xFF000000 and cannot be mistaken for it.
        out = 0;
        transparent = true;
        continue;
      }
      // Soft edges are mixed with the white page they are printed on.
      const int a = qAlpha(c);
      // A channel of 41 at alpha 128 becomes (41 * 128 + 255 * 127) / 255 = 147.
      auto over = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
      out = qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c))) | 0xFF000000u;
      ++counts[out];
    }
  }
  std::vector<std::pair<int, QRgb>> byCount;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) byCount.emplace_back(it.value(), it.key());
  // Most frequent colours first. QHash has no fixed order, so ties are settled by the colour value
  // and the same picture gives the same palette.
  std::sort(byCount.begin(), byCount.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  const std::size_t kept = std::min<std::size_t>(byCount.size(), transparent ? 255 : 256);
  QHash<QRgb, int> index;
  // The transparent entry must be number 0, because the index loop below writes 0 for those
  // pixels.
  if (transparent) {
    gif.palette.push_back(0xFFFFFF);
    gif.transparentIndex = 0;
  }
  for (std::size_t i = 0; i < kept; ++i) {
    index.insert(byCount[i].second, static_cast<int>(gif.palette.size()));
    gif.palette.push_back(byCount[i].second & 0xFFFFFF);
  }
  if (gif.palette.empty()) gif.palette.push_back(0xFFFFFF);
  // Smallest squared distance in red, green and blue. The search skips the transparent entry, so a
  // rare opaque colour cannot turn into a hole.
  auto nearest = [&](QRgb c) {
    int best = transparent ? 1 : 0, bestDistance = 1 << 30;
    for (std::size_t i = transparent ? 1 : 0; i < gif.palette.size(); ++i) {
      const std::uint32_t p = gif.palette[i];
      const int dr = qRed(c) - static_cast<int>(p >> 16), dg = qGreen(c) - static_cast<int>((p >> 8) & 0xFF),
                db = qBlue(c) - static_cast<int>(p & 0xFF);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
  };
  gif.indices.reserve(flat.size());
  for (QRgb c : flat) {
    if (c == 0) {
      gif.indices.push_back(0);
      continue;
    }
    auto it = index.constFind(c);
    // The answer is kept in the hash, so the palette is searched once for each rare colour and not
    // once for each pixel.
    if (it == index.cend()) it = index.insert(c, nearest(c));
    gif.indices.push_back(static_cast<std::uint8_t>(it.value()));
  }
  return gif;
}

}  // namespace

// The draw pointer takes only a size, so the two panels fix the memo flag in lambdas without
// captures, which convert to plain function pointers.
const ReportArtFile kReportArtFiles[6] = {
    {"_blank.gif", 5, 5, Blank},
    {"_dot.gif", 9, 9, Dot},
    {"_info_bg.gif", 286, 166, [](int w, int h) { return Panel(w, h, false); }},
    {"_memo_bg.gif", 286, 266, [](int w, int h) { return Panel(w, h, true); }},
    {"_footer.gif", 615, 24, Footer},
    {"_top_bg.gif", 615, 40, TopBand},
};

// Stops at the first file that fails; those written before it stay in the folder.
bool WriteReportArt(const std::filesystem::path& folder, std::string* error) {
  for (const ReportArtFile& file : kReportArtFiles) {
    const std::string bytes = EncodeGif(ToGif(file.draw(file.width, file.height)));
    if (bytes.empty() || !WriteFileAtomically(folder / file.name, bytes, error)) return false;
  }
  return true;
}

bool SaveBmp24(const QImage& image, const std::filesystem::path& file, std::string* error) {
  if (image.isNull()) {
    if (error) *error = "no picture";
    return false;
  }
  // This format keeps blue, green, red in memory, the order BmpRowSource asks for.
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  const int width = bgr.width();
  return WriteBmp24(
      file, width, bgr.height(),
      [&bgr, width](int y, std::uint8_t* row) {
        // Only the pixels are copied, since QImage pads its rows: a width of 5 gives 15 bytes out
        // of a 16-byte line.
        std::memcpy(row, bgr.constScanLine(y), static_cast<std::size_t>(width) * 3);
      },
      error);
}

}  // namespace vizo
