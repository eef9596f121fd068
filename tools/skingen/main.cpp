// Generates the skin pictures as PNG files and the Qt resource list that compiles them in.
// Usage: vizo-skingen OUT_DIR
//        vizo-skingen --map-buttons OUT_DIR   (the map page's ten buttons, by file name)

#include "MapButtons.h"
#include "SkinArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <set>

int main(int argc, char** argv) {
  // Must precede the application object, which loads the platform plugin as it is built. Offscreen
  // needs no display; a platform already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--map-buttons") {
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) return 1;
    for (const auto& button : skingen::MapButtons()) {
      if (!button.draw().save(out.filePath(QString::fromLatin1(button.name)), "PNG")) return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: vizo-skingen OUT_DIR | --map-buttons OUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Creates the folder with its parents and also succeeds when it already exists.
  if (!out.mkpath(QStringLiteral("."))) return 1;
  QFile qrc(out.filePath(QStringLiteral("skin.qrc")));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream list(&qrc);
  list << "<RCC>\n  <qresource prefix=\"/skin\">\n";
  std::set<int> written;
  for (const auto& picture : skingen::AllPictures()) {
    // The id is the file name, so a repeated id would overwrite the earlier picture; the run stops
    // with 1 instead.
    if (!written.insert(picture.id).second) {
      std::fprintf(stderr, "picture %d is drawn twice\n", picture.id);
      return 1;
    }
    const QString name = QStringLiteral("%1.png").arg(picture.id);
    if (!picture.draw().save(out.filePath(name), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
    // Paths are relative to the list file, so id 12 becomes :/skin/12.png in the program.
    list << "    <file>" << name << "</file>\n";
  }
  list << "  </qresource>\n</RCC>\n";
  // The stream is declared after the file and so is destroyed first, flushing its text while the
  // file is still open.
  return 0;
}
