// The display memory and colour registers both backends keep, with what was last presented,
// so that a retrace wait presents only when the picture or the palette changed, and then only
// the rows that changed.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace kx {

// Consecutive display rows that differ from what was last presented.
struct RowRun {
    int first = 0;
    int count = 0;
};
// Changed rows alternating with unchanged ones give the most runs.
using RowRuns = std::array<RowRun, (kDisplayHeight + 1) / 2>;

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
    bool palette_changed() const { return loaded_palette != shown_palette; }
    bool changed() const { return memory != shown_memory || palette_changed(); }
    void mark_shown() {
        shown_memory = memory;
        shown_palette = loaded_palette;
    }

    bool row_changed(int row) const {
        size_t at = size_t(row) * kDisplayWidth;
        return std::memcmp(&memory[at], &shown_memory[at], kDisplayWidth) != 0;
    }
    // Fills `runs` with the rows whose pixels differ from the last present, top to bottom, and
    // returns how many runs there are.
    int changed_rows(RowRuns& runs) const {
        int n = 0;
        for (int row = 0; row < kDisplayHeight; ++row) {
            if (!row_changed(row)) continue;
            if (n > 0 && runs[n - 1].first + runs[n - 1].count == row)
                ++runs[n - 1].count;
            else
                runs[n++] = RowRun{row, 1};
        }
        return n;
    }
    // Records the given rows and the palette as presented.
    void mark_rows_shown(const RowRuns& runs, int n) {
        for (int i = 0; i < n; ++i) {
            size_t at = size_t(runs[i].first) * kDisplayWidth;
            std::memcpy(&shown_memory[at], &memory[at], size_t(runs[i].count) * kDisplayWidth);
        }
        shown_palette = loaded_palette;
    }
};

// True-colour pixels (0xAARRGGBB) for the 256 palette entries, each 6-bit component widened to
// 8 bits with its top bits repeated below, so 63 becomes 255.
inline std::array<uint32_t, 256> true_colour_lookup(const std::array<uint8_t, 768>& palette) {
    auto widen = [](uint8_t six_bits) { return uint32_t((six_bits << 2) | (six_bits >> 4)); };
    std::array<uint32_t, 256> lookup;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = &palette[size_t(i) * 3];
        lookup[i] = 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
    }
    return lookup;
}

// Turns `count` display rows from `first` into true colour, into `out` laid out as the whole
// display (kDisplayWidth pixels to a row).
inline void rows_to_true_colour(const std::array<uint32_t, 256>& lookup, const uint8_t* display,
                                int first, int count, uint32_t* out) {
    size_t begin = size_t(first) * kDisplayWidth;
    size_t end = begin + size_t(count) * kDisplayWidth;
    for (size_t i = begin; i < end; ++i) out[i] = lookup[display[i]];
}

}  // namespace kx
