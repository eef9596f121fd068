// The embedded browser starts in a test process (no sandbox when the environment asks for none)
// and shows a page that its script changes.

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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

  void pagesOfOneSiteShareTheirRenderer() {
    // Added once to what the environment already asked for (set before main ran).
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    QVERIFY(flags.startsWith("--disable-gpu-vsync "));
    QCOMPARE(flags.count(kOneProcessPerSite), 1);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QWebEngineView first, second;
    for (QWebEngineView* view : {&first, &second}) {
      const QString file = folder.filePath(view == &first ? QStringLiteral("a.html") : QStringLiteral("b.html"));
      QFile page(file);
      QVERIFY(page.open(QIODevice::WriteOnly));
      page.write("<p>a</p>");
      page.close();
      QSignalSpy loaded(view, &QWebEngineView::loadFinished);
      view->load(QUrl::fromLocalFile(file));
      view->show();
      QVERIFY(loaded.wait(30000));
    }
    QVERIFY(first.page()->renderProcessPid() > 0);
    QCOMPARE(second.page()->renderProcessPid(), first.page()->renderProcessPid());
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
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu-vsync");
  vizo::PrepareWebEngine();
  vizo::PrepareWebEngine();  // twice: the switch is not added again  // before the application object, as WebEngine
                             // requires
  QApplication app(argc, argv);
  vizo::test::WebEngineTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WebEngineTest.moc"
