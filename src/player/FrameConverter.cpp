#include "player/FrameConverter.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vizo {
namespace {

GstVideoInfo InfoOf(GstVideoFormat format, QSize size, const GstVideoInfo& like) {
  GstVideoInfo info;
  gst_video_info_set_format(&info, format, static_cast<guint>(size.width()), static_cast<guint>(size.height()));
  info.fps_n = like.fps_n;  // the converter insists on equal rates
  info.fps_d = like.fps_d;
  info.colorimetry = like.colorimetry;
  info.chroma_site = like.chroma_site;
  return info;
}

// Runs one conversion between two mapped buffers.
bool Run(GstVideoConverter* converter, const GstVideoInfo& inInfo, GstBuffer* in, const GstVideoInfo& outInfo,
         GstBuffer* out) {
  GstVideoFrame src;
  GstVideoFrame dst;
  if (!gst_video_frame_map(&src, &inInfo, in, GST_MAP_READ)) return false;
  if (!gst_video_frame_map(&dst, &outInfo, out, GST_MAP_WRITE)) {
    gst_video_frame_unmap(&src);
    return false;
  }
  gst_video_converter_frame(converter, &src, &dst);
  gst_video_frame_unmap(&dst);
  gst_video_frame_unmap(&src);
  return true;
}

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
  if (effects.mirror) image = std::move(image).mirrored(true, false);  // in place: nobody else holds it
}

}  // namespace

GstVideoConverter* CFrameConverter::Step::Get(const GstVideoInfo& in, const GstVideoInfo& out, Quality quality) {
  if (converter_ && gst_video_info_is_equal(&in, &in_) && gst_video_info_is_equal(&out, &out_)) {
    return converter_.get();
  }
  // Nearest-neighbour only to shrink (cheap, and the view shows every frame); enlarging a
  // small stream for a big view is smoothed, which costs little at the small source size.
  const bool shrinking = out.width <= in.width && out.height <= in.height;
  const auto method =
      quality == Quality::Fast && shrinking ? GST_VIDEO_RESAMPLER_METHOD_NEAREST : GST_VIDEO_RESAMPLER_METHOD_LINEAR;
  GstStructure* config = gst_structure_new(
      "config", GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD, method,
      GST_VIDEO_CONVERTER_OPT_CHROMA_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD, method,
      GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE, nullptr);
  converter_.reset(gst_video_converter_new(const_cast<GstVideoInfo*>(&in), const_cast<GstVideoInfo*>(&out), config));
  in_ = in;
  out_ = out;
  return converter_.get();
}

QImage CFrameConverter::Convert(GstSample* sample, QSize size, Effects effects) {
  GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
  GstVideoInfo in;
  if (!caps || !buffer || !gst_video_info_from_caps(&in, caps)) return {};
  if (size.isEmpty()) size = QSize(in.width, in.height);

  // Step 1: scale in the stream's own format (skipped at the native size).
  GstBuffer* source = buffer;
  GstVideoInfo sourceInfo = in;
  if (size != QSize(in.width, in.height)) {
    const GstVideoInfo small = InfoOf(GST_VIDEO_INFO_FORMAT(&in), size, in);
    GstVideoConverter* scaler = scale_.Get(in, small, quality_);
    if (!scaler) return {};
    if (!scaled_ || gst_buffer_get_size(scaled_.get()) != small.size) {
      scaled_.reset(gst_buffer_new_allocate(nullptr, small.size, nullptr));
    }
    if (!scaled_ || !Run(scaler, in, buffer, small, scaled_.get())) return {};
    source = scaled_.get();
    sourceInfo = small;
  }

  // Step 2: colour conversion straight into the image's memory.
  const GstVideoInfo rgb = InfoOf(GST_VIDEO_FORMAT_BGRx, size, sourceInfo);
  GstVideoConverter* colour = colour_.Get(sourceInfo, rgb, quality_);
  QImage fresh;
  QImage* slot = nullptr;
  for (QImage& spare : pool_) {
    if (!slot && spare.size() == size && spare.isDetached()) slot = &spare;
  }
  if (!slot) {
    for (QImage& spare : pool_) {
      if (!slot && (spare.isNull() || spare.size() != size)) slot = &spare;
    }
    if (!slot) slot = &fresh;                    // every pooled image is still on show
    *slot = QImage(size, QImage::Format_RGB32);  // BGRx in memory on little-endian machines
  }
  QImage& image = *slot;  // held by nobody else, so writing its bits copies nothing
  if (!colour || image.isNull() ||
      image.bytesPerLine() != static_cast<qsizetype>(GST_VIDEO_INFO_PLANE_STRIDE(&rgb, 0))) {
    return {};
  }
  GstBufferPtr target(gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), image.bits(),
                                                  static_cast<gsize>(image.sizeInBytes()), 0,
                                                  static_cast<gsize>(image.sizeInBytes()), nullptr, nullptr));
  if (!Run(colour, sourceInfo, source, rgb, target.get())) return {};
  ApplyEffects(image, effects);
  return image;  // shares the pixels with the pool
}

}  // namespace vizo
