// Stand-in for the commands whose modules are not built yet (frame navigation, the palette
// screen, cels, the swap screen, the mask, time select, optics, files, text, titling, trace,
// effects, browsing and assembly): every menu item, key and control that reaches one shows a
// box with the command's name and "Not available yet.", so that nothing a user tries does
// nothing silently. Each module's arrival replaces its uses.
#pragma once

#include <string>

namespace kx {

void not_available_standin(const std::string& what);

}  // namespace kx
