#pragma once
// Skin pictures by numeric id (compiled in as :/skin/<id>.png) and the pixel helpers the skinned
// controls share.

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

class QPainter;

namespace vizo {

// Makes the compiled-in skin available; call once before the first load (idempotent).
void InitSkinResources();

QPixmap LoadSkinBitmap(int id);  // null pixmap when the id is missing
QImage LoadSkinImage(int id);

// Decodes the given pictures, in their order, on a thread of its own while the program goes on
// starting: the first load of each then takes it ready (or waits for it). One at a time, made
// once the application object exists; its end waits for the thread.
class CSkinPreload {
 public:
  explicit CSkinPreload(std::vector<int> ids);
  ~CSkinPreload();
  CSkinPreload(const CSkinPreload&) = delete;
  CSkinPreload& operator=(const CSkinPreload&) = delete;

  // The picture when it was preloaded and not yet taken (waits until it is decoded).
  std::optional<QImage> Take(int id);

 private:
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<int> ids_;
  std::size_t next_ = 0;  // ids_[next_...] are still to decode
  std::unordered_map<int, QImage> images_;
  std::thread thread_;
};

// Union of the one-pixel-high runs of non-white pixels: the shape a mask gives a window.
QRegion RegionFromMask(const QImage& mask);

// The image with the mask's white pixels made transparent, so the parent shows through them.
QPixmap ApplyMask(const QPixmap& image, const QImage& mask);

// Copies of the image row by row from the rectangle's top-left, the last ones cut to fit.
void DrawTiled(QPainter& painter, const QPixmap& image, const QRect& rect);

}  // namespace vizo
