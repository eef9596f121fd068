#pragma once
// The viewer's own modal message box: icon, up to two lines of text and up to two buttons,
// captioned in the UI language, draggable anywhere, centred over the main window.

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

#include <QRect>

namespace vizo {

class CxSkinButton;
class CSkinStatic;

class CMsgBoxDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "VizoViewer MSG BOX";
  enum Type { kTypeNone = -2, kTypeOkCancel = 1, kTypeYesNo = 4, kTypeWarning = 48, kTypeInformation = 64 };
  enum Result { kResultFirst = 1, kResultOther = 2 };
  enum ControlIds { kIdIcon = 1043, kIdYes = 1047, kIdNo = 1048, kIdOk = 1050 };
  // The width of both text lines, and the font of the second.
  static constexpr int kTextWidth = 268;
  static constexpr FontRole kText2Font = FontRole::Bold;

  CMsgBoxDlg(QWidget* owner, const SkinContext& context);

  void SetType(int type) { type_ = type; }
  void SetIcon(int icon) { icon_ = icon; }
  void SetText1(const QString& text) { text1_ = text; }
  void SetText2(const QString& text) { text2_ = text; }
  void SetButtonCaptions(const QString& first, const QString& second) {
    caption1_ = first;
    caption2_ = second;
  }
  void SetCompact(bool on) { compact_ = on; }
  void SetCentreText1(bool on) { centreText1_ = on; }
  void SetEnableOwnerAtClose(bool on) { enableOwnerAtClose_ = on; }
  // Explicit placement (screen coordinates) instead of centring over the owner.
  void SetPosition(const QRect& rect) { position_ = rect; }

  // Runs the box; 1 when the first button was pressed, 2 for every other way of closing.
  int DoModal();
  // Loads the pictures and lays the box out for its settings; false for a box with nothing to
  // show. DoModal does this itself.
  bool Prepare();
  // Opens the box without waiting (for windows that close it later themselves).
  void ShowModeless();

  // Hides the box and ends it like a close request, for the window that opened it and holds it
  // (a modeless box that a long step closes when it is done); false when it was not open. The
  // box is closed by reference, never by its caption, which every box shares.
  bool CloseFromOutside();

  void OnCommand(int id) override;
  void done(int result) override;
  void reject() override;

  CxSkinButton* Button(int id) const;
  CSkinStatic* Text1() const { return static1_; }
  CSkinStatic* Text2() const { return static2_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Place();
  void LayOut();
  bool Text2Wraps() const;
  int IconId() const;

  SkinContext context_;
  int type_ = kTypeNone;
  int icon_ = -1;
  QString text1_, text2_, caption1_, caption2_;
  bool compact_ = false;
  bool centreText1_ = true;
  bool enableOwnerAtClose_ = true;
  QRect position_;
  CxSkinButton* iconButton_ = nullptr;
  CxSkinButton* yes_ = nullptr;
  CxSkinButton* no_ = nullptr;
  CxSkinButton* ok_ = nullptr;
  CSkinStatic* static1_ = nullptr;
  CSkinStatic* static2_ = nullptr;
};

}  // namespace vizo
