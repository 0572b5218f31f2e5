// The colour clipboard, the scratch file "KXTEMP.CCL": one count byte (0 stands for 256), then
// r g b of each colour. "cut" writes it; "paste" and "blend" read it.
#pragma once

#include "color/palette_values.h"

namespace kx {

inline constexpr uint32_t kClipboardMaxBytes = 1 + 3 * 256;

bool clipboard_exists();
// Writes 1 to 256 colours; false after a message, or at once for an empty list.
bool clipboard_write(const ColorList& colors);
// The clipboard's colours; false after the "can't find" or "File truncated!" message.
bool clipboard_read(ColorList* colors);

}  // namespace kx
