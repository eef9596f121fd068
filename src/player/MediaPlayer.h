#pragma once
// The player handle of a window that shows video: it knows the two render targets and
// owns the media graph of the open recording (none while nothing is open).

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drivedata/StreamParseControl.h"
#include "player/MediaGraph.h"
#include "player/PlaybackEngine.h"
#include "player/RenderTarget.h"

namespace vizo {

class CMediaPlayer : public IPlaybackEngine {
 public:
  CMediaPlayer();
  ~CMediaPlayer() override;
  CMediaPlayer(const CMediaPlayer&) = delete;
  CMediaPlayer& operator=(const CMediaPlayer&) = delete;

  // The views the graph draws into; a live graph moves to them at once.
  void AttachWindows(IRenderTarget* front, IRenderTarget* rear);
  bool Open(const std::string& utf8Path) override { return OpenWithRear(utf8Path, {}); }
  // Refused (false) while an open is under way further up the stack, as Close is.
  bool OpenWithRear(const std::string& utf8Path, const std::string& rearPath) override;
  // Why the last Open failed, in words for the user; empty after a successful one.
  const std::string& OpenError() const { return openError_; }
  bool Close() override;

  // Transport of the open graph; each is refused (false) without one.
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  bool SeekMs(std::int64_t ms) override;
  // Stores the rate; the graph keeps its play state (paused around the change).
  bool SetRate(float rate) override;

  std::int64_t DurationMs() override;
  // The playback position in milliseconds; 0 without a graph or while nothing is known.
  std::int64_t PositionMs() override;
  // The graph's state (CMediaGraph::GraphState), or -1 when there is no graph object.
  int State() const override { return graph_ ? graph_->State() : -1; }
  bool HasGraphManager() const override { return graph_ && graph_->HasGraphManager(); }
  // The stream reached its end, or broke off (which ends it the same way).
  bool AtEnd() const override { return graph_ && (graph_->AtEnd() || graph_->StreamFailed()); }
  int VideoStreamCount() override;
  CMediaGraph::AudioKind Audio() const { return graph_ ? graph_->Audio() : CMediaGraph::AudioKind::None; }

  void SetBrightness(int channel, int offset) override;
  void SetMirror(int channel, bool on) override;
  // 0 ... 100; applied now and to every graph opened later.
  void SetVolume(int level) override;
  void RepaintWindows();
  bool GetCurrentImage(int channel, QImage& out);
  // Waits (bounded) until a state change or seek has settled; for tools and tests.
  bool WaitUntilSettled(int timeoutMs);

  // The record source of the open recording, or null.
  // (A recording of two files reads the front file's records, or the rear file's when the
  // front holds none, from OpenRecordSource.)
  IStreamParseControl* RecordSource() override { return graph_ ? graph_->RecordSource() : nullptr; }
  std::unique_ptr<IStreamParseControl> OpenRecordSource() override;
  // The graph itself, for the player's own tests.
  CMediaGraph* Graph() { return graph_.get(); }

  // Handed to the record source at the next Open.
  void SetSourceFlag(bool on) override { sourceFlag_ = on; }
  // Tools and tests: sound goes to a fake sink that keeps time.
  void SetSilent(bool on) { silent_ = on; }
  // Run again and again while Open waits for the first frames (see CMediaGraph::SetPrerollWait).
  void SetPrerollWait(std::function<void()> wait) { prerollWait_ = std::move(wait); }
  bool Opening() const { return opening_; }

 private:
  std::unique_ptr<CMediaGraph> NewGraph() const;
  // Draws the last frame again after a change of the picture settings while nothing plays.
  void RedrawWhileStill();

  CMediaGraph::WindowMode windowMode_ = CMediaGraph::WindowMode::None;
  IRenderTarget* frontWindow_ = nullptr;
  IRenderTarget* rearWindow_ = nullptr;
  bool sourceFlag_ = true;
  bool silent_ = false;
  int volume_ = 100;
  std::function<void()> prerollWait_;
  bool opening_ = false;
  std::unique_ptr<CMediaGraph> graph_;
  std::string openError_;
};

}  // namespace vizo
