#pragma once
// A frame that puts skinned scroll bars around an existing scrolling view (a list). The view
// keeps its own scrolling; the frame hides the view's bars, shows skinned ones in their place
// and keeps the two in step.

#include <QPixmap>
#include <QWidget>

class QAbstractScrollArea;
class QScrollBar;

namespace vizo {

class CSkinScrollBar;

class CSkinScrollWnd : public QWidget {
  Q_OBJECT
 public:
  enum Ids { kHorizontalBarId = 100, kVerticalBarId = 101, kLimitId = 200 };

  // Wraps the view: the frame takes the view's place under its parent and the view moves inside.
  static CSkinScrollWnd* Attach(const QPixmap& skin, QAbstractScrollArea* view, bool vertical = true,
                                bool horizontal = false, bool leftSide = false);

  CSkinScrollBar* VerticalBar() const { return vbar_; }
  CSkinScrollBar* HorizontalBar() const { return hbar_; }
  QWidget* Limit() const { return limit_; }
  QAbstractScrollArea* View() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CSkinScrollWnd(QWidget* parent, const QPixmap& skin, QAbstractScrollArea* view, bool vertical, bool horizontal,
                 bool leftSide);
  CSkinScrollBar* MakeBar(int id, QScrollBar* source);
  void LayOut();
  void CopyInfo(QScrollBar* from, CSkinScrollBar* to);
  void OnScroll(CSkinScrollBar* bar, QScrollBar* target, int code, int trackPos);

  QPixmap skin_;
  int cell_;
  bool leftSide_;
  QAbstractScrollArea* view_;
  QWidget* limit_;
  CSkinScrollBar* hbar_ = nullptr;
  CSkinScrollBar* vbar_ = nullptr;
};

}  // namespace vizo
