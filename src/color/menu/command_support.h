// What the palette commands share: the questions with their ranges kept, the menus bracket
// around a colour operation, and the key colour the fits keep clear.
#pragma once

#include <cstdint>
#include <string>

#include "base/settings.h"
#include "raster/screen.h"
#include "time/time_op.h"

namespace kx {

// Asks for a number from min to max, first showing *value brought into that range; true and
// the answer, kept in the range, in *value on "ok".
bool ask_in_range(const std::string& prompt, int16_t* value, int min, int max);
// The same for a percentage kept in a Settings field, which the answer replaces.
bool ask_percent(const std::string& prompt, Field16 field, int16_t* value);

// Hands a colour operation to time_apply with the menus taken off around it.
void apply_color_op(TimeOp op);
// Renders a colour operation over all frames with the menus taken off around it.
void render_color_op_to_all(TimeOp op);
// What every operation that changed colour values does last: the picture is fitted when "FIT"
// is on and the palette is loaded.
void colors_changed();

// The colour map of the picture being edited.
ColorMap& picture_map();

// The key colour when the cel option that clears it is on, else kNoKeyColor.
int fit_key();

}  // namespace kx
