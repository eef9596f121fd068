#pragma once
// A coloured edit box: an inner text edit (control id 1002) inside a painted background and an
// optional two-colour border. Reports focus, change and limit to its window (1225-1228).

#include <QColor>
#include <QWidget>

class QTextEdit;

namespace vizo {

class CSkinEdit : public QWidget {
  Q_OBJECT
 public:
  enum Align { kLeft = 0, kCentre = 1, kRight = 2 };
  static constexpr int kInnerEditId = 1002;

  CSkinEdit(QWidget* parent, int id, int fontHeight = 14, bool bold = false, Align align = kLeft);

  void SetText(const QString& text);
  QString Text() const;
  void SetAlignment(Align align);
  void SetReadOnly(bool on);
  void SetTextColor(QColor color);
  void SetBkColor(QColor color);
  void SetBorderColors(QColor topLeft, QColor bottomRight) {
    borderTopLeft_ = topLeft;
    borderBottomRight_ = bottomRight;
    update();
  }
  void EnableBorder();  // a one-pixel border
  void SetFontHeight(int height, bool bold);
  // Characters the box takes; going over it is refused and reported (1228). 0 = no limit.
  void SetLimitText(int characters) { limit_ = characters; }
  QTextEdit* InnerEdit() const { return edit_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void ApplyColours();
  void OnTextChanged();

  QTextEdit* edit_;
  Align align_;
  QColor textColor_{Qt::black};
  QColor bkColor_{Qt::white};
  QColor borderTopLeft_{51, 51, 51};
  QColor borderBottomRight_{51, 51, 51};
  int borderWidth_ = 0;
  int limit_ = 0;
  bool trimming_ = false;
};

}  // namespace vizo
