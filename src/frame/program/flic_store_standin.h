// Stand-in for the temporary flic and the scratch parking until those modules are built. The
// names are theirs, so the program's calls stay as they are when the stand-in is replaced.
#pragma once

#include "raster/screen.h"

namespace kx {

bool temp_reopen();
bool temp_create();
void temp_close();
bool temp_write_header();
bool temp_flush();
bool temp_goto(Screen* screen, int frame);

void set_park_counters(int count);
bool park_everything();
bool unpark_everything();
// The last unpark_everything brought the picture back from its scratch file.
bool picture_came_back();

}  // namespace kx
