// Colours of converted frames against the standard YUV equations, for every layout a
// decoder may hand over, both conversion engines and scaled or native sizes.

#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "player/FrameConverter.h"
#include "player/GstPtr.h"
#include "player/GstSupport.h"
#include "support/RandomFrame.h"

namespace vizo {
namespace {

struct Yuv {
  int y, u, v;
};

// Four flat quadrants: dark, light and two strong colours, far enough from grey that the
// matrices give different reds and blues.
// Both engines work with fixed-point coefficients and are a few levels off the exact
// values; a wrong matrix is 14 or more off on these patches, a wrong range 18 or more.
constexpr int kTolerance = 6;

constexpr std::array<Yuv, 4> kPatches = {{{16, 128, 128}, {235, 128, 128}, {110, 90, 200}, {170, 200, 70}}};

struct Coding {
  const char* name;
  const char* colorimetry;  // in the caps; null for a stream that says nothing
  int height;
  double kr, kb;  // luma weights of red and blue of the matrix the frame must be read with
  bool full;
};

constexpr double kBt601[] = {0.299, 0.114};
constexpr double kBt709[] = {0.2126, 0.0722};
constexpr double kBt2020[] = {0.2627, 0.0593};

const Coding kCodings[] = {
    {"untagged_sd", nullptr, 360, kBt601[0], kBt601[1], false},
    {"untagged_hd", nullptr, 1080, kBt709[0], kBt709[1], false},
    {"bt601", "bt601", 480, kBt601[0], kBt601[1], false},
    {"bt709_at_sd_height", "bt709", 480, kBt709[0], kBt709[1], false},
    {"bt601_full", "1:4:0:0", 480, kBt601[0], kBt601[1], true},
    {"bt709_full", "1:3:5:1", 720, kBt709[0], kBt709[1], true},
    {"bt2020", "bt2020", 720, kBt2020[0], kBt2020[1], false},
};

// Planar and semi-planar layouts read by libyuv, then some only GStreamer reads.
const GstVideoFormat kFormats[] = {
    GST_VIDEO_FORMAT_I420,      GST_VIDEO_FORMAT_YV12, GST_VIDEO_FORMAT_NV12,      GST_VIDEO_FORMAT_NV21,
    GST_VIDEO_FORMAT_Y42B,      GST_VIDEO_FORMAT_Y444, GST_VIDEO_FORMAT_I420_10LE, GST_VIDEO_FORMAT_I422_10LE,
    GST_VIDEO_FORMAT_Y444_10LE, GST_VIDEO_FORMAT_YUY2, GST_VIDEO_FORMAT_UYVY,      GST_VIDEO_FORMAT_P010_10LE,
};

// The full-range sRGB colour of a YUV value, straight from the equations.
QColor Expected(const Yuv& s, const Coding& c) {
  const double y = c.full ? s.y / 255.0 : (s.y - 16) / 219.0;
  const double cb = c.full ? (s.u - 128) / 255.0 : (s.u - 128) / 224.0;
  const double cr = c.full ? (s.v - 128) / 255.0 : (s.v - 128) / 224.0;
  const double r = y + 2 * (1 - c.kr) * cr;
  const double b = y + 2 * (1 - c.kb) * cb;
  const double g = (y - c.kr * r - c.kb * b) / (1 - c.kr - c.kb);
  const auto level = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return QColor(level(r), level(g), level(b));
}

std::string CapsText(GstVideoFormat format, int width, int height, const char* colorimetry) {
  std::string caps = std::string("video/x-raw,format=") + gst_video_format_to_string(format) +
                     ",width=" + std::to_string(width) + ",height=" + std::to_string(height) + ",framerate=10/1";
  if (colorimetry) caps += std::string(",colorimetry=") + colorimetry;
  return caps;
}

// A frame of the four patches in the format, made by GStreamer's converter from 4:4:4
// without touching matrix or range.
GstSamplePtr MakeSample(GstVideoFormat format, int width, int height, const char* colorimetry) {
  GstCapsPtr sourceCaps(gst_caps_from_string(CapsText(GST_VIDEO_FORMAT_AYUV, width, height, colorimetry).c_str()));
  GstCapsPtr caps(gst_caps_from_string(CapsText(format, width, height, colorimetry).c_str()));
  GstVideoInfo sourceInfo, info;
  if (!gst_video_info_from_caps(&sourceInfo, sourceCaps.get()) || !gst_video_info_from_caps(&info, caps.get())) {
    return nullptr;
  }
  GstBufferPtr source(gst_buffer_new_allocate(nullptr, sourceInfo.size, nullptr));
  GstBufferPtr buffer(gst_buffer_new_allocate(nullptr, info.size, nullptr));
  GstVideoFrame in, out;
  gst_video_frame_map(&in, &sourceInfo, source.get(), GST_MAP_WRITE);
  for (int y = 0; y < height; ++y) {
    auto* row =
        static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&in, 0)) + y * GST_VIDEO_FRAME_PLANE_STRIDE(&in, 0);
    for (int x = 0; x < width; ++x) {
      const Yuv& p = kPatches[(y >= height / 2) * 2 + (x >= width / 2)];
      const std::uint8_t pixel[4] = {255, static_cast<std::uint8_t>(p.y), static_cast<std::uint8_t>(p.u),
                                     static_cast<std::uint8_t>(p.v)};
      std::copy(pixel, pixel + 4, row + x * 4);
    }
  }
  gst_video_frame_map(&out, &info, buffer.get(), GST_MAP_WRITE);
  GstVideoConverter* converter = gst_video_converter_new(&sourceInfo, &info, nullptr);
  gst_video_converter_frame(converter, &in, &out);
  gst_video_converter_free(converter);
  gst_video_frame_unmap(&out);
  gst_video_frame_unmap(&in);
  return GstSamplePtr(gst_sample_new(buffer.get(), caps.get(), nullptr, nullptr));
}

class FrameConverterTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGstInitialised(); }
};

TEST_F(FrameConverterTest, EveryLayoutGivesTheStandardColoursAtEverySize) {
  constexpr int kWidth = 64;
  for (const GstVideoFormat format : kFormats) {
    for (const Coding& coding : kCodings) {
      const GstSamplePtr sample = MakeSample(format, kWidth, coding.height, coding.colorimetry);
      ASSERT_TRUE(sample) << gst_video_format_to_string(format);
      // GStreamer's own converter garbles deeper frames when it enlarges them, which is
      // one reason it only repacks such frames for libyuv; the whole way through it is
      // compared on 8-bit frames.
      const bool deep = GST_VIDEO_FORMAT_INFO_DEPTH(gst_video_format_get_info(format), 0) > 8;
      for (const auto engine : {CFrameConverter::Engine::Auto, CFrameConverter::Engine::GStreamer}) {
        if (deep && engine == CFrameConverter::Engine::GStreamer) continue;
        CFrameConverter converter(engine);
        // Native, a third, slightly narrower and lower (full screen less a bar), enlarged.
        for (const QSize size : {QSize(), QSize(kWidth / 3, coding.height / 3),
                                 QSize(kWidth * 3 / 4, coding.height * 9 / 10), QSize(kWidth * 3 / 2, 90)}) {
          SCOPED_TRACE(std::string(gst_video_format_to_string(format)) + " " + coding.name +
                       (engine == CFrameConverter::Engine::Auto ? " auto " : " gstreamer ") +
                       std::to_string(size.width()) + "x" + std::to_string(size.height()));
          const QImage image = converter.Convert(sample.get(), size, {});
          ASSERT_FALSE(image.isNull());
          const QSize shown = size.isEmpty() ? QSize(kWidth, coding.height) : size;
          ASSERT_EQ(image.size(), shown);
          for (int i = 0; i < 4; ++i) {
            const QColor got = image.pixelColor(shown.width() / 4 + (i % 2) * shown.width() / 2,
                                                shown.height() / 4 + (i / 2) * shown.height() / 2);
            const QColor want = Expected(kPatches[i], coding);
            EXPECT_NEAR(got.red(), want.red(), kTolerance) << "patch " << i;
            EXPECT_NEAR(got.green(), want.green(), kTolerance) << "patch " << i;
            EXPECT_NEAR(got.blue(), want.blue(), kTolerance) << "patch " << i;
          }
        }
      }
    }
  }
}

// A slight shrink of a full HD frame, which is converted band by band: smooth ramps across
// and down (a band that read the wrong rows or columns would break them) come out as the
// frame converted at its own size and then scaled smoothly.
bool SameBytes(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (!std::equal(a.constScanLine(y), a.constScanLine(y) + a.width() * 4, b.constScanLine(y))) return false;
  }
  return true;
}

// The halving taken where the decoder hands a frame over must give the very picture the
// view's own scaling gives, and be taken only where that scaling begins with it.
TEST_F(FrameConverterTest, HalvingAheadGivesTheViewsOwnPicture) {
  struct Case {
    const char* name;
    QSize frame, view;
    bool halvedAhead;
  };
  const Case cases[] = {
      {"full HD in a window", {1920, 1080}, {800, 450}, true},
      {"full HD in a box of another shape", {1920, 1080}, {900, 400}, true},
      {"full HD as a thumbnail (halved again)", {1920, 1080}, {224, 126}, true},
      {"4:3 in a wide box", {1440, 1080}, {800, 450}, true},
      {"odd chroma target", {1920, 1080}, {801, 451}, true},
      {"exactly half (converted first, then filtered)", {1280, 720}, {640, 360}, false},
      {"full screen less a bar", {1920, 1080}, {1849, 1040}, false},
      {"own size", {1280, 720}, {1280, 720}, false},
      {"enlarged", {640, 360}, {1280, 720}, false},
      {"width not a multiple of 4", {1922, 1080}, {800, 450}, false},
  };
  CFrameConverter::HalfStore halves;  // one store for frames of several sizes, as a stream's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GstSamplePtr plain = test::RandomI420(c.frame.width(), c.frame.height(), 7);
    GstBuffer* buffer = gst_sample_get_buffer(plain.get());
    const QSize size = FitPicture(c.view, c.frame);
    CFrameConverter reference;
    const QImage want = reference.Convert(plain.get(), size, {}).copy();

    CFrameConverter::PrepareHalf(buffer, gst_sample_get_caps(plain.get()), c.view, halves);
    const GstSamplePtr shown = CFrameConverter::WithPreparedHalf(GstSamplePtr(gst_sample_ref(plain.get())));
    EXPECT_EQ(shown.get() != plain.get(), c.halvedAhead);
    CFrameConverter converter;
    EXPECT_TRUE(SameBytes(converter.Convert(shown.get(), size, {}), want));
    // The same sample asked at other sizes (a grab, the full screen) reads the frame itself.
    for (const QSize other : {c.frame, QSize(1849, 1040), QSize(320, 180)}) {
      EXPECT_TRUE(SameBytes(converter.Convert(shown.get(), other, {}), reference.Convert(plain.get(), other, {})))
          << other.width() << "x" << other.height();
    }
    // The half is handed on once; a buffer that comes round again (decoders reuse theirs)
    // for a view that does not halve carries nothing from its last pass.
    EXPECT_EQ(CFrameConverter::WithPreparedHalf(GstSamplePtr(gst_sample_ref(plain.get()))).get(), plain.get());
    CFrameConverter::PrepareHalf(buffer, gst_sample_get_caps(plain.get()), c.view, halves);
    CFrameConverter::PrepareHalf(buffer, gst_sample_get_caps(plain.get()), c.frame, halves);
    EXPECT_EQ(CFrameConverter::WithPreparedHalf(GstSamplePtr(gst_sample_ref(plain.get()))).get(), plain.get());
  }
}

TEST_F(FrameConverterTest, SlightShrinkKeepsRampsInPlace) {
  constexpr int kW = 1920, kH = 1080;
  GstVideoInfo info;
  gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, kW, kH);
  GstCapsPtr caps(gst_video_info_to_caps(&info));
  GstBufferPtr buffer(gst_buffer_new_allocate(nullptr, info.size, nullptr));
  GstVideoFrame frame;
  ASSERT_TRUE(gst_video_frame_map(&frame, &info, buffer.get(), GST_MAP_WRITE));
  for (int c = 0; c < 3; ++c) {
    const int w = GST_VIDEO_FRAME_COMP_WIDTH(&frame, c), h = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, c);
    for (int y = 0; y < h; ++y) {
      auto* row =
          static_cast<std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, c)) + y * GST_VIDEO_FRAME_COMP_STRIDE(&frame, c);
      for (int x = 0; x < w; ++x) {
        // Steep zigzags: luma down the picture, the colour differences across, so that a row
        // or column out of place is several levels off.
        const auto zigzag = [](int i) { return 4 * std::abs(i % 100 - 50); };
        const int value = c == 0 ? 16 + zigzag(y) : c == 1 ? 28 + zigzag(x) : 228 - zigzag(x + 25);
        row[x] = static_cast<std::uint8_t>(value);
      }
    }
  }
  gst_video_frame_unmap(&frame);
  const GstSamplePtr sample(gst_sample_new(buffer.get(), caps.get(), nullptr, nullptr));
  CFrameConverter converter;
  const QImage native = converter.Convert(sample.get(), {}, {}).copy();
  for (const QSize size : {QSize(1872, 1053), QSize(1400, 1080), QSize(1536, 864)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QImage got = converter.Convert(sample.get(), size, {});
    const QImage want = native.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(got.size(), size);
    ASSERT_EQ(want.size(), size);
    int worst = 0;
    for (int y = 0; y < size.height(); y += 7) {
      for (int x = 0; x < size.width(); x += 5) {
        const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
        worst = std::max(
            {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_LE(worst, 3);
  }
}

TEST_F(FrameConverterTest, UnreadableSamplesGiveNoPicture) {
  struct Case {
    const char* name;
    GstSamplePtr sample;
  };
  GstCapsPtr video(gst_caps_from_string(CapsText(GST_VIDEO_FORMAT_I420, 64, 48, nullptr).c_str()));
  GstCapsPtr audio(gst_caps_from_string("audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved"));
  GstBufferPtr tooSmall(gst_buffer_new_allocate(nullptr, 64 * 48, nullptr));  // Y only, no chroma
  GstBufferPtr enough(gst_buffer_new_allocate(nullptr, 64 * 48 * 2, nullptr));
  Case cases[] = {
      {"buffer smaller than its caps", GstSamplePtr(gst_sample_new(tooSmall.get(), video.get(), nullptr, nullptr))},
      {"not video", GstSamplePtr(gst_sample_new(enough.get(), audio.get(), nullptr, nullptr))},
      {"no caps", GstSamplePtr(gst_sample_new(enough.get(), nullptr, nullptr, nullptr))},
      {"no sample", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFrameConverter converter;
    EXPECT_TRUE(converter.Convert(c.sample.get(), QSize(32, 24), {}).isNull());
    EXPECT_TRUE(converter.Convert(c.sample.get(), QSize(), {}).isNull());
  }
}

}  // namespace
}  // namespace vizo
