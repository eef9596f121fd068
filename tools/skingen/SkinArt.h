#pragma once
// Every picture of the skin, by id.

#include <QImage>
#include <functional>
#include <vector>

namespace skingen {

struct SkinPicture {
  int id;
  std::function<QImage()> draw;
};

std::vector<SkinPicture> AllPictures();

// Pieces shared between pictures (the gauge dial also sits on the main background).
QImage GaugeImage(int index);
QImage MainBackground();
QImage WindowBackground(int w, int h, int titleHeight, const QRect& content);

}  // namespace skingen
