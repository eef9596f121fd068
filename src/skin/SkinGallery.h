#pragma once
// One picture of the whole skin: the main window with its gauge, every control kind in each of
// its states, the message box in each type and the about box.

#include <QImage>
#include <QString>

namespace vizo {

QImage RenderSkinGallery();
bool SaveSkinGallery(const QString& path);

}  // namespace vizo
