#include "player/MediaGraph.h"

#include <QtGlobal>
#include <algorithm>

#include "player/GstSupport.h"

namespace vizo {
namespace {

// Pre-rolling a local file takes milliseconds, but a very large picture on a busy machine can
// take seconds: the wait goes on while the demuxer still hands data on (the decoders take
// it), and ends after kCueStall without any, or at kCueLimit in all, so that a broken file
// cannot hold the UI thread.
constexpr GstClockTime kCueSlice = 100 * GST_MSECOND;
// With a pre-roll wait the slices are short, so that the window it serves paints smoothly.
constexpr GstClockTime kCueWaitSlice = 20 * GST_MSECOND;
constexpr GstClockTime kCueStall = 5 * GST_SECOND;
constexpr GstClockTime kCueLimit = 30 * GST_SECOND;
constexpr GstSeekFlags kSeekFlags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);

// "element: message (debug detail)" of an error message.
std::string ErrorText(GstMessage* message) {
  GError* error = nullptr;
  gchar* debug = nullptr;
  gst_message_parse_error(message, &error, &debug);
  std::string text = GST_MESSAGE_SRC_NAME(message);
  text += std::string(": ") + (error ? error->message : "unknown error");
  if (debug && *debug) text += std::string(" (") + debug + ")";
  g_clear_error(&error);
  g_free(debug);
  return text;
}

}  // namespace

CMediaGraph::CMediaGraph(WindowMode windowMode, IRenderTarget* front, IRenderTarget* rear, bool sourceFlag, bool silent)
    : windowMode_(windowMode), frontWindow_(front), rearWindow_(rear), sourceFlag_(sourceFlag), silent_(silent) {}

CMediaGraph::~CMediaGraph() {
  frontWindow_ = nullptr;
  rearWindow_ = nullptr;
  Teardown();
}

bool CMediaGraph::LoadFile(const std::string& utf8Path, const std::string& rearPath) {
  // GStreamer starts with the first recording, not with the windows that will show it: a new
  // user's first start scans every plugin, which would hold back the main window.
  EnsureGstInitialised();
  if (built_ || pipeline_) Teardown();  // also the remains of an earlier failed load
  source_.reset();
  filePath_ = utf8Path;
  rearPath_.clear();
  auto source = std::make_unique<CStreamParseFilter>();
  if (!source->Load(utf8Path, sourceFlag_ ? 1 : 0)) {
    std::lock_guard lock(errorMutex_);
    lastError_ = source->Problem();
    return false;
  }
  source_ = std::move(source);

  int videos = 0;
  int audioCounter = 0;
  for (const auto& pin : source_->Pins()) {
    if (pin.name.find("Video") != std::string::npos) ++videos;
    if (pin.name.find("Audio") != std::string::npos) audioCounter += pin.pcm ? 1001 : 1;
  }
  if (videos == 1 && !rearPath.empty()) {
    LoadRearFile(rearPath);
    if (rearSource_) videos = 2;
  }
  videoStreamCount_ = videos;
  audioKind_ = audioCounter == 0 ? AudioKind::None : audioCounter >= 1000 ? AudioKind::Pcm : AudioKind::Aac;
  if (videos != 1 && videos != 2) return true;  // nothing to show: stays Unbuilt
  return Build(videos);
}

void CMediaGraph::LoadRearFile(const std::string& rearPath) {
  auto rear = std::make_unique<CStreamParseFilter>();
  if (!rear->Load(rearPath, 0)) {
    qWarning("%s: %s; the front camera plays alone", rearPath.c_str(), rear->Problem().c_str());
    return;
  }
  for (const auto& pin : rear->Pins()) {
    if (pin.name.find("Video") == std::string::npos) continue;
    rearPadName_ = pin.padName;
    rearSource_ = std::move(rear);
    rearPath_ = rearPath;
    return;
  }
  qWarning("%s: no picture; the front camera plays alone", rearPath.c_str());
}

bool CMediaGraph::Build(int streams) {
  pipeline_.reset(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("CLStreamParseFilter graph"))));
  GstBin* bin = GST_BIN(pipeline_.get());
  GstBusPtr bus(gst_element_get_bus(pipeline_.get()));
  gst_bus_set_sync_handler(bus.get(), &CMediaGraph::OnBusMessage, this, nullptr);

  GstElement* demuxer = source_->AddTo(bin);
  if (!demuxer) return false;
  if (audioKind_ != AudioKind::None) {
    audio_ = std::make_unique<CAudioBranch>(bin, audioKind_ == AudioKind::Pcm, silent_);
    if (!audio_->Ok()) return false;
    audio_->SetVolume(volume_);
  }
  IRenderTarget* targets[2] = {frontWindow_, rearWindow_};
  for (int i = 0; i < streams; ++i) {
    video_[i] = std::make_unique<CVideoBranch>(bin, i + 1, targets[i]);
    if (!video_[i]->Ok()) return false;
  }

  // The first video pin feeds the front branch, the second the rear one; the sound branch
  // takes the first PCM pin when there is one, else the first audio pin.
  int videoIndex = 0;
  bool audioLinked = false;
  for (const auto& pin : source_->Pins()) {
    if (pin.name.find("Video") != std::string::npos && videoIndex < streams) {
      links_.emplace_back(pin.padName, video_[videoIndex++]->SinkPad());
    } else if (pin.name.find("Audio") != std::string::npos && audio_ && !audioLinked &&
               (audioKind_ != AudioKind::Pcm || pin.pcm)) {
      links_.emplace_back(pin.padName, audio_->SinkPad());
      audioLinked = true;
    }
  }
  g_signal_connect(demuxer, "pad-added", G_CALLBACK(&CMediaGraph::OnDemuxPad), this);
  if (rearSource_) {
    // The rear file's picture goes into the rear branch; its sound, if any, stays unlinked:
    // the front file's sound is the recording's. Both demuxers run on the pipeline's clock.
    GstElement* rearDemuxer = rearSource_->AddTo(bin, " rear");
    if (!rearDemuxer) return false;
    g_signal_connect(rearDemuxer, "pad-added", G_CALLBACK(&CMediaGraph::OnRearDemuxPad), this);
    // The bin starts elements that are not linked yet in no set order: a rear demuxer started
    // before the rear branch pushes into an inactive pad, stops, and the graph never
    // pre-rolls. So it is held until the first cue has started everything else.
    GstElementPtr rearFile(gst_bin_get_by_name(bin, "file source rear"));
    for (GstElement* element : {rearFile.get(), rearDemuxer}) {
      if (!element) return false;
      gst_element_set_locked_state(element, TRUE);
      heldRear_.push_back(element);
    }
  }

  durationCache_ = 0;
  if (Failed(Cue())) return false;
  std::int64_t duration = 0;
  GetDuration(duration);
  built_ = true;
  return true;
}

void CMediaGraph::OnDemuxPad(GstElement*, GstPad* pad, gpointer self) {
  auto* graph = static_cast<CMediaGraph*>(self);
  gchar* name = gst_pad_get_name(pad);
  for (const auto& [padName, sinkPad] : graph->links_) {
    if (name && padName == name && !gst_pad_is_linked(sinkPad)) gst_pad_link(pad, sinkPad);
  }
  g_free(name);
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CMediaGraph::CountDemuxed, graph, nullptr);
}

GstPadProbeReturn CMediaGraph::CountDemuxed(GstPad*, GstPadProbeInfo*, gpointer self) {
  static_cast<CMediaGraph*>(self)->demuxedBuffers_.fetch_add(1, std::memory_order_relaxed);
  return GST_PAD_PROBE_OK;
}

void CMediaGraph::OnRearDemuxPad(GstElement*, GstPad* pad, gpointer self) {
  auto* graph = static_cast<CMediaGraph*>(self);
  gchar* name = gst_pad_get_name(pad);
  GstPad* sinkPad = graph->video_[1] ? graph->video_[1]->SinkPad() : nullptr;
  if (name && sinkPad && graph->rearPadName_ == name && !gst_pad_is_linked(sinkPad)) gst_pad_link(pad, sinkPad);
  g_free(name);
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CMediaGraph::CountDemuxed, graph, nullptr);
}

// Streaming threads post here: flags are raised and an error's text is kept, nothing else is
// done. The first error is the cause; the ones after it are mostly its echoes.
GstBusSyncReply CMediaGraph::OnBusMessage(GstBus*, GstMessage* dropped, gpointer self) {
  const GstMessagePtr message(dropped);
  auto* graph = static_cast<CMediaGraph*>(self);
  if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS) graph->endOfStream_ = true;
  if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR) {
    const std::string text = ErrorText(message.get());
    qWarning("%s: %s", graph->filePath_.c_str(), text.c_str());
    std::lock_guard lock(graph->errorMutex_);
    if (graph->lastError_.empty()) graph->lastError_ = text;
    graph->streamError_ = true;
  }
  return GST_BUS_DROP;
}

std::string CMediaGraph::LastError() const {
  std::lock_guard lock(errorMutex_);
  return lastError_;
}

void CMediaGraph::StartHeldRearSource() {
  // Sink side first, so the demuxer finds its file source running.
  for (auto it = heldRear_.rbegin(); it != heldRear_.rend(); ++it) {
    gst_element_set_locked_state(*it, FALSE);
    gst_element_sync_state_with_parent(*it);
  }
  heldRear_.clear();
}

HRESULT CMediaGraph::Cue() {
  if (!pipeline_) return S_FALSE;
  GstStateChangeReturn ret = gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  if (ret != GST_STATE_CHANGE_FAILURE) StartHeldRearSource();
  std::uint64_t demuxed = demuxedBuffers_;
  // Wall-clock time, as the pre-roll wait's own work counts too.
  const gint64 start = g_get_monotonic_time();
  gint64 lastData = start;
  const GstClockTime slice = prerollWait_ ? kCueWaitSlice : kCueSlice;
  while (ret != GST_STATE_CHANGE_FAILURE && !streamError_) {
    ret = gst_element_get_state(pipeline_.get(), nullptr, nullptr, slice);
    if (ret != GST_STATE_CHANGE_ASYNC) break;
    if (prerollWait_) prerollWait_();
    const gint64 now = g_get_monotonic_time();
    if (const std::uint64_t buffers = demuxedBuffers_; buffers != demuxed) {
      demuxed = buffers;
      lastData = now;
    }
    if (static_cast<GstClockTime>(now - lastData) * GST_USECOND >= kCueStall ||
        static_cast<GstClockTime>(now - start) * GST_USECOND >= kCueLimit)
      break;
  }
  if (ret == GST_STATE_CHANGE_FAILURE || ret == GST_STATE_CHANGE_ASYNC || streamError_) {
    // The state can fail before a streaming thread has posted the error that explains it;
    // stopping joins those threads, so the text is kept before the caller asks for it.
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    return E_FAIL;
  }
  state_ = Stopped;
  built_ = true;
  return S_OK;
}

HRESULT CMediaGraph::Play() {
  if (!pipeline_) return S_FALSE;
  if (state_ != Paused && state_ != Stopped) return VFW_E_WRONG_STATE;
  std::int64_t position = 0;
  std::int64_t duration = 0;
  GetPosition(position);
  GetDuration(duration);
  if (position == duration) SeekTo(0);  // at the end: play from the start again

  // GStreamer plays any positive rate (the sinks drop late frames at the fast ones), so the
  // rate the speed button names is the one played.
  if (!(rate_ > 0.0f)) rate_ = 1.0f;
  if (rate_ != graphRate_) {
    gint64 now = 0;
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &now)) now = 0;
    SeekWithRate(rate_, now);
  }
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
  state_ = Running;
  // The sound sink plays centred by default, so there is no balance to set.
  return S_OK;
}

HRESULT CMediaGraph::Pause() {
  if (!pipeline_) return S_FALSE;
  gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  state_ = Paused;
  return S_OK;
}

// Stopping keeps the position and the last picture, as a stopped file graph does.
HRESULT CMediaGraph::Stop() {
  if (!pipeline_) return S_FALSE;
  if (state_ != Running && state_ != Paused) return VFW_E_WRONG_STATE;
  gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  state_ = Stopped;
  return S_OK;
}

bool CMediaGraph::SeekWithRate(double rate, std::int64_t positionNs) {
  const bool ok = gst_element_seek(pipeline_.get(), rate, GST_FORMAT_TIME, kSeekFlags, GST_SEEK_TYPE_SET,
                                   std::max<std::int64_t>(positionNs, 0), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  if (ok) {
    graphRate_ = rate;
    endOfStream_ = false;
  }
  return ok;
}

HRESULT CMediaGraph::SeekTo(std::int64_t position) {
  if (!pipeline_) return S_FALSE;
  return SeekWithRate(graphRate_, position * 100) ? S_OK : E_FAIL;
}

HRESULT CMediaGraph::GetPosition(std::int64_t& position) {
  if (!pipeline_) return S_FALSE;
  // The end is reported as the duration itself, so "position == duration" finds it.
  if (endOfStream_) {
    std::int64_t duration = 0;
    if (Succeeded(GetDuration(duration)) && duration > 0) {
      position = duration;
      return S_OK;
    }
  }
  gint64 ns = 0;
  if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &ns) || ns < 0) return E_FAIL;
  position = ns / 100;
  return S_OK;
}

HRESULT CMediaGraph::GetDuration(std::int64_t& duration) {
  if (!pipeline_) {
    // Nothing built, but the container's length is known: the sensor track still needs it.
    if (!source_ || source_->DurationNs() <= 0) return S_FALSE;
    duration = source_->DurationNs() / 100;
    return S_OK;
  }
  if (durationCache_ != 0) {
    duration = durationCache_;
    return S_OK;
  }
  gint64 ns = 0;
  if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &ns) || ns <= 0) return E_FAIL;
  durationCache_ = ns / 100;
  duration = durationCache_;
  return S_OK;
}

IDecoderParam* CMediaGraph::VideoDecoder(int channel) {
  if (channel < 1 || channel > 2) return nullptr;
  return video_[channel - 1].get();
}

void CMediaGraph::SetMirror(int channel, bool on) {
  IDecoderParam* decoder = VideoDecoder(channel);
  if (!decoder) return;
  decoder->PutParam(IDecoderParam::kMirrorEnable, 1);
  decoder->PutParam(IDecoderParam::kMirror, on ? 1 : 0);
}

bool CMediaGraph::GetCurrentImage(int channel, QImage& out) {
  if (channel == 0 && video_[0]) return video_[0]->GetCurrentImage(out);
  if (channel == 1 && windowMode_ == WindowMode::FrontAndRear && video_[1]) return video_[1]->GetCurrentImage(out);
  return false;
}

std::optional<std::int64_t> CMediaGraph::CurrentFrameMs(int channel) {
  if (channel == 0 && video_[0]) return video_[0]->CurrentFrameMs();
  if (channel == 1 && windowMode_ == WindowMode::FrontAndRear && video_[1]) return video_[1]->CurrentFrameMs();
  return std::nullopt;
}

void CMediaGraph::RepaintWindows() {
  if (windowMode_ != WindowMode::None && video_[0]) video_[0]->Repaint();
  if (windowMode_ == WindowMode::FrontAndRear && video_[1]) video_[1]->Repaint();
}

void CMediaGraph::Retarget(IRenderTarget* front, IRenderTarget* rear) {
  frontWindow_ = front;
  rearWindow_ = rear;
  if (video_[0]) video_[0]->SetTarget(front);
  if (video_[1]) video_[1]->SetTarget(rear);
}

void CMediaGraph::SetVolume(double volume) {
  volume_ = volume;
  if (audio_) audio_->SetVolume(volume);
}

bool CMediaGraph::WaitUntilSettled(int timeoutMs) {
  if (!pipeline_) return false;
  const GstStateChangeReturn ret =
      gst_element_get_state(pipeline_.get(), nullptr, nullptr, static_cast<GstClockTime>(timeoutMs) * GST_MSECOND);
  return ret == GST_STATE_CHANGE_SUCCESS || ret == GST_STATE_CHANGE_NO_PREROLL;
}

void CMediaGraph::Teardown() {
  state_ = Stopped;
  for (auto& branch : video_) {
    if (branch) branch->DetachTarget();
  }
  if (pipeline_) {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);  // joins the streaming threads
    GstBusPtr bus(gst_element_get_bus(pipeline_.get()));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
  }
  links_.clear();
  pipeline_.reset();
  for (auto& branch : video_) branch.reset();
  audio_.reset();
  source_.reset();
  rearSource_.reset();
  rearPadName_.clear();
  heldRear_.clear();
  built_ = false;
  endOfStream_ = false;
  streamError_ = false;
  {
    std::lock_guard lock(errorMutex_);
    lastError_.clear();
  }
  graphRate_ = 1.0;
}

}  // namespace vizo
