/*
 * Runs the dialog that edits the camera's setup in a chosen folder. Load fills setup_ from the
 * setup file or the defaults, the command and slider handlers change setup_ and then redraw the
 * controls concerned, and Save writes it back together with the clock file. Until Save, edits live
 * only in setup_, so leaving by Cancel or Escape writes nothing. Button commands arrive in
 * OnCommand, slider movements in OnControlNotify, and key presses pass through eventFilter first.
 */
#include "devicecfg/ConfigExDlg.h"

#include <unistd.h>
#include <QFileDialog>
#include <QKeyEvent>
#include <QStringList>

#include "devicecfg/ClockFile.h"
#include "devicecfg/ConfigLayout.h"
#include "devicecfg/ConfigRules.h"
#include "devicecfg/LanguageDlg.h"
#include "devicecfg/SetupXml.h"
#include "devicecfg/TimeZoneExDlg.h"
#include "devicecfg/TimeZoneTable.h"
#include "platform/ControlNotify.h"
#include "platform/QtText.h"
#include "skin/MsgBoxDlg.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

namespace vizo {

using namespace cfgdlg;

namespace {

// Of the keys only these reach the controls; Escape closes the dialog.
bool KeyPasses(int key) {
  return key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right ||
         key == Qt::Key_Delete || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// A chosen folder as the dialog keeps it: with a trailing '/', the root staying "/".
std::string FolderOf(const QString& chosen) {
  std::string folder = ToUtf8(chosen);
  // An empty path stays empty, so it still counts as "no folder" in Load and Save.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

CConfigExDlg::CConfigExDlg(QWidget* owner, const SkinContext& context, std::string configFolder)
    : CWndBase(owner, Kind::Owned), context_(context), folder_(std::move(configFolder)) {
  setWindowTitle(ToQString(kConfigTexts.title.in(context_.languageIndex)));
  setFixedSize(kWidth, kHeight);
  SetBackground(LoadSkinBitmap(kBackground));
  SetClientIsCaption(true);
  OfferConfigDialogItems(setup_);
  setup_.ResetToDefaults(false);
  BuildControls();
  Refresh();
}

void CConfigExDlg::SetDeviceLanguageOffered(bool offered) {
  setup_.setOffered(SetupItem::DeviceLanguage, offered);
  ShowPage(page_);
}

bool CConfigExDlg::Open() { return Load(); }

int CConfigExDlg::DoModal() {
  // Loading comes before the dialog shows. It fails only when there is no folder and the user
  // chooses none, and then the dialog never appears.
  if (!Open()) return Rejected;
  return exec();
}

void CConfigExDlg::showEvent(QShowEvent* event) {
  // Centred on the main window each time it is shown.
  if (QWidget* owner = Owner()) move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  CWndBase::showEvent(event);
}

// ---- Loading and saving ----------------------------------------------------------------------

bool CConfigExDlg::Load() {
  if (folder_.empty()) {
    Message(CMsgBoxDlg::kTypeWarning, kConfigTexts.noFolder);
    // The folder choice loads the chosen folder itself.
    return ChooseFolder();
  }
  // Clears what an earlier folder left in setup_. When the new folder has no setup file, these
  // defaults are what the dialog shows, without a message.
  setup_.ResetToDefaults(false);
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(SetupFile()), error)) {
    SetupReadError readError;
    if (!LoadSetupXML(SetupFile(), setup_, &readError) && readError.kind != SetupReadFailure::Empty) {
      // A file that is there but cannot be read is named; it left the setup untouched, so the
      // defaults are shown instead, and nothing is written unless the user saves.
      Refresh();
      Message(CMsgBoxDlg::kTypeWarning, kConfigTexts.notAvailable, ToQString(readError.detail));
    }
  }
  Refresh();
  return true;
}

bool CConfigExDlg::ChooseFolder() {
  // The browser opens where the last choice of this run was made, or else at the card.
  QString start = ToQString(folder_.empty() ? cardFolder_ : folder_);
  // "/media/card/" becomes "/media/card", while the root "/" is kept because it is a single
  // character.
  if (start.size() > 1 && start.endsWith(QLatin1Char('/'))) start.chop(1);
  const QString chosen = chooseFolder_
                             ? chooseFolder_(start)
                             : QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return false;
  folder_ = FolderOf(chosen);
  // Reported before loading, so the choice is passed on even when the setup file there cannot be
  // read.
  if (storeFolder_) storeFolder_(folder_);
  return Load();
}

void CConfigExDlg::Save() {
  if (folder_.empty()) {
    Message(CMsgBoxDlg::kTypeWarning, kConfigTexts.noFolder);
    return;
  }
  const std::string file = SetupFile();
  // access fails for a missing file as well as for one that may not be read or written, so both
  // cases ask the same question. Any answer but the first button ends the save with the dialog
  // still open.
  if (::access(file.c_str(), R_OK | W_OK) != 0 &&
      Message(CMsgBoxDlg::kTypeYesNo, kConfigTexts.createFile) != CMsgBoxDlg::kResultFirst)
    return;
  std::string error;
  if (!SaveSetupXML(setup_, file, &error)) {
    // Nothing was written (the old file, if any, is whole); the clock file is left alone too,
    // so a failed save never leaves half its files behind. The edits stay in the dialog.
    Message(CMsgBoxDlg::kTypeWarning, kConfigTexts.notAvailable, ToQString(error));
    return;
  }
  if (!WriteClockFile(folder_, setup_)) WriteClockFile(folder_, setup_);
  Message(CMsgBoxDlg::kTypeInformation, kConfigTexts.saved);
  accept();
}

void CConfigExDlg::AskDefaults() {
  // Only the values in the dialog go back to the defaults; the file keeps its own until Save.
  if (Message(CMsgBoxDlg::kTypeYesNo, kConfigTexts.askDefaults) != CMsgBoxDlg::kResultFirst) return;
  setup_.ResetToDefaults(false);
  Refresh();
}

// Shows a message of up to two lines and returns the button result. A line break in the text
// splits it; detail fills the second line only when the text has no break of its own.
int CConfigExDlg::Message(int type, const LangTexts& text, const QString& detail) {
  const QStringList lines = ToQString(text.in(context_.languageIndex)).split(QLatin1Char('\n'));
  CMsgBoxDlg box(this, context_);
  box.SetType(type);
  box.SetText1(lines.value(0).trimmed());
  box.SetText2(lines.size() > 1 ? lines.value(1).trimmed() : detail);
  box.SetEnableOwnerAtClose(false);
  // Over the main window, whose middle is this dialog's middle too.
  const QWidget* centre = Owner() && !isVisible() ? Owner() : this;
  const QPoint middle = centre->frameGeometry().center();
  // Half of 364 by 150 is 182 by 75, so a middle at (500, 400) puts the top left corner at (318,
  // 325).
  box.SetPosition(QRect(middle - QPoint(182, 75), QSize(364, 150)));
  const int result = box.DoModal();
  // The box was told not to enable its owner when it closes, so this dialog enables itself again.
  setEnabled(true);
  return result;
}

// ---- Commands ----------------------------------------------------------------------------------

void CConfigExDlg::OnCommand(int id) {
  switch (id) {
    case kIdSave:
      Save();
      return;
    case kIdCancel:
      reject();
      return;
    case kIdDefault:
      AskDefaults();
      return;
    case kIdPath:
      ChooseFolder();
      return;
    case kIdZoneSelect:
      ChooseZone();
      return;
    case kIdLanguageSelect:
      ChooseDeviceLanguage();
      return;
    default:
      break;
  }
  // Each handler returns true once it knows the id, which stops the chain; an id that none of them
  // knows changes nothing.
  if (!OnPageButton(id) && !OnToggleButton(id)) OnOptionButton(id);
}

bool CConfigExDlg::OnPageButton(int id) {
  for (const PageButton& entry : kPageButtons) {
    if (entry.id == id) {
      ShowPage(entry.page);
      return true;
    }
  }
  return false;
}

bool CConfigExDlg::OnToggleButton(int id) {
  for (const Toggle& toggle : kToggles) {
    if (id != toggle.offId && id != toggle.onId) continue;
    // The two buttons stand for the present state, so a click on the "off" one turns the item on
    // and stores "1".
    const bool on = id == toggle.offId;
    setup_.set(toggle.item, on ? "1" : "0");
    // Switching on always starts from the time "15". Switching off leaves the stored time as it
    // is.
    if (toggle.item == SetupItem::ScreenAutoOff && on) {
      setup_.set(SetupItem::ScreenAutoOffTime, "15");
      ShowOptionGroup(SetupItem::ScreenAutoOffTime);
    }
    ShowToggle(toggle.item);
    return true;
  }
  return false;
}

bool CConfigExDlg::OnOptionButton(int id) {
  for (const OptionGroup& group : kOptionGroups) {
    for (int i = 0; i < group.count; ++i) {
      const Option& option = group.options[static_cast<std::size_t>(i)];
      if (option.id != id) continue;
      // Slider texts depend on the battery voltage, so the change goes through
      // SwitchBatteryVoltage rather than a plain set, and every voltage slider and its scale is
      // drawn again.
      if (group.item == SetupItem::CarBatteryVoltage) {
        SwitchBatteryVoltage(setup_, std::string_view(option.value) == "1");
        for (const auto& [slider, scales] : voltageScales_) ShowSlider(slider);
        ShowVoltageScales();
      } else {
        setup_.set(group.item, option.value);
      }
      // The other half of the link in OnToggleButton: choosing a time also switches the automatic
      // screen-off on.
      if (group.item == SetupItem::ScreenAutoOffTime) {
        setup_.set(SetupItem::ScreenAutoOff, "1");
        ShowToggle(SetupItem::ScreenAutoOff);
      }
      ShowOptionGroup(group.item);
      return true;
    }
  }
  return false;
}

void CConfigExDlg::ChooseZone() {
  CTimeZoneExDlg picker(this, context_, zoneOffset_);
  picker.exec();
  // The result of exec is not used; an unchanged offset, whether cancelled or chosen again, leaves
  // the stored text alone.
  if (picker.Offset() == zoneOffset_) return;
  setup_.set(SetupItem::TimeZone, ZoneOffsetText(picker.Offset()));
  ShowZoneLine();
}

void CConfigExDlg::ChooseDeviceLanguage() {
  CLanguageDlg picker(this, context_, setup_.get(SetupItem::DeviceLanguage));
  picker.exec();
  const std::string code = picker.Code();
  // A code found anywhere in the stored text counts as no change. An empty code is found in every
  // text, so it changes nothing either.
  if (setup_.get(SetupItem::DeviceLanguage).find(code) != std::string::npos) return;
  setup_.set(SetupItem::DeviceLanguage, code);
  setup_.setOffered(SetupItem::DeviceLanguage, true);
  languageCode_->SetText(ToQString(code));
}

void CConfigExDlg::OnControlNotify(int msg, int id) {
  if (msg == kNotifyStaticClicked) {
    BeginCaptionDrag();
    return;
  }
  // The value follows the thumb while it is pressed and dragged.
  if (msg != kNotifySliderPress && msg != kNotifySliderDrag) return;
  const SliderRule* rule = FindSliderRule(id);
  const auto slider = sliders_.find(id);
  if (!rule || slider == sliders_.end()) return;
  // The same thumb position can stand for another value on a 24 volt battery, so the battery state
  // goes into the conversion. The label then reads the value back from setup_, showing what is
  // stored.
  setup_.set(rule->item, SliderValueText(*rule, slider->second->GetPos(), IsBattery24Volt(setup_)));
  slider->second->SetMark(slider->second->GetPos());
  // at() throws for an unknown id, so every slider with a rule needs a value label under the same
  // id.
  valueLabels_.at(id)->SetText(ToQString(setup_.get(rule->item)));
}

bool CConfigExDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      reject();  // like CANCEL
      return true;
    }
    // Returning true swallows the key before the watched control sees it, so letters, Tab and
    // Enter have no effect there.
    if (!KeyPasses(key)) return true;
  }
  return CWndBase::eventFilter(watched, event);
}

}  // namespace vizo
