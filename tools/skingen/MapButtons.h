#pragma once
// The ten button pictures of the map page, by file name.

#include <QImage>
#include <functional>
#include <vector>

namespace skingen {

struct MapButton {
  const char* name;
  std::function<QImage()> draw;
};

std::vector<MapButton> MapButtons();

}  // namespace skingen
