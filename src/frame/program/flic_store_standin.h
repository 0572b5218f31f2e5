// Stand-in for the temporary flic until that module is built. The names are its own, so the
// program's calls stay as they are when the stand-in is replaced.
#pragma once

#include "raster/screen.h"

namespace kx {

bool temp_reopen();
bool temp_create();
void temp_close();
bool temp_write_header();
bool temp_flush();
bool temp_goto(Screen* screen, int frame);

}  // namespace kx
