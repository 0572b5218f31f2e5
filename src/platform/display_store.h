// The display memory and colour registers both backends keep, with what was last presented,
// so that a retrace wait presents only when the picture or the palette changed.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace kx {

struct DisplayStore {
    std::array<uint8_t, kDisplayBytes> memory{};
    std::array<uint8_t, 768> loaded_palette{};
    std::array<uint8_t, kDisplayBytes> shown_memory{};
    std::array<uint8_t, 768> shown_palette{};

    void set_palette(int start, int count, const uint8_t* rgb) {
        for (int i = 0; i < count; ++i) {
            int entry = start + i;
            if (entry < 0 || entry > 255) continue;
            // The colour registers hold 6 bits; higher bits are dropped as the hardware does.
            for (int c = 0; c < 3; ++c) loaded_palette[entry * 3 + c] = rgb[i * 3 + c] & 0x3F;
        }
    }
    void get_palette(uint8_t* rgb768) const {
        std::memcpy(rgb768, loaded_palette.data(), loaded_palette.size());
    }
    bool changed() const { return memory != shown_memory || loaded_palette != shown_palette; }
    void mark_shown() {
        shown_memory = memory;
        shown_palette = loaded_palette;
    }
};

}  // namespace kx
