// Flic thumbnails: the one-line-in-five decoder holds, for every chunk type and for damaged
// records, exactly the lines a full decode of the same record would give; the colour cube and
// its mapping; thumbnails read from files, and files refused with their messages.
#include "files/menus/browse_thumbnail.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low byte first, as flic files hold their words. Negative counts go through it as
// two's complement: uint16_t(-3) is written as 0xFD, 0xFF.
void put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// The data is stored whole whatever `stated_size` says, so a test can make the header disagree
// with the bytes behind it. Since 0 selects the true size, a chunk that states size 0 cannot be
// built with this.
struct Chunk {
    uint16_t type;
    Bytes data;
    uint32_t stated_size = 0;  // 0: the chunk's true size
};

// A frame record of the chunks; `stated_size` overrides the record's size field.
Bytes frame_of(const std::vector<Chunk>& chunks, uint32_t stated_size = 0) {
    Bytes body;
    for (const Chunk& c : chunks) {
        // A chunk's size counts its own 6 header bytes, so a chunk without data has size 6.
        const uint32_t size = c.stated_size ? c.stated_size : uint32_t(6 + c.data.size());
        Bytes header(6);
        write_chunk_header(ChunkHeader{size, c.type}, header.data());
        body.insert(body.end(), header.begin(), header.end());
        body.insert(body.end(), c.data.begin(), c.data.end());
    }
    Bytes record(kFrameHeaderBytes);
    FrameHeader frame;
    frame.size = stated_size ? stated_size : uint32_t(kFrameHeaderBytes + body.size());
    frame.magic = kFrameMagic;
    frame.chunks = uint16_t(chunks.size());
    write_frame_header(frame, record.data());
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

// Every line differs from the others, so a wrong line shows; runs of eight pack well.
Bytes test_picture() {
    // 13 is odd and there are fewer than 256 lines, so at a given x no two lines have the same
    // byte. Kept lines, 5 apart, differ by 65 mod 256.
    Bytes p(kPictureBytes);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) p[size_t(y * 320 + x)] = uint8_t(x / 8 * 7 + y * 13 + 1);
    return p;
}

Bytes byte_run_of(const Bytes& picture) {
    Bytes out(kFrameBufferBytes);
    uint8_t* end = pack_byte_run(picture.data(), out.data(), 320, 200);
    EXPECT_NE(end, kPackGaveUp);
    // EXPECT_NE records a failure but goes on, so a null end has to leave here, before it is used
    // in the subtraction that trims the buffer to the packed length.
    if (!end) return {};
    out.resize(size_t(end - out.data()));
    return out;
}

// Builds the body of a colour chunk: a word with the number of packets, then for each packet the
// entries to skip, the number of colours and their components. The colour count is one byte, so a
// packet here can hold at most 255 colours.
Bytes colour_data(std::initializer_list<std::pair<uint8_t, std::vector<uint8_t>>> packets) {
    Bytes d;
    put16(d, uint16_t(packets.size()));
    for (const auto& [skip, rgb] : packets) {
        d.push_back(skip);
        d.push_back(uint8_t(rgb.size() / 3));
        d.insert(d.end(), rgb.begin(), rgb.end());
    }
    return d;
}

// A strip whose pixels and map start out as rubbish, as an allocator block may.
struct Strip {
    // The decoder has to clear both the pixels and the map itself; anything it forgets shows as
    // 0xAA or 0x55. `screen` points into this object's own members, so a copied Strip would still
    // refer to the original's pixels and map.
    Bytes pixels = Bytes(320 * 40, 0xAA);
    ColorMap map;
    Screen screen;
    Strip() {
        map.rgb.fill(0x55);
        screen.width = 320;
        screen.height = 40;
        screen.row_bytes = 320;
        screen.pixels = pixels.data();
        screen.cmap = &map;
    }
};

// The full decoder on a cleared picture: what the strip must match, line by line.
struct FullDecode {
    // Zeroed because chunks such as skip-run leave pixels untouched, and those have to compare
    // equal to the strip's cleared ones.
    Bytes pixels = Bytes(kPictureBytes, 0);
    ColorMap map;
    explicit FullDecode(const Bytes& record) {
        Screen screen;
        screen.width = 320;
        screen.height = 200;
        screen.row_bytes = 320;
        screen.pixels = pixels.data();
        screen.cmap = &map;
        flic_play_frame(&screen, record.data(), uint32_t(record.size()), false);
    }
};

void expect_matches_full_decode(const Bytes& record, const std::string& what) {
    Strip strip;
    thumbnail_decode(record.data(), uint32_t(record.size()), &strip.screen);
    const FullDecode full(record);
    // Mismatches are counted, so a bad decode gives one failure and not up to 12800.
    int wrong = 0;
    for (int line = 0; line < 40; ++line)
        for (int x = 0; x < 320; ++x)
            if (strip.pixels[size_t(line * 320 + x)] != full.pixels[size_t(line * 5 * 320 + x)])
                ++wrong;
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(strip.map.rgb, full.map.rgb) << what;
}

Bytes run_past_line_end() {
    // Lines 0 to 3 have no packets; line 4 has 383 pixels, 63 of them spilling into line 5,
    // which itself sets only its first 10.
    Bytes d(4, 0);
    // In byte-run data a count with the top bit set is a literal: 0x80 is -128, so 128 bytes
    // follow. 0x7F repeats one byte 127 times, which makes 128 + 128 + 127 = 383 pixels.
    d.insert(d.end(), {3, 0x80});
    d.insert(d.end(), 128, 1);
    d.push_back(0x80);
    d.insert(d.end(), 128, 2);
    d.insert(d.end(), {0x7F, 8});
    d.insert(d.end(), {1, 10, 9});
    return d;
}

struct DecodeCase {
    const char* what;
    Bytes record;
};

TEST(ThumbnailDecode, EveryChunkTypeAndDamageMatchesTheFullDecodeOnTheKeptLines) {
    const Bytes picture = test_picture();
    const Bytes packed = byte_run_of(picture);
    Bytes big_copy = picture;
    big_copy.resize(65000, 0x33);  // more data than the picture holds

    Bytes word_run;
    put16(word_run, 3);
    put16(word_run, 1000);  // 1000 times the word 1, 2
    word_run.insert(word_run.end(), {1, 2});
    put16(word_run, uint16_t(-3));  // 3 words copied
    word_run.insert(word_run.end(), {7, 8, 9, 10, 11, 12});
    put16(word_run, 32767);  // a run past the picture's end
    word_run.insert(word_run.end(), {5, 6});

    Bytes skip_run;
    put16(skip_run, 1590);  // ten pixels before line 5
    put16(skip_run, 3);
    skip_run.insert(skip_run.end(), {5, 4, 1, 2, 3, 4});        // skip 5, copy 4
    skip_run.insert(skip_run.end(), {200, uint8_t(-100), 77});  // skip 200, 100 of 77
    skip_run.insert(skip_run.end(), {0, 50, 1, 2});             // a literal of 50 with 2 bytes left

    // The 16-bit start offset can exceed the picture's 64000 pixels; this one begins 1000 pixels
    // past the end.
    Bytes skip_past_end;
    put16(skip_past_end, 65000);
    put16(skip_past_end, 1);
    skip_past_end.insert(skip_past_end.end(), {0, uint8_t(-100), 9});

    Bytes truncated_byte_run = packed;
    truncated_byte_run.resize(packed.size() / 3);

    // The damage is of two kinds: sizes or counts that disagree with the bytes present, and
    // packets that run past a line, the map or the picture. In the case of entries past 255, the
    // packet covers 200 to 299, so 44 colours have no entry to go to.
    const std::vector<DecodeCase> cases = {
        {"copy chunk", frame_of({{kChunkCopy, picture}})},
        {"byte-run chunk", frame_of({{kChunkByteRun, packed}})},
        {"word-run chunk", frame_of({{kChunkWordRun, word_run}})},
        {"skip-run chunk", frame_of({{kChunkSkipRun, skip_run}})},
        {"colour chunk", frame_of({{kChunkColour, colour_data({{3, {1, 2, 3, 60, 61, 62}},
                                                               {250, {9, 9, 9, 8, 8, 8}}})}})},
        {"colour entries past 255",
         frame_of({{kChunkColour, colour_data({{200, std::vector<uint8_t>(3 * 100, 40)}})}})},
        {"default colours", frame_of({{kChunkDefaultColours, {}}})},
        {"black after a copy", frame_of({{kChunkCopy, picture}, {kChunkBlack, {}}})},
        {"copy chunk longer than the picture", frame_of({{kChunkCopy, big_copy}})},
        {"copy chunk cut short by the record",
         [&] {
             Bytes r = frame_of({{kChunkCopy, picture}});
             r.resize(30000);
             return r;
         }()},
        {"record size past the bytes held", frame_of({{kChunkCopy, picture}}, 65000)},
        {"record size cutting a chunk", frame_of({{kChunkCopy, picture}}, 3000)},
        {"chunk size past the record",
         frame_of({{kChunkByteRun, packed, 60000}, {kChunkBlack, {}}})},
        {"chunk smaller than its header", frame_of({{kChunkBlack, {}, 2}, {kChunkCopy, picture}})},
        {"byte-run data ending inside a line", frame_of({{kChunkByteRun, truncated_byte_run}})},
        {"byte-run run past its line's end", frame_of({{kChunkByteRun, run_past_line_end()}})},
        {"skip-run starting past the picture", frame_of({{kChunkSkipRun, skip_past_end}})},
        {"more chunks stated than present", [&] {
             Bytes r = frame_of({{kChunkCopy, picture}});
             // Byte 6 is the low byte of the chunk count, after the 4-byte size and the 2-byte
             // magic.
             r[6] = 9;
             return r;
         }()},
        {"a bare frame header", frame_of({})},
    };
    for (const DecodeCase& c : cases) expect_matches_full_decode(c.record, c.what);
}

TEST(ThumbnailDecode, CopyAndByteRunOfOnePictureGiveOneThumbnail) {
    const Bytes picture = test_picture();
    Strip copied, packed;
    const Bytes a = frame_of({{kChunkCopy, picture}});
    const Bytes b = frame_of({{kChunkByteRun, byte_run_of(picture)}});
    thumbnail_decode(a.data(), uint32_t(a.size()), &copied.screen);
    thumbnail_decode(b.data(), uint32_t(b.size()), &packed.screen);
    EXPECT_EQ(copied.pixels, packed.pixels);
    // Both sides agreeing would not show that the right lines were kept, so one pixel is checked
    // against the source: 10 / 8 * 7 + 10 * 13 + 1 = 138.
    EXPECT_EQ(copied.pixels[320 * 2 + 10], picture[320 * 10 + 10]);  // strip line 2 is line 10
}

TEST(ThumbnailDecode, LineDeltaIsSteppedOverAndTheStripStaysClear) {
    Bytes delta;
    put16(delta, 0);
    put16(delta, 1);
    delta.insert(delta.end(), {1, 0, 3, 9, 9, 9});
    const Bytes record = frame_of({{kChunkLineDelta, delta}});
    Strip strip;
    thumbnail_decode(record.data(), uint32_t(record.size()), &strip.screen);
    EXPECT_EQ(strip.pixels, Bytes(320 * 40, 0));
    EXPECT_EQ(strip.map.rgb, ColorMap{}.rgb);
}

TEST(ColorCube, EntriesAndMapping) {
    ColorMap map;
    map.rgb.fill(7);
    write_color_cube(&map);
    const uint8_t levels[6] = {0, 10, 21, 32, 42, 53};
    // The index is 36 * red step + 6 * green step + blue step, each step 0 to 5, and a step's
    // level is step * 64 / 6 rounded down.
    for (int i = 0; i < 216; ++i) {
        const uint8_t* c = map.rgb.data() + 3 * i;
        EXPECT_EQ(c[0], levels[i / 36]) << i;
        EXPECT_EQ(c[1], levels[i / 6 % 6]) << i;
        EXPECT_EQ(c[2], levels[i % 6]) << i;
    }
    EXPECT_EQ(map.rgb[3 * 216], 7) << "entries past the cube are left";
    EXPECT_EQ(map.rgb[767], 7);
    struct Case {
        uint8_t r, g, b, index;
    };
    // The expected steps follow component * 6 / 64 rounded down, with 5 as the limit for
    // components above 63. A cube level therefore need not map back to its own step: 21 is the
    // level of step 2, but 21 * 6 / 64 gives step 1.
    for (const Case& c :
         {Case{63, 63, 63, 215}, Case{11, 0, 0, 36}, Case{10, 0, 0, 0},
          Case{21, 42, 53, 36 + 18 + 4}, Case{0, 0, 32, 3}, Case{255, 200, 64, 215}})
        EXPECT_EQ(cube_index(c.r, c.g, c.b), c.index)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(ColorCube, StripTranslatedThroughItsMapAndShrunkOnTheDisplay) {
    Strip strip;
    for (size_t i = 0; i < strip.pixels.size(); ++i) strip.pixels[i] = uint8_t(i % 3);
    // The constructor's 0x55 filling would count as full brightness in every component, so the map
    // is reset before two entries get colours.
    strip.map.rgb = ColorMap{}.rgb;
    strip.map.rgb[3 * 1 + 0] = 63;  // entry 1 red, entry 2 blue-ish
    strip.map.rgb[3 * 2 + 2] = 40;
    // Replaces each pixel in place by the cube index of its colour: red 63 gives 5 * 36 = 180, and
    // blue 40 gives step 3.
    thumbnail_to_cube(&strip.screen);
    EXPECT_EQ(strip.pixels[0], 0);
    EXPECT_EQ(strip.pixels[1], 180);
    EXPECT_EQ(strip.pixels[2], 3);

    Bytes display(kPictureBytes, 250);
    ColorMap display_map;
    // The display is a global and is pointed at local buffers here, so it has to be put back
    // before they go out of scope. The checks in between are EXPECTs, since a failing ASSERT would
    // return before the restore.
    Screen saved = display_screen;
    display_screen.pixels = display.data();
    display_screen.cmap = &display_map;
    thumbnail_show(&strip.screen, 290, 170);  // cut by the right and bottom edges
    EXPECT_EQ(display[170 * 320 + 290], strip.pixels[0]);
    EXPECT_EQ(display[171 * 320 + 291], strip.pixels[320 + 5]);
    EXPECT_EQ(display[199 * 320 + 319], strip.pixels[29 * 320 + 29 * 5]);
    EXPECT_EQ(display[169 * 320 + 290], 250) << "nothing above the thumbnail";
    EXPECT_EQ(display[170 * 320 + 289], 250) << "nothing left of it";
    display_screen = saved;
}

// ---- Thumbnails of files --------------------------------------------------------------------

Bytes flic_file(const Bytes& first_record, uint16_t magic = kFliMagic) {
    // The record is appended as it is, even when it is cut short or its own size field is wrong.
    // The file header's size is worked out from the bytes really given.
    Bytes file(kFlicHeaderBytes);
    FlicHeader h;
    h.magic = magic;
    h.frames = 1;
    h.width = 320;
    h.height = 200;
    h.speed = 5;
    h.size = uint32_t(kFlicHeaderBytes + first_record.size());
    write_flic_header(h, file.data());
    file.insert(file.end(), first_record.begin(), first_record.end());
    return file;
}

void write_dos(const std::string& dos, const Bytes& bytes) {
    // The stream is closed when the function returns, so the whole file is on disk before a test
    // opens it.
    std::ofstream out(host_path(dos), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct DisplayFixture : ::testing::Test {
    void SetUp() override {
        test::use_fresh_program_home();
        test::ensure_arena();
        // A fatal failure in SetUp keeps googletest from running the test body, which would
        // otherwise draw on screens that were not set up.
        ASSERT_TRUE(screens_init());
        clear_message_log();
        // 250 lies outside the cube's indices 0 to 215, so a pixel still at 250 was not drawn by a
        // thumbnail.
        std::fill_n(display_screen.pixels, kPictureBytes, uint8_t(250));
    }
    uint8_t at(int x, int y) const { return display_screen.pixels[y * 320 + x]; }
};

TEST_F(DisplayFixture, FileThumbnailDrawnInCubeColours) {
    Bytes picture(kPictureBytes, 1);
    for (int x = 0; x < 320; ++x) picture[size_t(10 * 320 + x)] = 2;  // line 10: strip line 2
    // The packet skips entry 0, so entry 1 becomes red and entry 2 blue.
    Bytes colours = colour_data({{1, {63, 0, 0, 0, 0, 63}}});
    write_dos("C:\\RED.FLI", flic_file(frame_of({{kChunkColour, colours}, {kChunkCopy, picture}})));
    EXPECT_TRUE(flic_thumbnail(20, 30, "C:\\RED.FLI"));
    EXPECT_EQ(at(20, 30), 180);  // red
    EXPECT_EQ(at(83, 69), 180);  // the last pixel of the 64 by 40
    EXPECT_EQ(at(40, 32), 5);    // the blue line
    EXPECT_EQ(at(84, 30), 250);  // nothing past it
    EXPECT_EQ(at(20, 70), 250);
    EXPECT_TRUE(message_log().empty());
}

TEST_F(DisplayFixture, FlicSavedBlackShowsBlack) {
    // The black chunk leaves pixels of value 0, and entry 0 is a grey here. The thumbnail has to
    // show that grey's cube index, 3 * 36 + 3 * 6 + 3 = 129, not a bare 0.
    write_dos(
        "C:\\NEW.FLI",
        flic_file(frame_of({{kChunkColour, colour_data({{0, {40, 40, 40}}})}, {kChunkBlack, {}}})));
    EXPECT_TRUE(flic_thumbnail(0, 0, "C:\\NEW.FLI"));
    EXPECT_EQ(at(0, 0), cube_index(40, 40, 40));
    EXPECT_EQ(at(63, 39), cube_index(40, 40, 40));
}

struct RefusedFile {
    const char* what;
    Bytes bytes;
    // Looked for as a part of the logged message, which may hold more text.
    const char* message;
};

TEST_F(DisplayFixture, UnreadableFilesReportedAndDrawNothing) {
    const Bytes good = frame_of({{kChunkCopy, Bytes(kPictureBytes, 3)}});
    Bytes bad_magic = good;
    // Byte 4 is the low byte of the frame's magic, after the 4-byte size.
    bad_magic[4] = 0;
    Bytes short_header(good.begin(), good.begin() + 10);
    // The 60 zero bytes have no valid magic either, yet the message expected is the one for a
    // short file. A frame size of 15 is one less than the frame header, and a size equal to the
    // frame buffer is already too large.
    const std::vector<RefusedFile> cases = {
        {"not a flic", flic_file(good, 0x1234), "Isn't a FLI file, sorry"},
        {"header cut short", Bytes(60, 0), "File truncated!"},
        {"frame header cut short", flic_file(short_header), "File truncated!"},
        {"frame cut short",
         [&] {
             Bytes f = flic_file(good);
             f.resize(f.size() - 100);
             return f;
         }(),
         "File truncated!"},
        {"bad frame magic", flic_file(bad_magic), "Bad magic! Not a FLI frame."},
        {"frame size under its header", flic_file(frame_of({}, 15)), "File mangled:"},
        {"frame size of a whole buffer", flic_file(frame_of({}, kFrameBufferBytes)),
         "File mangled:"},
    };
    for (const RefusedFile& c : cases) {
        // The log gathers messages, so it is emptied for each file to check that exactly one was
        // added.
        clear_message_log();
        write_dos("C:\\BAD.FLI", c.bytes);
        EXPECT_FALSE(flic_thumbnail(0, 0, "C:\\BAD.FLI")) << c.what;
        // An ASSERT, because the next check reads the first message.
        ASSERT_EQ(message_log().size(), 1u) << c.what;
        EXPECT_NE(message_log()[0].find(c.message), std::string::npos)
            << c.what << ": " << message_log()[0];
        EXPECT_EQ(at(0, 0), 250) << c.what;
    }
    clear_message_log();
    EXPECT_FALSE(flic_thumbnail(0, 0, "C:\\NONE.FLI"));
    EXPECT_EQ(message_log().size(), 1u);
}

TEST_F(DisplayFixture, LargestFrameTheReaderTakesIsDrawn) {
    // A record of 65059 bytes: a copy chunk and padding in an unknown chunk.
    Bytes pad(kFrameBufferBytes - 1 - kFrameHeaderBytes - 6 - 64000 - 6, 0);
    const Bytes record = frame_of({{kChunkCopy, Bytes(kPictureBytes, 4)}, {99, pad}});
    // Checks the padding arithmetic: the record is exactly one byte under the frame buffer's size,
    // the neighbour of the size refused as mangled in the test above.
    ASSERT_EQ(record.size(), kFrameBufferBytes - 1);
    write_dos("C:\\BIG.FLI", flic_file(record));
    EXPECT_TRUE(flic_thumbnail(0, 0, "C:\\BIG.FLI"));
    EXPECT_TRUE(message_log().empty());
}

}  // namespace
}  // namespace kx
