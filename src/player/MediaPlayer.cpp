#include "player/MediaPlayer.h"

#include "platform/FileText.h"
#include "player/RegistryMarker.h"

namespace vizo {

CMediaPlayer::CMediaPlayer() { WriteRegistryMarker(); }

CMediaPlayer::~CMediaPlayer() = default;

std::unique_ptr<CMediaGraph> CMediaPlayer::NewGraph() const {
  return std::make_unique<CMediaGraph>(windowMode_, frontWindow_, rearWindow_, sourceFlag, silent);
}

void CMediaPlayer::AttachWindows(IRenderTarget* front, IRenderTarget* rear) {
  windowMode_ = 2;
  frontWindow_ = front;
  rearWindow_ = rear;
  if (!graph_) graph_ = NewGraph();
}

bool CMediaPlayer::Open(const std::string& utf8Path) {
  if (!frontWindow_ || utf8Path.empty()) return false;
  if (graph_) {
    graph_->Stop();  // a refusal (not playing) is fine
    if (graph_->HasGraphManager()) graph_->SeekTo(0);
    Close();
  }
  // Only a regular file: the source would wait forever on a FIFO named like a recording.
  if (CheckInputFile(utf8Path) != InputFile::Readable) return false;
  graph_ = NewGraph();
  if (!graph_->LoadFile(utf8Path)) {
    Close();
    return false;
  }
  return true;
}

bool CMediaPlayer::Close() {
  graph_.reset();
  return true;
}

std::int64_t CMediaPlayer::DurationMs() {
  std::int64_t duration = 0;
  if (!graph_ || Failed(graph_->GetDuration(duration))) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(duration) / 10000u);
}

int CMediaPlayer::VideoStreamCount() { return graph_ ? graph_->VideoStreamCount() : 0; }

bool CMediaPlayer::SeekMs(int ms) {
  if (!graph_) return false;
  return Succeeded(graph_->SeekTo(static_cast<std::int64_t>(ms) * 10000));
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
}

bool CMediaPlayer::GetCurrentImage(int channel, QImage& out) { return graph_ && graph_->GetCurrentImage(channel, out); }

}  // namespace vizo
