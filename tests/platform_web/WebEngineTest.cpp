// The embedded browser starts in a test process (no sandbox when the environment asks for none)
// and shows a page that its script changes.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "platform/WebEngineStart.h"

namespace vizo::test {

class WebEngineTest : public QObject {
  Q_OBJECT
 private slots:
  void noSandboxOnlyWhenAsked() {
    QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));  // asked for by this test's environment
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
  }

  void showsAPageAndRunsItsScript() {
    QWebEngineView view;
    view.resize(200, 100);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<p id='x'>a</p><script>document.title = 'ran';</script>"));
    view.show();
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("ran"), 10000);
  }
};

}  // namespace vizo::test

int main(int argc, char** argv) {
  vizo::PrepareWebEngine();  // before the application object, as WebEngine requires
  QApplication app(argc, argv);
  vizo::test::WebEngineTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WebEngineTest.moc"
