#pragma once
// The graph strip window as the main window's satellite.

#include "app/Satellites.h"
#include "playback/GraphDlg.h"

namespace vizo {

class CGraphStrip final : public CGraphDlg, public IGraphStrip {
 public:
  using CGraphDlg::CGraphDlg;
  QWidget* Window() override { return this; }
  void SetupGraph(const SensorTrack& track, const std::vector<int>& timeline,
                  const std::vector<std::uint8_t>& bookmarkFlags) override {
    CGraphDlg::SetupGraph(track, timeline, bookmarkFlags);
  }
};

}  // namespace vizo
