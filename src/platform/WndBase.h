#pragma once
// Base of every skinned window: numeric control ids, notifications from the skinned controls,
// timers by id, dragging by the client area, a background picture with an optional logo, and an
// owner that can be disabled while the window runs modally.

#include <QBasicTimer>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <map>
#include <optional>

namespace vizo {

class CWndBase : public QDialog {
  Q_OBJECT
 public:
  // Only the dialog kinds (Owned, TopLevel) take the dialog keys: Escape rejects them and Enter
  // presses their default button. The others pass both keys on to their parent, so a panel or
  // the main window never vanishes because a key was pressed.
  enum class Kind {
    Owned,      // a dialog that stays above its owner (loading, memo, configuration)
    TopLevel,   // a dialog without a Qt parent: it is not disabled with its owner (message box)
    Child,      // a child area inside the owner (list panel, graph strip)
    Main,       // the main window: a frameless application window without an owner
    Satellite,  // a frameless window of its own that stays above the main window (map, speed)
  };
  // owner: the window whose fonts, language and placement this one follows.
  explicit CWndBase(QWidget* owner = nullptr, Kind kind = Kind::Owned);
  ~CWndBase() override;

  Kind WindowKind() const { return kind_; }

  // A control notification (kNotify... constants) from the control with the given id.
  virtual void OnControlNotify(int msg, int id);
  // A command from a control (a button click).
  virtual void OnCommand(int id);
  // A timer set with SetTimer fired.
  virtual void OnTimer(int id);

  // Starts or restarts the timer with this id; one timer per id.
  void SetTimer(int id, int milliseconds);
  void KillTimer(int id);
  bool IsTimerActive(int id) const;

  QWidget* GetDlgItem(int id) const;

  // When on, a press on the window's own area (not on a control) drags the window.
  void SetClientIsCaption(bool on) { clientIsCaption_ = on; }
  bool ClientIsCaption() const { return clientIsCaption_; }
  // Starts dragging the window from the current cursor position until the button is released,
  // for controls that pass their clicks on as "start a window drag".
  void BeginCaptionDrag();

  // Background picture copied at (0,0) on every paint, then the logo (alpha) at its position.
  void SetBackground(const QPixmap& background);
  void SetLogo(const QPixmap& logo, QPoint position);
  const QPixmap& Background() const { return background_; }

  QWidget* Owner() const { return owner_; }
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void EnableOwner(bool enable);

  int DoModal() { return exec(); }

  // The open (visible) top-level window whose caption is exactly this text, or nullptr.
  static QWidget* FindTopLevelWindow(const QString& caption);

 protected:
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeepShownPlace();

  Kind kind_;
  std::map<int, QBasicTimer> timers_;
  QPointer<QWidget> owner_;
  QPixmap background_;
  QPixmap logo_;
  QPoint logoPos_;
  bool clientIsCaption_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;  // cursor position minus window position when the drag began
  // Where the program placed the window, kept from its showing until shortly after the window
  // system first shows it.
  std::optional<QPoint> shownAt_;
  int showing_ = 0;  // counts showings and hidings, so a check of an earlier one does nothing
};

}  // namespace vizo
