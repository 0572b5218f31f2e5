// Font files of any content, read as the text tool reads them; a font that is accepted is
// measured, laid out and drawn with every character code: nothing may be read outside its
// tables and strip, nor written outside the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../bench/headless_start.h"
#include "paint/text/font_file.h"
#include "paint/text/text_editor.h"
#include "platform/platform.h"
#include "quiet_messages.h"
#include "ui/text/text_layout.h"

namespace {

void draw_every_code(const kx::Font& font) {
    std::vector<uint8_t> pixels(64000);
    kx::Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = pixels.data();
    std::string codes;
    for (int c = 1; c < 256; ++c) codes += char(c);
    kx::draw_string(screen, font, codes.c_str(), 0, 0, 1, kx::plot_on_screen);
    kx::text_width(font, codes.c_str());
    kx::widest_char(font);
    const std::string prose = "A few words\nand a line\tthat wraps " + codes;
    kx::draw_text_box(screen, font, prose.c_str(), 10, 10, 100, 180, 1, kx::plot_on_screen, 0,
                      kx::kJustifyFill);
    kx::text_line_starts(font, prose.c_str(), 100);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(8u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::LoadedFont parsed;
    if (kx::font_parse(data, size, &parsed)) draw_every_code(parsed.font);
    kx::harness::write_input("C:\\F.FNT", data, size);
    if (kx::font_load("C:\\F.FNT")) draw_every_code(kx::current_font());
    kx::font_release();
    return 0;
}
