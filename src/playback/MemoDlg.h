#pragma once
// The memo editor of the open recording: a box for the text with its byte count against the
// 300-byte allowance in the title, OK and Cancel. OK within the limit stores the memo; a
// store that refuses it keeps the dialog open with the text and says so.

#include <string>

#include "platform/WndBase.h"
#include "playback/MemoLimit.h"
#include "skin/SkinContext.h"

namespace vizo {

class CRecordingStore;
class CSkinEdit;
class CSkinStatic;
class CxSkinButton;

class CMemoDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kWidth = 340, kHeight = 340;
  static constexpr int kBackground = 2009;
  enum ControlIds { kIdMemoBox = 26000, kIdOk = 1043, kIdCancel = 1044 };

  // mainWindow is disabled while the dialog lives; store takes the memo on OK.
  CMemoDlg(QWidget* mainWindow, const SkinContext& context, CRecordingStore& store);
  ~CMemoDlg() override;

  // The memo shown in the main window, handed in before the dialog runs.
  void SetMemo(const std::string& text);

  int ByteCount() const { return byteCount_; }
  const CMemoLimit& Limit() const { return limit_; }
  CSkinEdit* MemoBox() const { return memoBox_; }
  CSkinStatic* Title() const { return title_; }
  CxSkinButton* Button(int id) const;

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Recount();
  void Confirm();
  // The warning box over the dialog, which is disabled while it shows; the focus then goes
  // back into the memo box.
  void Warn(const std::string& line1, const std::string& line2 = {});

  SkinContext context_;
  CRecordingStore& store_;
  CSkinStatic* title_ = nullptr;
  CSkinEdit* memoBox_ = nullptr;
  CxSkinButton* ok_ = nullptr;
  CxSkinButton* cancel_ = nullptr;
  int byteCount_ = 0;
  CMemoLimit limit_;
};

}  // namespace vizo
