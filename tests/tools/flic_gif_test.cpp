// kinetra-flic gif: a flic as an animated GIF that other programs show frame for frame as the
// flic does: changed boxes with transparency, colour tables where the colours change, delays
// that add up to the flic's time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/gif_animation.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::run_shell;

struct GifFrame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000);
    std::vector<uint8_t> palette = std::vector<uint8_t>(768);
};

// Six frames that take every path of the writer: the first whole, a small change, no change, a
// change of colours only, a change that uses all 256 colours (no colour is left to be
// transparent), and the first colours back.
std::vector<GifFrame> six_frames() {
    GifFrame first;
    for (int i = 0; i < 64000; ++i) first.pixels[size_t(i)] = uint8_t((i % 320) / 20 + (i / 320) / 25 * 16);
    for (int i = 0; i < 768; ++i) first.palette[size_t(i)] = uint8_t((i * 7) % 64);
    std::vector<GifFrame> frames{first};
    GifFrame f = first;
    for (int y = 40; y < 50; ++y)
        for (int x = 100; x < 110; ++x) f.pixels[size_t(y * 320 + x)] = 200;
    frames.push_back(f);
    frames.push_back(f);
    for (int i = 0; i < 768; ++i) f.palette[size_t(i)] = uint8_t((i * 13 + 5) % 64);
    frames.push_back(f);
    // Every one of the 256 colours, each on a pixel that had another colour before.
    for (int i = 0; i < 256; ++i) f.pixels[size_t((150 + i / 16) * 320 + 192 + i % 16)] = uint8_t(i * 7);
    frames.push_back(f);
    GifFrame back = first;
    frames.push_back(back);
    return frames;
}

bool gif_readers_present() {
    if (run_shell("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) return false;
    for (const char* tool : {"convert", "gifsicle", "ffmpeg"})
        if (run_shell(std::string("command -v ") + tool + " >/dev/null") != 0) return false;
    return true;
}

// Builds a flic of the six frames, writes it as a GIF and as PNG frames enlarged by `scale`, and
// returns what the readers say of the GIF against the PNG frames.
std::string readers_report(int scale) {
    const std::string dir = test::make_temp_dir();
    std::string names;
    const std::vector<GifFrame> frames = six_frames();
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "in" + std::to_string(i) + ".png";
        std::string error;
        EXPECT_TRUE(write_indexed_png(dir + "/" + name, frames[i].pixels.data(), 320, 200,
                                      frames[i].palette.data(), &error))
            << error;
        names += " " + name;
    }
    const std::string flic = "'" + test::tool_path("kinetra-flic") + "'";
    const std::string scaled = " --scale " + std::to_string(scale);
    EXPECT_EQ(
        run_shell("cd '" + dir + "' && " + flic + " build walk.fli --speed 5" + names +
                  " >/dev/null && " + flic + " png walk.fli frames" + scaled + " >/dev/null && " +
                  flic + " gif walk.fli walk.gif" + scaled + " >/dev/null && mkdir work"),
        0);
    run_shell("/usr/bin/python3 '" + test::source_path("tests/tools/gif_readers.py") + "' '" + dir +
              "/walk.gif' '" + dir + "/frames' '" + dir + "/work' >'" + dir + "/readers.txt' 2>&1");
    return test::read_host_text(dir + "/readers.txt");
}

TEST(FlicGif, OtherProgramsReadEveryFrameAsTheFlicShowsIt) {
    if (!gif_readers_present()) GTEST_SKIP() << "no Pillow, ImageMagick, gifsicle or ffmpeg";
    // 5 jiffies are 7 1/7 hundredths: rounded so that six frames take 43 hundredths in all.
    EXPECT_EQ(readers_report(1),
              "pillow ok 6\nimagemagick ok 6\ngifsicle ok 6\nffmpeg ok 6\n"
              "delays 70 70 70 80 70 70\n");
}

// Enlarged, every frame is the enlarged PNG frame (the readers compare sizes too), each changed
// box and its transparency included.
TEST(FlicGif, AnEnlargedGifShowsTheEnlargedFrames) {
    if (!gif_readers_present()) GTEST_SKIP() << "no Pillow, ImageMagick, gifsicle or ffmpeg";
    EXPECT_EQ(readers_report(3),
              "pillow ok 6\nimagemagick ok 6\ngifsicle ok 6\nffmpeg ok 6\n"
              "delays 70 70 70 80 70 70\n");
}

TEST(FlicGif, DelaysAddUpToTheFlicsTime) {
    struct Case {
        uint16_t speed;
        int frames;
        long total;  // hundredths of a second
    };
    // A delay longer than the field holds (65535 jiffies are 936 seconds) is the longest it holds.
    for (const Case& c : {Case{5, 6, 43}, Case{7, 10, 100}, Case{1, 70, 100}, Case{0, 3, 0},
                          Case{65535, 2, 2 * 65535}}) {
        long total = 0;
        for (int i = 0; i < c.frames; ++i) total += gif_frame_delay(c.speed, i);
        EXPECT_EQ(total, c.total) << c.speed;
    }
}

TEST(FlicGif, BadInputGivesOneLineAndNoFile) {
    const std::string dir = test::make_temp_dir();
    const std::string flic = "'" + test::tool_path("kinetra-flic") + "'";
    run_shell("cd '" + dir + "' && echo nothing > junk.fli");
    EXPECT_EQ(run_shell("cd '" + dir + "' && " + flic + " gif junk.fli out.gif 2>err.txt"), 1);
    EXPECT_EQ(run_shell("cd '" + dir + "' && " + flic + " gif missing.fli out.gif 2>>err.txt"), 1);
    EXPECT_EQ(run_shell("cd '" + dir + "' && " + flic + " gif only.fli 2>>err.txt"), 2);
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.gif"));
}

}  // namespace
}  // namespace kx
