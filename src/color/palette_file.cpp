#include "color/palette_file.h"

#include <algorithm>
#include <array>

#include "base/file_messages.h"

namespace kx {

bool palette_file_read(const std::string& name, ColorMap* map) {
    // Deliberate: the file is read into a buffer of its own first, so a short file leaves the
    // map as it was instead of half overwritten.
    std::array<uint8_t, kPaletteFileBytes> bytes;
    if (!file_read_all(name, bytes.data(), kPaletteFileBytes)) return false;
    // Deliberate: components beyond 63 in a damaged file are read as 63.
    for (size_t i = 0; i < kPaletteFileBytes; ++i) map->rgb[i] = std::min<uint8_t>(bytes[i], 63);
    return true;
}

bool palette_file_write(const std::string& name, const ColorMap& map) {
    return file_write_all(name, map.rgb.data(), kPaletteFileBytes) != 0;
}

}  // namespace kx
