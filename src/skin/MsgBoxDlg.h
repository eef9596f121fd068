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

  CMsgBoxDlg(QWidget* owner, const SkinContext& context);

  void SetType(int type) { m_type = type; }
  void SetIcon(int icon) { m_icon = icon; }
  void SetText1(const QString& text) { m_text1 = text; }
  void SetText2(const QString& text) { m_text2 = text; }
  void SetButtonCaptions(const QString& first, const QString& second) {
    m_caption1 = first;
    m_caption2 = second;
  }
  void SetCompact(bool on) { m_compact = on; }
  void SetCentreText1(bool on) { m_centreText1 = on; }
  void SetEnableOwnerAtClose(bool on) { m_enableOwnerAtClose = on; }
  // Explicit placement (screen coordinates) instead of centring over the owner.
  void SetPosition(const QRect& rect) { m_position = rect; }

  // Runs the box; 1 when the first button was pressed, 2 for every other way of closing.
  int DoModal();
  // Loads the pictures and lays the box out for its settings; false for a box with nothing to
  // show. DoModal does this itself.
  bool Prepare();
  // Opens the box without waiting (for windows that close it later themselves).
  void ShowModeless();

  // Finds an open box by its caption, hides it and asks it to close.
  static bool CloseFromOutside();

  void OnCommand(int id) override;
  void done(int result) override;
  void reject() override;

  CxSkinButton* Button(int id) const;
  CSkinStatic* Text1() const { return m_static1; }
  CSkinStatic* Text2() const { return m_static2; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Place();
  void LayOut();
  int IconId() const;

  SkinContext m_context;
  int m_type = kTypeNone;
  int m_icon = -1;
  QString m_text1, m_text2, m_caption1, m_caption2;
  bool m_compact = false;
  bool m_centreText1 = true;
  bool m_enableOwnerAtClose = true;
  QRect m_position;
  CxSkinButton* m_iconButton = nullptr;
  CxSkinButton* m_yes = nullptr;
  CxSkinButton* m_no = nullptr;
  CxSkinButton* m_ok = nullptr;
  CSkinStatic* m_static1 = nullptr;
  CSkinStatic* m_static2 = nullptr;
};

}  // namespace vizo
