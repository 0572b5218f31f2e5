// A GIF picture from another program, interlaced, loaded through the file selector as a user
// would: the picture shows with its own pixels and colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script_run.h"

namespace kx {
namespace {

constexpr char kPython[] = "/usr/bin/python3";

bool have_pillow() {
    return std::system((std::string(kPython) + " -c 'import PIL' >/dev/null 2>&1").c_str()) == 0;
}

TEST(GifE2E, InterlacedGifFromAnotherProgramShowsItsPixelsAndColours) {
    if (!have_pillow()) GTEST_SKIP() << "Pillow is not installed";
    const std::string home = test::make_temp_dir();
    const std::string user = test::make_temp_dir();
    const std::string shots = test::make_temp_dir();
    std::filesystem::create_directories(user + "/PICS");
    setenv("HOME", user.c_str(), 1);

    // Squares of 20 by 25 pixels in 128 colours, each colour's components multiples of 4.
    std::vector<uint8_t> pixels(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t(x / 20 + (y / 25) * 16);
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = uint8_t((i % 16) * 4);
        palette[3 * i + 1] = uint8_t((i / 16) * 4);
        palette[3 * i + 2] = uint8_t(63 - (i % 16) * 4);
    }
    std::ofstream(shots + "/pixels", std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels.data()), 64000);
    std::string table;
    for (uint8_t component : palette) table += std::to_string(component * 4) + ",";
    const std::string code =
        "from PIL import Image; import sys; "
        "im = Image.frombytes('P', (320, 200), open(sys.argv[1], 'rb').read()); "
        "im.putpalette([" +
        table +
        "]); "
        "im.save(sys.argv[2], interlace=True, optimize=False)";
    ASSERT_EQ(std::system((std::string(kPython) + " -c \"" + code + "\" '" + shots + "/pixels' '" +
                           user + "/PICS/GRID.GIF' 2>&1")
                              .c_str()),
              0);

    // The picture FILES panel, Load, drive D:, into PICS, a double click on the picture, out of
    // the panel, and a right click to hide the menus.
    const std::string script = std::string(test::kDismissNotice) +
                               "key P\nkey F\nclick 20 168\nclick 127 161\nclick 40 120\n"
                               "click 40 120\nclick 40 120\nclick 290 154\n"
                               "click 150 60 right\nmove 150 60\nwait 2\nshot " +
                               shots + "/loaded.png\nkey q\nkey y\n";
    const test::Outcome run = test::run_script(home, script);
    EXPECT_EQ(run.code, 0) << run.err;
    const IndexedImage shot = test::read_shot(shots + "/loaded.png");
    // Every pixel but those of the cursor at (150, 60).
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::abs(x - 150) > 8 || std::abs(y - 60) > 8)
                differ += shot.pixels[y * 320 + x] != pixels[y * 320 + x];
    EXPECT_EQ(differ, 0) << run.err;
    EXPECT_EQ(shot.palette, palette);
}

}  // namespace
}  // namespace kx
