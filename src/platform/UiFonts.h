#pragma once
// The viewer's font set as real fonts, built once per UI language from the font data.

#include "texts/FontSet.h"

#include <QFont>
#include <array>
#include <thread>

namespace vizo {

class CUiFonts {
 public:
  explicit CUiFonts(int languageIndex);
  const QFont& Get(FontRole role) const { return fonts_[static_cast<std::size_t>(role)]; }
  int LanguageIndex() const { return languageIndex_; }

  // A font of the given face and cell height (the height the layouts were drawn for).
  static QFont MakeFont(const char* face, int cellHeight, bool bold);

 private:
  int languageIndex_;
  std::array<QFont, 5> fonts_;
};

// Fontconfig's start (its configuration and caches read) and the filling of Qt's font database
// take a new start tens of milliseconds: threads of their own do them while the program starts,
// so the window's first texts find them done.

// Fontconfig's start, beside the application object's making (which does not use it yet).
class CFontconfigStart {
 public:
  CFontconfigStart();
  ~CFontconfigStart() { Wait(); }
  CFontconfigStart(const CFontconfigStart&) = delete;
  CFontconfigStart& operator=(const CFontconfigStart&) = delete;

  void Wait();

 private:
  std::thread thread_;
};

// Qt's font database and the language's UI fonts, while the window is made. Made once the
// application object exists; its end waits for the thread.
class CFontWarmUp {
 public:
  explicit CFontWarmUp(int languageIndex);
  ~CFontWarmUp();
  CFontWarmUp(const CFontWarmUp&) = delete;
  CFontWarmUp& operator=(const CFontWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace vizo
