#include "map/MapPageFiles.h"

#include <QFile>

// The resource initialiser must be called from the global namespace.
static void InitMapPageResourcesImpl() { Q_INIT_RESOURCE(mappage); }

namespace vizo {

void InitMapPageResources() {
  if (!QFile::exists(QStringLiteral(":/temp/_map.html"))) InitMapPageResourcesImpl();
}

}  // namespace vizo
