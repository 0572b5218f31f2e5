/*
 * Adds 251 to the index as a byte: 4 gives 255.
 */
#include "input/input.h"

namespace kx {

uint8_t menu_color_standin(int index) { return uint8_t(251 + index); }

}  // namespace kx
