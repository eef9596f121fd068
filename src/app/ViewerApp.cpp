#include "app/ViewerApp.h"

#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

#include "app/AppVersion.h"
#include "app/BrowserOffBox.h"
#include "app/BrowserWindows.h"
#include "app/DisplayPlatform.h"
#include "app/LanguageChoice.h"
#include "app/SingleInstance.h"
#include "app/TempFiles.h"
#include "app/VizoViewerDlg.h"
#include "map/MapPageFiles.h"
#include "platform/AfterFirstPaint.h"
#include "platform/AppPaths.h"
#include "platform/UiFonts.h"
#include "platform/WebEngineStart.h"
#include "player/GstSupport.h"
#include "player/RegistryMarker.h"
#include "skin/MainFace.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinGallery.h"
#include "skin/SkinImages.h"

namespace vizo {

namespace {

// The browser starts after the main window's first paint, or this long after it shows.
constexpr int kBrowserStartLatestMs = 1500;

// Writes the map page and its pictures that this build carries into the temporary folder; a
// file the build does not carry, or that cannot be written, is skipped.
void WriteTempFiles(const std::filesystem::path& folder, int languageIndex) {
  InitMapPageResources();
  for (const char* name : kMapTempFiles) {
    QString resource = QStringLiteral(":/temp/%1").arg(QString::fromLatin1(name));
    if (languageIndex == 0 && QFile::exists(resource + QStringLiteral(".ko"))) resource += QStringLiteral(".ko");
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly)) continue;
    QFile target(QString::fromStdString((folder / name).string()));
    if (target.open(QIODevice::WriteOnly | QIODevice::Truncate)) target.write(source.readAll());
  }
}

// A later start: the running viewer loads the card (when one was given) and comes to the front.
int HandOverToRunningViewer(const CSingleInstance& instance, const QString& card) {
  if (!card.isEmpty() && !QFileInfo(card).isDir()) {
    std::fprintf(stderr, "vizoviewer: %s is not a folder\n", qPrintable(card));
    return 2;
  }
  if (instance.HandOver(card)) return 0;
  std::fprintf(stderr, "vizoviewer: another VizoViewer runs but does not answer\n");
  return 1;
}

void SayBrowserOff(CVizoViewerDlg& window, BrowserOff why) {
  CMsgBoxDlg box(&window, window.Context());
  SetUpBrowserOffBox(box, window.Context().languageIndex, why);
  box.DoModal();
}

// The browser module could not be loaded: said in the terminal with the loader's reason, and
// once in the window, after the paint that started the browser.
void SayBrowserMissing(CVizoViewerDlg& window, const QString& why) {
  std::fprintf(stderr, "vizoviewer: the map and the print preview are off: the browser module did not load: %s\n",
               qPrintable(why));
  QMetaObject::invokeMethod(
      &window, [&window] { SayBrowserOff(window, BrowserOff::ModuleMissing); }, Qt::QueuedConnection);
}

}  // namespace

int RunViewer(int argc, char** argv) {
  // --help, --version and the gallery answer in a terminal without any display.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool noWindow = arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" || arg == "-v" ||
                          arg.starts_with("--skin-gallery");
    if (noWindow && !qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (const auto platform = PlatformToUse(CurrentDisplayEnvironment())) qputenv("QT_QPA_PLATFORM", platform->c_str());
  const bool browser = PrepareWebEngine();
  // The browser's OpenGL context is made when the browser starts, after the first paint.
  // The browser's URL schemes are registered by its module, before its first browser object.
  if (browser) DeferSharedGlContext();
  CFontconfigStart fontconfig;
  QApplication application(argc, argv);
  fontconfig.Wait();  // ended before the session bus below
  QApplication::setApplicationName(QString::fromUtf8(kProductName));
  QApplication::setOrganizationName(QStringLiteral("Orvanta"));
  QApplication::setApplicationVersion(QString::fromUtf8(kProductVersion));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Viewer for the memory card of a two-channel dash camera"));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption cardOption(QStringLiteral("card"), QStringLiteral("Load the card folder DIR at start-up."),
                                QStringLiteral("DIR"));
  QCommandLineOption galleryOption(QStringLiteral("skin-gallery"),
                                   QStringLiteral("Draw every skinned control and box into OUT.png and exit."),
                                   QStringLiteral("OUT.png"));
  parser.addOption(cardOption);
  parser.addOption(galleryOption);
  parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("A card folder to load (as --card)."),
                               QStringLiteral("[DIR]"));
  parser.process(application);
  if (parser.isSet(galleryOption)) return SaveSkinGallery(parser.value(galleryOption)) ? 0 : 1;

  QString card = parser.value(cardOption);
  if (card.isEmpty() && !parser.positionalArguments().isEmpty()) card = parser.positionalArguments().first();
  if (!card.isEmpty()) card = QDir(card).absolutePath();

  const std::optional<std::filesystem::path> temp = PrivateTempFolder();
  std::optional<CSingleInstance> instance;
  if (temp) {
    instance.emplace(*temp);
    if (!instance->First()) return HandOverToRunningViewer(*instance, card);
  }

  // Qt's accessibility joins the session bus, which may start the bus by a process of its own,
  // before the helper threads below run: a child forked while another thread allocates can
  // hang before it runs its program (under the sanitizers' allocator).
  QAccessible::isActive();
  const LanguageChoice language = ChooseLanguage();
  std::optional<CFontWarmUp> fonts;
  fonts.emplace(language.languageIndex);
  // The window's pictures are decoded beside its making, ready when it needs them.
  std::optional<CSkinPreload> pictures;
  pictures.emplace(CMainFace::PicturesAtStart());
  // Both threads end before the steps after the first paint start processes (see the session bus).
  const auto endHelperThreads = [&] {
    pictures.reset();
    fonts.reset();
  };

  CVizoViewerDlg::Options options;
  options.languageIndex = language.languageIndex;
  options.miles = language.miles;
  options.settingsFile = ViewerSettingsPath();
  if (temp) options.tempFolder = *temp;
  CVizoViewerDlg window(options);
  // The main window is on the screen before the browser windows are made: a browser window made
  // while the window it belongs to had no window of its own yet stays black on the X server.
  window.show();
  std::unique_ptr<IBrowserWindows> browserWindows;
  if (!browser) std::fprintf(stderr, "%s\n", WebEngineUnavailableText());
  // The browser's start takes the cores for a second or more: it waits until the main window
  // has been painted, so the user sees the window at once. Its libraries are loaded only then.
  CAfterFirstPaint startBrowser(window, kBrowserStartLatestMs, [&] {
    endHelperThreads();
    if (!browser) return;
    // Only the browser's map pages read them.
    if (temp) WriteTempFiles(*temp, language.languageIndex);
    MakeSharedGlContext();
    BrowserStart start;
    start.tempFolder = temp;
    start.settingsFile = options.settingsFile;
    LoadedBrowser loaded = LoadBrowserWindows(window, start);
    browserWindows = std::move(loaded.windows);
    if (!browserWindows) SayBrowserMissing(window, loaded.error);
  });
  // GStreamer too starts once the window is there, ready by the time a recording is opened.
  std::optional<CGstWarmUp> media;
  CAfterFirstPaint startMedia(window, kBrowserStartLatestMs, [&] {
    endHelperThreads();
    WriteRegistryMarker();  // for the vendor's other tools, nothing in this window reads it
    media.emplace();
  });
  if (instance)
    QObject::connect(&*instance, &CSingleInstance::Requested, &window,
                     [&window](const QString& folder) { window.TakeHandOver(folder); });
  if (!browser) {
    QMetaObject::invokeMethod(
        &window, [&window] { SayBrowserOff(window, BrowserOff::AsRoot); }, Qt::QueuedConnection);
  }
  if (!card.isEmpty()) {
    // Loaded once the window shows, the way the folder button does it.
    const std::string folder = card.toStdString();
    QMetaObject::invokeMethod(
        &window, [&window, folder] { window.LoadCard(folder); }, Qt::QueuedConnection);
  }
  window.exec();
  browserWindows.reset();
  return 0;
}

}  // namespace vizo
