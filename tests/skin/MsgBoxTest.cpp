/*
 * Opens CMsgBoxDlg modally and acts on it from inside its own event loop, then checks the result,
 * the captions, the position and the state of the owner window. RunWith queues the action before
 * DoModal blocks, so checks on the open box sit in the lambda and checks on the outcome come after
 * the call. Result 1 comes from button 1047, and the other ways of closing tried here give 2. The
 * last test covers the link of the about box.
 */
#include "MsgBoxTest.h"

#include "skin/AboutDlg.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QTest>
#include <QTimer>
#include <functional>

namespace vizo::test {

namespace {

// Runs the box modally and performs the action once it is up.
int RunWith(CMsgBoxDlg& box, std::function<void(CMsgBoxDlg&)> action) {
  // The zero timer cannot fire until DoModal runs an event loop, so the action finds the box open.
  // DoModal returns only once the box is closed, so each action has to end by closing it.
  QTimer::singleShot(0, &box, [&box, action] { action(box); });
  return box.DoModal();
}

void Key(CMsgBoxDlg& box, Qt::Key key) { QTest::keyClick(&box, key); }

}  // namespace

void MsgBoxTest::typeNeverSetClosesAtOnce() {
  QWidget owner;
  CMsgBoxDlg box(&owner, SkinContext{});
  // With no type set, DoModal returns 2 by itself. Nothing here would close the box, so waiting
  // for input would hang the test.
  QCOMPARE(box.DoModal(), 2);
  QVERIFY(!box.isVisible());
  QVERIFY(owner.isEnabled());
  QCOMPARE(box.windowTitle(), QStringLiteral("VizoViewer MSG BOX"));
}

void MsgBoxTest::resultsForEveryWayOfClosing_data() {
  QTest::addColumn<int>("type");
  // Steps separated by commas and carried out in order; a number is the id of the button to click.
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("result");
  QTest::newRow("yes") << 4 << "1047" << 1;
  QTest::newRow("no") << 4 << "1048" << 2;
  QTest::newRow("ok of an information box") << 64 << "1050" << 2;
  QTest::newRow("escape") << 4 << "esc" << 2;
  QTest::newRow("close request") << 1 << "close" << 2;
  // Enter leaves boxes of type 64 and 4 open but closes one of type 48, so these rows need a
  // second step to finish.
  QTest::newRow("enter then escape in an information box") << 64 << "enter,esc" << 2;
  QTest::newRow("enter in a warning means OK") << 48 << "enter" << 2;
  QTest::newRow("enter then yes in a question") << 4 << "enter,1047" << 1;
}

void MsgBoxTest::resultsForEveryWayOfClosing() {
  QFETCH(int, type);
  QFETCH(QString, how);
  QFETCH(int, result);
  QWidget owner;
  CMsgBoxDlg box(&owner, SkinContext{});
  box.SetType(type);
  box.SetText1(QStringLiteral("Delete the bookmark?"));
  // Set again only by an "enter" step, and checked only in rows where another step follows it.
  bool visibleAfterEnter = true;
  const int got = RunWith(box, [&](CMsgBoxDlg& b) {
    // The owner is disabled while the box is up and must be enabled again once DoModal has
    // returned.
    QVERIFY(!owner.isEnabled());
    for (const QString& step : how.split(',')) {
      if (step == "esc")
        Key(b, Qt::Key_Escape);
      else if (step == "enter") {
        Key(b, Qt::Key_Return);
        visibleAfterEnter = b.isVisible();
      } else if (step == "close")
        b.close();
      else
        QTest::mouseClick(b.Button(step.toInt()), Qt::LeftButton, {}, QPoint(5, 5));
    }
  });
  QCOMPARE(got, result);
  if (how.startsWith("enter,")) QVERIFY(visibleAfterEnter);  // Enter alone did not close it
  QVERIFY(owner.isEnabled());
}

void MsgBoxTest::customCaptionsAndLanguages() {
  QWidget owner;
  SkinContext ctx;
  ctx.languageIndex = 4;
  CMsgBoxDlg box(&owner, ctx);
  box.SetType(4);
  // The icon is set apart from the type: 64 here must not bring in button 1050, which a box of
  // type 64 shows.
  box.SetIcon(64);
  box.SetButtonCaptions(QStringLiteral("Open"), QStringLiteral("Later"));
  RunWith(box, [](CMsgBoxDlg& b) {
    QCOMPARE(b.Button(1047)->text(), QStringLiteral("Open"));
    QCOMPARE(b.Button(1048)->text(), QStringLiteral("Later"));
    QVERIFY(!b.Button(1050)->isVisible());
    b.reject();
  });
  // A second box with the same context shows that custom captions belong to one box and that the
  // defaults follow the language.
  CMsgBoxDlg plain(&owner, ctx);
  plain.SetType(4);
  const int r = RunWith(plain, [](CMsgBoxDlg& b) {
    QCOMPARE(b.Button(1047)->text(), QStringLiteral("Да"));
    QCOMPARE(b.Button(1048)->text(), QStringLiteral("Нет"));
    QTest::mouseClick(b.Button(1047), Qt::LeftButton, {}, QPoint(5, 5));
  });
  QCOMPARE(r, 1);
}

void MsgBoxTest::buttonsByType_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("shown");  // visible buttons and their captions
  QTest::newRow("ok/cancel korean") << 1 << 0 << "1047:확 인,1048:취 소";
  QTest::newRow("yes/no english") << 4 << 1 << "1047:Yes,1048:No";
  QTest::newRow("warning") << 48 << 1 << "1050:Ok";
  QTest::newRow("information russian") << 64 << 4 << "1050:Ок";
}

void MsgBoxTest::buttonsByType() {
  QFETCH(int, type);
  QFETCH(int, language);
  QFETCH(QString, shown);
  QWidget owner;
  SkinContext ctx;
  ctx.languageIndex = language;
  CMsgBoxDlg box(&owner, ctx);
  box.SetType(type);
  box.SetText1(QStringLiteral("One"));
  RunWith(box, [&](CMsgBoxDlg& b) {
    QStringList got;
    // The fixed order of the ids decides the order in the joined text, so the rows must list their
    // buttons the same way.
    for (int id : {1047, 1048, 1050}) {
      if (b.Button(id)->isVisible()) got << QStringLiteral("%1:%2").arg(id).arg(b.Button(id)->text());
    }
    QCOMPARE(got.join(','), shown);
    QCOMPARE(b.Text1()->geometry(), QRect(76, 55, 268, 40));  // lower when there is no second text
    QVERIFY(!b.Text2()->isVisible());
    b.reject();
  });
}

void MsgBoxTest::compactBoxIgnoresKeysAndIsClosedFromOutside() {
  QWidget owner;
  CMsgBoxDlg box(&owner, SkinContext{});
  box.SetType(64);
  box.SetCompact(true);
  // Keeps the owner disabled after the box closes, where the other tests find it enabled again.
  box.SetEnableOwnerAtClose(false);
  box.SetText1(QStringLiteral("Printing"));
  // Another box open at the same time carries the same caption; it must stay open.
  CMsgBoxDlg other(&owner, SkinContext{});
  other.SetType(64);
  other.SetText1(QStringLiteral("Elsewhere"));
  // Has to be open before RunWith, which blocks until the first box has closed.
  other.ShowModeless();
  const int r = RunWith(box, [&](CMsgBoxDlg& b) {
    QCOMPARE(b.height(), 121);
    QVERIFY(!b.Button(1050)->isVisible());
    Key(b, Qt::Key_Escape);
    Key(b, Qt::Key_Return);
    QVERIFY(b.isVisible());
    QCOMPARE(b.windowTitle(), other.windowTitle());
    // Both boxes have the same title, so a close that searched by caption could hit the wrong one.
    // The call works on this object and returns true when it closed the box.
    QVERIFY(b.CloseFromOutside());
  });
  QCOMPARE(r, 2);
  QVERIFY(other.isVisible());
  QVERIFY(!owner.isEnabled());  // printing enables it itself later
  // The box is already closed, so a second call has nothing to do and says so with false.
  QVERIFY(!box.CloseFromOutside());
  other.reject();
}

void MsgBoxTest::placedOverTheOwner() {
  QWidget owner;
  owner.setWindowFlags(Qt::FramelessWindowHint);
  owner.setGeometry(100, 50, 1024, 600);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  // Read after the window is exposed, because the window system may not put it exactly where
  // setGeometry asked.
  const QPoint origin = owner.mapToGlobal(QPoint(0, 0));
  CMsgBoxDlg box(&owner, SkinContext{});
  box.SetType(64);
  box.SetCompact(true);
  RunWith(box, [&](CMsgBoxDlg& b) {
    // The offset centres a box of 364 x 150 in the owner: (1024 - 364) / 2 = 330 and (600 - 150) /
    // 2 = 225. The compact height of 121 does not enter into it.
    QCOMPARE(b.pos(), origin + QPoint(330, 225));
    b.reject();
  });
  CMsgBoxDlg atPoint(&owner, SkinContext{});
  atPoint.SetType(4);
  // An explicit position replaces the centring; the box opens at the rectangle's top left corner.
  atPoint.SetPosition(QRect(40, 60, 364, 150));
  RunWith(atPoint, [](CMsgBoxDlg& b) {
    QCOMPARE(b.pos(), QPoint(40, 60));
    b.reject();
  });
}

void MsgBoxTest::aboutBoxLink() {
  QWidget owner;
  CAboutDlg about(&owner, SkinContext{});
  about.SetProduct(QStringLiteral("Quelm N4 Viewer"), QStringLiteral("1.0.0"), QString());
  about.show();
  QVERIFY(!about.LinkButton()->isVisible());
  QList<QUrl> opened;
  // Must be in place before the click, so that the address lands in the list and no browser is
  // started.
  about.SetUrlOpener([&](const QUrl& url) { opened << url; });
  about.SetProduct(QStringLiteral("Quelm N4 Viewer"), QStringLiteral("1.0.0"), QStringLiteral("www.example.com"));
  QVERIFY(about.LinkButton()->isVisible());
  QCOMPARE(about.LinkButton()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(about.LinkButton(), Qt::LeftButton, {}, QPoint(20, 10));
  // The product gives a bare host name; the dialog puts the http scheme in front before it opens
  // it.
  QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
  about.hide();
}

}  // namespace vizo::test
