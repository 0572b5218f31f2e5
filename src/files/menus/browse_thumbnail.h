// Thumbnails of flics: the first frame of a file shrunk to a fifth of its size both ways, drawn
// in a fixed 6 by 6 by 6 colour cube so that flics with different colour maps share the screen.
// The decoder reads every chunk of the frame but keeps only lines 0, 5, ..., 195 of the picture,
// in a 320 by 40 strip.
#pragma once

#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

inline constexpr int kThumbStep = 5;  // one line and one column in five
inline constexpr int kThumbWidth = 64;
inline constexpr int kThumbHeight = 40;
inline constexpr int kCubeSide = 6;
inline constexpr int kCubeColors = kCubeSide * kCubeSide * kCubeSide;  // entries 0..215

// Clears the strip (a 320 by 40 Screen) and its colour map, then applies the chunks of the frame
// record: pixel chunks leave the picture's lines 0, 5, ..., 195 in strip lines 0 to 39 exactly
// as a full decode of the record would, colour chunks go into the strip's map. The record is
// read only within its own size and `available`, whichever is less. A strip of any other shape
// is left alone.
void thumbnail_decode(const uint8_t* record, uint32_t available, Screen* strip);

// The cube entry nearest in kind to a 0..63 colour: (r*6/64)*36 + (g*6/64)*6 + b*6/64.
uint8_t cube_index(uint8_t r, uint8_t g, uint8_t b);
// Entries 0..215 become the cube, entry r*36 + g*6 + b having components (c*64)/6; the others
// are left as they are.
void write_color_cube(ColorMap* map);
// Translates the strip's pixels through its colour map into cube entries.
void thumbnail_to_cube(Screen* strip);
// Every fifth pixel of every strip line, the 64 by 40 result at (x, y) of the display,
// clipped to the display.
void thumbnail_show(const Screen* strip, int x, int y);

// Reads the first frame of the FLI file and draws its thumbnail at (x, y) of the display. A file
// that cannot be read is reported with the reader's messages and draws nothing; without memory
// for the strip nothing is drawn, silently. True when the thumbnail was drawn.
bool flic_thumbnail(int x, int y, const std::string& name);

}  // namespace kx
