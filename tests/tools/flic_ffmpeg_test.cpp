// FLI files from the streaming writer, read by ffmpeg as an independent reader: every frame's
// pixels and palette must be what our decoder gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "flic/codec.h"
#include "flic/codec_pictures.h"
#include "flic/fli_file.h"
#include "flic_tool_run.h"
#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

using codec_test::blank_picture;
using codec_test::grey_map;
using codec_test::kH;
using codec_test::kW;
using codec_test::noise_picture;
using codec_test::painted_picture;
using codec_test::Picture;
using codec_test::rainbow_map;
using codec_test::screen_over;
using codec_test::scrolled;
using codec_test::with_brush_stroke;
using test::Frame;
using test::write_flic;

bool ffmpeg_present() { return std::system("ffmpeg -version >/dev/null 2>&1") == 0; }

ColorMap shifted(ColorMap m, int by) {
    for (uint8_t& v : m.rgb) v = uint8_t((v + by) % 64);
    return m;
}

// A flat key frame (byte runs), small edits, palette changes, a scroll, noise (copy chunks) and
// an unchanged frame.
std::vector<Frame> edits_flic() {
    Picture flat = blank_picture(4);
    for (int y = 50; y < 90; ++y) std::fill_n(flat.begin() + y * kW + 30, 100, uint8_t(200));
    const Picture stroke = with_brush_stroke(flat);
    Picture dots = stroke;
    for (int i = 0; i < 50; ++i) dots[(i * 37 % kH) * kW + i * 53 % kW] = uint8_t(i);
    ColorMap one_entry = grey_map();
    one_entry.rgb[3 * 255] = 63;
    return {{flat, grey_map()},
            {stroke, grey_map()},
            {dots, one_entry},
            {dots, rainbow_map()},
            {scrolled(dots, 17), rainbow_map()},
            {painted_picture(), shifted(rainbow_map(), 5)},
            {noise_picture(1), shifted(rainbow_map(), 5)},
            {noise_picture(1), shifted(rainbow_map(), 5)},
            {noise_picture(2), grey_map()},
            {with_brush_stroke(noise_picture(2)), grey_map()}};
}

// A key frame too busy for byte runs, then ordinary edits.
std::vector<Frame> noise_key_flic() {
    const Picture noise = noise_picture(3);
    return {{noise, rainbow_map()}, {with_brush_stroke(noise), rainbow_map()},
            {painted_picture(), grey_map()}};
}

// Every frame as our reader decodes it, the ring frame last.
std::vector<Frame> decode_ours(const std::string& name, size_t frames) {
    FlicHeader header;
    const int handle = fli_open_read(name, &header);
    EXPECT_NE(handle, 0);
    std::vector<Frame> out;
    Frame shown{blank_picture(), ColorMap{}};
    Screen screen = screen_over(shown.pixels, shown.map);
    for (size_t i = 0; i <= frames; ++i) {
        EXPECT_TRUE(fli_read_frame(name, handle, &screen, false));
        out.push_back(shown);
    }
    file_close(handle);
    return out;
}

TEST(FlicFfmpeg, FfmpegReadsOurFilesAsWeDo) {
    if (!ffmpeg_present()) GTEST_SKIP() << "ffmpeg is not installed";
    test::ensure_arena();
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } flics[] = {{"EDITS.FLI", edits_flic()}, {"NOISEKEY.FLI", noise_key_flic()}};
    for (const auto& flic : flics) {
        SCOPED_TRACE(flic.name);
        write_flic(flic.name, flic.frames);
        const std::vector<Frame> ours = decode_ours(flic.name, flic.frames.size());
        for (size_t i = 0; i < flic.frames.size(); ++i) {
            ASSERT_TRUE(ours[i].pixels == flic.frames[i].pixels) << "frame " << i;
        }

        // pal8 raw video: each frame is 64000 pixels and 256 palette entries of 4 bytes
        // (blue, green, red, alpha), with 8-bit components.
        const std::string dir = program_home();
        const std::string raw = dir + "/out.raw";
        const std::string command = "ffmpeg -v error -y -i '" + dir + "/" + flic.name +
                                    "' -f rawvideo -pix_fmt pal8 -fps_mode passthrough '" + raw + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::vector<uint8_t> bytes = test::read_host_bytes(raw);
        constexpr size_t kFrameBytes = 64000 + 1024;
        ASSERT_EQ(bytes.size() % kFrameBytes, 0u);
        const size_t count = bytes.size() / kFrameBytes;
        // ffmpeg plays the ring frame as one more frame, or stops before it.
        ASSERT_TRUE(count == flic.frames.size() || count == flic.frames.size() + 1) << count;
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            const uint8_t* frame = bytes.data() + i * kFrameBytes;
            EXPECT_TRUE(std::equal(frame, frame + 64000, ours[i].pixels.begin())) << "pixels";
            const uint8_t* palette = frame + 64000;
            int wrong = 0;
            for (int e = 0; e < 256; ++e) {
                const uint8_t* want = ours[i].map.rgb.data() + 3 * e;
                wrong += (palette[4 * e + 2] >> 2) != want[0] || (palette[4 * e + 1] >> 2) != want[1] ||
                         (palette[4 * e] >> 2) != want[2];
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
}  // namespace kx
