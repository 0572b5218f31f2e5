// The word-at-a-time encoders against the same rules applied a byte at a time: random pictures
// of several sizes, the kinds of picture a flic holds, and pictures whose data lands on either
// side of the give-up limit, where the least-size count decides. The chunk data must be the
// same byte for byte, and an encoder must give up exactly where the byte-at-a-time one does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flic/codec.h"
#include "flic/codec_pictures.h"
#include "flic/codec_reference.h"
#include "flic/pack_bounds.h"

namespace kx {
namespace {

struct Case {
    int width, height;
    uint32_t seed;
    int colours;  // pixels take this many colours, in blocks, so runs and equal stretches occur
    int changes;  // pixels of the new picture set at random over the old one
};

constexpr std::array kCases{
    Case{320, 200, 1, 2, 40}, Case{320, 200, 2, 3, 3000}, Case{320, 200, 3, 256, 64000},
    Case{320, 200, 4, 1, 1},  Case{9, 7, 5, 2, 10},       Case{17, 33, 6, 3, 200},
    Case{1000, 3, 7, 2, 500}, Case{1, 50, 8, 2, 20},      Case{320, 200, 9, 4, 0},
};

using codec_test::Random;

std::vector<uint8_t> blocky_picture(Random& r, const Case& k) {
    std::vector<uint8_t> p(size_t(k.width * k.height));
    for (size_t i = 0; i < p.size();) {
        const uint8_t v = uint8_t(r.next() % uint32_t(k.colours));
        for (uint32_t n = 1 + r.next() % 12; n > 0 && i < p.size(); --n) p[i++] = v;
    }
    return p;
}

// The data an encoder wrote, or nothing when it gave up.
std::vector<uint8_t> written(const uint8_t* out, const uint8_t* end) {
    return end == kPackGaveUp ? std::vector<uint8_t>{} : std::vector<uint8_t>(out, end);
}

// Both packers against their byte-at-a-time models: the line delta from old to new, and the
// byte run of new.
void expect_same_packing(const std::vector<uint8_t>& old_pixels,
                         const std::vector<uint8_t>& new_pixels, int width, int height,
                         const std::string& what) {
    std::vector<uint8_t> fast(kFrameBufferBytes), slow(kFrameBufferBytes);
    const uint8_t* a =
        pack_line_delta(old_pixels.data(), new_pixels.data(), fast.data(), width, height);
    const uint8_t* b = reference::pack_line_delta(old_pixels.data(), new_pixels.data(), slow.data(),
                                                  width, height);
    EXPECT_EQ(written(fast.data(), a), written(slow.data(), b)) << "line delta, " << what;
    a = pack_byte_run(new_pixels.data(), fast.data(), width, height);
    b = reference::pack_byte_run(new_pixels.data(), slow.data(), width, height);
    EXPECT_EQ(written(fast.data(), a), written(slow.data(), b)) << "byte run, " << what;
}

TEST(CodecWords, EncodersWriteTheSameBytesAsAByteAtATimeScan) {
    for (const Case& k : kCases) {
        Random r{k.seed * 2654435761u + 1};
        const std::vector<uint8_t> old_pixels = blocky_picture(r, k);
        std::vector<uint8_t> new_pixels = old_pixels;
        for (int i = 0; i < k.changes; ++i)
            new_pixels[r.next() % new_pixels.size()] = uint8_t(r.next() % uint32_t(k.colours));
        expect_same_packing(old_pixels, new_pixels, k.width, k.height,
                            "seed " + std::to_string(k.seed));
    }
}

using codec_test::kH;
using codec_test::kW;

// Stripes whose widths cycle through 1 to 6 pixels, so that runs of every length around the
// thresholds of 3 and 4 occur; `phase` moves them along.
codec_test::Picture stripes(int phase) {
    codec_test::Picture p(kW * kH);
    int x = 0, width = 1, colour = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (x++ == width) {
            x = 1;
            width = width % 6 + 1;
            colour = (colour + 37) % 251;
        }
        p[(i + size_t(phase)) % p.size()] = uint8_t(colour);
    }
    return p;
}

// `base` with changed and unchanged stretches alternating along each line: the changed ones
// 1 to 5 pixels long, the unchanged ones 1 to 5, so that the equal stretches that end a span
// (3 for a literal, 4 for a run) fall at every length around them.
codec_test::Picture with_gaps(const codec_test::Picture& base) {
    codec_test::Picture p = base;
    int x = 0;
    for (int y = 0; y < kH; ++y) {
        for (int k = 0; x < kW; ++k) {
            const int changed = 1 + k % 5, gap = 1 + (k / 5 + y) % 5;
            for (int i = 0; i < changed && x < kW; ++i, ++x)
                p[y * kW + x] = uint8_t(base[y * kW + x] + 1 + (k & 1) * i);
            x += gap;
        }
        x = 0;
    }
    return p;
}

// `base` with the last 1 to 12 pixels of each line changed: the scans' ends near a line's end.
codec_test::Picture with_changed_ends(const codec_test::Picture& base) {
    codec_test::Picture p = base;
    for (int y = 0; y < kH; ++y)
        for (int x = kW - 1 - y % 12; x < kW; ++x) p[y * kW + x] = uint8_t(y * 3 + (x & 2));
    return p;
}

TEST(CodecWords, EncodersWriteTheSameBytesOnPicturesAFlicHolds) {
    using namespace codec_test;
    const codec_test::Picture painted = painted_picture();
    codec_test::Picture every_other = painted;
    for (size_t i = 0; i < every_other.size(); i += 2) every_other[i] ^= 0x55;
    struct Pair {
        const char* name;
        codec_test::Picture old_pixels, new_pixels;
    };
    const Pair pairs[] = {
        {"brush stroke", painted, with_brush_stroke(painted)},
        {"scroll by one line", painted, scrolled(painted, 1)},
        {"scroll by seven lines", painted, scrolled(painted, 7)},
        {"animation frame 1", animation_frame(0).pixels, animation_frame(1).pixels},
        {"animation frame 8", animation_frame(7).pixels, animation_frame(8).pixels},
        {"animation frame 34", animation_frame(33).pixels, animation_frame(34).pixels},
        {"noise to flat", noise_picture(7), blank_picture(1)},
        {"flat to noise", blank_picture(1), noise_picture(8)},
        {"noise to noise", noise_picture(1), noise_picture(2)},
        {"every other pixel", painted, every_other},
        {"stripes moved along", stripes(0), stripes(1)},
        {"changed and unchanged stretches", stripes(3), with_gaps(stripes(3))},
        {"changed stretches on flat", blank_picture(9), with_gaps(blank_picture(9))},
        {"changes at the line ends", painted, with_changed_ends(painted)},
    };
    for (const Pair& pair : pairs)
        expect_same_packing(pair.old_pixels, pair.new_pixels, kW, kH, pair.name);
}

// Lines whose packed size equals their least size: every pixel differs from its neighbours, so
// a line is one literal packet (at most 127 pixels) and each pixel costs its byte.
void paint_literal_line(uint8_t* line, int width, int y) {
    for (int x = 0; x < width; ++x) line[x] = uint8_t(1 + (x * 7 + y * 3) % 200);
}

// Pictures whose data comes to every size from 59990 to 60010 bytes, where the least size is
// the true size: the count alone decides that those from 60000 on give up, and the rest must be
// packed as before.
TEST(CodecWords, EncodersGiveUpExactlyAtTheLimit) {
    for (uint32_t size = kPackGiveUpBytes - 10; size <= kPackGiveUpBytes + 10; ++size) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        const bool gives_up = size >= kPackGiveUpBytes;
        // Line delta: 599 changed lines of 97 pixels (100 bytes each) over a flat picture,
        // then unchanged lines of 1 byte each, as many as make up the size.
        {
            const int width = 97, changed = 599;
            const int height = changed + int(size) - changed * (width + 3);
            std::vector<uint8_t> old_pixels(size_t(width * height), 0), new_pixels = old_pixels;
            for (int y = 0; y < changed; ++y)
                paint_literal_line(&new_pixels[size_t(y * width)], width, y);
            EXPECT_EQ(line_delta_surely_reaches(old_pixels.data(), new_pixels.data(), 0, width,
                                                height, kPackGiveUpBytes),
                      gives_up);
            expect_same_packing(old_pixels, new_pixels, width, height, "line delta");
        }
        // Byte run: lines of 48 pixels, one literal (50 bytes) or one run (3 bytes); 47 times
        // the literal lines and 3 times all lines make up the size.
        {
            const int width = 48;
            int literal_lines = 1150;
            while ((size - 47 * uint32_t(literal_lines)) % 3) ++literal_lines;
            const int height = int(size - 47 * uint32_t(literal_lines)) / 3;
            std::vector<uint8_t> pixels(size_t(width * height), 0);
            for (int y = 0; y < literal_lines; ++y)
                paint_literal_line(&pixels[size_t(y * width)], width, y);
            EXPECT_EQ(byte_run_surely_reaches(pixels.data(), width, height, kPackGiveUpBytes),
                      gives_up);
            expect_same_packing(pixels, pixels, width, height, "byte run");
        }
    }
}

}  // namespace
}  // namespace kx
