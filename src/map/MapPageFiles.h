#pragma once
// The map page and its button pictures compiled into the program (":/temp/<file name>", the
// two-provider page as "_map.html.ko").

namespace vizo {

// Makes the compiled-in page files available; call once before reading them (idempotent).
void InitMapPageResources();

}  // namespace vizo
