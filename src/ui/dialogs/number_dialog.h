// The number dialog: a prompt, a slider and a text field holding the same working value, and
// "ok" and "cancel".
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// The decimal value of a text: an optional sign and the leading digits, 0 when there are none.
// Values beyond 16 bits saturate at -32768 and 32767.
int16_t parse_number(const char* text);

namespace dialog {

// True and the working value stored in *value on "ok" (or Enter in the text field, or space);
// false and *value unchanged on "cancel" or a right click outside the panel. A typed value is
// kept as typed even outside min..max; the slider gives only values within it.
bool ask_number(const std::string& prompt, int16_t* value, int16_t min, int16_t max);

}  // namespace dialog
}  // namespace kx
