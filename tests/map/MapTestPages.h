#pragma once
// What the map window tests share: the page files as the start-up writes them, and a script run
// in a page with its answer awaited.

#include <QFile>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <filesystem>
#include <fstream>

#include "app/TempFiles.h"
#include "map/MapPageFiles.h"

namespace vizo {

inline constexpr int kLoadMs = 60000;
inline constexpr int kSettleMs = 15000;

// Runs a script in the page and waits for its answer.
inline QVariant Eval(QWebEnginePage* page, const QString& script) {
  QVariant answer;
  bool done = false;
  page->runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant& value) {
    answer = value;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, kSettleMs)) return QStringLiteral("(no answer)");
  return answer;
}

// Writes the page files as the start-up does; twoProviders picks the Korean variant.
inline void WritePageFiles(const std::filesystem::path& folder, bool twoProviders) {
  InitMapPageResources();
  std::filesystem::create_directories(folder);
  for (const char* name : kMapTempFiles) {
    QString resource = QStringLiteral(":/temp/%1").arg(QString::fromLatin1(name));
    if (twoProviders && QFile::exists(resource + QStringLiteral(".ko"))) resource += QStringLiteral(".ko");
    QFile source(resource);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    std::ofstream(folder / name, std::ios::binary).write(bytes.constData(), bytes.size());
  }
}

}  // namespace vizo
