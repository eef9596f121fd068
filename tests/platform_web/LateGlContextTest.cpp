// The browser's shared OpenGL context reserved before the application object and made only when
// the browser starts: the application's set-up leaves it unmade, and a page made after it shows
// on the screen.

#include <QApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "platform/WebEngineStart.h"
#include "support/ScreenPixels.h"

namespace vizo::test {

class LateGlContextTest : public QObject {
  Q_OBJECT
 private slots:
  void theApplicationLeavesTheContextUnmade() {
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    QVERIFY(!shared->isValid());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
  }

  void makingItOnceKeepsTheSameContext() {
    QOpenGLContext* reserved = QOpenGLContext::globalShareContext();
    QVERIFY(MakeSharedGlContext());
    QCOMPARE(QOpenGLContext::globalShareContext(), reserved);
    QVERIFY(reserved->isValid());
    QVERIFY(MakeSharedGlContext());
    QCOMPARE(QOpenGLContext::globalShareContext(), reserved);
  }

  void aPageShowsOnTheScreen() {
    QWebEngineView view;
    view.setGeometry(40, 40, 240, 160);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<html><body style='margin:0;background:#19c832'></body></html>"));
    view.show();
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.first().first().toBool());
    // The page's colour over most of the view, read back from the X server.
    const QColor green(0x19, 0xc8, 0x32);
    QTRY_VERIFY_WITH_TIMEOUT(PixelsNear(ScreenPixels(&view), green) > 240 * 160 * 3 / 4, 20000);
  }
};

}  // namespace vizo::test

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();
  vizo::DeferSharedGlContext();
  QApplication app(argc, argv);
  vizo::test::LateGlContextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LateGlContextTest.moc"
