#include "platform/UiFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>

namespace vizo {

CUiFonts::CUiFonts(int languageIndex) : languageIndex_(languageIndex) {
  for (int i = 0; i < 5; ++i) {
    const FontSpec fontSpec = FontFor(static_cast<FontRole>(i), languageIndex);
    fonts_[static_cast<std::size_t>(i)] = MakeFont(fontSpec.face, fontSpec.height, fontSpec.bold);
  }
}

QFont CUiFonts::MakeFont(const char* face, int cellHeight, bool bold) {
  QFont font;
  // Liberation Sans stands in for Arial; Nanum Gothic carries the Korean glyphs.
  font.setFamilies({QString::fromUtf8(face), QStringLiteral("Liberation Sans"), QStringLiteral("NanumGothic"),
                    QStringLiteral("DejaVu Sans")});
  // The heights are character-cell heights; Arial's em is about 87 % of its cell.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight * 0.87))));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

CFontconfigStart::CFontconfigStart() : thread_([] { FcInit(); }) {}

void CFontconfigStart::Wait() {
  if (thread_.joinable()) thread_.join();
}

CFontWarmUp::CFontWarmUp(int languageIndex) {
  thread_ = std::thread([languageIndex] {
    FcInit();  // returns at once after CFontconfigStart
    // Qt's font database is shared by all threads; the fonts' fallback lists it keeps too.
    QFontDatabase::families();
    const CUiFonts fonts(languageIndex);
    for (int i = 0; i < 5; ++i)
      QFontMetrics(fonts.Get(static_cast<FontRole>(i))).horizontalAdvance(QStringLiteral("0"));
  });
}

CFontWarmUp::~CFontWarmUp() { thread_.join(); }

}  // namespace vizo
