// The encoders: exact bytes of the chunk data for hand-worked lines and maps, the frame records
// they make, and pictures that come back unchanged through the decoder.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flic/codec.h"
#include "flic/codec_pictures.h"

namespace kx {
namespace {

using codec_test::blank_picture;
using codec_test::grey_map;
using codec_test::hex;
using codec_test::kH;
using codec_test::kW;
using codec_test::noise_picture;
using codec_test::painted_picture;
using codec_test::rainbow_map;
using codec_test::screen_over;
using codec_test::scrolled;
using codec_test::with_brush_stroke;
using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<std::pair<int, int>>;  // (x, value)

// The encoders end their data on an even byte count, so an expectation of odd length gets a
// trailing 0. A line of 7 bytes behind its 4-byte prefix makes 11 bytes and is padded to 12.
Bytes padded(Bytes data) {
    if (data.size() & 1) data.push_back(0);
    return data;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Values wrap at 256, so counting(254, 320) gives 254, 255 and then 0 to 63, which is 66 bytes.
Bytes counting(int from, int to) {  // from, from + 1, ..., to - 1 (as bytes)
    Bytes b;
    for (int v = from; v < to; ++v) b.push_back(uint8_t(v));
    return b;
}

// ---- Line-delta packets of one line -------------------------------------------------------

struct LineCase {
    const char* name;
    Pixels new_pixels;  // on a line of 0s
    // Pixels named in neither list are 0 in both pictures and so count as unchanged.
    Pixels old_pixels;  // on a line of 0s
    Bytes expected;     // the line's bytes: packet count, then packets
};

Pixels span_of(int from, int to, int value) {
    Pixels p;
    for (int x = from; x < to; ++x) p.push_back({x, value});
    return p;
}

Pixels concat_pixels(Pixels a, const Pixels& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starting at 1 keeps each pixel different from the old line of 0s, and no two neighbours match,
// so no run can form. With n = 200 the values still fit in a byte.
Pixels counting_pixels(int n) {
    Pixels p;
    for (int x = 0; x < n; ++x) p.push_back({x, x + 1});
    return p;
}

const std::vector<LineCase>& line_cases() {
    // A packet is a skip byte, a size byte and data. A positive size counts literal pixels and a
    // negative one repeats a single pixel, so 0xFC is a run of 4. A skip byte ends at 255, so
    // reaching pixel 319 takes a filler packet that rewrites one unchanged 0: 255 + 1 + 0x3F (63)
    // = 319. Lengths over 127 are split: 0x81 is a run of 127 and 0xB7 one of 73, together 200. A
    // gap of two unchanged pixels stays in the literal, as a new packet's skip and size would cost
    // two bytes as well.
    static const std::vector<LineCase> cases = {
        {"run of four", span_of(10, 14, 7), {}, {0x01, 0x0A, 0xFC, 0x07}},
        {"three literal pixels", {{0, 1}, {1, 2}, {2, 3}}, {}, {0x01, 0x00, 0x03, 0x01, 0x02, 0x03}},
        {"only the last pixel", {{319, 9}}, {}, {0x02, 0xFF, 0x01, 0x00, 0x3F, 0x01, 0x09}},
        {"skip of exactly 256", {{256, 9}}, {}, {0x02, 0xFF, 0x01, 0x00, 0x00, 0x01, 0x09}},
        {"the last four pixels as a literal", {{316, 1}, {317, 2}, {318, 3}, {319, 4}}, {},
         {0x02, 0xFF, 0x01, 0x00, 0x3C, 0x04, 0x01, 0x02, 0x03, 0x04}},
        {"two equal pixels are absorbed into the literal", {{0, 1}, {3, 1}}, {},
         {0x01, 0x00, 0x04, 0x01, 0x00, 0x00, 0x01}},
        {"three equal pixels end the literal", {{0, 1}, {4, 1}}, {},
         {0x02, 0x00, 0x01, 0x01, 0x03, 0x01, 0x01}},
        {"a run is cut where four pixels equal the old line", span_of(0, 10, 5), span_of(6, 10, 5),
         {0x01, 0x00, 0xFA, 0x05}},
        {"a literal stops before a run of four", concat_pixels({{0, 1}}, span_of(1, 5, 2)), {},
         {0x02, 0x00, 0x01, 0x01, 0x00, 0xFC, 0x02}},
        {"runs are at most 127 long", span_of(0, 200, 7), {},
         {0x02, 0x00, 0x81, 0x07, 0x00, 0xB7, 0x07}},
        {"literals are at most 127 long", counting_pixels(200), {},
         concat({{0x02, 0x00, 0x7F}, counting(1, 128), {0x00, 0x49}, counting(128, 201)})},
    };
    return cases;
}

TEST(CodecLineDelta, EncodesOneChangedLineExactly) {
    for (const LineCase& c : line_cases()) {
        SCOPED_TRACE(c.name);
        codec_test::Picture old_picture = blank_picture();
        codec_test::Picture new_picture = blank_picture();
        const int y = 5;
        for (auto [x, v] : c.old_pixels) old_picture[y * kW + x] = uint8_t(v);
        for (auto [x, v] : c.new_pixels) new_picture[y * kW + x] = uint8_t(v);
        Bytes out(kFrameBufferBytes);
        uint8_t* end = pack_line_delta(old_picture.data(), new_picture.data(), out.data(), kW, kH);
        // On giving up the packer returns a marker instead of the end of its data, so the byte
        // range below may only be built once this has passed.
        ASSERT_NE(end, kPackGaveUp);
        const Bytes got(out.data(), end);
        // First line 5, one line described, then the line itself.
        EXPECT_EQ(hex(got), hex(padded(concat({{0x05, 0x00, 0x01, 0x00}, c.expected}))));
    }
}

TEST(CodecLineDelta, DescribesLinesFromTheFirstToTheLastChanged) {
    struct Case {
        int first, last, described;
    } cases[] = {{10, 50, 41}, {0, 0, 1}, {199, 199, 1}, {3, 199, 197}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        codec_test::Picture old_picture = blank_picture();
        codec_test::Picture new_picture = blank_picture();
        new_picture[c.first * kW + 7] = 1;
        // On a single line, a second pixel at x 9 would join the literal of the pixel at x 7
        // across the one-pixel gap, and the line would no longer take the 4 bytes assumed below.
        if (c.last != c.first) new_picture[c.last * kW + 9] = 1;
        Bytes out(kFrameBufferBytes);
        uint8_t* end = pack_line_delta(old_picture.data(), new_picture.data(), out.data(), kW, kH);
        ASSERT_NE(end, kPackGaveUp);
        EXPECT_EQ(get16le(out.data()) + 0, c.first);
        EXPECT_EQ(get16le(out.data() + 2) + 0, c.described);
        // The unchanged lines between hold one 0 byte each; nothing follows the last changed.
        const int changed_lines = c.first == c.last ? 1 : 2;
        const int line_bytes = 4;  // count 1, skip, size 1, pixel
        // For 10..50 this is a 4-byte prefix, 2 lines of 4 bytes and 39 empty lines of 1 byte: 51
        // in all, which padding makes 52.
        const long data = 4 + changed_lines * line_bytes + (c.described - changed_lines);
        EXPECT_EQ(end - out.data(), data + (data & 1));
    }
}

TEST(CodecLineDelta, EqualPicturesGiveTheUnchangedResult) {
    codec_test::Picture a = painted_picture();
    Bytes out(kFrameBufferBytes);
    EXPECT_EQ(pack_line_delta(a.data(), a.data(), out.data(), kW, kH),
              pack_unchanged_result(out.data()));
}

TEST(CodecLineDelta, NoiseAgainstOtherNoiseGivesUp) {
    codec_test::Picture a = noise_picture(1), b = noise_picture(2);
    Bytes out(kFrameBufferBytes);
    // In a whole frame the pixels then go into a type 16 chunk, as the noise rows of the frame
    // test below show.
    EXPECT_EQ(pack_line_delta(a.data(), b.data(), out.data(), kW, kH), kPackGaveUp);
}

// ---- Colour-delta packets -----------------------------------------------------------------

TEST(CodecColourDelta, EncodesChangedEntriesExactly) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::array<uint8_t, 3>>> changes;
        Bytes expected;
    };
    const ColorMap base = grey_map();
    Bytes all_new;
    // The expected bytes list all 256 entries, so each one has to differ from the base map. The
    // first component falls by one every four entries, from 63 down to 63 - 255 / 4 = 0.
    for (int i = 0; i < 256; ++i) all_new.insert(all_new.end(), {uint8_t(63 - i / 4), 1, 2});
    std::vector<std::pair<int, std::array<uint8_t, 3>>> all_changes;
    for (int i = 0; i < 256; ++i) all_changes.push_back({i, {uint8_t(63 - i / 4), 1, 2}});
    // The data opens with a 16-bit packet count; each packet is a skip, an entry count and three
    // bytes per entry. In the two-group row, skip 1 and count 2 leave the index at 3, so the next
    // skip of 2 reaches entry 5. The entry count is a single byte that cannot hold 256, hence the
    // 0. An entry is written whole even if one component changed.
    const Case cases[] = {
        {"only the last entry", {{255, {1, 2, 3}}}, {0x01, 0x00, 0xFF, 0x01, 0x01, 0x02, 0x03}},
        {"one component in the first entry", {{0, {0, 9, 0}}},
         {0x01, 0x00, 0x00, 0x01, 0x00, 0x09, 0x00}},
        {"two groups; the index runs on between packets",
         {{1, {9, 9, 9}}, {2, {8, 8, 8}}, {5, {7, 7, 7}}},
         {0x02, 0x00, 0x01, 0x02, 9, 9, 9, 8, 8, 8, 0x02, 0x01, 7, 7, 7}},
        {"all entries, count written as 0", all_changes, concat({{0x01, 0x00, 0x00, 0x00}, all_new})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorMap changed = base;
        for (auto& [i, rgb] : c.changes) std::copy(rgb.begin(), rgb.end(), changed.rgb.begin() + 3 * i);
        // The full map needs 2 + 2 + 256 * 3 = 772 bytes, so 1024 leaves room.
        Bytes out(1024);
        uint8_t* end = pack_colour_delta(base.rgb.data(), changed.rgb.data(), out.data(), 256);
        EXPECT_EQ(hex(Bytes(out.data(), end)), hex(padded(c.expected)));
    }
}

TEST(CodecColourDelta, EqualMapsGiveTheUnchangedResult) {
    const ColorMap m = rainbow_map();
    Bytes out(1024);
    EXPECT_EQ(pack_colour_delta(m.rgb.data(), m.rgb.data(), out.data(), 256),
              pack_unchanged_result(out.data()));
}

// ---- Byte-run packets ---------------------------------------------------------------------

TEST(CodecByteRun, EncodesEveryLineExactly) {
    struct Case {
        const char* name;
        Bytes line;  // the first pixels of line 0; the rest of the picture is 0
        Bytes expected;
    };
    Bytes tail_two(320, 0);
    tail_two[318] = 1;
    tail_two[319] = 2;
    // Signs are the reverse of the line-delta packets: a positive size is a run, a negative one a
    // literal. Each line opens with its packet count, and the sizes must add up to 320 pixels. A
    // blank line is 127 + 127 + 66 (0x42); the row with three 3s is a literal of 2, a run of 3,
    // then 127 + 127 + 61. A run needs three equal pixels, so 1 1 2 2 stays one literal of four,
    // 0xFC.
    const Case cases[] = {
        {"one colour", {}, {0x03, 0x7F, 0x00, 0x7F, 0x00, 0x42, 0x00}},
        {"all different", counting(0, 320),
         concat({{0x03, 0x81}, counting(0, 127), {0x81}, counting(127, 254), {0xBE},
                 counting(254, 320)})},
        {"a run of three ends a literal", {1, 2, 3, 3, 3},
         {0x05, 0xFE, 0x01, 0x02, 0x03, 0x03, 0x7F, 0x00, 0x7F, 0x00, 0x3D, 0x00}},
        {"runs of two stay literal", {1, 1, 2, 2},
         {0x04, 0xFC, 0x01, 0x01, 0x02, 0x02, 0x7F, 0x00, 0x7F, 0x00, 0x3E, 0x00}},
        {"the last two pixels join the literal", tail_two,
         {0x04, 0x7F, 0x00, 0x7F, 0x00, 0x40, 0x00, 0xFE, 0x01, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        codec_test::Picture picture = blank_picture();
        std::copy(c.line.begin(), c.line.end(), picture.begin());
        Bytes out(kFrameBufferBytes);
        uint8_t* end = pack_byte_run(picture.data(), out.data(), kW, kH);
        ASSERT_NE(end, kPackGaveUp);
        Bytes expected = c.expected;
        // The other 199 lines are blank and take 7 bytes each. A picture of one colour is
        // therefore 200 * 7 = 1400 bytes, which with a 6-byte chunk header gives the 1406 in the
        // key frame case below.
        for (int y = 1; y < kH; ++y) expected.insert(expected.end(), {0x03, 0x7F, 0x00, 0x7F, 0x00, 0x42, 0x00});
        EXPECT_EQ(hex(Bytes(out.data(), end)), hex(padded(expected)));
    }
}

TEST(CodecByteRun, NoiseGivesUp) {
    codec_test::Picture a = noise_picture(3);
    Bytes out(kFrameBufferBytes);
    EXPECT_EQ(pack_byte_run(a.data(), out.data(), kW, kH), kPackGaveUp);
}

// ---- Frame records ------------------------------------------------------------------------

struct Chunk {
    uint16_t type;
    uint32_t size;
};

// The chunk list of a record, walked the way a reader walks it.
std::vector<Chunk> chunks_of(const Bytes& buffer, uint32_t size) {
    const FrameHeader frame = read_frame_header(buffer.data());
    // The checks here are EXPECT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_EQ(frame.magic, kFrameMagic);
    EXPECT_EQ(frame.size, size);
    std::vector<Chunk> chunks;
    uint32_t at = kFrameHeaderBytes;
    for (int i = 0; i < frame.chunks; ++i) {
        const ChunkHeader c = read_chunk_header(buffer.data() + at);
        chunks.push_back({c.type, c.size});
        EXPECT_EQ(c.size % 2, 0u);
        // A chunk's size covers its own header, so adding it lands on the next chunk header.
        at += c.size;
    }
    // The chunks must fill the record with neither gap nor tail, for example 16 + 14 = 30 when
    // only the map changed.
    EXPECT_EQ(at, size);
    return chunks;
}

TEST(CodecFrame, BuildsTheChunksEachKindOfChangeNeeds) {
    const codec_test::Picture painted = painted_picture();
    const codec_test::Picture stroke = with_brush_stroke(painted);
    const ColorMap grey = grey_map();
    ColorMap one_changed = grey;  // one entry changed: 7 bytes of data and a pad byte
    one_changed.rgb[3 * 40] = 63;
    struct Case {
        const char* name;
        codec_test::Picture prev, cur;
        ColorMap prev_map, cur_map;
        FrameKind kind;
        // A size of 0 leaves that chunk's length unchecked; its type is still compared.
        std::vector<std::pair<uint16_t, uint32_t>> chunks;  // type, size
        // 0 leaves the total unchecked here, but chunks_of still holds the record's own size field
        // against the returned size.
        uint32_t size;
    };
    // A full map chunk is 6 + 2 + 2 + 768 = 778 bytes, and unpacked pixels are 6 + 320 * 200 =
    // 64006. With the 16-byte frame header, the key frame of noise comes to 16 + 778 + 64006 =
    // 64800.
    const Case cases[] = {
        {"nothing changed", painted, painted, grey, grey, FrameKind::delta, {}, 16},
        {"only the map changed", painted, painted, grey, one_changed, FrameKind::delta, {{11, 14}}, 30},
        {"only pixels changed", painted, stroke, grey, grey, FrameKind::delta, {{12, 0}}, 0},
        {"both changed; the pad byte keeps the next chunk findable", painted, stroke, grey,
         one_changed, FrameKind::delta, {{11, 14}, {12, 0}}, 0},
        {"noise against other noise", noise_picture(1), noise_picture(2), grey, grey,
         FrameKind::delta, {{16, 64006}}, 16 + 64006},
        {"key frame of one colour", {}, blank_picture(7), {}, grey, FrameKind::key,
         {{11, 778}, {15, 1406}}, 2200},
        {"key frame of noise", {}, noise_picture(4), {}, grey, FrameKind::key,
         {{11, 778}, {16, 64006}}, 64800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fill is not 0, so a header byte that flic_make_frame failed to write would show up
        // in the checks instead of passing as a 0.
        Bytes buffer(kFrameBufferBytes, 0xEE);
        const uint32_t size = flic_make_frame(buffer.data(), c.prev.empty() ? nullptr : c.prev.data(),
                                              &c.prev_map, c.cur.data(), &c.cur_map, c.kind);
        if (c.size) {
            EXPECT_EQ(size, c.size);
        }
        const std::vector<Chunk> chunks = chunks_of(buffer, size);
        // The loop below indexes both lists with the same i, so it may only run when their lengths
        // agree.
        ASSERT_EQ(chunks.size(), c.chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].type, c.chunks[i].first);
            if (c.chunks[i].second) {
                EXPECT_EQ(chunks[i].size, c.chunks[i].second);
            }
        }
    }
}

// Every kind of change comes back exactly through the decoder, which finds the record sound, and
// applying a frame to the picture that already shows its result changes nothing.
TEST(CodecFrame, DecodingRebuildsTheCurrentPicture) {
    const codec_test::Picture painted = painted_picture();
    const ColorMap grey = grey_map(), rainbow = rainbow_map();
    struct Case {
        const char* name;
        codec_test::Picture prev, cur;
        // Null for the key frames, where the test above passes a default-made map; both forms have
        // to work.
        const ColorMap* prev_map;
        const ColorMap* cur_map;
        FrameKind kind;
    };
    codec_test::Picture every_other = painted;
    // XOR with a nonzero value changes the pixel whatever it was, so changed and unchanged pixels
    // strictly alternate.
    for (size_t i = 0; i < every_other.size(); i += 2) every_other[i] ^= 0x55;
    codec_test::Picture long_runs = blank_picture(3);
    // A stripe of 250 pixels is longer than one packet can hold, so its runs have to be split.
    for (int y = 0; y < kH; y += 3) std::fill_n(long_runs.begin() + y * kW + 20, 250, uint8_t(y));
    const Case cases[] = {
        {"key frame", {}, painted, nullptr, &rainbow, FrameKind::key},
        {"key frame of noise", {}, noise_picture(9), nullptr, &grey, FrameKind::key},
        {"brush stroke", painted, with_brush_stroke(painted), &grey, &grey, FrameKind::delta},
        {"scrolled", painted, scrolled(painted, 7), &grey, &rainbow, FrameKind::delta},
        {"noise", noise_picture(5), noise_picture(6), &rainbow, &grey, FrameKind::delta},
        {"every other pixel", painted, every_other, &grey, &grey, FrameKind::delta},
        {"long runs", painted, long_runs, &grey, &grey, FrameKind::delta},
        {"noise to flat", noise_picture(7), blank_picture(1), &grey, &grey, FrameKind::delta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes buffer(kFrameBufferBytes);
        const uint32_t size = flic_make_frame(buffer.data(), c.prev.empty() ? nullptr : c.prev.data(),
                                              c.prev_map, c.cur.data(), c.cur_map, c.kind);
        EXPECT_LE(size, kLargestFrameBytes);
        EXPECT_TRUE(flic_frame_sound(buffer.data(), size));
        // A key frame starts over a picture of 99s, so a pixel it failed to write would be
        // noticed. The copy matters too: playing changes shown, while c.prev has to stay as it
        // was.
        codec_test::Picture shown = c.prev.empty() ? blank_picture(99) : c.prev;
        ColorMap shown_map = c.prev_map ? *c.prev_map : ColorMap{};
        Screen screen = screen_over(shown, shown_map);
        // The second pass plays the record over its own result. That works because packets carry
        // final pixel and colour values, not differences to add.
        for (int pass = 0; pass < 2; ++pass) {
            flic_play_frame(&screen, buffer.data(), size, false);
            EXPECT_TRUE(shown == c.cur) << "pass " << pass;
            EXPECT_TRUE(shown_map.rgb == c.cur_map->rgb) << "pass " << pass;
        }
    }
}

}  // namespace
}  // namespace kx
