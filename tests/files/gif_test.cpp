// GIF files: the bytes a save writes, loading plain, interlaced and foreign files, and the
// messages of refused, damaged and failed ones.
#include "files/gif.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "base/file_services.h"
#include "base/memory.h"
#include "files/gif_lzw_encode.h"
#include "files/side_formats.h"
#include "files_fixture.h"
#include "gif_model.h"
#include "gif_pictures.h"
#include "platform/platform.h"

namespace kx {
namespace {

using test::Bytes;
using test::read_host_file;
using test::write_host_file;

const char* const kName = "C:\\T.GIF";

void append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void append16(Bytes& to, uint16_t value) {
    to.push_back(uint8_t(value));
    to.push_back(uint8_t(value >> 8));
}

// The 13 header bytes of a file.
Bytes header(const char* signature, uint16_t width, uint16_t height, uint8_t flags,
             uint8_t reserved = 0) {
    Bytes b(signature, signature + 6);
    append16(b, width);
    append16(b, height);
    b.push_back(flags);
    b.push_back(0);
    b.push_back(reserved);
    return b;
}

Bytes descriptor(uint16_t width, uint16_t height, uint8_t flags, uint16_t left = 0,
                 uint16_t top = 0) {
    Bytes b{','};
    append16(b, left);
    append16(b, top);
    append16(b, width);
    append16(b, height);
    b.push_back(flags);
    return b;
}

// A colour table of `entries` colours, entry i being (i, 2i, 3i) times 4, mod 256.
Bytes color_table(int entries, int seed = 0) {
    Bytes b;
    for (int i = 0; i < entries; ++i)
        for (int k = 1; k <= 3; ++k) b.push_back(uint8_t(((i + seed) * k * 4) & 0xFC));
    return b;
}

bool append_sink(void* context, const uint8_t* bytes, uint32_t count) {
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + count);
    return true;
}

// The minimum code size 8 and the coded data of `pixels`.
Bytes image_data(const Bytes& pixels) {
    Bytes b{8};
    gif_lzw_encode(pixels.data(), uint32_t(pixels.size()), 8, append_sink, &b);
    return b;
}

// Codes of the given sizes packed least significant bit first into one sub-block, without the
// length byte 0 after it.
Bytes packed_codes(std::initializer_list<std::pair<int, int>> codes) {
    Bytes data;
    uint32_t bits = 0, have = 0;
    for (auto [code, size] : codes) {
        bits |= uint32_t(code) << have;
        have += uint32_t(size);
        while (have >= 8) {
            data.push_back(uint8_t(bits));
            bits >>= 8;
            have -= 8;
        }
    }
    if (have > 0) data.push_back(uint8_t(bits));
    Bytes block{uint8_t(data.size())};
    append(block, data);
    return block;
}

// A whole 320 by 200 file of the pixels with a 256-colour global table.
Bytes gif_file(const Bytes& pixels, const char* signature = "GIF87a") {
    Bytes b = header(signature, 320, 200, 0xD7);
    append(b, color_table(256));
    append(b, descriptor(320, 200, 0));
    append(b, image_data(pixels));
    b.push_back(';');
    return b;
}

std::vector<uint8_t> display_palette() {
    std::vector<uint8_t> rgb(768);
    backend().get_palette(rgb.data());
    return rgb;
}

class GifFiles : public testing::Test {
  protected:
    void SetUp() override { test::files_setup(); }

    // A known picture on the display, its colours shown.
    void paint_display(int seed) {
        test::paint_pattern(&display_screen, seed);
        show_palette();
        clear_message_log();
    }
    Bytes display_pixels() const {
        return Bytes(display_screen.pixels, display_screen.pixels + 64000);
    }
};

// What a save of `pixels` and `rgb` must write, the header worked out field by field.
Bytes expected_file(const Bytes& pixels, const ColorMap& map) {
    Bytes b = {'G', 'I', 'F', '8', '7', 'a', 0x40, 0x01, 0xC8, 0x00, 0xD7, 0x00, 0x00};
    for (uint8_t component : map.rgb) b.push_back(uint8_t(component * 4));
    append(b, {',', 0, 0, 0, 0, 0x40, 0x01, 0xC8, 0x00, 0x00, 0x08});
    append(b, test::model_encode(pixels, 8).out);
    b.push_back(';');
    return b;
}

TEST_F(GifFiles, SaveWritesTheExactFileAndLoadsBack) {
    for (const test::GifPicture& picture : test::gif_pictures()) {
        std::memcpy(display_screen.pixels, picture.pixels.data(), 64000);
        // Every component value 0 to 63 appears, written as 0 to 252.
        for (int i = 0; i < 768; ++i) display_screen.cmap->rgb[i] = uint8_t((i * 5) % 64);
        ASSERT_TRUE(gif_save(kName, display_screen)) << picture.name;
        const Bytes file = read_host_file(kName);
        EXPECT_EQ(file, expected_file(picture.pixels, *display_screen.cmap)) << picture.name;
        if (picture.name == "flat") {
            EXPECT_LT(file.size() - 793, 600u) << "a flat picture codes to a few hundred bytes";
        }

        test::paint_pattern(&undo_screen, 4);
        ASSERT_TRUE(gif_load(kName, &undo_screen)) << picture.name;
        EXPECT_EQ(0, std::memcmp(undo_screen.pixels, picture.pixels.data(), 64000)) << picture.name;
        EXPECT_EQ(undo_screen.cmap->rgb, display_screen.cmap->rgb) << picture.name;
    }
    EXPECT_TRUE(message_log().empty());
    EXPECT_FALSE(test::host_file_exists(file_side_name(kName)));
}

TEST_F(GifFiles, LoadOntoTheRenderScreenShowsItsColours) {
    paint_display(1);
    Bytes pixels = test::noise_pixels(64000, 9);
    write_host_file(kName, gif_file(pixels));
    ASSERT_TRUE(gif_load(kName, render_screen));
    EXPECT_EQ(display_pixels(), pixels);
    const Bytes table = color_table(256);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(display_screen.cmap->rgb[i], table[i] >> 2) << i;
    EXPECT_EQ(display_palette(), std::vector<uint8_t>(display_screen.cmap->rgb.begin(),
                                                      display_screen.cmap->rgb.end()));
}

TEST_F(GifFiles, PictureLoadSendsOtherNamesToTheGifReader) {
    paint_display(1);
    const Bytes pixels = test::noise_pixels(64000, 2);
    write_host_file("C:\\X.PCX", gif_file(pixels));
    ASSERT_TRUE(picture_load("C:\\X.PCX", &display_screen));
    EXPECT_EQ(display_pixels(), pixels);
}

// A file from another program: a 16-colour table, an extension block, a stray byte between
// blocks, an image placed away from the corner and a reserved byte that is not 0.
TEST_F(GifFiles, ForeignFileChangesOnlyWhatItCarries) {
    paint_display(3);
    const ColorMap before = *display_screen.cmap;
    const Bytes pixels = test::noise_pixels(64000, 5);
    Bytes file = header("GIF87a", 320, 200, 0x83, 0x55);
    append(file, color_table(16, 7));
    append(file, {'!', 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});
    file.push_back(0x99);
    append(file, descriptor(320, 200, 0, 40, 30));
    append(file, image_data(pixels));
    file.push_back(';');
    write_host_file(kName, file);

    ASSERT_TRUE(gif_load(kName, &display_screen));
    EXPECT_EQ(display_pixels(), pixels);
    const Bytes table = color_table(16, 7);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(display_screen.cmap->rgb[i], table[i] >> 2) << i;
    for (int i = 48; i < 768; ++i) ASSERT_EQ(display_screen.cmap->rgb[i], before.rgb[i]) << i;

    ASSERT_TRUE(gif_save("C:\\AGAIN.GIF", display_screen));
    EXPECT_EQ(read_host_file("C:\\AGAIN.GIF")[12], 0);
}

TEST_F(GifFiles, LocalTableOverridesTheGlobalOne) {
    paint_display(3);
    Bytes file = header("GIF87a", 320, 200, 0xD7);
    append(file, color_table(256, 1));
    append(file, descriptor(320, 200, 0x80 | 1));  // 4 entries
    append(file, color_table(4, 60));
    append(file, image_data(Bytes(64000, 2)));
    file.push_back(';');
    write_host_file(kName, file);
    ASSERT_TRUE(gif_load(kName, &display_screen));
    const Bytes local = color_table(4, 60), global = color_table(256, 1);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(display_screen.cmap->rgb[i], local[i] >> 2) << i;
    for (int i = 12; i < 768; ++i) ASSERT_EQ(display_screen.cmap->rgb[i], global[i] >> 2) << i;
}

TEST_F(GifFiles, InterlacedRowsArriveInFourPasses) {
    paint_display(2);
    // Row r of the picture is all colour r; the file holds the rows in the order of the passes.
    Bytes lines;
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (auto [first, step] : passes)
        for (int row = first; row < 200; row += step) lines.insert(lines.end(), 320, uint8_t(row));
    ASSERT_EQ(lines.size(), 64000u);
    Bytes file = header("GIF87a", 320, 200, 0xD7);
    append(file, color_table(256));
    append(file, descriptor(320, 200, 0x40));
    append(file, image_data(lines));
    file.push_back(';');
    write_host_file(kName, file);

    ASSERT_TRUE(gif_load(kName, &display_screen));
    for (int row = 0; row < 200; ++row)
        for (int x = 0; x < 320; x += 53)
            ASSERT_EQ(display_screen.pixels[row * 320 + x], row) << row << "," << x;
}

// Data for more rows than the picture has: the rows below it are dropped, and nothing lands
// beyond the picture's pixels.
TEST_F(GifFiles, RowsBelowThePictureAreDropped) {
    paint_display(4);
    const ColorMap before = *display_screen.cmap;
    Bytes pixels = test::noise_pixels(64000, 6);
    Bytes longer = pixels;
    longer.insert(longer.end(), 3 * 320 + 17, 99);
    Bytes file = header("GIF87a", 320, 200, 0);
    append(file, descriptor(320, 200, 0));
    append(file, image_data(longer));
    file.push_back(';');
    write_host_file(kName, file);
    ASSERT_TRUE(gif_load(kName, &display_screen));
    EXPECT_EQ(display_pixels(), pixels);
    EXPECT_EQ(display_screen.cmap->rgb, before.rgb) << "a file without colour tables keeps them";
}

// The minimum code size and one sub-block of codes packed by hand.
Bytes hand_data(uint8_t min_code_size, std::initializer_list<std::pair<int, int>> codes) {
    Bytes b{min_code_size};
    append(b, packed_codes(codes));
    return b;
}

// Image data written by hand, code by code; each loads and sets the pixels given, leaving the
// rest of the picture as it was.
TEST_F(GifFiles, HandMadeDataDecodes) {
    struct Case {
        const char* what;
        Bytes data;  // from the minimum code size on, without the length byte 0
        Bytes first_pixels;
    };
    const Case cases[] = {
        // 258 is the code about to be made: the string before it and its own first byte.
        {"code of the string being made",
         hand_data(8, {{256, 9}, {65, 9}, {258, 9}, {257, 9}}),
         {65, 65, 65}},
        {"empty sub-block ends the data", hand_data(8, {{256, 9}, {1, 9}, {2, 9}}), {1, 2}},
        {"clear codes in a row",
         hand_data(8, {{256, 9}, {256, 9}, {256, 9}, {9, 9}, {9, 9}, {257, 9}}),
         {9, 9}},
        // Clear 4, then 3, 1, 6 (the string 3 1) in 3 bits; making code 7 fills 3 bits, so the
        // end code 5 comes in 4.
        {"codes grow after the table fills their size",
         hand_data(2, {{4, 3}, {3, 3}, {1, 3}, {6, 3}, {5, 4}}),
         {3, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        paint_display(6);
        const Bytes before = display_pixels();
        Bytes file = header("GIF87a", 320, 200, 0xD7);
        append(file, color_table(256));
        append(file, descriptor(320, 200, 0));
        append(file, c.data);
        append(file, {0, ';'});
        write_host_file(kName, file);
        ASSERT_TRUE(gif_load(kName, &display_screen)) << c.what;
        Bytes expected = before;
        std::copy(c.first_pixels.begin(), c.first_pixels.end(), expected.begin());
        EXPECT_EQ(display_pixels(), expected) << c.what;
        EXPECT_TRUE(message_log().empty()) << c.what;
    }
}

Bytes with_byte(Bytes bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Files that are refused or damaged: each gives its message and changes neither the picture, nor
// its colours, nor the palette shown.
TEST_F(GifFiles, RefusedAndDamagedFilesChangeNothing) {
    const Bytes valid = gif_file(test::noise_pixels(64000, 3));
    const std::string truncated = std::string(kName) + " / File truncated!";
    auto with_data = [](const Bytes& codes) {
        Bytes b = header("GIF87a", 320, 200, 0xD7);
        append(b, color_table(256, 9));
        append(b, descriptor(320, 200, 0));
        b.push_back(8);
        append(b, codes);
        append(b, {0, ';'});
        return b;
    };
    auto cut = [&](size_t size) {
        return Bytes(valid.begin(), valid.begin() + std::ptrdiff_t(size));
    };
    Bytes large = header("GIF87a", 640, 480, 0xD7);
    append(large, color_table(256, 5));
    append(large, descriptor(640, 480, 0));
    append(large, image_data(Bytes(64000, 1)));
    Bytes no_image = header("GIF87a", 320, 200, 0xD7);
    append(no_image, color_table(256));
    Bytes trailer_first = no_image;
    append(trailer_first, {';', ','});
    append(trailer_first, descriptor(320, 200, 0));
    struct Case {
        const char* what;
        Bytes file;
        std::string message;
    };
    const Case cases[] = {
        {"not a GIF", with_byte(valid, 2, 'X'), "Not a good GIF file"},
        {"1989 revision", gif_file(test::noise_pixels(64000, 3), "GIF89a"),
         "Unknown GIF revision, sorry"},
        {"640 by 480", large, "File isn't 320x200. / Use Crop to convert it."},
        {"short header", cut(10), truncated},
        {"cut in the colour table", cut(13 + 300), truncated},
        {"cut in the descriptor", cut(786), truncated},
        {"cut before the code size", cut(791), truncated},
        {"cut in the data", cut(791 + 9000), truncated},
        {"cut after a sub-block", cut(792 + 256), truncated},
        {"no image", no_image, truncated},
        {"trailer before the image", trailer_first, truncated},
        {"code size 1", with_byte(valid, 791, 1), truncated},
        {"code size 10", with_byte(valid, 791, 10), truncated},
        {"code beyond the next free code", with_data(packed_codes({{256, 9}, {65, 9}, {300, 9}})),
         truncated},
        {"string code first after a clear", with_data(packed_codes({{256, 9}, {258, 9}})),
         truncated},
    };
    for (const Case& c : cases) {
        paint_display(8);
        const Bytes pixels = display_pixels();
        const ColorMap map = *display_screen.cmap;
        const std::vector<uint8_t> palette = display_palette();
        write_host_file(kName, c.file);
        EXPECT_FALSE(gif_load(kName, &display_screen)) << c.what;
        EXPECT_EQ(message_log(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(display_pixels(), pixels) << c.what;
        EXPECT_EQ(display_screen.cmap->rgb, map.rgb) << c.what;
        EXPECT_EQ(display_palette(), palette) << c.what;
    }
}

TEST_F(GifFiles, MissingFileFailsWithoutAMessage) {
    EXPECT_FALSE(gif_load("C:\\NONE.GIF", &display_screen));
    EXPECT_TRUE(message_log().empty());
}

TEST_F(GifFiles, SaveThatCannotCreateSaysSo) {
    EXPECT_FALSE(gif_save("C:\\NO\\SUCH\\DIR.GIF", display_screen));
    EXPECT_EQ(message_log(), std::vector<std::string>{
                                 "Sorry Vexmoor Kinetra can't create: / C:\\NO\\SUCH\\DIR.GIF"});
}

// With room left for a file buffer but not for the coding tables or the picture being read, a
// save and a load say so and change nothing.
TEST_F(GifFiles, WithoutMemoryNothingChanges) {
    paint_display(2);
    const Bytes old_file = {'o', 'l', 'd'};
    write_host_file(kName, old_file);
    write_host_file("C:\\GOOD.GIF", gif_file(test::noise_pixels(64000, 1)));
    std::vector<void*> blocks;
    while (void* p = mem_alloc(1000)) blocks.push_back(p);
    ASSERT_GT(blocks.size(), 20u);
    for (size_t i = 10; i < 14; ++i) mem_free(blocks[i]);
    clear_message_log();
    const Bytes pixels = display_pixels();
    const ColorMap map = *display_screen.cmap;

    EXPECT_FALSE(gif_save(kName, display_screen));
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});
    EXPECT_EQ(read_host_file(kName), old_file);
    EXPECT_FALSE(test::host_file_exists(file_side_name(kName)));

    clear_message_log();
    EXPECT_FALSE(gif_load("C:\\GOOD.GIF", &display_screen));
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});
    EXPECT_EQ(display_pixels(), pixels);
    EXPECT_EQ(display_screen.cmap->rgb, map.rgb);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (i < 10 || i >= 14) mem_free(blocks[i]);
}

// A disk that fills up once files reach `bytes`. Only for the child of a death test, which ends
// with _exit so that the test program's exit handlers do not run twice.
void limit_file_size(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A save onto a full disk reports the short write and leaves the old file as it was.
bool save_on_full_disk(rlim_t bytes) {
    const Bytes old_file = {'o', 'l', 'd'};
    write_host_file(kName, old_file);
    clear_message_log();
    limit_file_size(bytes);
    return !gif_save(kName, display_screen) &&
           message_log() == std::vector<std::string>{std::string(kName) + " / File truncated!"} &&
           read_host_file(kName) == old_file && !test::host_file_exists(file_side_name(kName));
}

TEST_F(GifFiles, ShortWritesLeaveTheOldFile) {
    std::memcpy(display_screen.pixels, test::noise_pixels(64000, 4).data(), 64000);
    ASSERT_TRUE(gif_save("C:\\WHOLE.GIF", display_screen));
    const rlim_t whole = read_host_file("C:\\WHOLE.GIF").size();
    // In the header, in the coded data, and at the last byte written by the close.
    for (rlim_t bytes : {rlim_t(500), rlim_t(20000), whole - 1})
        EXPECT_EXIT(_exit(save_on_full_disk(bytes) ? 0 : 1), testing::ExitedWithCode(0), "")
            << bytes;
}

}  // namespace
}  // namespace kx
