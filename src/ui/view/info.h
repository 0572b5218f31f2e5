// The information box ("?") and the about box.
#pragma once

#include "frame/messages.h"

namespace kx {

Lines info_lines();
void info_box();
void about_box();

}  // namespace kx
