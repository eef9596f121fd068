#pragma once
// The owner-drawn list of the recordings: each item's first character picks one of three icon
// strips, the rest is the display text and, after "^", the tooltip.

#include <QColor>
#include <QListWidget>
#include <QPixmap>
#include <array>

namespace vizo {

class CIconListBox : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int kItemHeight = 20;
  static constexpr int kIconWidth = 16;

  struct ItemText {
    int list;         // 0, 1 or 2: which icon strip
    QString display;  // drawn beside the icon
    QString tooltip;  // shown while the mouse rests on the item (at most 80 characters)
  };
  struct RowLook {
    QColor background;
    QColor text;
  };

  CIconListBox(QWidget* parent, int id);

  // Strips of 16 x 20 icons; a null strip leaves that kind without icons.
  void SetImageLists(const QPixmap& first, const QPixmap& second, const QPixmap& third);
  void SetIconOffset(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    viewport()->update();
  }
  void SetUseTabStops(bool on) { tabStops_ = on; }
  int AddItem(const QString& text, int data);
  // An item ready to be added to a list; it may be made away from the user-interface thread.
  static QListWidgetItem* MakeItem(const QString& text, int data);

  static ItemText SplitItemText(const QString& text);
  static int IconIndex(int row, int data, bool selected);
  static RowLook LookOf(int row, int data, bool selected);

  // Draws one item as the list does (exposed for the gallery and tests).
  void DrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QPixmap, 3> lists_;
  int offsetX_ = 4;
  int offsetY_ = 0;
  bool tabStops_ = false;
};

}  // namespace vizo
