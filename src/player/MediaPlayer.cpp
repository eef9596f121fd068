#include "player/MediaPlayer.h"

#include <malloc.h>

#include <QtGlobal>
#include <algorithm>

#include "platform/FileText.h"
#include "player/RecordSource.h"

namespace vizo {

CMediaPlayer::CMediaPlayer() = default;

CMediaPlayer::~CMediaPlayer() = default;

std::unique_ptr<CMediaGraph> CMediaPlayer::NewGraph() const {
  auto graph = std::make_unique<CMediaGraph>(windowMode_, frontWindow_, rearWindow_, sourceFlag_, silent_);
  graph->SetVolume(volume_ / 100.0);
  graph->SetPrerollWait(prerollWait_);
  return graph;
}

void CMediaPlayer::AttachWindows(IRenderTarget* front, IRenderTarget* rear) {
  windowMode_ = CMediaGraph::WindowMode::FrontAndRear;
  frontWindow_ = front;
  rearWindow_ = rear;
  if (graph_)
    graph_->Retarget(front, rear);
  else
    graph_ = NewGraph();
}

bool CMediaPlayer::Play() { return graph_ && Succeeded(graph_->Play()); }
bool CMediaPlayer::Pause() { return graph_ && Succeeded(graph_->Pause()); }
bool CMediaPlayer::Stop() { return graph_ && Succeeded(graph_->Stop()); }

std::int64_t CMediaPlayer::PositionMs() {
  std::int64_t position = 0;
  if (!graph_ || Failed(graph_->GetPosition(position)) || position < 0) return 0;
  return position / 10000;
}

void CMediaPlayer::SetMirror(int channel, bool on) {
  if (!graph_) return;
  graph_->SetMirror(channel, on);
  RedrawWhileStill();
}

void CMediaPlayer::RedrawWhileStill() {
  // A running graph shows the change with its next frame; a paused one shows no new frame, so
  // its last one is drawn again with the new picture settings.
  if (graph_->State() != CMediaGraph::Running) graph_->RepaintWindows();
}

void CMediaPlayer::SetVolume(int level) {
  volume_ = level < 0 ? 0 : level > 100 ? 100 : level;
  if (graph_) graph_->SetVolume(volume_ / 100.0);
}

void CMediaPlayer::RepaintWindows() {
  if (graph_) graph_->RepaintWindows();
}

bool CMediaPlayer::WaitUntilSettled(int timeoutMs) { return graph_ && graph_->WaitUntilSettled(timeoutMs); }

bool CMediaPlayer::OpenWithRear(const std::string& utf8Path, const std::string& rearPath) {
  if (!frontWindow_ || utf8Path.empty() || opening_) return false;
  if (graph_) {
    graph_->Stop();  // a refusal (not playing) is fine
    if (graph_->HasGraphManager()) graph_->SeekTo(0);
    Close();
  }
  openError_.clear();
  // Only a regular file: the source would wait forever on a FIFO named like a recording.
  if (CheckInputFile(utf8Path) != InputFile::Readable) {
    openError_ = "the file is missing or cannot be read";
    return false;
  }
  graph_ = NewGraph();
  // The rear file gets the same check; a rear file that fails it leaves the front alone.
  const bool rearReadable = !rearPath.empty() && CheckInputFile(rearPath) == InputFile::Readable;
  if (!rearPath.empty() && !rearReadable)
    qWarning("%s: missing or unreadable; the front plays alone", rearPath.c_str());
  opening_ = true;
  const bool loaded = graph_->LoadFile(utf8Path, rearReadable ? rearPath : std::string());
  opening_ = false;
  if (!loaded) {
    // The window shows only its fixed message; the reason goes to the log.
    openError_ = graph_->LastError();
    if (openError_.empty()) openError_ = "the file cannot be played (its streams did not start)";
    qWarning("%s: %s", utf8Path.c_str(), openError_.c_str());
    Close();
    return false;
  }
  return true;
}

bool CMediaPlayer::Close() {
  if (!graph_) return true;
  if (opening_) return false;  // the graph is still being built further up the stack
  graph_.reset();
  // The graph's frames were freed on its streaming threads, into the allocator's per-thread
  // pools, which keep them for good; hand them back, or a long card holds on to megabytes
  // it no longer uses.
  malloc_trim(0);
  return true;
}

std::int64_t CMediaPlayer::DurationMs() {
  std::int64_t duration = 0;
  if (!graph_ || Failed(graph_->GetDuration(duration))) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(duration) / 10000u);
}

int CMediaPlayer::VideoStreamCount() { return graph_ ? graph_->VideoStreamCount() : 0; }

bool CMediaPlayer::SeekMs(std::int64_t ms) {
  if (!graph_) return false;
  return Succeeded(graph_->SeekTo(ms * 10000));
}

bool CMediaPlayer::SetRate(float rate) {
  if (!graph_) return false;
  const int state = graph_->State();
  graph_->Pause();
  graph_->SetStoredRate(rate);
  if (state == CMediaGraph::Running) graph_->Play();
  return true;
}

void CMediaPlayer::SetBrightness(int channel, int offset) {
  IDecoderParam* decoder = graph_ ? graph_->VideoDecoder(channel) : nullptr;
  if (!decoder) return;
  decoder->PutParam(IDecoderParam::kBrightnessEnable, 1);
  decoder->PutParam(IDecoderParam::kBrightnessOffset, offset);
  RedrawWhileStill();
}

namespace {

// The records of a recording of two files: the front file's, or the rear file's when the
// front delivers none at all.
class CFrontOrRearRecords : public IStreamParseControl {
 public:
  CFrontOrRearRecords(std::unique_ptr<CRecordSource> front, std::string rearPath)
      : current_(std::move(front)), rearPath_(std::move(rearPath)) {}

  HRESULT SetSourceFlag(std::uint8_t flag) override {
    flag_ = flag;
    return current_->SetSourceFlag(flag);
  }
  HRESULT ReadTextRecord(char* buffer, std::int32_t* size, std::uint32_t* timeMs) override {
    const std::int32_t room = *size;
    HRESULT hr = current_->ReadTextRecord(buffer, size, timeMs);
    if (delivered_ || rearPath_.empty() || (hr != E_FAIL && hr != kEndOfFileStatus)) {
      delivered_ = true;
      return hr;
    }
    current_ = std::make_unique<CRecordSource>(std::move(rearPath_));
    rearPath_.clear();
    current_->SetSourceFlag(flag_);
    std::fill(buffer, buffer + room, '\0');
    *size = room;
    hr = current_->ReadTextRecord(buffer, size, timeMs);
    delivered_ = true;
    return hr;
  }

 private:
  std::unique_ptr<CRecordSource> current_;
  std::string rearPath_;
  std::uint8_t flag_ = 1;
  bool delivered_ = false;
};

}  // namespace

std::unique_ptr<IStreamParseControl> CMediaPlayer::OpenRecordSource() {
  if (!graph_ || graph_->FilePath().empty()) return nullptr;
  auto source = std::make_unique<CRecordSource>(graph_->FilePath());
  source->SetSourceFlag(sourceFlag_ ? 1 : 0);
  if (graph_->RearFilePath().empty()) return source;
  auto records = std::make_unique<CFrontOrRearRecords>(std::move(source), graph_->RearFilePath());
  records->SetSourceFlag(sourceFlag_ ? 1 : 0);
  return records;
}

bool CMediaPlayer::GetCurrentImage(int channel, QImage& out) { return graph_ && graph_->GetCurrentImage(channel, out); }

}  // namespace vizo
