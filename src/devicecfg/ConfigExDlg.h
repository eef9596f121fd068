#pragma once
// The camera configuration dialog: edits the camera's "setup.xml" in a configuration folder
// on five pages of skinned controls, and on SAVE writes it and the clock file "time.cfg".

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devicecfg/DeviceSetup.h"
#include "platform/WndBase.h"
#include "skin/SkinContext.h"
#include "texts/LangTexts.h"

namespace vizo {

class CxSkinButton;
class CMySliderCtrl;
class CSkinEdit;
class CSkinStatic;

class CConfigExDlg : public CWndBase {
  Q_OBJECT
 public:
  // configFolder: the folder holding "setup.xml", ending with '/'; empty asks for one first.
  CConfigExDlg(QWidget* owner, const SkinContext& context, std::string configFolder);

  // Told about every folder the user chooses (the main window keeps it and writes it to its
  // settings).
  void SetFolderStore(std::function<void(const std::string&)> store) { storeFolder_ = std::move(store); }
  // Where the folder browser opens while no configuration folder was chosen in this run: the
  // card's folder, where the camera's settings file usually lies (empty: the browser's own
  // choice).
  void SetCardFolder(std::string cardFolder) { cardFolder_ = std::move(cardFolder); }
  // Replaces the folder browser (tests): gets the starting folder, returns the choice or "".
  void SetFolderChooser(std::function<QString(const QString& start)> chooser) { chooseFolder_ = std::move(chooser); }
  // Shows the device language row; cameras whose settings file names no language leave it off.
  void SetDeviceLanguageOffered(bool offered);

  // Loads the settings, asking for a folder first when there is none; false when the user
  // gave no folder (the dialog is then not to be shown).
  bool Open();
  // Open, then runs the dialog; QDialog::Rejected at once when Open failed.
  int DoModal();

  const std::string& ConfigFolder() const { return folder_; }
  const DeviceSetup& Setup() const { return setup_; }
  int CurrentPage() const { return page_; }

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Building and showing (ConfigExDlgControls.cpp).
  void BuildControls();
  void Track(QWidget* widget, int page, SetupItem item);
  // Fits the caption's font into room pixels (0: the button's width).
  void FitCaption(CxSkinButton* button, int room = 0) const;
  CxSkinButton* MakeButton(int id, const QRect& place, const LangTexts* caption);
  CSkinStatic* MakeText(const QRect& place, const QString& text, bool bright, bool rightAligned = false);
  CSkinEdit* MakeEdit(int id, const QRect& place, int align);
  void Refresh();
  void ShowPage(int page);
  void ShowOptionGroup(SetupItem item);
  void ShowToggle(SetupItem item);
  void ShowSlider(int sliderId);
  void ShowVoltageScales();
  void ShowZoneLine();
  QString Text(const LangTexts& text) const;

  // Flow (ConfigExDlg.cpp).
  bool Load();
  bool ChooseFolder();
  void Save();
  void AskDefaults();
  void ChooseZone();
  void ChooseDeviceLanguage();
  bool OnOptionButton(int id);
  bool OnToggleButton(int id);
  bool OnPageButton(int id);
  int Message(int type, const LangTexts& text, const QString& detail = {});
  std::string SetupFile() const { return folder_ + "setup.xml"; }

  SkinContext context_;
  std::string folder_;
  std::string cardFolder_;
  DeviceSetup setup_;
  int page_ = 0;
  int zoneOffset_ = 0;
  std::function<void(const std::string&)> storeFolder_;
  std::function<QString(const QString&)> chooseFolder_;

  struct PageControl {
    QWidget* widget;
    int page;
    SetupItem item;
  };
  std::vector<PageControl> pageControls_;
  std::map<int, CMySliderCtrl*> sliders_;
  std::map<int, CSkinEdit*> valueLabels_;
  struct ScaleTexts {
    CSkinStatic* low = nullptr;
    CSkinStatic* high = nullptr;
  };
  std::map<int, ScaleTexts> voltageScales_;
  CSkinEdit* pathText_ = nullptr;
  CSkinEdit* zoneLine_ = nullptr;
  CSkinEdit* languageCode_ = nullptr;
  CSkinStatic* versionLine_ = nullptr;
};

}  // namespace vizo
