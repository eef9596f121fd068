#pragma once
// The card's time offset dialog: a signed hours field, what the offset does, and the selected
// recording's time by the camera's clock and as the list would show it with the typed offset.
// OK stores the offset through the window's store function and closes only when that took it;
// a text that is not an offset within a day either way is refused with a message.

#include <functional>

#include "catalogue/RecEntry.h"
#include "platform/WndBase.h"
#include "skin/SkinContext.h"

namespace vizo {

class CSkinEdit;
class CSkinStatic;
class CxSkinButton;

class CTimeOffsetDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kWidth = 340, kHeight = 250;
  static constexpr int kBackground = 2292;
  enum ControlIds {
    kIdOffset = 26003,
    kIdReset = 1070,
    kIdOk = 1071,
    kIdCancel = 1072,
    kIdStatus = 1073,
    kIdCameraTime = 1074,
    kIdShownAs = 1075,
  };

  // recording: the one whose time the dialog previews; offset: the card's offset now.
  CTimeOffsetDlg(QWidget* owner, const SkinContext& context, RecEntry recording, int offset);

  // Stores an offset the user confirmed; false when it could not be stored (the dialog says so
  // and stays open).
  void SetStore(std::function<bool(int seconds)> store) { store_ = std::move(store); }

  // The offset taken by OK.
  int Offset() const { return offset_; }

  CSkinEdit* OffsetBox() const { return box_; }
  CSkinStatic* Text(int id) const;
  CxSkinButton* Button(int id) const;

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CSkinStatic* MakeText(const QRect& place, int id, QColor colour, int format);
  void ShowPreview();
  void Confirm();

  SkinContext context_;
  RecEntry recording_;
  int offset_;
  std::function<bool(int)> store_;
  CSkinEdit* box_ = nullptr;
  CSkinStatic* cameraTime_ = nullptr;
  CSkinStatic* shownAs_ = nullptr;
  CSkinStatic* status_ = nullptr;
  CxSkinButton* reset_ = nullptr;
  CxSkinButton* ok_ = nullptr;
  CxSkinButton* cancel_ = nullptr;
};

}  // namespace vizo
