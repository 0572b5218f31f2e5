// The zoom view: a window of the picture shown magnified 2 or 4 times on the whole display.
// While it is on, the render screen is the zoom buffer, which holds the true picture.
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx {

struct ZoomWindow {
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
    int16_t scale;
};
// The window as the settings hold it.
ZoomWindow zoom_window();
// Keeps the window inside the 320 by 200 picture.
void clamp_zoom();

bool zoom_is_on();

void zoom_toggle();
void zoom_level_menu();
void zoom_suspend();
void zoom_resume();
int zoom_suspend_depth();
// When memory is short for a frame buffer the zoom view gives its buffer up for a while: true
// when there was one to give (zoom was on); zoom_restore_buffer turns the view on again.
bool zoom_release_buffer();
void zoom_restore_buffer();
// Sets the window size and scale from the zoom level and, when the settings say zoom is on,
// starts the zoom view without letting the user place the window.
void zoom_startup();

}  // namespace kx
