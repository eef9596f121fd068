// One viewer per user: the second start finds the first and hands it its card over the local
// socket in the private runtime folder; the first takes nothing but a folder path.

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SingleInstance.h"
#include "platform/QtText.h"
#include "support/TempDir.h"

namespace vizo {

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  std::filesystem::path Runtime() const { return home_.path() / "runtime"; }
  std::filesystem::path Card() const { return home_.path() / "card"; }

 private slots:
  void initTestCase() {
    std::filesystem::create_directories(Runtime());
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
    std::filesystem::create_directories(Card() / "DCIM");
    std::ofstream(home_.path() / "file.mp4") << "x";
  }

  // The later start's request reaches the first, which then hears it; without a card the
  // request only brings the first to the front.
  void LaterStartHandsOverItsCard() {
    CSingleInstance first(Runtime());
    QVERIFY(first.First());
    QVERIFY(std::filesystem::is_socket(Runtime() / "instance.sock"));
    CSingleInstance second(Runtime());
    QVERIFY(!second.First());
    QSignalSpy requests(&first, &CSingleInstance::Requested);
    for (const QString& card : {PathToQString(Card()), QString()}) {
      // The later start is done once the request is written; the first reads it afterwards.
      QVERIFY(second.HandOver(card));
      QTRY_COMPARE(requests.count(), 1);
      QCOMPARE(requests.takeFirst().at(0).toString(), card);
    }
  }

  // A start after a viewer that ended without cleaning up finds the old socket file and listens
  // anew; with nobody listening the hand-over fails instead of hanging.
  void StaleSocketIsReplacedAndSilenceIsAFailure() {
    { CSingleInstance gone(Runtime()); }
    std::ofstream(Runtime() / "instance.sock") << "left behind";
    {
      CSingleInstance first(Runtime());
      QVERIFY(first.First());
      QVERIFY(std::filesystem::is_socket(Runtime() / "instance.sock"));
    }
    QVERIFY(!std::filesystem::exists(Runtime() / "instance.sock"));
    CSingleInstance alone(Runtime());
    QVERIFY(alone.First());
    std::filesystem::remove(Runtime() / "instance.sock");  // a first start that could not listen
    CSingleInstance later(Runtime());
    QVERIFY(!later.First());
    QVERIFY(!later.HandOver(PathToQString(Card()), 300));
  }

  void RequestsCarryAFolderPathOnly_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("taken");  // "-" for a request that is refused
    const QByteArray card = Card().string().c_str();
    QTest::newRow("folder") << card + "\n" << PathToQString(Card());
    QTest::newRow("folder, untidy") << card + "/./DCIM/..//\n" << PathToQString(Card());
    QTest::newRow("only to the front") << QByteArray("\n") << QString();
    QTest::newRow("relative") << QByteArray("card\n") << "-";
    QTest::newRow("a file") << QByteArray((home_.path() / "file.mp4").string().c_str()) + "\n"
                            << "-";
    QTest::newRow("missing") << card + "/none\n"
                             << "-";
    QTest::newRow("no end of line") << card << "-";
    QTest::newRow("two lines") << card + "\n" + card + "\n"
                               << "-";
    QTest::newRow("control character") << card + "\t\n"
                                       << "-";
    QTest::newRow("not UTF-8") << card + "\xff\n"
                               << "-";
    QTest::newRow("too long") << "/" + QByteArray(CSingleInstance::kMaxRequestBytes, 'a') + "\n"
                              << "-";
  }
  void RequestsCarryAFolderPathOnly() {
    QFETCH(QByteArray, line);
    QFETCH(QString, taken);
    const std::optional<QString> request = CSingleInstance::ReadRequest(line);
    QCOMPARE(request.has_value(), taken != "-");
    if (request) QCOMPARE(*request, taken);
  }
};

}  // namespace vizo

QTEST_GUILESS_MAIN(vizo::SingleInstanceTest)
#include "SingleInstanceTest.moc"
