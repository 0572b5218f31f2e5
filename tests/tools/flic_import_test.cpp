// kinetra-flic with files made elsewhere: an FLC of 320 by 200 read by info, png, gif and decode
// as an FLI is; an FLC of another size and an animated GIF imported frame by frame; an FLI
// record longer than a frame buffer shown by info; and damaged or extreme pictures refused
// with one line and exit code 1, in little memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "../flic/long_record_flic.h"
#include "flic_tool_run.h"
#include "support/flc_writer.h"
#include "support/gif_writer.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::run_tool;
using test::ToolRun;

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(FlicToolFlc, AnFlcOfTheScreensSizeIsReadAsAnFliIs) {
    const std::string dir = test::make_temp_dir();
    const flc_test::Animation a = flc_test::every_chunk_animation(320, 200);
    write_file(dir + "/a.flc", flc_test::flc_file(320, 200, 100, a.records, true));

    const ToolRun info = run_tool(dir, "info a.flc");
    ASSERT_EQ(info.code, 0) << info.err;
    for (const char* line : {"magic 0xAF12\n", "frames 5\n", "width 320\n", "speed 7\n",
                             "frame 1: ", "3 chunks: 4 (778), 18 (16), 15 (", "\nring: "}) {
        EXPECT_TRUE(contains(info.out, line)) << line << " in\n" << info.out;
    }

    const ToolRun png = run_tool(dir, "png a.flc out");
    ASSERT_EQ(png.code, 0) << png.err;
    EXPECT_TRUE(contains(png.out, "extracted 5 frames")) << png.out;
    EXPECT_TRUE(contains(png.out, "ring frame turns the last picture back into the first"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        IndexedImage image;
        std::string error;
        ASSERT_TRUE(read_indexed_png(dir + "/out/frame000" + std::to_string(i + 1) + ".png", &image,
                                     &error))
            << error;
        EXPECT_EQ(image.pixels, a.shown[size_t(i)].pixels);
        // On the display's 6 bits a component, as the flic holds them.
        int wrong = 0;
        for (int e = 0; e < 768; ++e) {
            wrong += image.palette[size_t(e)] != a.shown[size_t(i)].rgb[size_t(e)] >> 2;
        }
        EXPECT_EQ(wrong, 0);
    }

    EXPECT_EQ(run_tool(dir, "gif a.flc a.gif").code, 0);
    const ToolRun decode = run_tool(dir, "decode a.flc");
    EXPECT_EQ(decode.code, 0) << decode.err;
    EXPECT_TRUE(contains(decode.out, "decoded 6 frames")) << decode.out;
}

TEST(FlicToolFlc, LongRecordsAreShownAsTheFileHoldsThem) {
    const std::string dir = test::make_temp_dir();
    write_file(dir + "/busy.fli", test::long_record_flic().file);
    const ToolRun info = run_tool(dir, "info busy.fli");
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_TRUE(contains(info.out, "frame 1: 65600 bytes, 2 chunks: 11 (778), 15 (64806)"))
        << info.out;
    EXPECT_TRUE(contains(info.out, "frame 2: 65804 bytes")) << info.out;
    EXPECT_EQ(run_tool(dir, "png busy.fli out").code, 0);
}

TEST(FlicToolImport, AnimationsComeInFrameByFrame) {
    const std::string dir = test::make_temp_dir();
    const flc_test::Animation a = flc_test::every_chunk_animation(640, 480);
    write_file(dir + "/big.flc", flc_test::flc_file(640, 480, 50, a.records, true));
    ToolRun run = run_tool(dir, "import big.flc big.fli");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "wrote big.fli: 5 frames and the ring frame")) << run.out;
    run = run_tool(dir, "info big.fli");
    EXPECT_TRUE(contains(run.out, "frames 5\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "speed 4\n")) << run.out;

    // A picture and an animation in one flic, at the speed asked for.
    write_file(dir + "/still.gif", test::many_frame_gif(40, 30, 1));
    write_file(dir + "/three.gif", test::many_frame_gif(40, 30, 3));
    run = run_tool(dir, "import --speed 9 still.gif three.gif mixed.fli");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "wrote mixed.fli: 4 frames")) << run.out;
    EXPECT_TRUE(contains(run_tool(dir, "info mixed.fli").out, "speed 9\n"));
}

// Each damaged or extreme file gives one line and exit code 1, and the largest run stays far
// below what the sizes the files claim would need.
TEST(FlicToolImport, DamagedAndExtremePicturesGiveOneLine) {
    const std::string dir = test::make_temp_dir();
    auto with_image = [](test::GifBytes gif, uint16_t width, uint16_t height, int frames) {
        for (int i = 0; i < frames; ++i)
            test::gif_add_image(gif, 0, 0, width, height, test::gif_short_data());
        gif.push_back(';');
        return gif;
    };
    std::vector<uint8_t> png;
    {
        const std::vector<uint8_t> pixels(64, 1), palette(768, 9);
        std::string error;
        ASSERT_TRUE(
            write_indexed_png(dir + "/small.png", pixels.data(), 8, 8, palette.data(), &error));
        png = test::read_host_bytes(dir + "/small.png");
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"zero.gif", with_image(test::gif_start(0, 0), 0, 0, 1), "zero.gif is a damaged GIF file"},
        {"wide.gif", with_image(test::gif_start(65535, 65535), 65535, 65535, 1),
         "wide.gif is too large to import (65535x65535)"},
        {"claims.gif", with_image(test::gif_start(16, 16), 65535, 65535, 1),
         "claims.gif is too large to import (65535x65535)"},
        {"frames.gif", with_image(test::gif_start(4000, 4000), 4000, 4000, 300),
         "frames.gif is a damaged GIF file"},
        {"cut.png", std::vector<uint8_t>(png.begin(), png.end() - 20),
         "cut.png is a damaged PNG file"},
        {"text.png", {'n', 'o'}, "text.png is not a PNG or GIF picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(dir + "/" + c.name, c.bytes);
        const ToolRun run = run_tool(dir, std::string("import ") + c.name + " out.fli");
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(std::ifstream(dir + "/out.fli").good()) << "a refused import leaves no file";
    // The screen of 4000 by 4000 is 64 MB; a frame of 65535 by 65535 would be 16 GB.
    struct rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 400 * 1024) << "kilobytes";
}

}  // namespace
}  // namespace kx
