// Stand-in for the commands the panels reach whose modules are not built yet (frame navigation,
// the palette screen, the mask and time-select menus, the polygon and text tool options): a
// click shows a box with the command's name and "Not available yet.", so that no control does
// nothing silently. Each module's arrival replaces its uses.
#pragma once

#include <string>

namespace kx {

void panel_not_available_standin(const std::string& what);

}  // namespace kx
