// Picture, cel and mask files: layouts, round trips and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "files/side_formats.h"
#include "files_fixture.h"
#include "base/byte_order.h"
#include "base/memory.h"

namespace kx {
namespace {

using test::files_setup;
using test::last_message;
using test::read_host_file;
using test::write_host_file;

TEST(PicHeader, FieldsAtTheirOffsets) {
    // magic, width 17, height 5, x 100, y -3, depth 8, reserved, pixel bytes 85, reserved.
    const uint8_t bytes[32] = {0x19, 0x91, 17, 0, 5, 0, 100, 0, 0xFD, 0xFF, 8, 0, 85, 0, 0, 0};
    // Fields are little-endian, so 0x19 0x91 is 0x9119. The position is signed: 0xFD 0xFF is
    // 65533, read as -3.
    PicHeader h = read_pic_header(bytes);
    EXPECT_EQ(h.magic, kPicMagic);
    EXPECT_EQ(h.width, 17);
    EXPECT_EQ(h.height, 5);
    EXPECT_EQ(h.x, 100);
    EXPECT_EQ(h.y, -3);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.pixel_bytes, 85u);
    uint8_t again[32];
    // The buffer is filled with a value foreign to the header, so a reserved byte that the writer
    // left unset would fail the comparison below; the expected array holds zeros there.
    std::memset(again, 0xEE, sizeof again);
    write_pic_header(h, again);
    EXPECT_EQ(0, std::memcmp(bytes, again, 32));
}

TEST(PicFile, PictureIs64800BytesAndLoadsBack) {
    files_setup();
    // The two screens get different patterns, here 3 and further down 9, so a load that did
    // nothing would not pass as a match.
    test::paint_pattern(&display_screen, 3);
    ASSERT_TRUE(pic_save("C:\\A.PIC", display_screen, true));
    std::vector<uint8_t> file = read_host_file("C:\\A.PIC");
    // 32 bytes of header, 768 of colour map and 64000 of pixels. It is an ASSERT because the
    // checks below index into the file.
    ASSERT_EQ(file.size(), 64800u);
    EXPECT_EQ(get16le(&file[2]), 320);
    EXPECT_EQ(get16le(&file[4]), 200);
    EXPECT_EQ(get32le(&file[12]), 64000u);
    EXPECT_EQ(0, std::memcmp(&file[32], display_screen.cmap->rgb.data(), 768));

    test::paint_pattern(&undo_screen, 9);
    ASSERT_TRUE(pic_load("C:\\A.PIC", &undo_screen));
    EXPECT_EQ(0, std::memcmp(undo_screen.pixels, display_screen.pixels, 64000));
    EXPECT_EQ(undo_screen.cmap->rgb, display_screen.cmap->rgb);
    EXPECT_TRUE(message_log().empty());
}

TEST(CelFile, SmallCelKeepsSizePositionColoursAndPixels) {
    files_setup();
    Cel* c = cel_create(17, 5, 100, 50);
    ASSERT_NE(c, nullptr);
    // Runs from 200 down to 116, so a shifted or repeated row would show.
    for (int i = 0; i < 85; ++i) c->pixels[i] = uint8_t(200 - i);
    // Stays within 0 to 60, inside the 6-bit range of a colour channel. As 61 is not a multiple of
    // 3, the three channels do not repeat from entry to entry.
    for (int i = 0; i < 768; ++i) c->cmap->rgb[i] = uint8_t(i % 61);
    ASSERT_TRUE(pic_save("C:\\SMALL.CEL", *c, true));
    EXPECT_EQ(read_host_file("C:\\SMALL.CEL").size(), 32u + 768 + 85);

    Cel* back = cel_load("C:\\SMALL.CEL");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 17);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->x, 100);
    EXPECT_EQ(back->y, 50);
    // An odd width gets no padding: rows follow each other 17 bytes apart, in memory as in the 85
    // pixel bytes of the file.
    EXPECT_EQ(back->row_bytes, 17);
    EXPECT_EQ(0, std::memcmp(back->pixels, c->pixels, 85));
    EXPECT_EQ(back->cmap->rgb, c->cmap->rgb);
    // Counted while both cels are alive, so the difference after the free belongs to the loaded
    // one alone.
    const uint32_t blocks = mem_allocated_blocks();
    cel_free(back);
    EXPECT_EQ(mem_allocated_blocks(), blocks - 3);  // record, map and pixels
    cel_free(c);
    // Freeing a null cel must be harmless; callers may pass on the result of a failed load.
    cel_free(nullptr);
}

TEST(MaskFile, RoundTripAndShortFile) {
    files_setup();
    mask = static_cast<uint8_t*>(mem_alloc(kMaskBytes));
    for (uint32_t i = 0; i < kMaskBytes; ++i) mask[i] = uint8_t(i * 31);
    // A separate copy, because mask_load works on the global mask itself and the old contents
    // can't be relied on after it.
    std::vector<uint8_t> expected(mask, mask + kMaskBytes);
    ASSERT_TRUE(mask_save("C:\\M.MSK"));
    EXPECT_EQ(read_host_file("C:\\M.MSK"), expected);
    ASSERT_TRUE(mask_load("C:\\M.MSK"));
    EXPECT_EQ(std::vector<uint8_t>(mask, mask + kMaskBytes), expected);

    expected.resize(7999);
    write_host_file("C:\\SHORT.MSK", expected);
    EXPECT_FALSE(mask_load("C:\\SHORT.MSK"));
    // A failed load leaves no mask at all, neither the earlier one nor a half-filled one, so code
    // that loads a mask must be ready for null.
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(last_message(), "C:\\SHORT.MSK / File truncated!");
}

// Each damaged file is loaded as a picture and as a cel, and must give the message shown.
struct Damaged {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: the file does not exist
    const char* picture_message;
    // Null means that the file is a good cel and must load.
    const char* cel_message;
};

// Builds a file of `total` bytes with a consistent header for w x h. Below 32 bytes there is no
// room for one, so the file is filler throughout, magic included.
std::vector<uint8_t> pic_bytes(uint16_t magic, uint16_t w, uint16_t h, size_t total) {
    std::vector<uint8_t> bytes(total, 5);
    if (total >= 32) {
        std::fill(bytes.begin(), bytes.begin() + 32, 0);
        put16le(&bytes[0], magic);
        put16le(&bytes[2], w);
        put16le(&bytes[4], h);
        bytes[10] = 8;
        // Follows from the size asked for, not from the bytes present: 320 x 200 claims 64000 even
        // when the file is cut short.
        put32le(&bytes[12], uint32_t(w) * h);
    }
    return bytes;
}

TEST(SideFormats, DamagedFilesAreReportedNotRead) {
    // The 20-byte file has no valid magic either, yet must be called truncated, so the length is
    // checked before the magic. 885 bytes are 32 + 768 + 17 x 5, a complete cel but too short for
    // a picture. The cels of no width or height have 800 bytes, enough for header and map, and are
    // refused for their size.
    const std::vector<Damaged> cases = {
        {"missing", {}, "Sorry Vexmoor Kinetra can't find: / C:\\X.PIC",
         "Sorry Vexmoor Kinetra can't find: / C:\\X.PIC"},
        {"wrong magic", pic_bytes(0x9118, 320, 200, 64800), "Not a PIC file", "Not a CEL file"},
        {"header cut short", pic_bytes(0x9119, 320, 200, 20), "C:\\X.PIC / File truncated!",
         "C:\\X.PIC / File truncated!"},
        {"colour map cut short", pic_bytes(0x9119, 320, 200, 500), "C:\\X.PIC / File truncated!",
         "C:\\X.PIC / File truncated!"},
        {"pixels one byte short", pic_bytes(0x9119, 320, 200, 64799),
         "C:\\X.PIC / File truncated!", "C:\\X.PIC / File truncated!"},
        {"a small cel read as a picture", pic_bytes(0x9119, 17, 5, 885),
         "C:\\X.PIC / File truncated!", nullptr},
        {"a cel of no width", pic_bytes(0x9119, 0, 5, 800), "C:\\X.PIC / File truncated!",
         "Not a CEL file"},
        {"a cel of no height", pic_bytes(0x9119, 17, 0, 800), "C:\\X.PIC / File truncated!",
         "Not a CEL file"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        files_setup();
        // The cases share one name, so the previous file has to go before a case that expects
        // none.
        std::filesystem::remove(host_path("C:\\X.PIC"));
        if (!c.bytes.empty()) write_host_file("C:\\X.PIC", c.bytes);
        EXPECT_FALSE(pic_load("C:\\X.PIC", &undo_screen));
        EXPECT_EQ(last_message(), c.picture_message);
        // Without this, the picture's message could pass for the cel's when cel_load reports
        // nothing.
        clear_message_log();
        Cel* loaded = cel_load("C:\\X.PIC");
        if (c.cel_message) {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_EQ(last_message(), c.cel_message);
        } else {
            EXPECT_NE(loaded, nullptr);
            cel_free(loaded);
        }
    }
}

TEST(PicFile, SaveFailuresReportOnlyWhenAsked) {
    files_setup();
    // The directory does not exist, so the file can't be created. The quiet save comes first
    // because the log must still be empty after it.
    EXPECT_FALSE(pic_save("C:\\NODIR\\A.PIC", display_screen, false));
    EXPECT_TRUE(message_log().empty());
    EXPECT_FALSE(pic_save("C:\\NODIR\\A.PIC", display_screen, true));
    EXPECT_EQ(last_message(), "Sorry Vexmoor Kinetra can't create: / C:\\NODIR\\A.PIC");
}

TEST(PictureLoad, ChoosesTheFormatByName) {
    files_setup();
    test::paint_pattern(&display_screen, 1);
    // The lower-case extension must also lead to the PIC reader.
    ASSERT_TRUE(pic_save("C:\\LOW.pic", display_screen, false));
    // A different pattern, so the comparison below proves that the load replaced it.
    test::paint_pattern(&undo_screen, 2);
    EXPECT_TRUE(picture_load("C:\\LOW.pic", &undo_screen));
    EXPECT_EQ(0, std::memcmp(undo_screen.pixels, display_screen.pixels, 64000));
    // Any other name goes to the GIF reader, which cannot read a PIC file.
    ASSERT_TRUE(pic_save("C:\\LOW.GIF", display_screen, false));
    EXPECT_FALSE(picture_load("C:\\LOW.GIF", &undo_screen));
}

}  // namespace
}  // namespace kx
