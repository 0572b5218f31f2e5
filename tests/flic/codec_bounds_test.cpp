// The least sizes counted before packing: never more than what the packets of a line take,
// on lines of every width around the sixteen pixels a count looks at and of every mix of runs,
// literals and unchanged stretches; and noise is seen to need the copy chunk before packing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "flic/codec_pictures.h"
#include "flic/codec_reference.h"
#include "flic/pack_bounds.h"

namespace kx {
namespace {

using codec_test::Random;

// Runs of 1 to `longest` pixels in `colours` colours.
std::vector<uint8_t> blocky_line(Random& r, int width, int colours, int longest) {
    std::vector<uint8_t> line(static_cast<size_t>(width));
    for (size_t i = 0; i < line.size();) {
        const uint8_t v = uint8_t(r.next() % uint32_t(colours));
        for (uint32_t n = 1 + r.next() % uint32_t(longest); n > 0 && i < line.size(); --n)
            line[i++] = v;
    }
    return line;
}

uint32_t packed_line_delta_bytes(const std::vector<uint8_t>& old_line,
                                 const std::vector<uint8_t>& new_line) {
    std::vector<uint8_t> out(4 * new_line.size() + 16);
    const int width = int(new_line.size());
    return uint32_t(
        reference::line_delta_line(old_line.data(), new_line.data(), width, out.data()) -
        out.data());
}

uint32_t packed_byte_run_bytes(const std::vector<uint8_t>& line) {
    std::vector<uint8_t> out(4 * line.size() + 16);
    return uint32_t(reference::byte_run_line(line.data(), int(line.size()), out.data()) -
                    out.data());
}

TEST(CodecBounds, LeastSizesNeverExceedThePackedSizes) {
    const int widths[] = {1,  2,  3,   4,   5,   8,   15,  16,  17,  18,  31,  32, 33,
                          47, 64, 127, 128, 129, 255, 256, 257, 320, 496, 497, 700};
    struct Mix {
        int colours, longest;  // runs in the old line
        int changes_in_8;      // of each 8 pixels, how many are set anew on average
    };
    const Mix mixes[] = {{2, 12, 1}, {3, 6, 4}, {256, 1, 8}, {256, 2, 7}, {4, 40, 2}, {1, 1, 3}};
    Random r{12345};
    for (int width : widths) {
        for (const Mix& mix : mixes) {
            for (int trial = 0; trial < 20; ++trial) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", colours " << mix.colours
                                                << ", trial " << trial);
                const std::vector<uint8_t> old_line =
                    blocky_line(r, width, mix.colours, mix.longest);
                std::vector<uint8_t> new_line = old_line;
                for (uint8_t& v : new_line) {
                    if (r.next() % 8 < uint32_t(mix.changes_in_8))
                        v = uint8_t(r.next() % uint32_t(mix.colours + 1));
                }
                EXPECT_LE(least_byte_run_bytes(new_line.data(), width),
                          packed_byte_run_bytes(new_line));
                if (new_line == old_line) continue;  // unchanged lines are one byte, not packed
                EXPECT_LE(least_line_delta_bytes(old_line.data(), new_line.data(), width),
                          packed_line_delta_bytes(old_line, new_line));
            }
        }
    }
}

TEST(CodecBounds, NoiseIsSeenToNeedTheCopyChunkAndPaintedPicturesAreNot) {
    using namespace codec_test;
    const Picture noise1 = noise_picture(1), noise2 = noise_picture(2);
    EXPECT_TRUE(
        line_delta_surely_reaches(noise1.data(), noise2.data(), 0, kW, kH, kPackGiveUpBytes));
    EXPECT_TRUE(byte_run_surely_reaches(noise1.data(), kW, kH, kPackGiveUpBytes));
    const Picture painted = painted_picture(), frame = animation_frame(1).pixels;
    EXPECT_FALSE(
        line_delta_surely_reaches(painted.data(), frame.data(), 0, kW, kH, kPackGiveUpBytes));
    EXPECT_FALSE(byte_run_surely_reaches(painted.data(), kW, kH, kPackGiveUpBytes));
}

}  // namespace
}  // namespace kx
