#pragma once
// The small modal dialog that loads the recordings of the chosen card through the list panel:
// "loading" while the scan runs (no key interrupts it), then either it closes by itself with
// Accepted, or it says that the folder holds no recordings and waits to be dismissed (Rejected).

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

#include <QPointer>

namespace vizo {

class CRecListDlg;
class CSkinStatic;
class CxSkinButton;

class CLoadRecDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kWidth = 364, kHeight = 150;
  enum ControlIds { kIdIcon = 1043, kIdOk = 1046 };
  enum Timers { kScanTimer = 0 };
  enum Pictures { kBackground = 2008, kLoadingIcon = 2228, kNothingIcon = 2229 };

  CLoadRecDlg(QWidget* mainWindow, const SkinContext& context, CRecListDlg* panel);
  ~CLoadRecDlg() override;

  // False while the scan is pending or running.
  bool Finished() const { return finished_; }
  CxSkinButton* Icon() const { return icon_; }
  CxSkinButton* OkButton() const { return ok_; }
  CSkinStatic* Message() const { return message_; }

  void OnTimer(int id) override;
  void OnCommand(int id) override;
  // Closing is refused until the scan has ended.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RestoreCursor();

  SkinContext context_;
  QPointer<CRecListDlg> panel_;
  CxSkinButton* icon_ = nullptr;
  CSkinStatic* message_ = nullptr;
  CxSkinButton* ok_ = nullptr;
  bool finished_ = false;
  bool waitCursor_ = false;
};

}  // namespace vizo
