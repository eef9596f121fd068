#include "player/FrameConverter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "player/GstPtr.h"

namespace vizo {
namespace {

// On the converted picture, which is usually far smaller than the decoded frame; a copy
// through extra pipeline elements would cost a full-size frame every time.
void ApplyEffects(QImage& image, const CFrameConverter::Effects& effects) {
  if (effects.brightness != 0) {
    std::array<std::uint8_t, 256> table;
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(std::clamp(v + effects.brightness, 0, 255));
    for (int y = 0; y < image.height(); ++y) {
      std::uint8_t* p = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x, p += 4) {
        p[0] = table[p[0]];
        p[1] = table[p[1]];
        p[2] = table[p[2]];
      }
    }
  }
  // In place, row by row: the image may be a part of the window's picture, which a mirrored
  // copy would leave as it was.
  if (effects.mirror) {
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      std::reverse(row, row + image.width());
    }
  }
}

// A frame mapped for reading for as long as the owner lives.
class MappedFrame {
 public:
  MappedFrame(const GstVideoInfo& info, GstBuffer* buffer)
      : ok_(gst_video_frame_map(&frame_, &info, buffer, GST_MAP_READ)) {}
  ~MappedFrame() {
    if (ok_) gst_video_frame_unmap(&frame_);
  }
  MappedFrame(const MappedFrame&) = delete;
  MappedFrame& operator=(const MappedFrame&) = delete;
  bool Ok() const { return ok_; }
  const GstVideoFrame& Frame() const { return frame_; }

 private:
  GstVideoFrame frame_{};
  bool ok_;
};

// The layout of a frame's first halving.
GstVideoInfo HalfInfo(const GstVideoInfo& info) {
  GstVideoInfo half;
  gst_video_info_set_format(&half, GST_VIDEO_INFO_FORMAT(&info), GST_VIDEO_INFO_WIDTH(&info) / 2,
                            GST_VIDEO_INFO_HEIGHT(&info) / 2);
  return half;
}

// Where PrepareHalf keeps a buffer's half until the sample is made, and where the sample
// then carries it.
GQuark HalfQuark() {
  static const GQuark quark = g_quark_from_static_string("vizo-prepared-half");
  return quark;
}
constexpr char kSampleInfo[] = "vizo-view";
constexpr char kHalfField[] = "prepared-half";

GstBuffer* PreparedHalfOf(GstSample* sample) {
  const GstStructure* extra = gst_sample_get_info(sample);
  const GValue* value = extra ? gst_structure_get_value(extra, kHalfField) : nullptr;
  return value && GST_VALUE_HOLDS_BUFFER(value) ? gst_value_get_buffer(value) : nullptr;
}

// The frame's own size in pixels; empty without caps.
QSize FrameSizeOf(GstSample* sample) {
  GstVideoInfo info;
  GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
  if (!caps || !gst_video_info_from_caps(&info, caps)) return {};
  return {GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)};
}

}  // namespace

bool CFrameConverter::GstStep::Run(const GstVideoFrame& in, const GstVideoInfo& outInfo, GstBuffer* out) {
  if (!converter_ || !gst_video_info_is_equal(&in.info, &in_) || !gst_video_info_is_equal(&outInfo, &out_)) {
    GstStructure* config = gst_structure_new(
        "config", GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
        GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_CONVERTER_OPT_CHROMA_RESAMPLER_METHOD,
        GST_TYPE_VIDEO_RESAMPLER_METHOD, GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_CONVERTER_OPT_DITHER_METHOD,
        GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE, nullptr);
    converter_.reset(
        gst_video_converter_new(const_cast<GstVideoInfo*>(&in.info), const_cast<GstVideoInfo*>(&outInfo), config));
    in_ = in.info;
    out_ = outInfo;
  }
  GstVideoFrame dst;
  if (!converter_ || !gst_video_frame_map(&dst, &outInfo, out, GST_MAP_WRITE)) return false;
  gst_video_converter_frame(converter_.get(), &in, &dst);
  gst_video_frame_unmap(&dst);
  return true;
}

// Scales and converts in one pass, bilinear, from the stream's colorimetry to full-range
// sRGB (the default of an RGB format).
bool CFrameConverter::ToRgbWithGst(const GstVideoFrame& frame, QImage& image) {
  GstVideoInfo rgb;
  gst_video_info_set_format(&rgb, GST_VIDEO_FORMAT_BGRx, static_cast<guint>(image.width()),
                            static_cast<guint>(image.height()));
  rgb.fps_n = frame.info.fps_n;  // the converter insists on equal rates
  rgb.fps_d = frame.info.fps_d;
  rgb.stride[0] = static_cast<gint>(image.bytesPerLine());  // a part of a larger picture has longer lines
  rgb.size = static_cast<gsize>(image.sizeInBytes());
  GstBufferPtr target(gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), image.bits(),
                                                  static_cast<gsize>(image.sizeInBytes()), 0,
                                                  static_cast<gsize>(image.sizeInBytes()), nullptr, nullptr));
  return gst_.Run(frame, rgb, target.get());
}

bool CFrameConverter::ToRgb(const GstVideoFrame& frame, const YuvCoding& coding, QImage& image,
                            const GstVideoFrame* half) {
  const GstVideoFormat format = GST_VIDEO_FRAME_FORMAT(&frame);
  if (engine_ == Engine::GStreamer || !GST_VIDEO_INFO_IS_YUV(&frame.info)) return ToRgbWithGst(frame, image);
  const int stride = static_cast<int>(image.bytesPerLine());
  if (CYuvToRgb::Reads(format)) {
    return yuv_.Convert(frame, coding, image.bits(), stride, image.width(), image.height(), half);
  }
  // Any other YUV layout is first rewritten at its own size into one libyuv reads, with
  // the same matrix and range. GStreamer's converter is not asked to scale: it garbles
  // frames deeper than 8 bits when it enlarges them.
  GstVideoInfo planar = frame.info;
  const bool deep = GST_VIDEO_FORMAT_INFO_DEPTH(frame.info.finfo, 0) > 8;
  gst_video_info_set_format(&planar, deep ? GST_VIDEO_FORMAT_I420_10LE : GST_VIDEO_FORMAT_I420,
                            GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame));
  planar.colorimetry = frame.info.colorimetry;
  planar.chroma_site = frame.info.chroma_site;
  planar.fps_n = frame.info.fps_n;
  planar.fps_d = frame.info.fps_d;
  if (!repacked_ || gst_buffer_get_size(repacked_.get()) != planar.size) {
    repacked_.reset(gst_buffer_new_allocate(nullptr, planar.size, nullptr));
  }
  if (!gst_.Run(frame, planar, repacked_.get())) return false;
  GstVideoFrame repacked;
  if (!gst_video_frame_map(&repacked, &planar, repacked_.get(), GST_MAP_READ)) return false;
  const bool ok = yuv_.Convert(repacked, coding, image.bits(), stride, image.width(), image.height());
  gst_video_frame_unmap(&repacked);
  return ok;
}

// An image of the size that nobody else holds, so writing its bits copies nothing.
QImage& CFrameConverter::Slot(QSize size) {
  for (QImage& image : pool_) {
    if (image.size() == size && image.isDetached()) return image;
  }
  QImage* slot = nullptr;
  for (QImage& image : pool_) {
    if (!slot && (image.isNull() || image.size() != size)) slot = &image;
  }
  if (!slot) slot = &spare_;                   // every pooled image is still on show
  *slot = QImage(size, QImage::Format_RGB32);  // BGRx in memory on little-endian machines
  return *slot;
}

QImage CFrameConverter::Convert(GstSample* sample, QSize size, Effects effects) {
  if (size.isEmpty()) size = FrameSizeOf(sample);
  if (size.isEmpty()) return {};
  QImage& image = Slot(size);
  if (image.isNull() || !ConvertInto(sample, image, effects)) return {};
  return image;  // shares the pixels with the pool
}

bool CFrameConverter::ConvertInto(GstSample* sample, QImage& target, Effects effects) {
  GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
  GstVideoInfo info;
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) || target.isNull() || target.depth() != 32) {
    return false;
  }
  const YuvCoding coding = CodingOf(info);
  if (GST_VIDEO_INFO_IS_YUV(&info)) info.colorimetry = ColorimetryOf(info, coding);
  MappedFrame frame(info, buffer);
  if (!frame.Ok()) return false;
  std::optional<MappedFrame> half;  // the converter decides whether its scaling starts from it
  if (GstBuffer* halved = PreparedHalfOf(sample)) half.emplace(HalfInfo(info), halved);
  if (!ToRgb(frame.Frame(), coding, target, half && half->Ok() ? &half->Frame() : nullptr)) return false;
  ApplyEffects(target, effects);
  return true;
}

CFrameConverter::HalfStore::~HalfStore() {
  // Halves still on show go when they come back instead of waiting in the pool.
  if (pool_) gst_buffer_pool_set_active(pool_.get(), FALSE);
}

GstBufferPtr CFrameConverter::HalfStore::Acquire(gsize size) {
  if (!pool_ || size != size_) {
    if (pool_) gst_buffer_pool_set_active(pool_.get(), FALSE);
    pool_.reset(gst_buffer_pool_new());
    size_ = size;
    GstStructure* config = gst_buffer_pool_get_config(pool_.get());
    gst_buffer_pool_config_set_params(config, nullptr, static_cast<guint>(size), 0, 0);
    if (!gst_buffer_pool_set_config(pool_.get(), config) || !gst_buffer_pool_set_active(pool_.get(), TRUE)) {
      pool_.reset();
      return nullptr;
    }
  }
  GstBuffer* buffer = nullptr;
  return GstBufferPtr(gst_buffer_pool_acquire_buffer(pool_.get(), &buffer, nullptr) == GST_FLOW_OK ? buffer : nullptr);
}

void CFrameConverter::PrepareHalf(GstBuffer* buffer, GstCaps* caps, QSize view, HalfStore& store) {
  GstMiniObject* object = GST_MINI_OBJECT_CAST(buffer);
  gst_mini_object_set_qdata(object, HalfQuark(), nullptr, nullptr);
  GstVideoInfo info;
  if (!caps || view.isEmpty() || !gst_video_info_from_caps(&info, caps)) return;
  const QSize display(GST_VIDEO_INFO_PAR_N(&info) == GST_VIDEO_INFO_PAR_D(&info) ? GST_VIDEO_INFO_WIDTH(&info) : 0,
                      GST_VIDEO_INFO_HEIGHT(&info));  // pictures of square pixels only: others are rare
  const QSize size = FitPicture(view, display);
  if (display.isEmpty() || !CYuvToRgb::HalvesFirst(info, size.width(), size.height())) return;
  const GstVideoInfo halfInfo = HalfInfo(info);
  GstBufferPtr half = store.Acquire(GST_VIDEO_INFO_SIZE(&halfInfo));
  if (!half) return;
  MappedFrame frame(info, buffer);
  GstVideoFrame out;
  if (!frame.Ok() || !gst_video_frame_map(&out, &halfInfo, half.get(), GST_MAP_WRITE)) return;
  const bool ok = CYuvToRgb::Halve(frame.Frame(), out);
  gst_video_frame_unmap(&out);
  if (ok) gst_mini_object_set_qdata(object, HalfQuark(), half.release(), &GstMiniObjectUnref::Release);
}

GstSamplePtr CFrameConverter::WithPreparedHalf(GstSamplePtr sample, bool comesAgain) {
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample.get()) : nullptr;
  if (!buffer) return sample;
  GstMiniObject* object = GST_MINI_OBJECT_CAST(buffer);
  GstBufferPtr half;
  if (comesAgain) {
    // A reference of its own: the buffer's may go when the buffer comes round again.
    if (auto* kept = static_cast<GstBuffer*>(gst_mini_object_get_qdata(object, HalfQuark())))
      half.reset(gst_buffer_ref(kept));
  } else {
    half.reset(static_cast<GstBuffer*>(gst_mini_object_steal_qdata(object, HalfQuark())));
  }
  if (!half) return sample;
  GstStructure* extra = gst_structure_new(kSampleInfo, kHalfField, GST_TYPE_BUFFER, half.get(), nullptr);
  return GstSamplePtr(
      gst_sample_new(buffer, gst_sample_get_caps(sample.get()), gst_sample_get_segment(sample.get()), extra));
}

bool CFrameConverter::HasPreparedHalf(GstSample* sample) { return PreparedHalfOf(sample) != nullptr; }

QSize CFrameConverter::DisplaySize(GstSample* sample) {
  GstVideoInfo info;
  GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
  if (!caps || !gst_video_info_from_caps(&info, caps)) return {};
  const int width = GST_VIDEO_INFO_WIDTH(&info), height = GST_VIDEO_INFO_HEIGHT(&info);
  const int parN = GST_VIDEO_INFO_PAR_N(&info), parD = GST_VIDEO_INFO_PAR_D(&info);
  if (parN <= 0 || parD <= 0 || parN == parD) return {width, height};
  return {static_cast<int>(static_cast<std::int64_t>(width) * parN / parD), height};
}

}  // namespace vizo
