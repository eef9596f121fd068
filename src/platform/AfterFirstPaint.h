#pragma once
// Runs one step once a window has been painted for the first time, or a bound after it was
// made at the latest: work that would hold back the first picture the user sees (starting the
// embedded browser) waits until that picture is there.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace vizo {

class CAfterFirstPaint : public QObject {
 public:
  CAfterFirstPaint(QWidget& window, int latestMs, std::function<void()> step);
  ~CAfterFirstPaint() override;

  bool Done() const { return done_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  QPointer<QWidget> window_;
  std::function<void()> step_;
  QTimer latest_;
  bool done_ = false;
};

}  // namespace vizo
