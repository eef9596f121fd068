// The windows the viewer places itself, on a real X server with and without a window manager:
// shown again and again at the place the program gives, and Qt's record of that place (what
// mapToGlobal and so every popup, box and docked window reads) agrees with the X server's.

#include "platform/WndBase.h"
#include "support/ScreenPixels.h"

#include <QApplication>
#include <QTest>

namespace vizo {

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void ShownAgainWhereTheProgramPutsIt() {
    CWndBase main(nullptr, CWndBase::Kind::Main);
    main.setGeometry(520, 60, 400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    CWndBase satellite(&main, CWndBase::Kind::Satellite);
    satellite.setWindowTitle(QStringLiteral("Satellite"));
    // Openbox gave a window shown again a stale record now and then (about one showing in six).
    for (int round = 0; round < 40; ++round) {
      const QPoint at(19 + 10 * round, 60 + 4 * round);
      satellite.setGeometry(QRect(at, QSize(200, 150)));
      satellite.show();
      QVERIFY(QTest::qWaitForWindowExposed(&satellite));
      const auto placed = [&] {
        return test::ServerPosition(&satellite) == at && satellite.mapToGlobal(QPoint(0, 0)) == at;
      };
      QVERIFY2(QTest::qWaitFor(placed, 5000), qPrintable(QStringLiteral("showing %1: Qt has %2,%3, the X server %4,%5")
                                                             .arg(round)
                                                             .arg(satellite.mapToGlobal(QPoint(0, 0)).x())
                                                             .arg(satellite.mapToGlobal(QPoint(0, 0)).y())
                                                             .arg(test::ServerPosition(&satellite).x())
                                                             .arg(test::ServerPosition(&satellite).y())));
      satellite.hide();
      QVERIFY(QTest::qWaitFor([] { return !test::MappedWindowTitles().contains(QStringLiteral("Satellite")); }, 5000));
    }
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::WindowPlaceTest)
#include "WindowPlaceTest.moc"
