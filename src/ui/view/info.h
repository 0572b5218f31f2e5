// The information box ("?") and the about box.
#pragma once

#include "base/messages.h"

namespace kx {

Lines info_lines();
void info_box();
void about_box();

}  // namespace kx
