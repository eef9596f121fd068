#include "player/FrameConverter.h"

#include "player/GstPtr.h"

namespace vizo {

QImage CFrameConverter::Convert(GstSample* sample, QSize size) {
  GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
  GstVideoInfo in;
  if (!caps || !buffer || !gst_video_info_from_caps(&in, caps)) return {};
  if (size.isEmpty()) size = QSize(in.width, in.height);

  if (!converter_ || !gst_video_info_is_equal(&in, &inInfo_) || outInfo_.width != size.width() ||
      outInfo_.height != size.height()) {
    GstVideoInfo out;
    gst_video_info_set_format(&out, GST_VIDEO_FORMAT_BGRx, static_cast<guint>(size.width()),
                              static_cast<guint>(size.height()));
    out.fps_n = in.fps_n;  // the converter insists on equal rates
    out.fps_d = in.fps_d;
    const bool fast = quality_ == Quality::Fast;
    GstStructure* config = gst_structure_new(
        "config", GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
        fast ? GST_VIDEO_RESAMPLER_METHOD_NEAREST : GST_VIDEO_RESAMPLER_METHOD_LINEAR,
        GST_VIDEO_CONVERTER_OPT_CHROMA_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
        fast ? GST_VIDEO_RESAMPLER_METHOD_NEAREST : GST_VIDEO_RESAMPLER_METHOD_LINEAR,
        GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE, nullptr);
    converter_.reset(gst_video_converter_new(&in, &out, config));  // takes the config
    if (!converter_) return {};
    inInfo_ = in;
    outInfo_ = out;
  }

  QImage image(size, QImage::Format_RGB32);  // BGRx in memory on little-endian machines
  if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(GST_VIDEO_INFO_PLANE_STRIDE(&outInfo_, 0))) {
    return {};
  }
  GstBufferPtr outBuffer(gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), image.bits(),
                                                     static_cast<gsize>(image.sizeInBytes()), 0,
                                                     static_cast<gsize>(image.sizeInBytes()), nullptr, nullptr));
  GstVideoFrame src;
  GstVideoFrame dst;
  if (!gst_video_frame_map(&src, &inInfo_, buffer, GST_MAP_READ)) return {};
  if (!gst_video_frame_map(&dst, &outInfo_, outBuffer.get(), GST_MAP_WRITE)) {
    gst_video_frame_unmap(&src);
    return {};
  }
  gst_video_converter_frame(converter_.get(), &src, &dst);
  gst_video_frame_unmap(&dst);
  gst_video_frame_unmap(&src);
  return image;
}

}  // namespace vizo
