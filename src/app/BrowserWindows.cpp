#include "app/BrowserWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace vizo {

namespace {

QString FindModule() {
  const QDir program(QCoreApplication::applicationDirPath());
  const QString name = QString::fromLatin1(kBrowserModuleName);
  for (const QString& path :
       {program.filePath(name), program.filePath(QStringLiteral("../lib/vizoviewer/modules/") + name)}) {
    if (QFileInfo(path).isFile()) return QFileInfo(path).canonicalFilePath();
  }
  return {};
}

}  // namespace

LoadedBrowser LoadBrowserWindows(CVizoViewerDlg& window, const BrowserStart& start) {
  LoadedBrowser loaded;
  const QString path = FindModule();
  if (path.isEmpty()) {
    loaded.error = QStringLiteral("%1 was not found beside the program nor in ../lib/vizoviewer/modules/")
                       .arg(QString::fromLatin1(kBrowserModuleName));
    return loaded;
  }
  // Left loaded on purpose: the windows it makes use its code until the program ends.
  QLibrary module(path);
  module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!module.load()) {
    loaded.error = module.errorString();
    return loaded;
  }
  const auto make = reinterpret_cast<MakeBrowserWindowsFunction>(module.resolve(kBrowserEntryPoint));
  if (!make) {
    loaded.error = module.errorString();
    return loaded;
  }
  loaded.windows.reset(make(window, start));
  return loaded;
}

}  // namespace vizo
