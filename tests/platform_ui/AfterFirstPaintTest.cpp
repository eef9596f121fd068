// The step that waits for a window's first picture: not before the window has painted, once
// after it, and at the bound when the window never paints.

#include "platform/AfterFirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace vizo::test {

namespace {

class CPaintCounter : public QWidget {
 public:
  int painted = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::darkGray);
    ++painted;
  }
};

}  // namespace

class AfterFirstPaintTest : public QObject {
  Q_OBJECT
 private slots:
  void runsOnceAfterTheFirstPaint() {
    CPaintCounter window;
    window.resize(200, 100);
    int ran = 0, paintedBefore = -1;
    CAfterFirstPaint after(window, 60000, [&] {
      ++ran;
      paintedBefore = window.painted;
    });
    QCoreApplication::processEvents();
    QCOMPARE(ran, 0);  // not shown: nothing painted yet
    window.show();
    QTRY_COMPARE(ran, 1);
    QCOMPARE(paintedBefore, 1);  // the whole first paint came first
    QVERIFY(after.Done());
    window.update();
    QTRY_COMPARE(window.painted, 2);
    QCoreApplication::processEvents();
    QCOMPARE(ran, 1);
  }

  void runsAtTheBoundWithoutAPaint() {
    CPaintCounter window;
    int ran = 0;
    CAfterFirstPaint after(window, 50, [&] { ++ran; });
    QTRY_COMPARE(ran, 1);
    QCOMPARE(window.painted, 0);
    window.show();
    QTRY_VERIFY(window.painted > 0);
    QCoreApplication::processEvents();
    QCOMPARE(ran, 1);
  }

  void goneWindowLeavesTheBound() {
    int ran = 0;
    auto window = std::make_unique<CPaintCounter>();
    CAfterFirstPaint after(*window, 50, [&] { ++ran; });
    window.reset();
    QTRY_COMPARE(ran, 1);
  }
};

}  // namespace vizo::test

QTEST_MAIN(vizo::test::AfterFirstPaintTest)
#include "AfterFirstPaintTest.moc"
