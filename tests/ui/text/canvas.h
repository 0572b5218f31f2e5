// A small screen for text tests, with its pixels shown as rows of '#' and '.' so that a
// failed comparison prints the two pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/screen.h"
#include "ui/text/font.h"

namespace kx::test {

struct Canvas {
    std::vector<uint8_t> pixels;
    Screen screen;

    Canvas(int width, int height) : pixels(size_t(width * height), 0) {
        screen.width = uint16_t(width);
        screen.height = uint16_t(height);
        screen.row_bytes = int16_t(width);
        screen.pixels = pixels.data();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    uint8_t at(int x, int y) const { return pixels[size_t(y * screen.width + x)]; }

    // One line per row: '.' for 0, '#' for any other colour.
    std::string picture() const {
        std::string out = "\n";
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) out += at(x, y) ? '#' : '.';
            out += '\n';
        }
        return out;
    }

    // Draws the first character of text with its top-left at (x, y), as an expected picture.
    void put_char(const Font& font, char c, int x, int y) {
        const char text[2] = {c, 0};
        draw_char(screen, font, text, x, y, 1, plot_on_screen);
    }
};

}  // namespace kx::test
