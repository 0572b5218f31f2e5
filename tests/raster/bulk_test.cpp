// Integer scalings and the bulk memory helpers.
#include <gtest/gtest.h>

#include <vector>

#include "raster/bulk.h"
#include "raster/scale.h"

namespace kx {
namespace {

TEST(Scale, ThirtyTwoBitProductAndTruncation) {
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {7, 3, 2, 10},         {-7, 3, 2, -10},  // truncated toward zero, not down
        {7, -3, 2, -10},       {300, 300, 100, 900},  // the product does not fit 16 bits
        {0x4000, 5, 7, 11702}, {0, 123, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        // The operands are passed as 16-bit values, but the product has to be formed in 32 bits:
        // 300 * 300 = 90000, and divided by 100 that is 900. 0x4000 * 5 / 7 is 11702.86 and loses
        // its fraction.
        EXPECT_EQ(scale(int16_t(c.a), int16_t(c.b), int16_t(c.c)), c.expected);
    }
}

TEST(Scale, UnsignedOperands) {
    EXPECT_EQ(uscale(40000, 2, 4), 20000);  // 80000 needs the 32-bit product
    EXPECT_EQ(uscale(256, 10, 20), 128);
    // This product fits 32 bits only when unsigned, so a signed intermediate would give a wrong
    // quotient.
    EXPECT_EQ(uscale(65535, 65535, 65535), 65535);
    // 15 / 4 is 3.75, and the fraction is dropped rather than rounded.
    EXPECT_EQ(uscale(5, 3, 4), 3);
}

TEST(Scale, RoundedHalvesAwayFromZero) {
    // Halves move away from zero on both sides: -3 / 2 = -1.5 gives -2 and 1.5 gives 2. Other
    // fractions go to the nearest integer, so 4 / 3 gives 1 and 5 / 3 gives 2.
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {-3, 1, 2, -2},          {3, 1, 2, 2},           {5, 1, 3, 2},  {4, 1, 3, 1},
        {-4, 1, 3, -1},          {-5, 1, 3, -2},         {0, 9, 4, 0},  {0x4000, 1, 3, 5461},
        {0x4000, 2, 3, 10923},   {300, 300, 1000, 90},   {1, 1, 2, 1},  {-1, 1, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(rscale(int16_t(c.a), int16_t(c.b), int16_t(c.c)), c.expected);
    }
}

TEST(Bulk, WordFillsAndExclusiveOrs) {
    uint8_t words[8] = {0, 0, 0, 0, 0, 0, 0, 0xAA};
    // The count is in words, so three of them fill six bytes, each word with its low byte first.
    // The 0xAA at the end shows a fill that runs on too far.
    fill_words(words, 0x1234, 3);
    EXPECT_EQ(std::vector<uint8_t>(words, words + 8),
              (std::vector<uint8_t>{0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0, 0xAA}));

    std::vector<uint8_t> block(34, 0x0F);
    // A paragraph is 16 bytes, so two cover 32 of the 34. The low byte 0x00 meets the even offsets
    // and changes nothing; the high byte 0xFF inverts the odd ones, 0x0F to 0xF0.
    xor_paragraphs(block.data(), 0xFF00, 2);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(block[i], i % 2 ? 0xF0 : 0x0F) << i;
    EXPECT_EQ(block[32], 0x0F);
    EXPECT_EQ(block[33], 0x0F);

    // 21 bytes: whole eight-byte steps and a tail.
    std::vector<uint8_t> a(21), b(21);
    // 21 is two steps of eight and a tail of five, and the differing values reveal a byte paired
    // with the wrong partner.
    for (int i = 0; i < 21; ++i) {
        a[i] = uint8_t(i * 5);
        b[i] = uint8_t(200 - i);
    }
    std::vector<uint8_t> x = a;
    xor_bytes(x.data(), b.data(), 21);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(x[i], a[i] ^ b[i]) << i;
}

TEST(Bulk, CopiesExchangesAndCounts) {
    std::vector<uint8_t> a(1000), b(1000);
    for (int i = 0; i < 1000; ++i) {
        a[i] = uint8_t(i);
        b[i] = uint8_t(i * 3 + 1);
    }
    std::vector<uint8_t> a0 = a, b0 = b;
    swap_bytes(a.data(), b.data(), 1000);  // more than one internal chunk
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);

    std::vector<uint8_t> c(10, 0);
    // Four words are eight bytes, taken from an odd offset; the ninth byte has to stay 0.
    copy_words(c.data(), a0.data() + 3, 4);
    EXPECT_EQ(std::vector<uint8_t>(c.begin(), c.begin() + 9),
              (std::vector<uint8_t>{3, 4, 5, 6, 7, 8, 9, 10, 0}));
    // The source starts one byte before the destination. A simple forward byte loop would read
    // back what it had just written and spread the first 3 over all five bytes.
    copy_bytes(c.data() + 1, c.data(), 5);  // overlapping
    EXPECT_EQ(std::vector<uint8_t>(c.begin(), c.begin() + 7),
              (std::vector<uint8_t>{3, 3, 4, 5, 6, 7, 9}));

    const uint8_t bytes[] = {0, 1, 0, 255, 7, 0, 0, 3};
    EXPECT_EQ(count_nonzero(bytes, 8), 4u);
    EXPECT_EQ(count_nonzero(bytes, 3), 1u);
    EXPECT_EQ(count_nonzero(bytes, 0), 0u);

    std::vector<uint8_t> z(100, 9);
    // The odd length checks that the last byte is neither missed nor joined by the one after it.
    zero_long(z.data(), 99);
    EXPECT_EQ(count_nonzero(z.data(), 100), 1u);
    EXPECT_EQ(z[99], 9);
}

TEST(Bulk, TranslateThroughATable) {
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(255 - i);
    table[7] = 7;
    uint8_t block[] = {0, 7, 200, 255, 1};
    // The block is translated in place. The count of 4 leaves the final 1 alone, which the table
    // would turn into 254; 7 is mapped to itself, and 200 becomes 255 - 200 = 55.
    xlat_bytes(table, block, 4);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 5), (std::vector<uint8_t>{255, 7, 55, 0, 1}));
}

}  // namespace
}  // namespace kx
