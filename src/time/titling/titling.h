// Titling: the text of the text tool, in the current font, colour and ink, clipped to the text
// window, scrolled up, scrolled across, typed on or standing still over a run of frames.
#pragma once

#include <cstdint>
#include <string>

#include "ui/text/font.h"

namespace kx {

// What a movement needs to know of the text, worked out once before it is drawn.
struct TitleMeasure {
    int line_height = 0;   // L: the font's line step
    int32_t total = 0;     // T: the length of the movement in pixels
    int lines = 0;         // the lines the text wraps into (scroll up)
    int window_lines = 0;  // W: lines the window holds (type on)
    int length = 0;        // N + 1: the text's length
};

// Sets the text titling draws and measures it for the movement of the settings, with the
// font given; scroll across gets its line breaks turned into spaces.
void titling_set_text(const std::string& text, const Font& font);
const TitleMeasure& titling_measure();
const std::string& titling_text();

// The TimeOp: draws the title at fraction s of its movement through the ink.
void titling_apply(int16_t position, int16_t count, int16_t s);

// "frame count": the frames one step per frame would take; 0 when there is nothing to move.
int32_t titling_frames_needed();
void titling_frame_count();

// "do titling": the title over frames through time select.
void do_titling();

}  // namespace kx
