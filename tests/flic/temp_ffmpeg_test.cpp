// An FLI saved from the temporary flic, after write-backs of its first, a middle and its last
// frame, read by ffmpeg as an independent reader: every frame's pixels and palette must be the
// pictures the flic held.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_fixture.h"

namespace kx {
namespace {

bool ffmpeg_present() { return std::system("ffmpeg -version >/dev/null 2>&1") == 0; }

TEST(TempFfmpeg, FfmpegReadsASavedFlicAsWeStoredIt) {
    if (!ffmpeg_present()) GTEST_SKIP() << "ffmpeg is not installed";
    test::temp_setup();
    std::vector<test::Picture> pictures = test::pictures_of(6);
    test::load_flic_of(pictures);
    for (int frame : {0, 3, 5}) {
        test::Picture edited = test::picture_of(90 + frame);
        for (int i = 0; i < 64000; i += 7) edited.pixels[i] = uint8_t(i + frame);  // busy: copy chunk
        for (int e = 0; e < 40; ++e) edited.map.rgb[3 * e] = uint8_t((e + frame) % 64);
        ASSERT_TRUE(test::edit_frame(frame, edited));
        pictures[frame] = edited;
    }
    ASSERT_TRUE(temp_save_fli("C:\\SAVED.FLI"));

    const std::string raw = program_home() + "/saved.raw";
    const std::string command = "ffmpeg -v error -y -i '" + host_path("C:\\SAVED.FLI") +
                                "' -f rawvideo -pix_fmt pal8 -fps_mode passthrough '" + raw + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<uint8_t> bytes = [&] {
        std::ifstream in(raw, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    // pal8 raw video: 64000 pixels, then 256 palette entries of blue, green, red, alpha.
    constexpr size_t kFrameBytes = 64000 + 1024;
    ASSERT_EQ(bytes.size() % kFrameBytes, 0u);
    const size_t count = bytes.size() / kFrameBytes;
    // ffmpeg plays the ring frame as one more frame (frame 0 again), or stops before it.
    ASSERT_TRUE(count == pictures.size() || count == pictures.size() + 1) << count;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        const test::Picture& want = pictures[i % pictures.size()];
        const uint8_t* frame = bytes.data() + i * kFrameBytes;
        EXPECT_TRUE(std::equal(frame, frame + 64000, want.pixels.begin())) << "pixels";
        const uint8_t* palette = frame + 64000;
        int wrong = 0;
        for (int e = 0; e < 256; ++e) {
            const uint8_t* rgb = want.map.rgb.data() + 3 * e;
            wrong += (palette[4 * e + 2] >> 2) != rgb[0] || (palette[4 * e + 1] >> 2) != rgb[1] ||
                     (palette[4 * e] >> 2) != rgb[2];
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace kx
