#pragma once
// The player handle of a window that shows video: it knows the two render targets and
// owns the media graph of the open recording (none while nothing is open).

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "drivedata/StreamParseControl.h"
#include "player/MediaGraph.h"
#include "player/RenderTarget.h"

namespace vizo {

class CMediaPlayer {
 public:
  CMediaPlayer();
  ~CMediaPlayer();
  CMediaPlayer(const CMediaPlayer&) = delete;
  CMediaPlayer& operator=(const CMediaPlayer&) = delete;

  void AttachWindows(IRenderTarget* front, IRenderTarget* rear);
  bool Open(const std::string& utf8Path);
  bool Close();

  std::int64_t DurationMs();
  int VideoStreamCount();
  bool SeekMs(int ms);
  bool SetRate(float rate);
  void SetBrightness(int channel, int offset);
  bool GetCurrentImage(int channel, QImage& out);

  CMediaGraph* Graph() { return graph_.get(); }
  // The state of the graph, or -1 when there is no graph object.
  int GraphState() const { return graph_ ? graph_->State() : -1; }
  // The record source of the open recording, or null.
  IStreamParseControl* RecordSource() { return graph_ ? graph_->RecordSource() : nullptr; }

  bool sourceFlag = true;  // handed to the record source at the next Open
  bool silent = false;     // tools and tests: sound goes to a fake sink that keeps time

 private:
  std::unique_ptr<CMediaGraph> NewGraph() const;

  int windowMode_ = 0;
  IRenderTarget* frontWindow_ = nullptr;
  IRenderTarget* rearWindow_ = nullptr;
  std::unique_ptr<CMediaGraph> graph_;
};

}  // namespace vizo
