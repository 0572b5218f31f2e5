// The fast paths of kinetra-flic against the straightforward ones: a streamed build gives the bytes
// the all-in-memory build gave, and the block reader gives the records read one by one.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "flic/codec.h"
#include "flic/codec_pictures.h"
#include "flic/fli_file.h"
#include "flic_tool_run.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx {
namespace {

using codec_test::grey_map;
using codec_test::kH;
using codec_test::kW;
using codec_test::noise_picture;
using codec_test::painted_picture;
using codec_test::scrolled;
using test::Frame;
using test::run_tool;
using test::write_flic;

// Random edits: rectangles of random colours over the previous picture, now and then a new
// palette, a scroll or a picture of noise (which makes the frames big).
std::vector<Frame> random_frames(size_t count, uint32_t seed, bool noisy) {
    // The fixed seed makes the frames the same on each run, so a failing sample can be built
    // again. The sequence hangs on the order of the draws: adding or moving a random() call
    // changes the frames that follow it for every seed.
    std::mt19937 random(seed);
    std::vector<Frame> frames;
    // One frame lives through the whole loop and is pushed as a copy, so edits pile up from frame
    // to frame. Frame 0 may already differ from the painted picture, since the edits run before
    // the first push.
    Frame frame{painted_picture(), grey_map()};
    for (size_t n = 0; n < count; ++n) {
        // When `noisy` is set the short circuit skips the draw for the 1 in 8 chance, so the same
        // seed gives unrelated sequences for noisy and quiet samples.
        if (noisy || random() % 8 == 0) frame.pixels = noise_picture(random());
        if (random() % 5 == 0) frame.pixels = scrolled(frame.pixels, int(random() % 30));
        // One byte of the 768 is set, to a value from 0 to 63, so neighbouring maps differ in a
        // single colour at most.
        if (random() % 4 == 0) frame.map.rgb[random() % 768] = uint8_t(random() % 64);
        for (int boxes = random() % 4; boxes > 0; --boxes) {
            const int x0 = random() % kW, y0 = random() % kH;
            // The far edges are clipped to the picture, which keeps the index below in range: x0 =
            // 300 with a drawn width of 79 stops at 320, not 379. A drawn width of 0 gives x1 ==
            // x0 and paints nothing.
            const int x1 = std::min(kW, x0 + int(random() % 80)), y1 = std::min(kH, y0 + 20);
            const uint8_t colour = uint8_t(random());
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) frame.pixels[size_t(y) * kW + size_t(x)] = colour;
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

// Writes the frames as PNG files in `dir`; their names for the command line.
std::string write_pngs(const std::string& dir, const std::vector<Frame>& frames) {
    // Each name is added with a space before it, giving " in0.png in1.png", so callers append the
    // result straight to the command and its options.
    std::string names;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "in" + std::to_string(i) + ".png";
        std::string error;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_TRUE(write_indexed_png(dir + "/" + name, frames[i].pixels.data(), kW, kH,
                                      frames[i].map.rgb.data(), &error))
            << error;
        names += " " + name;
    }
    return names;
}

// The build as it was: every picture read back from its PNG and held, then written in one go.
void build_all_in_memory(const std::string& dir, const std::string& name, size_t count,
                         uint16_t speed) {
    // `count` must be at least 1, since images[0] both opens the file and closes the ring. A
    // failed ASSERT below leaves this function only; the calling test runs on.
    std::vector<IndexedImage> images(count);
    std::vector<ColorMap> maps(count);
    for (size_t i = 0; i < count; ++i) {
        std::string error;
        ASSERT_TRUE(read_indexed_png(dir + "/in" + std::to_string(i) + ".png", &images[i], &error));
        std::copy(images[i].palette.begin(), images[i].palette.end(), maps[i].rgb.begin());
    }
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    ASSERT_TRUE(fli_write_open(buffer.data(), name, images[0].pixels.data(), &maps[0], speed));
    for (size_t i = 1; i < count; ++i) {
        ASSERT_TRUE(fli_write_delta(buffer.data(), images[i - 1].pixels.data(), &maps[i - 1],
                                    images[i].pixels.data(), &maps[i]));
    }
    // The ring leads from the last picture back to the first. With a count of 1 no delta is
    // written and the ring goes from picture 0 to itself.
    ASSERT_TRUE(fli_write_ring(buffer.data(), images.back().pixels.data(), &maps.back(),
                               images[0].pixels.data(), &maps[0]));
}

struct Sample {
    size_t frames;
    uint32_t seed;
    bool noisy;
};

TEST(FlicStream, StreamedBuildWritesWhatTheInMemoryBuildWrote) {
    test::ensure_arena();
    // The single frame covers a build with no deltas, and the noisy samples cover big frames.
    const Sample samples[] = {{1, 1, false},  {2, 2, false},  {3, 3, true},
                              {17, 4, false}, {40, 5, false}, {25, 6, true}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << s.frames << " frames, seed " << s.seed);
        const std::string dir = test::use_fresh_program_home();
        const std::string names = write_pngs(dir, random_frames(s.frames, s.seed, s.noisy));
        // The speed must be the same 9 that the command line passes below, as it is stored in the
        // file and the comparison covers every byte.
        build_all_in_memory(dir, "WANT.FLI", s.frames, 9);
        ASSERT_EQ(run_tool(dir, "build got.fli --speed 9" + names).code, 0);
        const std::vector<uint8_t> want = test::read_host_bytes(dir + "/WANT.FLI");
        // Without this check two empty results would compare equal and the test would pass on
        // nothing.
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(test::read_host_bytes(dir + "/got.fli") == want);
        // The side file belongs to the build in progress; a finished build must have removed it.
        EXPECT_FALSE(std::ifstream(dir + "/" + file_side_name("got.fli")).good());
    }
}

TEST(FlicStream, BuildStoppedByDamagedPictureLeavesTheOldFile) {
    test::ensure_arena();
    const std::string dir = test::use_fresh_program_home();
    // Four frames put the damaged in2.png third, so the build meets good pictures before it fails.
    const std::vector<Frame> frames = random_frames(4, 7, false);
    const std::string names = write_pngs(dir, frames);
    // The header reads, the picture data behind it does not.
    std::vector<uint8_t> png = test::read_host_bytes(dir + "/in2.png");
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that are the checksum of the
    // preceding chunk. The 20 bytes changed here end 4 bytes before that checksum, inside the
    // data. The file must be longer than 40 bytes or the unsigned subtraction wraps.
    for (size_t i = png.size() - 40; i < png.size() - 20; ++i) png[i] ^= 0x5A;
    std::ofstream(dir + "/in2.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(dir + "/out.fli") << "old contents";

    EXPECT_EQ(run_tool(dir, "build out.fli" + names).code, 1);
    EXPECT_NE(test::read_host_text(dir + "/stderr.txt").find("in2.png is not a readable PNG file"),
              std::string::npos);
    EXPECT_EQ(test::read_host_text(dir + "/out.fli"), "old contents");
    EXPECT_FALSE(std::ifstream(dir + "/" + file_side_name("out.fli")).good());
}

// Big noisy flics make records cross the end of the block.
TEST(FlicStream, BlockReaderGivesTheRecordsReadOneByOne) {
    test::ensure_arena();
    const Sample samples[] = {{1, 11, false}, {30, 12, false}, {40, 13, true}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << s.frames << " frames, seed " << s.seed);
        test::use_fresh_program_home();
        write_flic("F.FLI", random_frames(s.frames, s.seed, s.noisy));
        FlicHeader header;
        const int one_by_one = fli_open_read("F.FLI", &header);
        // The file is opened twice so that each way of reading has its own position; sharing one
        // handle would make each reader skip what the other took.
        const int blocks = fli_open_read("F.FLI", &header);
        ASSERT_TRUE(one_by_one && blocks);
        FliBlockReader reader;
        fli_block_start(&reader, "F.FLI", blocks);
        std::vector<uint8_t> want(kFrameBufferBytes);
        // The bound is inclusive because the ring frame follows the counted frames: 30 frames make
        // 31 records.
        for (uint32_t i = 0; i <= header.frames; ++i) {
            ASSERT_TRUE(fli_block_more(&reader)) << "record " << i;
            const uint32_t want_size = fli_read_record("F.FLI", one_by_one, want.data());
            uint32_t size = 0;
            const uint8_t* record = fli_block_next(&reader, &size);
            ASSERT_TRUE(record != nullptr) << "record " << i;
            // Equal sizes are asserted first, so the comparison below stays within the bytes that
            // fli_read_record delivered.
            ASSERT_EQ(size, want_size);
            EXPECT_TRUE(std::equal(record, record + size, want.begin())) << "record " << i;
        }
        EXPECT_FALSE(fli_block_more(&reader));
        file_close(one_by_one);
        file_close(blocks);
    }
}

TEST(FlicStream, DecodeSaysWhenTheFileStopsInsideARecord) {
    test::ensure_arena();
    const std::string dir = test::use_fresh_program_home();
    write_flic("F.FLI", random_frames(3, 21, false));
    std::vector<uint8_t> bytes = test::read_host_bytes(dir + "/F.FLI");
    // The last record is the ring frame, which has at least its 16-byte header, so dropping 10
    // bytes always cuts inside a record and never falls between two. The file header is left as it
    // was.
    bytes.resize(bytes.size() - 10);
    std::ofstream(dir + "/cut.fli", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EQ(run_tool(dir, "decode cut.fli").code, 1);
    EXPECT_NE(test::read_host_text(dir + "/stderr.txt").find("cut.fli: File truncated!"),
              std::string::npos)
        << test::read_host_text(dir + "/stderr.txt");
}

}  // namespace
}  // namespace kx
