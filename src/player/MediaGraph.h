#pragma once
// The media graph of one opened recording: a GStreamer pipeline with the source (container
// demuxer and record source), one decoding branch per video stream (at most two) and the
// sound branch. All operations run on the UI thread; the streaming threads only hand
// frames to the render targets and raise the end and error flags.

#include <gst/gst.h>

#include <QImage>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ResultCodes.h"
#include "player/AudioBranch.h"
#include "player/DecoderParam.h"
#include "player/GstPtr.h"
#include "player/RenderTarget.h"
#include "player/StreamParseFilter.h"
#include "player/VideoBranch.h"

namespace vizo {

class CMediaGraph {
 public:
  enum GraphState { Running = 0, Paused = 1, Stopped = 2, Unbuilt = 3 };
  enum class AudioKind { None, Pcm, Aac };
  // Which render targets a graph draws into: none yet, the front one, or front and rear.
  enum class WindowMode { None = 0, Front = 1, FrontAndRear = 2 };

  CMediaGraph(WindowMode windowMode, IRenderTarget* front, IRenderTarget* rear, bool sourceFlag, bool silent = false);
  ~CMediaGraph();
  CMediaGraph(const CMediaGraph&) = delete;
  CMediaGraph& operator=(const CMediaGraph&) = delete;

  // Loads the file: finds its streams and builds the one- or two-stream graph (any other
  // video stream count leaves the graph Unbuilt). false when the file cannot be loaded or
  // a build step fails. rearPath: the rear camera's own file, played in step from a second
  // demuxer into the rear branch when the file itself holds one picture; a rear file that
  // is missing or cannot be played leaves the front playing alone.
  bool LoadFile(const std::string& utf8Path, const std::string& rearPath = {});

  HRESULT Play();
  HRESULT Pause();
  HRESULT Stop();
  HRESULT Cue();
  // Called again and again while Cue waits for the first frames (the window lets its paint
  // and timers run there); without it the wait blocks.
  void SetPrerollWait(std::function<void()> wait) { prerollWait_ = std::move(wait); }
  HRESULT SeekTo(std::int64_t position);  // 100-ns units
  // Both leave the value untouched when there is nothing to ask.
  HRESULT GetPosition(std::int64_t& position);
  HRESULT GetDuration(std::int64_t& duration);
  void SetMirror(int channel, bool on);
  void RepaintWindows();
  // Moves the video branches to other targets while the graph lives.
  void Retarget(IRenderTarget* front, IRenderTarget* rear);
  // The sound branch's volume, 0.0 ... 1.0; kept for a branch built later.
  void SetVolume(double volume);
  void Teardown();

  // Channel 0 front, 1 rear: the last frame at the video's own size, top-down 32-bit.
  bool GetCurrentImage(int channel, QImage& out);
  // The stream time in milliseconds of the frame GetCurrentImage would return.
  std::optional<std::int64_t> CurrentFrameMs(int channel);

  // Waits (bounded) until a pending state change or seek has settled; for tools and tests.
  bool WaitUntilSettled(int timeoutMs);

  int State() const { return state_; }
  float Rate() const { return rate_; }
  void SetStoredRate(float rate) { rate_ = rate; }
  double GraphRate() const { return graphRate_; }  // the rate the pipeline plays at
  int VideoStreamCount() const { return videoStreamCount_; }
  AudioKind Audio() const { return audioKind_; }
  bool HasGraphManager() const { return pipeline_ != nullptr; }
  // A loaded file with no graph built (no video, or more streams than windows) has nothing to
  // play: it stands at its end from the start.
  bool AtEnd() const { return endOfStream_ || (source_ && !pipeline_); }
  bool StreamFailed() const { return streamError_; }
  // Why the graph failed: GStreamer's text of the first error since the file was loaded, with
  // the element that raised it and its debug detail; empty while nothing failed.
  std::string LastError() const;
  const std::string& FilePath() const { return filePath_; }
  // The rear file that plays in the rear branch; empty when there is none.
  const std::string& RearFilePath() const { return rearPath_; }

  IStreamParseControl* RecordSource() { return source_ ? source_->ParseControl() : nullptr; }
  // Decoder parameters of video decoder 1 or 2; null when that decoder does not exist.
  IDecoderParam* VideoDecoder(int channel);

 private:
  bool Build(int streams);
  bool SeekWithRate(double rate, std::int64_t positionNs);
  // The rear file's source, when it loads and holds a picture.
  void LoadRearFile(const std::string& rearPath);
  static void OnDemuxPad(GstElement* demuxer, GstPad* pad, gpointer self);
  static void OnRearDemuxPad(GstElement* demuxer, GstPad* pad, gpointer self);
  // Lets the held rear source follow the pipeline, once the rest has started.
  void StartHeldRearSource();
  // Counts the buffers the demuxer hands on, which tells a slow pre-roll from a stuck one.
  static GstPadProbeReturn CountDemuxed(GstPad* pad, GstPadProbeInfo* info, gpointer self);
  static GstBusSyncReply OnBusMessage(GstBus* bus, GstMessage* message, gpointer self);

  WindowMode windowMode_;
  IRenderTarget* frontWindow_;
  IRenderTarget* rearWindow_;
  bool sourceFlag_;
  bool silent_;
  std::function<void()> prerollWait_;

  GstElementPtr pipeline_;  // the graph manager
  std::unique_ptr<CStreamParseFilter> source_;
  std::unique_ptr<CStreamParseFilter> rearSource_;  // the rear camera's own file
  std::string rearPadName_;                         // its picture's demuxer pad
  std::vector<GstElement*> heldRear_;               // its elements (the bin owns them) until the first cue
  std::array<std::unique_ptr<CVideoBranch>, 2> video_;
  std::unique_ptr<CAudioBranch> audio_;
  // Demuxer pad name -> branch input; fixed before the pipeline starts.
  std::vector<std::pair<std::string, GstPad*>> links_;

  bool built_ = false;
  float rate_ = 1.0f;
  double graphRate_ = 1.0;
  std::int64_t durationCache_ = 0;
  int state_ = Unbuilt;
  int videoStreamCount_ = 0;
  AudioKind audioKind_ = AudioKind::None;
  double volume_ = 1.0;
  std::string filePath_;
  std::string rearPath_;
  std::atomic<bool> endOfStream_{false};
  std::atomic<bool> streamError_{false};
  std::atomic<std::uint64_t> demuxedBuffers_{0};
  mutable std::mutex errorMutex_;  // guards lastError_, written by the streaming threads
  std::string lastError_;
};

}  // namespace vizo
