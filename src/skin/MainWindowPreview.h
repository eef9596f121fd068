#pragma once
// The main window's face built from the skin alone: background, logo, every skinned control at
// its place, with sample values. Used by the skin gallery so the whole look can be judged
// without a card or a player.

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

namespace vizo {

class CMainWindowPreview : public CWndBase {
  Q_OBJECT
 public:
  explicit CMainWindowPreview(const SkinContext& context, int gaugeIndex = 38);
};

}  // namespace vizo
