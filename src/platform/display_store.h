// The display memory and colour registers both backends keep, with what was last presented,
// so that a retrace wait presents only when the picture or the palette changed, and then only
// the rows that changed; and the drawing of display rows into a window's true-colour frame.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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
// 8 bits with its top bits repeated below, so 63 becomes 255. Only the low six bits of a
// component count, as on the colour hardware the palette values were made for, so a value past
// 63 never spills into the next channel.
inline std::array<uint32_t, 256> true_colour_lookup(const std::array<uint8_t, 768>& palette) {
    auto widen = [](uint8_t component) {
        const uint32_t six_bits = component & 0x3Fu;
        return (six_bits << 2) | (six_bits >> 4);
    };
    std::array<uint32_t, 256> lookup;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = &palette[size_t(i) * 3];
        lookup[i] = 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
    }
    return lookup;
}

// Where the picture sits in a window: scaled by a whole factor, centred, black around it.
// `picture_height` is the display's 200 rows, or 240 when the rows are stretched to 4:3.
struct PictureLayout {
    int left, top, width, height;  // in window pixels
};

inline PictureLayout picture_layout(int window_width, int window_height, int picture_height) {
    int scale = std::max(1, std::min(window_width / kDisplayWidth, window_height / picture_height));
    int width = kDisplayWidth * scale, height = picture_height * scale;
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

// Each window row shows the display row under its centre, as a scaling renderer samples, so
// the rows the 4:3 mode repeats are the same whichever way the picture is drawn.
inline int display_row_at(int picture_row, int height) {
    return (2 * picture_row + 1) * kDisplayHeight / (2 * height);
}

// The first picture row (from the picture's top) showing `display_row` or a row below it.
inline int first_picture_row(int display_row, int height) {
    int numerator = 2 * display_row * height - kDisplayHeight;
    return numerator <= 0 ? 0 : (numerator + 2 * kDisplayHeight - 1) / (2 * kDisplayHeight);
}

// A 32-bit true-colour window frame: `pitch` bytes from one row to the next.
struct WindowFrame {
    uint8_t* pixels;
    int width, height, pitch;
};

struct WindowRect {
    int x, y, w, h;
};

// Draws the display rows of `run` into the frame through `lookup`, scaled and placed by
// `layout`, and returns the window rectangle they cover, clipped to the frame. `row` holds one
// widened display row between calls.
inline WindowRect draw_display_rows(const std::array<uint32_t, 256>& lookup, const uint8_t* display,
                                    const RowRun& run, const PictureLayout& layout,
                                    const WindowFrame& frame, std::vector<uint32_t>& row) {
    int first = first_picture_row(run.first, layout.height);
    int end = first_picture_row(run.first + run.count, layout.height);
    int scale = layout.width / kDisplayWidth;
    int left = std::max(0, layout.left), right = std::min(frame.width, layout.left + layout.width);
    row.resize(size_t(layout.width));
    int widened = -1;
    for (int j = first; j < end && left < right; ++j) {
        int y = layout.top + j;
        if (y < 0 || y >= frame.height) continue;
        int source = display_row_at(j, layout.height);
        if (source != widened) {
            const uint8_t* in = display + size_t(source) * kDisplayWidth;
            for (int x = 0; x < layout.width; ++x) row[size_t(x)] = lookup[in[x / scale]];
            widened = source;
        }
        std::memcpy(frame.pixels + size_t(y) * size_t(frame.pitch) + size_t(left) * 4,
                    &row[size_t(left - layout.left)], size_t(right - left) * 4);
    }
    int top = std::clamp(layout.top + first, 0, frame.height);
    int bottom = std::clamp(layout.top + end, 0, frame.height);
    return {left, top, std::max(0, right - left), bottom - top};
}

}  // namespace kx
