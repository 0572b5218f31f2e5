// FLC files as other animation programs write them: the tests' own writer checked against
// ffmpeg first, then every chunk kind decoded onto a canvas of the file's size, the speed in
// milliseconds turned into jiffies, and damaged chunks held inside the record and the canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flic/flc_format.h"
#include "support/flc_writer.h"
#include "support/test_env.h"

namespace kx {
namespace {

using flc_test::Bytes;

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The writer's files are what the format says: ffmpeg decodes every frame, the ring frame
// included, to the writer's pixels and colours.
TEST(FlcWriter, FfmpegDecodesItsFilesToTheirPictures) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
    const std::string dir = test::make_temp_dir();
    for (const auto& [width, height] : {std::pair{320, 200}, std::pair{640, 480}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const flc_test::Animation a = flc_test::every_chunk_animation(width, height);
        write_file(dir + "/a.flc", flc_test::flc_file(width, height, 50, a.records, true));
        const std::string command = "ffmpeg -v error -y -i '" + dir +
                                    "/a.flc' -f rawvideo -pix_fmt pal8 -fps_mode passthrough '" +
                                    dir + "/a.raw'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Bytes raw = read_file(dir + "/a.raw");
        const size_t frame_bytes = size_t(width) * size_t(height) + 1024;
        ASSERT_EQ(raw.size(), a.shown.size() * frame_bytes);
        for (size_t i = 0; i < a.shown.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            const uint8_t* frame = raw.data() + i * frame_bytes;
            EXPECT_TRUE(std::equal(a.shown[i].pixels.begin(), a.shown[i].pixels.end(), frame));
            const uint8_t* palette = frame + size_t(width) * size_t(height);  // B, G, R, A
            int wrong = 0;
            for (int e = 0; e < 256; ++e) {
                const uint8_t* rgb = &a.shown[i].rgb[size_t(3 * e)];
                wrong += palette[4 * e + 2] != rgb[0] || palette[4 * e + 1] != rgb[1] ||
                         palette[4 * e] != rgb[2];
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FlcRead, EveryChunkKindDecodesOntoACanvasOfTheFilesSize) {
    for (const auto& [width, height] :
         {std::pair{320, 200}, std::pair{640, 480}, std::pair{50, 30}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const flc_test::Animation a = flc_test::every_chunk_animation(width, height);
        Bytes pixels(size_t(width) * size_t(height), 0x5A);
        FlcCanvas canvas;
        canvas.pixels = pixels.data();
        canvas.width = uint32_t(width);
        canvas.height = uint32_t(height);
        for (size_t i = 0; i < a.records.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            flc_play_frame(&canvas, a.records[i].data(), uint32_t(a.records[i].size()));
            EXPECT_EQ(pixels, a.shown[i].pixels);
            EXPECT_EQ(canvas.rgb, a.shown[i].rgb);
        }
    }
}

TEST(FlcRead, TheHeaderGivesSizeFramesAndSpeed) {
    const flc_test::Animation a = flc_test::every_chunk_animation(64, 40);
    const Bytes file = flc_test::flc_file(64, 40, 100, a.records, true);
    const FlcHeader h = read_flc_header(file.data());
    EXPECT_EQ(h.size, file.size());
    EXPECT_EQ(h.magic, kFlcMagic);
    EXPECT_EQ(h.frames, a.records.size() - 1);
    EXPECT_EQ(h.width, 64);
    EXPECT_EQ(h.height, 40);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.speed_ms, 100u);
    // The prefix record stands between the header and the first frame.
    EXPECT_EQ(h.frame1_at, 128u + 16 + 18);

    struct Case {
        uint32_t ms;
        uint16_t jiffies;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 1}, Case{50, 4}, Case{100, 7},
                         Case{1000, 70}, Case{0xFFFFFFFF, 0xFFFF}}) {
        EXPECT_EQ(flc_speed_jiffies(c.ms), c.jiffies) << c.ms << " ms";
    }
}

// Damaged chunks decode as far as they hold and never reach outside the record or the canvas.
TEST(FlcRead, DamagedChunksStayInsideTheRecordAndTheCanvas) {
    using flc_test::chunk;
    using flc_test::record;
    struct Case {
        const char* what;
        Bytes record;
    };
    const std::vector<Case> cases = {
        {"word delta skipping past the last line",
         record({chunk(7, {2, 0, 0x00, 0xC0, 1, 0, 0, 1, 9, 9})})},
        {"word delta with an undefined opcode", record({chunk(7, {1, 0, 0x00, 0x40, 1, 0})})},
        {"word delta packets past the line's end",
         record({chunk(7, {1, 0, 3, 0, 0xFF, 0x7F, 1, 2, 0xFF, 0x81, 3, 4, 0xFF, 0x81, 5, 6})})},
        {"word delta with more lines than the canvas",
         record({chunk(7, {0xFF, 0xFF, 0, 0, 0, 0})})},
        {"word delta setting the last pixel", record({chunk(7, {1, 0, 0x2A, 0x80, 0, 0})})},
        {"byte run packets longer than the line", record({chunk(15, {1, 0x7F, 7, 0x80, 1, 2})})},
        {"byte run with a packet of nothing", record({chunk(15, {1, 0, 1, 0})})},
        {"colour packets past 256 entries",
         record({chunk(4, {2, 0, 0xFF, 2, 1, 2, 3, 4, 5, 6, 0, 0})})},
        {"copy chunk shorter than the canvas", record({chunk(16, Bytes(100, 3))})},
        {"line delta past the canvas", record({chunk(12, {0xFF, 0x7F, 2, 0, 1, 0xFF, 0x7F, 9})})},
        {"chunk size past the record", record({Bytes{0xFF, 0xFF, 0, 0, 15, 0, 1, 0x05, 9}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly the canvas's pixels: the sanitizers see any write past them.
        std::vector<uint8_t> pixels(10 * 6, 0x11);
        FlcCanvas canvas;
        canvas.pixels = pixels.data();
        canvas.width = 10;
        canvas.height = 6;
        const Bytes held(c.record.begin(), c.record.end());
        flc_play_frame(&canvas, held.data(), uint32_t(held.size()));
    }
    // The last-pixel opcode sets the line's last pixel and the packets after it still apply.
    std::vector<uint8_t> pixels(4 * 2, 0);
    FlcCanvas canvas;
    canvas.pixels = pixels.data();
    canvas.width = 4;
    canvas.height = 2;
    const Bytes r = record({chunk(7, {2, 0, 0x2A, 0x80, 1, 0, 0, 1, 7, 8, 1, 0, 2, 0xFF, 5, 6})});
    flc_play_frame(&canvas, r.data(), uint32_t(r.size()));
    EXPECT_EQ(pixels, (std::vector<uint8_t>{7, 8, 0, 0x2A, 0, 0, 5, 6}));
}

}  // namespace
}  // namespace kx
