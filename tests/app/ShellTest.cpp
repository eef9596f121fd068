// The shell as a user meets it in a real window: the window manager's close, a double click on
// the picture, the rear camera's picture at its own shape, the texts in their boxes and the
// about box. What the screen shows is read back from the X server.

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "MsgBoxAnswerer.h"
#include "ScreenPicture.h"
#include "ViewerOnCard.h"
#include "app/AppVersion.h"
#include "app/BrowserOffBox.h"
#include "platform/FittedFont.h"
#include "playback/GraphSeries.h"
#include "player/FullScreenDlg.h"
#include "player/OrvVideoView.h"
#include "skin/AboutDlg.h"
#include "skin/DrawTextFormat.h"
#include "skin/MySliderCtrl.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "texts/WindowTexts.h"

namespace vizo {

using namespace mainwnd;

namespace {

// What a window manager sends for Alt+F4 or its close button: WM_PROTOCOLS / WM_DELETE_WINDOW.
void SendWindowManagerClose(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  QVERIFY(x11);
  xcb_connection_t* connection = x11->connection();
  const auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Where the layout puts a main-window button.
QPoint ButtonCentre(int id) {
  for (const Button& b : kButtons) {
    if (b.id == id) return QPoint(b.place.x + b.place.w / 2, b.place.y + b.place.h / 2);
  }
  return {};
}

void DoubleClickAt(QWidget& window, QPoint at) { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at); }

// The text drawn into the control's rectangle fits it.
bool Fits(const CSkinStatic& text) {
  return TextFits(text.ShownFont(), text.Text(), text.rect(), QtAlignmentFromFormat(text.Format()));
}

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

 private:
  test::ViewerOnCard viewer_;
  CVizoViewerDlg& Window() { return viewer_.Window(); }

 private slots:
  void initTestCase() {
    InitSkinResources();
    // A 16:9 front and a 16:9 rear camera, as the rear cameras of today's dash cameras are.
    viewer_.MakeCard({{"20240601_090000_IF.mp4", {"-d", "4", "-v", "320x180@15", "192x108@15", "-a", "none"}}});
  }
  void cleanup() { viewer_.Close(); }

  // Alt+F4 asks the close button's question: no keeps the window, yes saves the settings.
  void WindowManagerCloseAsksAndSavesTheSettings() {
    viewer_.Open();
    Window().Face().Slider(kVolume)->SetPos(73);
    Window().Controller().OnVolumeSlider(73);
    Window().Face().Slider(kBrightness)->SetPos(61);
    Window().Controller().OnBrightnessSlider(61);
    test::MsgBoxAnswerer answerer;
    answerer.Answer(CMsgBoxDlg::kIdNo);
    SendWindowManagerClose(Window());
    QTRY_COMPARE(answerer.seen.size(), std::size_t{1});
    QCOMPARE(answerer.seen[0].text1, QString("Do you want to close the program?"));
    QTest::qWait(100);
    QVERIFY(Window().isVisible());
    QVERIFY(!std::filesystem::exists(viewer_.SettingsFile()));

    answerer.Answer(CMsgBoxDlg::kIdYes);
    SendWindowManagerClose(Window());
    QTRY_VERIFY(!Window().isVisible());
    QCOMPARE(answerer.seen.size(), std::size_t{1});
    const ViewerSettings saved = LoadViewerSettings(viewer_.SettingsFile());
    QCOMPARE(saved.volume, 73);
    QCOMPARE(saved.bright, 61);
  }

  // A double click on the picture goes to full screen and one there comes back; so does one on
  // the rear window's picture. Enter and the button stay as they were.
  void DoubleClickOnThePictureTogglesFullScreen() {
    viewer_.Open();
    viewer_.PlayRow(0);
    CFullScreenDlg* full = Window().FullScreen();
    DoubleClickAt(Window(), QPoint(kVideoView.x + kVideoView.w / 2, kVideoView.y + kVideoView.h / 2));
    QTRY_VERIFY(full->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!full->FrontView()->CurrentFrame().isNull(), 5000);
    // The picture covers the screen below the hint line.
    const QRect screen = full->screen()->geometry();
    QTRY_VERIFY(
        test::PictureExtent(test::ScreenPixels(full), QRect(0, 40, screen.width(), screen.height() - 40)).height() >
        screen.height() / 2);
    DoubleClickAt(*full, screen.center());
    QTRY_VERIFY(!full->isVisible());
    QTRY_VERIFY(Window().FrontView()->isVisible());
    QTRY_VERIFY(Window().RearWindow()->isVisible());

    CVideo2Dlg* rear = Window().RearWindow();
    DoubleClickAt(*rear, rear->View()->geometry().center());
    QTRY_VERIFY(full->isVisible());
    QTest::keyClick(full, Qt::Key_Escape);
    QTRY_VERIFY(!full->isVisible());
  }

  // The 16:9 rear camera keeps its shape in the 4:3 rear window and in the enlarged one, with
  // black bars above and below.
  void RearPictureKeepsItsShape() {
    viewer_.Open();
    viewer_.PlayRow(0);
    viewer_.Click(kPause);
    CVideo2Dlg* rear = Window().RearWindow();
    COrvVideoView* view = rear->View();
    QTRY_VERIFY_WITH_TIMEOUT(!view->CurrentFrame().isNull(), 5000);
    QCOMPARE(view->size(), QSize(220, 165));
    QTRY_COMPARE(test::PictureExtent(test::ScreenPixels(view), view->rect()), QRect(0, 21, 220, 123));

    QTest::mouseClick(rear->windowHandle(), Qt::LeftButton, {},
                      rear->GetDlgItem(CVideo2Dlg::kEnlarge)->geometry().center());
    QTRY_COMPARE(view->size(), QSize(660, 495));
    // Beside the main window it reaches past the test screen's right edge: what is on screen.
    const QRect global(view->mapToGlobal(QPoint(0, 0)), view->size());
    const int onScreen = global.intersected(view->screen()->geometry()).width();
    QVERIFY(onScreen > 200);
    QTRY_COMPARE(test::PictureExtent(test::ScreenPixels(view), view->rect()), QRect(0, 62, onScreen, 371));
    if (qEnvironmentVariableIsSet("VIZO_SCREENSHOTS"))
      test::ScreenPixels(rear).save(qEnvironmentVariable("VIZO_SCREENSHOTS") + "/rear-enlarged.png");
    // The main window's 16:9 view is filled by the 16:9 front camera.
    COrvVideoView* front = Window().FrontView();
    QTRY_COMPARE(test::PictureExtent(test::ScreenPixels(front), front->rect()), front->rect());
  }

  // Every text of the main window and the questions of the message box fit their boxes, in
  // each language.
  void TextsFitTheirBoxes_data() { test::AddFittingLanguageRows(); }
  void TextsFitTheirBoxes() {
    QFETCH(int, language);
    viewer_.Open(language);
    viewer_.PlayRow(0);
    int checked = 0;
    for (const CSkinStatic* text : Window().findChildren<CSkinStatic*>()) {
      if (!text->isVisible() || text->Text().isEmpty()) continue;
      ++checked;
      QVERIFY2(Fits(*text), qPrintable(text->Text()));
    }
    QVERIFY(checked >= 8);
    QVERIFY(Fits(*Window().Face().Text(kAverageLabel)));

    for (const LangTexts* question : {&kBookmarkQuestions.create, &kBookmarkQuestions.remove}) {
      CMsgBoxDlg box(&Window(), Window().Context());
      box.SetType(CMsgBoxDlg::kTypeYesNo);
      box.SetText1(QString::fromStdString(MarkerQuestion(25, false, question->in(language))));
      QVERIFY(box.Prepare());
      QVERIFY2(Fits(*box.Text1()), qPrintable(box.Text1()->Text()));
      Window().setEnabled(true);  // the box was prepared, never run
    }

    // The warning of a start without the browser: its long reason wraps below the title, both
    // whole and at their own size, neither over the other nor over the button.
    CMsgBoxDlg off(&Window(), Window().Context());
    SetUpBrowserOffBox(off, language);
    QVERIFY(off.Prepare());
    for (const CSkinStatic* text : {off.Text1(), off.Text2()}) {
      QVERIFY2(Fits(*text), qPrintable(text->Text()));
      QCOMPARE(FontPixels(text->ShownFont()), FontPixels(text->Font()));
    }
    QVERIFY(!off.Text1()->geometry().intersects(off.Text2()->geometry()));
    QVERIFY(off.Text2()->geometry().bottom() < off.Button(CMsgBoxDlg::kIdOk)->geometry().top());
    Window().setEnabled(true);
  }

  // A start without the browser says so in a box over the main window: both its lines show on
  // the screen on its first showing.
  void BrowserOffBoxShowsOnTheScreen() {
    viewer_.Open();
    test::MsgBoxAnswerer answerer;
    answerer.Answer(CMsgBoxDlg::kIdOk, [](CMsgBoxDlg& box) { test::ViewerOnCard::Shoot(&box, "browser-off-box.png"); });
    CMsgBoxDlg box(&Window(), Window().Context());
    SetUpBrowserOffBox(box, 1);
    QCOMPARE(box.DoModal(), int(CMsgBoxDlg::kResultOther));
    answerer.Stop();
    QCOMPARE(answerer.seen.size(), std::size_t{1});
    QCOMPARE(answerer.seen[0].text1, box.Text1()->Text());
    QCOMPARE(answerer.seen[0].text2, box.Text2()->Text());
  }

  // The about box names this program and the version --version prints.
  void AboutBoxShowsOurNameAndVersion() {
    viewer_.Open();
    QStringList shown;
    bool fits = true;
    QTimer look;
    look.setInterval(0);
    connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* about = qobject_cast<CAboutDlg*>(w);
        if (!about || !about->isVisible()) continue;
        for (const CSkinStatic* text : about->findChildren<CSkinStatic*>()) {
          shown << text->Text();
          fits = fits && Fits(*text);
        }
        about->reject();
        look.stop();
      }
    });
    look.start();
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, ButtonCentre(kAbout));
    QTRY_VERIFY(!look.isActive());
    QCOMPARE(shown, QStringList({QString(kProductName), QString(kProductVersion)}));
    QVERIFY(fits);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::ShellTest)
#include "ShellTest.moc"
