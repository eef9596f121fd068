#include "texts/FontSet.h"

namespace vizo {

FontSpec FontFor(FontRole role, int languageIndex) {
  // Cyrillic text needs one pixel less to fit the same controls.
  const int shrink = languageIndex == 4 ? 1 : 0;
  switch (role) {
    case FontRole::Normal:
      return {"Arial", 15 - shrink, false};
    case FontRole::Bold:
      return {"Arial", 15 - shrink, true};
    case FontRole::LargeBold:
      return {"Arial", 17 - shrink, true};
    case FontRole::SmallBold:
      return {"Arial", 13 - shrink, true};
    case FontRole::SmallNormal:
      return {"Arial", 12 - shrink, false};
  }
  return {"Arial", 15 - shrink, false};
}

}  // namespace vizo
