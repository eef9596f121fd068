#include "skin/SkinImages.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QThread>
#include <algorithm>

// The resource initialiser must be called from the global namespace.
static void InitSkinResourcesImpl() { Q_INIT_RESOURCE(skin); }

namespace vizo {

void InitSkinResources() {
  if (!QFile::exists(QStringLiteral(":/skin/2001.png"))) InitSkinResourcesImpl();
}

namespace {

std::mutex preloadMutex;
CSkinPreload* preload = nullptr;  // the one running, if any

QImage DecodeSkinImage(int id) {
  QImageReader reader(QStringLiteral(":/skin/%1.png").arg(id), "png");
  // Qt's own PNG reader at once: detecting the format would first load every image plugin.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

CSkinPreload::CSkinPreload(std::vector<int> ids) : ids_(std::move(ids)) {
  InitSkinResources();
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (next_ < ids_.size()) {
      const int id = ids_[next_];
      lock.unlock();
      QImage image = DecodeSkinImage(id);
      lock.lock();
      images_.emplace(id, std::move(image));
      ++next_;
      decoded_.notify_all();
    }
  });
  const std::lock_guard guard(preloadMutex);
  preload = this;
}

CSkinPreload::~CSkinPreload() {
  {
    const std::lock_guard guard(preloadMutex);
    if (preload == this) preload = nullptr;
  }
  thread_.join();
}

std::optional<QImage> CSkinPreload::Take(int id) {
  std::unique_lock lock(mutex_);
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  if (at == ids_.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(at - ids_.begin());
  decoded_.wait(lock, [&] { return next_ > index; });
  const auto image = images_.find(id);
  if (image == images_.end()) return std::nullopt;  // taken before
  QImage taken = std::move(image->second);
  images_.erase(image);
  return taken;
}

QImage LoadSkinImage(int id) {
  InitSkinResources();
  {
    const std::lock_guard guard(preloadMutex);
    if (preload) {
      if (std::optional<QImage> image = preload->Take(id)) return std::move(*image);
    }
  }
  return DecodeSkinImage(id);
}

QPixmap LoadSkinBitmap(int id) {
  // Kept like the pixmaps Qt loads from files: the same picture asked again is not decoded again.
  // The cache serves the GUI thread only.
  const bool cached = qApp && QThread::currentThread() == qApp->thread();
  const QString key = QStringLiteral("vizo-skin-%1").arg(id);
  QPixmap pixmap;
  if (cached && QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = QPixmap::fromImage(LoadSkinImage(id));
  if (cached && !pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QRegion RegionFromMask(const QImage& mask) {
  const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
  QRegion region;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    int x = 0;
    while (x < rgb.width()) {
      while (x < rgb.width() && (row[x] & 0xFFFFFF) == 0xFFFFFF) ++x;
      const int start = x;
      while (x < rgb.width() && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
      // White at the end of a row leaves x equal to start, and no empty run is added. A row of
      // white, black, black, white, black gives a run at 1, two wide, and one at 4, one wide.
      if (x > start) region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}

QPixmap ApplyMask(const QPixmap& image, const QImage& mask) {
  QImage out = image.toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage m = mask.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height() && y < m.height(); ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* src = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < out.width() && x < m.width(); ++x) {
      if ((src[x] & 0xFFFFFF) == 0xFFFFFF) dst[x] = 0;
    }
  }
  return QPixmap::fromImage(out);
}

void DrawTiled(QPainter& painter, const QPixmap& image, const QRect& rect) {
  // A null image has zero width and height, so the loops below would never advance.
  if (image.isNull()) return;
  for (int y = rect.top(); y <= rect.bottom(); y += image.height()) {
    for (int x = rect.left(); x <= rect.right(); x += image.width()) {
      // A 13-pixel image over 30 pixels is drawn 13, 13 and 4 wide.
      const int w = std::min(image.width(), rect.right() + 1 - x);
      const int h = std::min(image.height(), rect.bottom() + 1 - y);
      painter.drawPixmap(x, y, image, 0, 0, w, h);
    }
  }
}

}  // namespace vizo
