// The configuration dialog's controls: built from the layout tables, and shown from the setup.
#include <QApplication>
#include <QTextEdit>

#include "devicecfg/ConfigExDlg.h"
#include "devicecfg/ConfigLayout.h"
#include "devicecfg/ConfigRules.h"
#include "devicecfg/TimeZoneTable.h"
#include "platform/FittedFont.h"
#include "platform/NumText.h"
#include "platform/QtText.h"
#include "skin/DrawTextFormat.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

namespace vizo {

using namespace cfgdlg;

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

QColor ToQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

constexpr int kLeftCaption = kDtVCenter | kDtSingleLine;

// A picture number of 0 means none: only the menu and option skins have a disabled picture, and
// those two use it to draw the current choice.
void ApplySkin(CxSkinButton* button, const cfgdlg::Skin& skin) {
  button->SetSkin(skin.normal, skin.pressed, skin.hover, skin.disabled);
}

// Finds the group that edits an item, or nullptr when it is edited by a toggle, a slider or
// nothing. Each item stands in the table once, so the first match is the only one.
const OptionGroup* GroupOf(SetupItem item) {
  for (const OptionGroup& group : kOptionGroups)
    if (group.item == item) return &group;
  return nullptr;
}

const Toggle* ToggleOf(SetupItem item) {
  for (const Toggle& toggle : kToggles)
    if (toggle.item == item) return &toggle;
  return nullptr;
}

}  // namespace

QString CConfigExDlg::Text(const LangTexts& text) const { return ToQString(text.in(context_.languageIndex)); }

// Measures the caption and width the button has now, so set its geometry and text first and call
// this again after changing either. Without a room, a 60 wide button leaves its caption 56.
void CConfigExDlg::FitCaption(CxSkinButton* button, int room) const {
  button->setFont(FittedFont(context_.Font(FontRole::Normal), button->text(), room > 0 ? room : button->width() - 4));
}

// A tracked widget is visible only on its page and while the setup offers its item; ShowPage
// decides this. Widgets left untracked, such as the title, the path and SAVE, stay up on every
// page. The list only refers to the widgets and does not own them.
void CConfigExDlg::Track(QWidget* widget, int page, SetupItem item) { pageControls_.push_back({widget, page, item}); }

// The id is what GetDlgItem later finds the button by. A null caption leaves the button without
// text, for picture buttons or for callers that set their own text and fit it again.
CxSkinButton* CConfigExDlg::MakeButton(int id, const QRect& place, const LangTexts* caption) {
  auto* button = new CxSkinButton(this, id);
  button->setGeometry(place);
  if (caption) button->setText(Text(*caption));
  FitCaption(button);
  // Keys are the dialog's business (see the key filter); a focused button would take Space.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

CSkinStatic* CConfigExDlg::MakeText(const QRect& place, const QString& text, bool bright, bool rightAligned) {
  auto* label = new CSkinStatic(this, 0);
  label->setGeometry(place);
  // The font is fitted once, to the text given here. Texts replaced later, such as the version
  // line and the voltage scales, keep this font.
  label->SetFont(FittedFont(context_.Font(FontRole::Normal), text, place.width()));
  label->SetFormat((rightAligned ? kDtRight : 0) | kDtVCenter | kDtSingleLine);
  label->SetTextColor(ToQColor(bright ? kTitleText : kGreyText));
  label->SetBkColor(ToQColor(kEditBack));
  label->SetTransparent(true);
  label->SetText(text);
  return label;
}

// A read-only field for showing a value. The callers pass id 0 and keep the pointer, because
// Refresh reaches these fields through members and not through GetDlgItem.
CSkinEdit* CConfigExDlg::MakeEdit(int id, const QRect& place, int align) {
  auto* edit = new CSkinEdit(this, id, kEditFontHeight, false, static_cast<CSkinEdit::Align>(align));
  edit->setGeometry(place);
  edit->SetReadOnly(true);
  edit->SetTextColor(ToQColor(kEditText));
  edit->SetBkColor(ToQColor(kEditBack));
  edit->SetBorderColors(ToQColor(kEditBorder), ToQColor(kEditBorder));
  edit->EnableBorder();
  // Value labels are only 24 pixels wide: no inner margin, and never a second line.
  edit->InnerEdit()->document()->setDocumentMargin(0);
  edit->InnerEdit()->setLineWrapMode(QTextEdit::NoWrap);
  return edit;
}

// Creates every control once and leaves the values to Refresh, which relies on the members and
// maps filled here. Anything new must be created before the event filters are installed at the
// end, or its keys bypass the dialog.
void CConfigExDlg::BuildControls() {
  // Fixed parts.
  MakeText(ToQRect(kTitle), Text(kConfigTexts.title), false);
  MakeText(ToQRect(kFolderLabel), Text(kConfigTexts.folderLabel), true);
  MakeText(ToQRect(kVersionTitle), Text(kConfigTexts.versionTitle), true);
  versionLine_ = MakeText(ToQRect(kVersionLine), QString(), false);
  pathText_ = MakeEdit(0, ToQRect(kPathText), CSkinEdit::kLeft);
  for (const auto& [id, place, caption] :
       {std::tuple{kIdDefault, kDefault, &kConfigTexts.defaults}, std::tuple{kIdSave, kSave, &kConfigTexts.save},
        std::tuple{kIdCancel, kCancel, &kConfigTexts.cancel}}) {
    CxSkinButton* button = MakeButton(id, ToQRect(place), caption);
    ApplySkin(button, kDialogButtonSkin);
    button->SetTextColors(ToQColor(kGreyText), ToQColor(kHoverText));
  }
  ApplySkin(MakeButton(kIdPath, ToQRect(kPath), nullptr), kPathSkin);

  // The page menu.
  int shown = 0;
  for (const PageButton& entry : kPageButtons) {
    // Places count the entries shown, not the page numbers, so the skipped LCD page leaves no gap:
    // Protection is page 4 but has index 3, giving y 77 + 42 * 3 = 203.
    CxSkinButton* button = MakeButton(entry.id, ToQRect(PageButtonPlace(shown++)), entry.caption);
    // Fitted again to 190 instead of the 213 MakeButton allowed, so that the text ends before the
    // arrow.
    FitCaption(button, kMenuCaptionRoom);
    ApplySkin(button, kMenuSkin);
    button->SetTextFormat(kLeftCaption);
  }

  // Option groups with their titles.
  for (const OptionGroup& group : kOptionGroups) {
    // A group without a title shares its row with a toggle that carries the title, as the
    // screen-off times on row 4 do.
    if (group.title) Track(MakeText(ToQRect(TitlePlace(group.row)), Text(*group.title), true), group.page, group.item);
    // The array has four places; only the first count are filled.
    for (int i = 0; i < group.count; ++i) {
      const Option& option = group.options[static_cast<std::size_t>(i)];
      CxSkinButton* button = MakeButton(option.id, QRect(option.x, RowY(group.row), option.w, 22), option.caption);
      ApplySkin(button, kOptionSkin);
      button->SetTextFormat(kLeftCaption);
      Track(button, group.page, group.item);
    }
  }

  // Toggles: the title on both buttons, dim when off and lit when on.
  for (const Toggle& toggle : kToggles) {
    // The spaces indent the title within the button, which starts at x 284, 16 pixels left of the
    // ordinary title boxes.
    const QString caption = QStringLiteral("     ") + Text(*toggle.title);
    for (const bool on : {false, true}) {
      // Both buttons get the same place and ShowToggle shows one at most. The caption is passed as
      // null because the indented one is set below, and then fitted.
      CxSkinButton* button = MakeButton(on ? toggle.onId : toggle.offId, ToQRect(TogglePlace(toggle.row)), nullptr);
      ApplySkin(button, on ? kToggleOnSkin : kToggleOffSkin);
      button->setText(caption);
      FitCaption(button);
      button->SetTextFormat(kLeftCaption);
      button->SetTextColors(ToQColor(on ? kHighlight : kTitleText), ToQColor(kWhite));
      Track(button, toggle.page, toggle.item);
    }
  }

  // Sliders with their value labels and scale texts.
  for (const SliderPlace& place : kSliders) {
    // Each id in kSliders must have a rule: the item, the highest position and the voltage flag
    // all come from it.
    const SliderRule* rule = FindSliderRule(place.id);
    const int y = RowY(place.row);
    if (place.title) Track(MakeText(ToQRect(TitlePlace(place.row)), Text(*place.title), true), place.page, rule->item);
    auto* slider = new CMySliderCtrl(this, place.id);
    // On row 3 the top is 170 - 7 = 163; with a height of 14 the slider ends at 177, just where
    // the scale texts begin (170 + 7).
    slider->move(place.x, y + kSliderTop);
    // As high as its thumb: the bar then runs through the thumb's middle, and the scale texts
    // below the row's line are not painted over.
    slider->SetSkin(kSliderTrack, kSliderThumb, place.w, kSliderThumbHeight, kSliderThumbWidth, kSliderThumbHeight);
    slider->SetRange(rule->maxPosition);
    slider->SetLimits(rule->maxPosition);
    sliders_[place.id] = slider;
    Track(slider, place.page, rule->item);
    CSkinEdit* label = MakeEdit(0, QRect(place.labelX, y + kLabelTop, place.labelW, 22),
                                place.labelRight ? CSkinEdit::kRight : CSkinEdit::kCentre);
    valueLabels_[place.id] = label;
    Track(label, place.page, rule->item);
    ScaleTexts scales;
    for (const Scale* scale : {&place.low, &place.middle, &place.high}) {
      if (!scale->text12) continue;
      // Only the high text is right-aligned, so that it ends with the bar: 722 + 100 equals 482 +
      // 340 for the speaker volume.
      const bool high = scale == &place.high;
      CSkinStatic* text = MakeText(QRect(scale->x, y + kScaleTop, scale->w, 22), Text(*scale->text12), false, high);
      if (place.opaqueScales) text->SetTransparent(false);
      Track(text, place.page, rule->item);
      if (scale == &place.low) scales.low = text;
      if (high) scales.high = text;
    }
    // Only voltage sliders are remembered, since their texts change with the battery system. Both
    // low and high must exist, because ShowVoltageScales writes to both.
    if (rule->voltage) voltageScales_[place.id] = scales;
  }

  // The time zone row and the device language row.
  Track(MakeText(ToQRect(TitlePlace(kZoneRow)), Text(kConfigTexts.timeZone), true), kPageTime, SetupItem::TimeZone);
  zoneLine_ = MakeEdit(0, ToQRect(kZoneLine), CSkinEdit::kCentre);
  Track(zoneLine_, kPageTime, SetupItem::TimeZone);
  Track(MakeText(ToQRect(TitlePlace(kLanguageRow)), Text(kConfigTexts.deviceLanguage), true), kPageSystem,
        SetupItem::DeviceLanguage);
  languageCode_ = MakeEdit(0, ToQRect(kLanguageCode), CSkinEdit::kCentre);
  Track(languageCode_, kPageSystem, SetupItem::DeviceLanguage);
  for (const auto& [id, place, page, item] :
       {std::tuple{kIdZoneSelect, kZoneSelect, kPageTime, SetupItem::TimeZone},
        std::tuple{kIdLanguageSelect, kLanguageSelect, kPageSystem, SetupItem::DeviceLanguage}}) {
    CxSkinButton* button = MakeButton(id, ToQRect(place), &kConfigTexts.select);
    ApplySkin(button, kDialogButtonSkin);
    button->SetTextColors(ToQColor(kGreyText), ToQColor(kHoverText));
    Track(button, page, item);
  }

  // Every key passes the dialog's filter first, whichever control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // The dialog watches itself too, for keys that arrive when no child has the focus.
  installEventFilter(this);
}

// Brings every control in line with setup_. Normalising comes first, because the Show methods
// compare the stored texts exactly.
void CConfigExDlg::Refresh() {
  NormalizeSwitchItems(setup_);
  NormalizeScreenAutoOff(setup_);
  for (const OptionGroup& group : kOptionGroups) ShowOptionGroup(group.item);
  for (const Toggle& toggle : kToggles) ShowToggle(toggle.item);
  for (const auto& [id, slider] : sliders_) ShowSlider(id);
  ShowVoltageScales();
  ShowZoneLine();
  languageCode_->SetText(ToQString(setup_.get(SetupItem::DeviceLanguage)));
  const auto version = [this](SetupItem item) {
    const std::string& text = setup_.get(item);
    return ToQString(text.empty() ? std::string("-----") : text);
  };
  // Both versions go into one arg call, so a percent sign inside the first is not taken for a
  // place marker.
  versionLine_->SetText(QStringLiteral("● HW : %1                 ● SW : %2")
                            .arg(version(SetupItem::HwVersion), version(SetupItem::SwVersion)));
  // Without a folder, SetupFile would give a bare "setup.xml", so the field stays blank instead.
  pathText_->SetText(folder_.empty() ? QString() : ToQString(SetupFile()));
  ShowPage(page_);
}

// Stores the page before anything else, because ShowToggle reads page_ to decide what is visible.
void CConfigExDlg::ShowPage(int page) {
  page_ = page;
  for (const PageButton& entry : kPageButtons) {
    auto* button = qobject_cast<CxSkinButton*>(GetDlgItem(entry.id));
    const bool current = entry.page == page;
    // The current page's button is disabled, which gives it the disabled picture and keeps it from
    // being clicked again.
    button->setEnabled(!current);
    button->SetTextColors(ToQColor(current ? kBlack : kGreyText), ToQColor(kWhite));
  }
  for (const PageControl& control : pageControls_)
    control.widget->setVisible(control.page == page && setup_.isOffered(control.item));
  // Must follow the loop above, which makes both buttons of a toggle visible; this hides the one
  // that does not match the state.
  for (const Toggle& toggle : kToggles) ShowToggle(toggle.item);
}

// The selected option is the disabled button, drawn with the skin's disabled picture. With video
// quality "2", button 1151 is disabled while 1150 and 1152 stay clickable. A value that matches no
// option leaves them all enabled.
void CConfigExDlg::ShowOptionGroup(SetupItem item) {
  const OptionGroup* group = GroupOf(item);
  if (!group) return;
  for (int i = 0; i < group->count; ++i) {
    const Option& option = group->options[static_cast<std::size_t>(i)];
    auto* button = qobject_cast<CxSkinButton*>(GetDlgItem(option.id));
    const bool selected = setup_.get(item) == option.value;
    button->setEnabled(!selected);
    button->SetTextColors(ToQColor(selected ? kHighlight : kGreyText), ToQColor(kWhite));
  }
}

// Only the exact text "1" counts as on; an empty or other value shows the off button. On another
// page, or when the item is not offered, both are hidden.
void CConfigExDlg::ShowToggle(SetupItem item) {
  const Toggle* toggle = ToggleOf(item);
  if (!toggle) return;
  const bool shown = toggle->page == page_ && setup_.isOffered(item);
  const bool on = setup_.get(item) == "1";
  GetDlgItem(toggle->onId)->setVisible(shown && on);
  GetDlgItem(toggle->offId)->setVisible(shown && !on);
}

void CConfigExDlg::ShowSlider(int sliderId) {
  const SliderRule* rule = FindSliderRule(sliderId);
  const std::string& text = setup_.get(rule->item);
  CMySliderCtrl* slider = sliders_.at(sliderId);
  // The battery system is passed along because a voltage's place on the bar depends on it.
  slider->SetPos(SliderPosition(*rule, text, IsBattery24Volt(setup_)));
  // Reads the position back, so the mark stands where the slider really is. The label below shows
  // the stored text, not the position.
  slider->SetMark(slider->GetPos());
  slider->update();
  valueLabels_.at(sliderId)->SetText(ToQString(text));
}

// Swaps the end texts of the voltage sliders between the 12 V and 24 V wording; sliders without an
// entry in voltageScales_ are passed over.
void CConfigExDlg::ShowVoltageScales() {
  const bool volt24 = IsBattery24Volt(setup_);
  for (const SliderPlace& place : kSliders) {
    const auto it = voltageScales_.find(place.id);
    if (it == voltageScales_.end()) continue;
    it->second.low->SetText(Text(volt24 ? *place.low.text24 : *place.low.text12));
    it->second.high->SetText(Text(volt24 ? *place.high.text24 : *place.high.text12));
  }
}

// Also renews zoneOffset_ from the setup, so the member and the line shown agree after each
// refresh.
void CConfigExDlg::ShowZoneLine() {
  zoneOffset_ = WToI(setup_.get(SetupItem::TimeZone));
  zoneLine_->SetText(ToQString(ZoneLineText(zoneOffset_, context_.languageIndex)));
}

}  // namespace vizo
