// The GIF image-data coder: the exact bytes it makes, checked by hand for tiny blocks and against
// a plain model of the coding steps for whole pictures; and its string table's search.
#include <gtest/gtest.h>

#include <vector>

#include "files/gif_lzw_encode.h"
#include "files/gif_string_table.h"
#include "gif_model.h"
#include "gif_pictures.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::Bytes;
using test::model_encode;
using test::ModelCoder;

bool append_to(void* context, const uint8_t* bytes, uint32_t count) {
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + count);
    return true;
}

Bytes encode(const Bytes& pixels, int min_code_size) {
    Bytes out;
    EXPECT_EQ(
        gif_lzw_encode(pixels.data(), uint32_t(pixels.size()), min_code_size, append_to, &out),
        GifEncodeResult::ok);
    return out;
}

class GifCoder : public testing::Test {
  protected:
    void SetUp() override { test::ensure_arena(); }
};

TEST_F(GifCoder, TinyBlocksGiveTheBytesWorkedOutByHand) {
    struct Case {
        const char* what;
        Bytes pixels;
        int min_code_size;
        Bytes expected;
    };
    const Case cases[] = {
        // Codes 4 1 6 1 5 of 3 bits: a string found once, then the end.
        {"four of one colour", {1, 1, 1, 1}, 2, {0x02, 0x8C, 0x53, 0x00}},
        {"size 1 codes as size 2", {1, 1, 1, 1}, 1, {0x02, 0x8C, 0x53, 0x00}},
        // Clear 256 and end 257 of 9 bits.
        {"no pixels", {}, 8, {0x03, 0x00, 0x03, 0x02, 0x00}},
        // Clear, 5, end: 0x4040B00 over 27 bits.
        {"one pixel", {5}, 8, {0x04, 0x00, 0x0B, 0x04, 0x04, 0x00}},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.pixels, c.min_code_size), c.expected) << c.what;
}

TEST_F(GifCoder, RefusesCodeSizesOutsideOneToNine) {
    const uint8_t pixel = 0;
    Bytes out;
    for (int size : {0, 10, -1})
        EXPECT_EQ(gif_lzw_encode(&pixel, 1, size, append_to, &out), GifEncodeResult::bad_code_size)
            << size;
    EXPECT_TRUE(out.empty());
}

TEST_F(GifCoder, WholePicturesGiveTheModelsBytes) {
    for (const test::GifPicture& picture : test::gif_pictures()) {
        const ModelCoder model = model_encode(picture.pixels, 8);
        EXPECT_EQ(encode(picture.pixels, 8), model.out) << picture.name;
    }
}

TEST_F(GifCoder, NoiseFillsTheTableAndClearsIt) {
    // The model's count shows the picture reaches the clear after a full table, so the exact
    // bytes above cover it.
    const ModelCoder model = model_encode(test::noise_pixels(64000, 1), 8);
    EXPECT_EQ(model.largest_size, 12);
    EXPECT_GE(model.clears_after_full_table, 2);
    EXPECT_EQ(encode(test::noise_pixels(64000, 1), 8), model.out);
}

TEST_F(GifCoder, SmallCodeSizesMatchTheModel) {
    for (int size = 2; size <= 7; ++size) {
        Bytes pixels = test::noise_pixels(20000, size);
        for (uint8_t& p : pixels) p = uint8_t(p & ((1 << size) - 1));
        EXPECT_EQ(encode(pixels, size), model_encode(pixels, size).out) << size;
    }
}

// Pictures in which the same strings come back with different bytes after them, so that what
// a prefix remembers is often the string wanted and often not.
TEST_F(GifCoder, RepeatedStringsWithVaryingEndsMatchTheModel) {
    struct Case {
        const char* what;
        Bytes pixels;
    };
    Bytes cycles(64000), blocks(64000), words(64000);
    const Bytes noise = test::noise_pixels(64000, 11);
    for (size_t i = 0; i < cycles.size(); ++i) {
        cycles[i] = uint8_t(i % 7 + (i / 7) % 3 * 7);  // a run of seven, three ways round
        blocks[i] = uint8_t(noise[i / 9] % 5);         // blocks of nine in five colours
    }
    // Eight short random words, picked at random, each sometimes with one byte changed.
    for (size_t i = 0; i < words.size();) {
        const uint8_t word = noise[i % 8000] % 8;
        for (int k = 0; k < 6 && i < words.size(); ++k, ++i)
            words[i] = uint8_t(word * 6 + k + (noise[i] < 20 ? 100 : 0));
    }
    const Case cases[] = {{"cycles", cycles}, {"blocks", blocks}, {"words", words}};
    for (const Case& c : cases)
        EXPECT_EQ(encode(c.pixels, 8), model_encode(c.pixels, 8).out) << c.what;
}

TEST_F(GifCoder, SubBlocksHold254Or255BytesBeforeTheLast) {
    const Bytes data = encode(test::noise_pixels(64000, 3), 8);
    size_t at = 0;
    std::vector<int> lengths;
    while (at < data.size() && data[at] != 0) {
        lengths.push_back(data[at]);
        at += data[at] + 1u;
    }
    ASSERT_EQ(at + 1, data.size()) << "the length byte 0 ends the data";
    ASSERT_GE(lengths.size(), 3u);
    for (size_t i = 0; i + 2 < lengths.size(); ++i)
        EXPECT_TRUE(lengths[i] == 254 || lengths[i] == 255) << i << ": " << lengths[i];
}

TEST_F(GifCoder, AFailingSinkStopsTheCoding) {
    struct Counting {
        uint32_t calls = 0;
    } counting;
    auto refuse_third = [](void* context, const uint8_t*, uint32_t) {
        return ++static_cast<Counting*>(context)->calls < 3;
    };
    const Bytes pixels = test::noise_pixels(64000, 2);
    EXPECT_EQ(gif_lzw_encode(pixels.data(), 64000, 8, refuse_third, &counting),
              GifEncodeResult::write_failed);
    EXPECT_EQ(counting.calls, 3u);
}

// A table whose slots are all taken by other strings: the search ends and offers no slot.
TEST(GifStringTable, SearchOfAFullTableEnds) {
    std::vector<uint8_t> block(kGifTableBytes);
    GifStringTable table{block.data()};
    for (uint32_t slot = 0; slot < kGifTableSlots; ++slot)
        gif_table_put(table, slot, uint16_t(258 + slot % 3000), 4000, 1);
    EXPECT_EQ(gif_table_find(table, 7, 9), kGifNoSlot);
}

// The only free slot lies where the last probe before the offsets repeat lands, far past the
// end of the table from where the search starts: the search wraps and finds it.
TEST(GifStringTable, SearchWrapsToTheLastSlotItCanReach) {
    std::vector<uint8_t> block(kGifTableBytes);
    GifStringTable table{block.data()};
    for (uint32_t slot = 0; slot < kGifTableSlots; ++slot) gif_table_put(table, slot, 300, 4000, 1);
    const uint16_t prefix = 8000 & 4095;
    const uint8_t suffix = 250;
    const uint32_t start = ((uint32_t(suffix) << 5) ^ prefix) & 8191;
    const uint32_t last = (start + 4095u * 4095u) & 8191;
    gif_table_put(table, last, 0, 0, 0);
    EXPECT_EQ(gif_table_find(table, prefix, suffix), last);

    gif_table_put(table, last, 999, prefix, suffix);
    EXPECT_EQ(gif_table_find(table, prefix, suffix), last);
    EXPECT_EQ(gif_table_code(table, last), 999);
}

// Strings put and searched at random, with the table emptied now and then: whatever a prefix
// remembers is a string a search finds, with the same code.
TEST(GifStringTable, ARememberedStringIsOneASearchFinds) {
    std::vector<uint8_t> block(kGifTableBytes);
    GifStringTable table{block.data()};
    gif_table_empty(table);
    uint32_t x = 12345, remembered = 0;
    uint16_t next = 258;
    auto random = [&](uint32_t below) {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % below;
    };
    for (int step = 0; step < 200000; ++step) {
        if (random(20000) == 0 || next > 4095) {
            gif_table_empty(table);
            next = 258;
        }
        const uint16_t prefix = uint16_t(random(next < 300 ? next : 300));
        const uint8_t suffix = uint8_t(random(4));
        const uint32_t slot = gif_table_find(table, prefix, suffix);
        ASSERT_NE(slot, kGifNoSlot);
        const uint16_t found = gif_table_code(table, slot);
        if (const uint16_t recent = gif_table_recent(table, prefix, suffix)) {
            ASSERT_EQ(recent, found) << "step " << step;
            ++remembered;
        }
        if (found == 0 && random(2) == 0) gif_table_put(table, slot, next++, prefix, suffix);
    }
    EXPECT_GT(remembered, 10000u) << "the strings searched for come back often enough";
}

}  // namespace
}  // namespace kx
