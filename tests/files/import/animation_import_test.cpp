// Animations from elsewhere brought in frame by frame: an animated GIF written by Pillow, with
// transparency and every kind of disposal, decoded frame by frame as Pillow's own reader shows
// it and made into a flic whose speed is the delays' median, a frame shown longer repeated; an
// FLC of 640 by 480 scaled frame by frame; and the frames of a GIF read one at a time.
#include "files/import/animation_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "files/gif_frames.h"
#include "flic/fli_file.h"
#include "support/flc_writer.h"
#include "support/gif_writer.h"
#include "support/test_env.h"

namespace kx {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool have_pillow() {
    return std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

// Writes the Pillow animation into a fresh program folder; returns the folder.
std::string pillow_animation() {
    const std::string home = test::use_fresh_program_home();
    const std::string command = "/usr/bin/python3 '" +
                                test::source_path("tests/files/import/pillow_animation.py") +
                                "' '" + home + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return home;
}

// A full 320 by 200 screen of its own.
struct ScreenBox {
    Bytes pixels = Bytes(64000);
    ColorMap map;
    Screen screen;
    ScreenBox() {
        screen.width = 320;
        screen.height = 200;
        screen.row_bytes = 320;
        screen.pixels = pixels.data();
        screen.cmap = &map;
    }
    std::array<uint8_t, 3> colour_at(int x, int y) const {
        const uint8_t* c = &map.rgb[size_t(pixels[size_t(y * 320 + x)]) * 3];
        return {c[0], c[1], c[2]};
    }
};

TEST(GifFrames, PillowsAnimationDecodesFrameByFrameAsItsReaderShowsIt) {
    if (!have_pillow()) GTEST_SKIP() << "no Pillow";
    const std::string home = pillow_animation();
    const Bytes gif = read_file(home + "/anim.gif");
    std::ifstream delays(home + "/delays.txt");
    GifFrames frames;
    std::string problem;
    ASSERT_TRUE(gif_frames_open(&frames, gif.data(), gif.size(), &problem)) << problem;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_TRUE(gif_frames_next(&frames, &problem)) << problem;
        int ms = 0;
        delays >> ms;
        EXPECT_EQ(frames.delay * 10, ms);
        const Bytes want = read_file(home + "/frame" + std::to_string(i) + ".rgba");
        ASSERT_EQ(frames.screen.width, 80);
        ASSERT_EQ(frames.screen.height, 50);
        ASSERT_EQ(frames.screen.bytes.size(), want.size());
        int wrong = 0;
        for (size_t p = 0; p < want.size(); p += 4) {
            const uint8_t* got = &frames.screen.bytes[p];
            const bool clear = want[p + 3] == 0;
            wrong +=
                clear ? got[3] != 0 : !std::equal(got, got + 4, want.begin() + std::ptrdiff_t(p));
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(gif_frames_next(&frames, &problem));
    EXPECT_EQ(problem, "");
}

TEST(AnimationImport, AnAnimatedGifBecomesAFlicAtItsMedianSpeed) {
    if (!have_pillow()) GTEST_SKIP() << "no Pillow";
    pillow_animation();
    test::ensure_arena();
    EXPECT_TRUE(is_importable_animation("ANIM.GIF"));
    ImportProblem problem;
    // Delays of 10, 10, 20 and 10 hundredths: 7 jiffies a frame, the third frame twice.
    ASSERT_EQ(import_to_fli({"ANIM.GIF"}, ImportFit::crop, -1, "ANIM.FLI", &problem), 5)
        << problem.why;
    FlicHeader header;
    const int handle = fli_open_read("ANIM.FLI", &header);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(header.frames, 5);
    EXPECT_EQ(header.speed, 7);
    constexpr std::array<uint8_t, 3> kRed{63, 0, 0}, kBlue{0, 0, 63}, kGreen{0, 63, 0},
        kYellow{63, 63, 0}, kBlack{0, 0, 0};
    // At (15, 15), (55, 10) and (5, 45) of the GIF, each four pixels across on the screen.
    const std::vector<std::array<std::array<uint8_t, 3>, 3>> want = {
        {kRed, kRed, kRed},     {kBlue, kRed, kRed},     {kBlack, kGreen, kRed},
        {kBlack, kGreen, kRed}, {kBlack, kRed, kYellow},
    };
    ScreenBox shown;
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_TRUE(fli_read_frame("ANIM.FLI", handle, &shown.screen, false));
        EXPECT_EQ(shown.colour_at(15 * 4, 15 * 4), want[i][0]);
        EXPECT_EQ(shown.colour_at(55 * 4, 10 * 4), want[i][1]);
        EXPECT_EQ(shown.colour_at(5 * 4, 45 * 4), want[i][2]);
        // What no frame covers is black, the key colour.
        if (want[i][0] == kBlack) {
            EXPECT_EQ(shown.pixels[size_t(60 * 320 + 60)], 0);
        }
    }
    file_close(handle);
}

TEST(AnimationImport, AnFlcOfAnotherSizeComesInFrameByFrameScaled) {
    test::use_fresh_program_home();
    test::ensure_arena();
    const flc_test::Animation a = flc_test::every_chunk_animation(640, 480);
    const Bytes flc = flc_test::flc_file(640, 480, 100, a.records, true);
    ASSERT_EQ(file_write_all("BIG.FLC", flc.data(), uint32_t(flc.size())), 1);
    EXPECT_TRUE(is_importable_animation("BIG.FLC"));
    ImportProblem problem;
    const int frames = int(a.records.size()) - 1;
    ASSERT_EQ(import_to_fli({"BIG.FLC"}, ImportFit::fit, -1, "BIG.FLI", &problem), frames)
        << problem.why;
    FlicHeader header;
    const int handle = fli_open_read("BIG.FLI", &header);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(header.frames, frames);
    EXPECT_EQ(header.speed, 7);  // 100 ms
    ScreenBox shown;
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_TRUE(fli_read_frame("BIG.FLI", handle, &shown.screen, false));
        // 640 by 480 fits as 267 by 200 between black bars; the flat top of every picture shows
        // its colour there, within the quantiser's error and far from the next frame's, whose
        // red is 20 higher.
        EXPECT_EQ(shown.pixels[size_t(100 * 320 + 10)], 0);
        const auto& f = a.shown[size_t(i)];
        const uint8_t index = f.pixels[size_t(4 * 640 + 320)];
        const std::array<uint8_t, 3> colour = shown.colour_at(160, 1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(widen_component(colour[size_t(c)]), f.rgb[size_t(index) * 3 + size_t(c)],
                        10)
                << "component " << c;
        }
    }
    file_close(handle);
}

// A GIF of many frames as large as a picture may be: the picture import reads the first frame
// and no more, in the memory of one frame.
TEST(GifFrames, ManyLargeFramesAreReadOneAtATime) {
    test::use_fresh_program_home();
    // 120 frames of 2048 by 2048 pixels of one colour.
    const Bytes gif = test::many_frame_gif(2048, 2048, 120);
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    import_detail::Rgba first;
    std::string problem;
    ASSERT_TRUE(import_detail::decode_picture(gif.data(), gif.size(), &first, &problem)) << problem;
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(first.width, 2048);
    // One frame is 16 MB of RGBA; the frames decoded all at once took 500 MB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024) << "kilobytes";
}

}  // namespace
}  // namespace kx
