#include "skin/MainFace.h"

#include <algorithm>

#include "platform/QtText.h"
#include "platform/WndBase.h"
#include "skin/ColorToolTip.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

namespace vizo {

using namespace mainwnd;

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }
QColor ToQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

QFont FaceFont(const SkinContext& context, Font font) {
  switch (font) {
    case Font::Bold:
      return context.Font(FontRole::Bold);
    case Font::LargeBold:
      return context.Font(FontRole::LargeBold);
    case Font::Arial14:
      return CUiFonts::MakeFont("Arial", kMemoFontHeight, false);
    case Font::Normal:
      break;
  }
  return context.Font(FontRole::Normal);
}

CColorToolTip* ValueTip(QWidget* owner, int width, const QFont& font) {
  auto* tip = new CColorToolTip(owner);
  tip->Create(width, kTipHeight);
  tip->SetColors(QColor(51, 51, 51), Qt::white, QColor(51, 51, 51));
  tip->SetTipFont(font);
  return tip;
}

}  // namespace

CMainFace::CMainFace(CWndBase& window, const SkinContext& context, const UiText& texts) : window_(window) {
  for (const mainwnd::Button& b : kButtons) {
    auto* button = new CxSkinButton(&window, b.id);
    button->SetImages(b.normal, b.pressed, b.hover, b.disabled, ToQRect(b.place));
    if (b.tooltipRow >= 0) button->setToolTip(ToQString(texts.Text(b.tooltipRow)));
    button->setVisible(b.shownAtStart);
    button->setFocusPolicy(Qt::NoFocus);
  }
  const QFont normal = context.Font(FontRole::Normal);
  // Lookup by id works only once the loop above has created the buttons.
  CxSkinButton* camera = Button(kCamera1);
  camera->setFont(normal);
  camera->SetTextColors(ToQColor(kCameraCaption), ToQColor(kCameraCaption));
  CxSkinButton* speed = Button(kSpeed);
  speed->setText(QStringLiteral("1x"));
  speed->setFont(context.Font(FontRole::Bold));
  speed->SetTextColors(ToQColor(kSpeedCaption), ToQColor(kSpeedCaptionHover));
  for (const KindButtons& kind : kKindButtons) {
    // Both faces share one place and one caption, so swapping them visibly changes only the
    // pictures.
    for (int id : {kind.shown, kind.hidden}) {
      CxSkinButton* button = Button(id);
      button->setText(ToQString(texts.Text(kind.captionRow)));
      button->setFont(normal);
      button->SetTextColors(ToQColor(kKindCaption), ToQColor(kKindCaptionHover));
    }
  }
  for (int id : {kCapture, kPrint, kFullScreen}) Button(id)->setEnabled(false);

  for (const mainwnd::Slider& s : kSliders) {
    auto* slider = new CMySliderCtrl(&window, s.id);
    slider->move(s.place.x, s.place.y);
    slider->SetSkin(s.track, s.thumb, s.place.w, s.place.h, kThumbWidth, s.place.h);
    slider->SetRange(s.maximum);
    slider->SetLimits(s.maximum);
    if (s.tooltipRow >= 0) slider->setToolTip(ToQString(texts.Text(s.tooltipRow)));
  }

  for (int i = 0; i < kTextCount; ++i) {
    const mainwnd::Text& t = kTexts[i];
    auto* text = new CSkinStatic(&window, t.id);
    text->setGeometry(ToQRect(t.place));
    text->SetFont(FaceFont(context, t.font));
    text->SetTextColor(ToQColor(t.text));
    text->SetBkColor(ToQColor(t.back));
    text->SetFormat(t.format);
    if (t.textRow >= 0) text->SetText(ToQString(texts.Text(t.textRow)));
    if (t.tooltipRow >= 0) text->SetToolTipText(ToQString(texts.Text(t.tooltipRow)));
    texts_[i] = text;
  }

  memo_ = new CSkinEdit(&window, kMemoDisplay, kMemoFontHeight);
  memo_->setGeometry(ToQRect(kMemoDisplayPlace));
  memo_->SetTextColor(ToQColor(kMemoText));
  memo_->SetBkColor(ToQColor(kMemoBack));
  memo_->SetReadOnly(true);

  for (int i = 0; i < kGaugeCount; ++i) {
    // Ids go up in twos because each gauge has two pictures: gauge 2 is 2304 with disabled face
    // 2305, and the last, 87, is 2474 with 2475.
    const int id = kGaugeFirst + 2 * i;
    auto* gauge = new CxSkinButton(&window, id);
    gauge->SetImages(id, 0, 0, id + 1, ToQRect(kGaugePlace));
    gauge->setEnabled(false);
    // Gauge 0 starts visible to match gaugeShown_; ShowGauge relies on that to hide the right one.
    gauge->setVisible(i == 0);
    gauges_[i] = gauge;
  }

  seekTip_ = ValueTip(&window, kSeekTipWidth, normal);
  volumeTip_ = ValueTip(&window, kVolumeTipWidth, normal);
  brightnessTip_ = ValueTip(&window, kBrightnessTipWidth, normal);
}

std::vector<int> CMainFace::PicturesAtStart() {
  std::vector<int> ids;
  const auto add = [&ids](int id) {
    if (id && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  add(kAboutLogo);
  add(kLogo);
  for (const mainwnd::Slider& s : kSliders) {
    add(s.thumb);
    add(s.track);
  }
  add(kBackground);
  // Without a card most buttons show their disabled face.
  for (const mainwnd::Button& b : kButtons) {
    if (!b.shownAtStart) continue;
    add(b.normal);
    add(b.disabled);
  }
  add(kGaugeFirst + 1);
  return ids;
}

// qobject_cast yields null when the id belongs to a control of another class.
CxSkinButton* CMainFace::Button(int id) const { return qobject_cast<CxSkinButton*>(window_.GetDlgItem(id)); }

CMySliderCtrl* CMainFace::Slider(int id) const { return qobject_cast<CMySliderCtrl*>(window_.GetDlgItem(id)); }

void CMainFace::ShowGauge(int index) {
  // Asking for the gauge already shown must stop here, or the steps below would show it and then
  // hide it. An index outside 0 to 87 leaves the picture as it is.
  if (index < 0 || index >= kGaugeCount || index == gaugeShown_) return;
  // The new picture appears before the old one goes, so the place is not left empty in between.
  gauges_[index]->setVisible(true);
  gauges_[gaugeShown_]->setVisible(false);
  gaugeShown_ = index;
}

}  // namespace vizo
