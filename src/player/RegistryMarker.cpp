/*
 * Writes one setting to an INI file, creating the file's folder first.
 */
#include "player/RegistryMarker.h"

#include <QSettings>
#include <QString>
#include <filesystem>
#include <system_error>

#include "platform/AppPaths.h"

namespace vizo {

void WriteRegistryMarker() {
  const std::filesystem::path path = RegistryFilePath();
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  QSettings registry(QString::fromStdString(path.string()), QSettings::IniFormat);
  registry.beginGroup("Orvanta");
  // A missing value reads as 0, so the first run writes it; later runs find 1 and write nothing.
  if (registry.value("usingDShow").toInt() != 1) registry.setValue("usingDShow", 1);
  registry.endGroup();
}

}  // namespace vizo
