#pragma once
// The main window's controls built from its layout tables: skinned buttons with their pictures
// and tooltips, the three sliders, the skinned texts, the memo display and the 88 gauge
// pictures. The real window and the skin preview share it, so both always look the same.

#include <QString>
#include <array>
#include <vector>

#include "skin/MainLayout.h"
#include "skin/SkinContext.h"
#include "texts/UiText.h"

namespace vizo {

class CWndBase;
class CxSkinButton;
class CMySliderCtrl;
class CSkinStatic;
class CSkinEdit;
class CColorToolTip;

class CMainFace {
 public:
  CMainFace(CWndBase& window, const SkinContext& context, const UiText& texts);

  // The pictures of the main window and its face that the first paint shows, about in the order
  // the window asks for them: the ones a start decodes ahead.
  static std::vector<int> PicturesAtStart();

  CxSkinButton* Button(int id) const;
  CMySliderCtrl* Slider(int id) const;
  CSkinStatic* Text(mainwnd::TextIndex index) const { return texts_[index]; }
  CSkinEdit* MemoDisplay() const { return memo_; }
  // Shows one gauge picture and hides the one shown before.
  void ShowGauge(int index);
  int GaugeShown() const { return gaugeShown_; }
  // The value tooltips of the seek bar, the volume and the brightness sliders.
  CColorToolTip* SeekTip() const { return seekTip_; }
  CColorToolTip* VolumeTip() const { return volumeTip_; }
  CColorToolTip* BrightnessTip() const { return brightnessTip_; }

 private:
  CWndBase& window_;
  std::array<CSkinStatic*, mainwnd::kTextCount> texts_{};
  CSkinEdit* memo_ = nullptr;
  std::array<CxSkinButton*, mainwnd::kGaugeCount> gauges_{};
  int gaugeShown_ = 0;
  CColorToolTip* seekTip_ = nullptr;
  CColorToolTip* volumeTip_ = nullptr;
  CColorToolTip* brightnessTip_ = nullptr;
};

}  // namespace vizo
