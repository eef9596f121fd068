#pragma once
// The graph strip along the seek bar: the speed and G-level lines of the open recording and a
// row of bookmark markers, one every five seconds. A click on a marker seeks there, asks
// whether to set (or remove) the bookmark, and asks the controller to change it; a press on
// the free strip drags the main window.

#include <cstdint>
#include <vector>

#include "platform/WndBase.h"
#include "playback/GraphSeries.h"
#include "skin/SkinContext.h"

namespace vizo {

class CColorToolTip;
class CPlaybackController;
class CxSkinButton;

class CGraphDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kTipWidth = 46, kTipHeight = 20;
  static constexpr int kTipDisplayMs = 10000;

  // mainWindow: the parent the strip lies on; controller: seeking, playing and bookmarks.
  CGraphDlg(QWidget* mainWindow, CPlaybackController& controller, const SkinContext& context);

  // Rebuilds the lines and the markers for the recording just opened.
  void SetupGraph(const SensorTrack& track, const std::vector<int>& timeline,
                  const std::vector<std::uint8_t>& bookmarkFlags);

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;

  const GraphSeries& Series() const { return series_; }
  const std::vector<MarkerSlot>& Slots() const { return slots_; }
  // The two buttons of a slot (nullptr for an id without a slot); one of them is visible.
  CxSkinButton* SetMarker(int id) const;
  CxSkinButton* ClearMarker(int id) const;
  CColorToolTip* Tip() const { return tip_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Slot {
    MarkerSlot place;
    CxSkinButton* set = nullptr;
    CxSkinButton* clear = nullptr;
  };
  const Slot* FindSlot(int id) const;
  void ClearMarkers();
  CxSkinButton* MakeMarker(const MarkerSlot& slot, bool set, bool visible);
  // The yes/no box near the pointer; true for yes.
  bool Ask(const std::string& message);

  CPlaybackController& controller_;
  SkinContext context_;
  CColorToolTip* tip_ = nullptr;
  int tipId_ = 0;  // the marker the tooltip speaks of
  int duration_ = 0;
  int generation_ = 0;  // counts setups, so an answer never lands on the next recording
  GraphSeries series_;
  std::vector<MarkerSlot> slots_;
  std::vector<Slot> markers_;
};

}  // namespace vizo
