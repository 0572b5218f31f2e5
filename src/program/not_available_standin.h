// Stand-in for the commands whose modules are not part of this build yet: each menu item, key
// and control that reaches one shows a box with its own text and the line "Not available yet.",
// so that nothing a user tries does nothing silently. Each module's arrival removes its uses.
#pragma once

#include <string>

namespace kx {

void not_available_standin(const std::string& what);

}  // namespace kx
