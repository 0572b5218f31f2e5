// The decoder: every chunk type from hand-built records, the display updates of the show flag,
// and damaged records that must be cut off at their end or at the picture's end.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flic/codec.h"
#include "flic/codec_pictures.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace kx {
namespace {

using codec_test::blank_picture;
using codec_test::grey_map;
using codec_test::hex;
using codec_test::noise_picture;
using codec_test::rainbow_map;
using codec_test::screen_over;
using Bytes = std::vector<uint8_t>;

// Builds a frame record chunk by chunk. Sizes are written as given, so that tests can lie.
struct Record {
    // Room for the frame header is kept at the front from the start, so chunks can simply be
    // appended. done() fills it in last, once the size and the number of chunks are known.
    Bytes bytes = Bytes(kFrameHeaderBytes, 0);
    // Counts each chunk appended, whatever size it declares. done() writes this number unless a
    // test overrides it.
    uint16_t chunks = 0;

    // A well-formed chunk: odd data is followed by a pad byte.
    Record& chunk(uint16_t type, Bytes data) {
        // The pad byte is added before the size is taken, so the declared size includes it. Seven
        // bytes of data become eight, and the chunk declares its header plus eight. The data is
        // taken by value, so the caller's bytes stay as they were.
        if (data.size() & 1) data.push_back(0);
        return chunk_sized(type, data, uint32_t(kChunkHeaderBytes + data.size()));
    }
    // A chunk that ends the record exactly where its data ends, without a pad byte.
    Record& last_chunk(uint16_t type, const Bytes& data) {
        // Needed where a chunk must run out of data in the middle of a value. With chunk(), the
        // pad byte would be there to be read as one more pixel or as the last component of a
        // colour.
        return chunk_sized(type, data, uint32_t(kChunkHeaderBytes + data.size()));
    }
    Record& chunk_sized(uint16_t type, const Bytes& data, uint32_t declared_size) {
        // The offset is kept rather than a pointer, because the resize and the insert may move the
        // buffer.
        const size_t at = bytes.size();
        bytes.resize(at + kChunkHeaderBytes);
        // The declared size is written unchecked, so it may be larger or smaller than what
        // follows, even 0. The data is still appended in full.
        write_chunk_header(ChunkHeader{declared_size, type}, bytes.data() + at);
        bytes.insert(bytes.end(), data.begin(), data.end());
        ++chunks;
        return *this;
    }
    // The finished record; `declared_size` and `declared_chunks` override the true values.
    Bytes done(uint32_t declared_size = 0, int declared_chunks = -1) {
        FrameHeader h;
        h.size = declared_size ? declared_size : uint32_t(bytes.size());
        h.magic = kFrameMagic;
        h.chunks = declared_chunks >= 0 ? uint16_t(declared_chunks) : chunks;
        write_frame_header(h, bytes.data());
        // Returns a copy of the bytes, so the result outlives the temporary Record that the tables
        // build it from.
        return bytes;
    }
};

Bytes repeat(Bytes unit, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), unit.begin(), unit.end());
    return all;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

void set_entry(ColorMap& m, int i, uint8_t r, uint8_t g, uint8_t b) {
    // Components are stored as given, with no limit to 6 bits, so a table can also expect a value
    // such as 64.
    m.rgb[3 * i] = r;
    m.rgb[3 * i + 1] = g;
    m.rgb[3 * i + 2] = b;
}

// One record and the state it should leave. The expectation is written as a change to the starting
// state, so whatever it doesn't touch must come through the decoder unchanged.
struct DecodeCase {
    const char* name;
    Bytes record;
    // Turns the starting picture and map into what the record should leave.
    std::function<void(codec_test::Picture&, ColorMap&)> expect;
    uint32_t available = 0;  // 0: the record's length
};

// The starting state: a picture of 0x11 with a grey map. The strict check must find every record
// of the table sound, or every one unsound.
void run_cases(const std::vector<DecodeCase>& cases, bool sound) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The strict check and the decoder get the same length. It is shorter than the record only
        // where a case says so, as with the 10 bytes that don't even hold a frame header.
        const uint32_t available = c.available ? c.available : uint32_t(c.record.size());
        EXPECT_EQ(flic_frame_sound(c.record.data(), available), sound);
        // Fresh pixels and a fresh map for each case, so nothing carries over from the one before.
        // The expected state is copied from them before the record is played.
        codec_test::Picture pixels = blank_picture(0x11);
        ColorMap map = grey_map();
        codec_test::Picture want = pixels;
        ColorMap want_map = map;
        c.expect(want, want_map);
        Screen screen = screen_over(pixels, map);
        // Played even when the strict check refuses the record: the two answers are independent,
        // and the decoder must still apply the part that fits. Show is off, so only the pixels and
        // the map are compared.
        flic_play_frame(&screen, c.record.data(), available, false);
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != want[i]) {
                ADD_FAILURE() << "first wrong pixel at " << i << ": " << int(pixels[i])
                              << " instead of " << int(want[i]);
                // One wrong packet can shift everything after it, so only the first difference is
                // reported.
                break;
            }
        }
        EXPECT_EQ(hex(map.rgb.data(), 768), hex(want_map.rgb.data(), 768));
    }
}

TEST(CodecDecode, AppliesEveryChunkType) {
    // The default map must differ from the grey map each case starts with, or the default colours
    // chunk would seem to work without doing anything.
    ColorMap defaults = rainbow_map();
    flic_set_default_cmap(&defaults);
    const codec_test::Picture noise = noise_picture(11);
    // One packet, skip 0, count 0, then 256 entries of three bytes. The first component is taken
    // modulo 64 because the strict check refuses components above 63.
    Bytes all_entries = {0x01, 0x00, 0x00, 0x00};
    for (int i = 0; i < 256; ++i) all_entries.insert(all_entries.end(), {uint8_t(i % 64), 1, 2});
    const std::vector<DecodeCase> cases = {
        {"word run: a repeated word, then literal words",
         Record().chunk(1, {0x02, 0x00, 0x03, 0x00, 0x01, 0x02, 0xFE, 0xFF, 0xAA, 0xBB, 0xCC, 0xDD}).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // Two packets. Count 3 repeats the word 01 02 three times; FE FF is -2, so two words
             // follow literally. That makes ten bytes from the first pixel on.
             const uint8_t out[] = {1, 2, 1, 2, 1, 2, 0xAA, 0xBB, 0xCC, 0xDD};
             std::copy(std::begin(out), std::end(out), p.begin());
         }},
        {"skip run over the picture as one line; -128 stores 128",
         Record().chunk(10, {0x64, 0x00, 0x02, 0x00, 0x05, 0x02, 0x07, 0x08, 0x01, 0x80, 0x09}).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // The first word skips 100 pixels and the second counts two packets. Skip 5 and count
             // 2 put 7 and 8 at 105 and 106; skip 1 from 107 leads to 108, where 0x80 starts a run
             // of 128. As -128 has no positive counterpart in a signed byte, the count has to be
             // negated in a wider type.
             p[105] = 7;
             p[106] = 8;
             std::fill_n(p.begin() + 108, 128, uint8_t(9));
         }},
        {"colours: the index runs on from packet to packet",
         Record().chunk(11, {0x02, 0x00, 0x02, 0x01, 1, 2, 3, 0x01, 0x01, 4, 5, 6}).done(),
         [](codec_test::Picture&, ColorMap& m) {
             // Skip 2 and count 1 set entry 2 and leave the index at 3. The next skip of 1 counts
             // from there, so it sets entry 4, not entry 1.
             set_entry(m, 2, 1, 2, 3);
             set_entry(m, 4, 4, 5, 6);
         }},
        {"colours: a count of 0 is 256 entries", Record().chunk(11, all_entries).done(),
         [](codec_test::Picture&, ColorMap& m) {
             for (int i = 0; i < 256; ++i) set_entry(m, i, uint8_t(i % 64), 1, 2);
         }},
        {"line delta from line 3; a line of 0 packets is left alone",
         Record().chunk(12, {0x03, 0x00, 0x03, 0x00, 0x02, 0x0A, 0x02, 0x05, 0x06, 0x01, 0xFD, 0x09,
                             0x00, 0x01, 0x00, 0x01, 0x04}).done(),
         [](codec_test::Picture& p, ColorMap&) {
             p[3 * 320 + 10] = 5;
             p[3 * 320 + 11] = 6;
             std::fill_n(p.begin() + 3 * 320 + 13, 3, uint8_t(9));
             p[5 * 320] = 4;
         }},
        {"black", Record().chunk(13, {}).done(),
         [](codec_test::Picture& p, ColorMap&) { p.assign(p.size(), 0); }},
        {"default colours", Record().chunk(14, {}).done(),
         [&](codec_test::Picture&, ColorMap& m) { m = defaults; }},
        {"byte run of every line: a literal, then a run",
         Record().chunk(15, repeat({0x02, 0xFE, 0x01, 0x02, 0x03, 0x07}, 200)).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // The signs are the other way round from the line delta: here -2 (0xFE) means two
             // literal bytes and a positive 3 means a run. The packets cover five pixels of each
             // line; the rest keep their old value, and the strict check accepts that.
             for (int y = 0; y < 200; ++y) {
                 p[y * 320] = 1;
                 p[y * 320 + 1] = 2;
                 std::fill_n(p.begin() + y * 320 + 2, 3, uint8_t(7));
             }
         }},
        {"copy", Record().chunk(16, noise).done(),
         [&](codec_test::Picture& p, ColorMap&) { p = noise; }},
        {"the pad byte of odd data is stepped over",
         Record().chunk(11, {0x01, 0x00, 0x00, 0x01, 1, 2, 3}).chunk(13, {}).done(),
         [](codec_test::Picture& p, ColorMap& m) {
             // The colour data is seven bytes long, so the black chunk starts after a pad byte.
             // Both effects are expected, which shows that the second header was found in the
             // right place.
             set_entry(m, 0, 1, 2, 3);
             p.assign(p.size(), 0);
         }},
        {"a frame of no chunks changes nothing", Record().done(),
         [](codec_test::Picture&, ColorMap&) {}},
    };
    run_cases(cases, true);
}

// Records the decoder applies as far as they make sense, but which no encoder writes: the strict
// check refuses each of them.
TEST(CodecDecode, StrictCheckRefusesWhatTheDecoderStepsOver) {
    const std::vector<DecodeCase> cases = {
        {"an unknown chunk is stepped over", Record().chunk(77, {1, 2, 3}).chunk(13, {}).done(),
         [](codec_test::Picture& p, ColorMap&) { p.assign(p.size(), 0); }},
        {"a line-delta literal runs on into the next line",
         Record().chunk(12, join({{0x00, 0x00, 0x01, 0x00, 0x01, 0xFF, 0x42}, repeat({0x07}, 66)}))
             .done(),
         [](codec_test::Picture& p, ColorMap&) { std::fill_n(p.begin() + 255, 66, uint8_t(7)); }},
        {"a line-delta run skips past its line",
         Record().chunk(12, {0x00, 0x00, 0x01, 0x00, 0x02, 0xFF, 0x01, 0x05, 0xFF, 0xFE, 0x06})
             .done(),
         [](codec_test::Picture& p, ColorMap&) {
             p[255] = 5;
             p[511] = 6;
             p[512] = 6;
         }},
        {"line-delta lines counted past the last line",
         Record().chunk(12, {0xC7, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x03, 0x00}).done(),
         [](codec_test::Picture& p, ColorMap&) { p[199 * 320] = 3; }},
        {"a byte-run line wider than the picture",
         Record().chunk(15, join({{0x04, 0x7F, 0x01, 0x7F, 0x01, 0x7F, 0x01, 0x02, 0x02},
                                  repeat({0x00}, 199)})).done(),
         [](codec_test::Picture& p, ColorMap&) {
             std::fill_n(p.begin(), 381, uint8_t(1));
             std::fill_n(p.begin() + 381, 2, uint8_t(2));
         }},
        {"a colour component above 63",
         Record().chunk(11, {0x01, 0x00, 0x05, 0x01, 64, 0, 0}).done(),
         [](codec_test::Picture&, ColorMap& m) { set_entry(m, 5, 64, 0, 0); }},
        {"bytes left after the chunks counted", Record().chunk(13, {}).chunk(13, {}).done(0, 1),
         [](codec_test::Picture& p, ColorMap&) { p.assign(p.size(), 0); }},
        {"a colour packet past the last entry, inside the chunk",
         Record().chunk(11, join({{0x01, 0x00, 0xFF, 0x02}, repeat({4, 4, 4}, 2)})).done(),
         [](codec_test::Picture&, ColorMap& m) { set_entry(m, 255, 4, 4, 4); }},
    };
    run_cases(cases, false);
}

// Damaged records: whatever the fields say, the decoder reads only the record and writes only
// the picture and its map (the pixels and map are exactly sized, so AddressSanitizer sees any
// stray access), applying what fits.
TEST(CodecDecode, CutsOffWhatRunsPastTheRecordOrThePicture) {
    const codec_test::Picture noise = noise_picture(12);
    // 100 bytes for a copy of 64000. The chunk declares 64006, its 6-byte header and the full
    // picture, and the frame 64022, 16 bytes more for its own header. Only the bytes held may be
    // copied.
    const Bytes half_copy(noise.begin(), noise.begin() + 100);
    const std::vector<DecodeCase> cases = {
        {"fewer bytes than a frame header", Record().chunk(13, {}).done(),
         [](codec_test::Picture&, ColorMap&) {}, 10},
        {"frame size larger than the bytes held: the copy stops at the end",
         Record().chunk_sized(16, half_copy, 64006).done(64022),
         [&](codec_test::Picture& p, ColorMap&) {
             std::copy(half_copy.begin(), half_copy.end(), p.begin());
         }},
        {"frame size smaller than its header", Record().chunk(13, {}).done(8),
         [](codec_test::Picture&, ColorMap&) {}},
        {"frame size ends inside the first chunk's header", Record().chunk(13, {}).done(20),
         [](codec_test::Picture&, ColorMap&) {}},
        {"chunk size past the record: the line delta decodes what is there",
         Record().chunk_sized(12, {0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x02, 0x05}, 5000).done(),
         [](codec_test::Picture& p, ColorMap&) { p[2] = 5; }},
        {"chunk size 0 ends the record", Record().chunk_sized(77, {}, 0).chunk(13, {}).done(),
         [](codec_test::Picture&, ColorMap&) {}},
        {"more chunks counted than held", Record().chunk(13, {}).done(0, 65535),
         [](codec_test::Picture& p, ColorMap&) { p.assign(p.size(), 0); }},
        {"line delta far below the picture", Record().chunk(12, {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x81, 0x07}).done(),
         [](codec_test::Picture&, ColorMap&) {}},
        {"line delta packets running past the last pixel",
         Record().chunk(12, join({{0xC7, 0x00, 0x01, 0x00, 0x04}, repeat({0xFF, 0x80, 0x06}, 4)})).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // Line 199 from x = 0: skip 255, 128 pixels (only 65 are in the picture).
             std::fill(p.begin() + 199 * 320 + 255, p.end(), uint8_t(6));
         }},
        {"line delta literal longer than the data",
         Record().last_chunk(12, {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x7F, 0x01, 0x02}).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // The count asks for 127 literal bytes and two are left. A pad byte would have been
             // stored as a third pixel, which is why this record uses last_chunk.
             p[0] = 1;
             p[1] = 2;
         }},
        {"line delta packet count larger than the data", Record().last_chunk(12, {0x00, 0x00, 0x01, 0x00, 0xFF, 0x03}).done(),
         [](codec_test::Picture&, ColorMap&) {}},
        {"colour skip past the last entry",
         Record().chunk(11, join({{0x02, 0x00, 0xFE, 0x03}, repeat({9, 9, 9}, 3), {0xFF, 0x01, 8, 8, 8}})).done(),
         [](codec_test::Picture&, ColorMap& m) {
             // Skip 254 leaves room for two of the three entries. The next packet starts beyond
             // the table and must store nothing: the index may not wrap round to the low entries.
             set_entry(m, 254, 9, 9, 9);
             set_entry(m, 255, 9, 9, 9);
         }},
        {"colour count larger than the data", Record().last_chunk(11, {0x01, 0x00, 0x00, 0x05, 7, 7, 7, 6, 6}).done(),
         [](codec_test::Picture&, ColorMap& m) { set_entry(m, 0, 7, 7, 7); }},
        {"word run past the last pixel",
         Record().chunk(1, repeat({0xFF, 0xFF, 0xFF, 0x7F, 0x03, 0x04}, 1)).done(),
         [](codec_test::Picture& p, ColorMap&) {
             // 65535 packets counted, one held: 32767 words of 03 04 over the whole picture.
             for (size_t i = 0; i < p.size(); ++i) p[i] = i % 2 ? 4 : 3;
         }},
        {"word run literal past the data", Record().last_chunk(1, {0x01, 0x00, 0xF0, 0xFF, 0x05}).done(),
         [](codec_test::Picture& p, ColorMap&) { p[0] = 5; }},
        {"skip run past the last pixel", Record().chunk(10, {0xFF, 0xF9, 0x02, 0x00, 0x00, 0x80, 0x02, 0x01, 0x7F, 0x03}).done(),
         [](codec_test::Picture& p, ColorMap&) { p[63999] = 2; }},
        {"byte run whose last line runs past the picture",
         Record().chunk(15, join({repeat({0x00}, 199), {0x03, 0x7F, 0x01, 0x7F, 0x01, 0x7F, 0x01}})).done(),
         [](codec_test::Picture& p, ColorMap&) {
             std::fill(p.begin() + 199 * 320, p.end(), uint8_t(1));
         }},
        {"byte run literal longer than the data", Record().last_chunk(15, {0x01, 0x81, 0x09}).done(),
         [](codec_test::Picture& p, ColorMap&) { p[0] = 9; }},
    };
    run_cases(cases, false);
}

TEST(CodecDecode, ScreensShorterThanAPictureTakeOnlyTheirLines) {
    const codec_test::Picture noise = noise_picture(13);
    // Both chunks carry all 200 lines of a full picture. The copy must be cut at the screen's 40
    // lines, and the byte run must still be found after the part of the copy that wasn't used.
    const Bytes record = Record().chunk(16, noise).chunk(15, repeat({0x01, 0x7F, 0x05}, 200)).done();
    codec_test::Picture pixels(320 * 40, 0x22);
    ColorMap map = grey_map();
    Screen screen = screen_over(pixels, map);
    // Agrees with the 320 * 40 pixels held; a line more would be written past the end of the
    // vector.
    screen.height = 40;
    flic_play_frame(&screen, record.data(), uint32_t(record.size()), false);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The byte run sets 127 pixels of each line and the copy shows through to the right of
            // them, so this checks the order of the chunks as well as the cut.
            ASSERT_EQ(pixels[y * 320 + x], x < 127 ? 5 : noise[y * 320 + x]) << x << "," << y;
        }
    }
}

TEST(CodecDecode, ShowLoadsColourPacketsIntoTheDisplayPalette) {
    codec_test::Picture pixels = blank_picture();
    ColorMap map = grey_map();
    Screen screen = screen_over(pixels, map);
    // Skip 5 sets entry 5; skip 1 from 6 sets entry 7. In the palette's bytes these are offsets 15
    // and 21, with the untouched entry 6 between them at 18.
    const Bytes record = Record().chunk(11, {0x02, 0x00, 0x05, 0x01, 1, 2, 3, 0x01, 0x01, 4, 5, 6}).done();
    // The display starts from a known palette, so that an entry which should be left alone can be
    // checked too.
    backend().set_palette(0, 256, grey_map().rgb.data());
    const uint32_t presents_before = headless::presents();
    flic_play_frame(&screen, record.data(), uint32_t(record.size()), true);
    const uint8_t* shown = headless::palette();
    EXPECT_EQ(hex(shown + 15, 3), "01 02 03");
    EXPECT_EQ(hex(shown + 21, 3), "04 05 06");
    EXPECT_EQ(hex(shown + 18, 3), hex(grey_map().rgb.data() + 18, 3));
    EXPECT_EQ(hex(map.rgb.data() + 15, 3), "01 02 03");
    EXPECT_GT(headless::presents(), presents_before);  // waited for the retrace first

    // Without show the display palette is not touched.
    const Bytes other = Record().chunk(11, {0x01, 0x00, 0x05, 0x01, 9, 9, 9}).done();
    flic_play_frame(&screen, other.data(), uint32_t(other.size()), false);
    // The display keeps the colours of the frame shown before, while the screen's own map takes
    // the new ones.
    EXPECT_EQ(hex(headless::palette() + 15, 3), "01 02 03");
    EXPECT_EQ(hex(map.rgb.data() + 15, 3), "09 09 09");
}

// The default-colours chunk restores the default map, and with show loads the palette of the
// screen painting goes to.
TEST(CodecDecode, DefaultColoursWithShowLoadsThePaintingScreensPalette) {
    ColorMap defaults = rainbow_map();
    flic_set_default_cmap(&defaults);
    ColorMap painting_map = grey_map();
    // One entry sets this map apart from the grey map of the screen being played, so the palette
    // check below can tell which of the two was loaded.
    set_entry(painting_map, 7, 1, 2, 3);
    // A copy of the display screen with only its map replaced. Pointing render_screen at it makes
    // it the screen painting goes to.
    Screen painting = display_screen;
    painting.cmap = &painting_map;
    render_screen = &painting;
    backend().set_palette(0, 256, ColorMap{}.rgb.data());

    codec_test::Picture pixels = blank_picture();
    ColorMap map = grey_map();
    Screen screen = screen_over(pixels, map);
    const Bytes record = Record().chunk(14, {}).done();
    flic_play_frame(&screen, record.data(), uint32_t(record.size()), true);
    // Two different maps are involved: the played screen's map takes the defaults, while the
    // display gets the painting screen's map and not the defaults.
    EXPECT_TRUE(map.rgb == defaults.rgb);
    EXPECT_EQ(hex(headless::palette(), 768), hex(painting_map.rgb.data(), 768));
}

}  // namespace
}  // namespace kx
