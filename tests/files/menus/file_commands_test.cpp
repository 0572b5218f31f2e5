// The file menus' handlers without the dialog: which types offer "save", loads that keep what
// they would replace when the file is bad, and the names the picture writer takes.
#include "files/menus/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/menus/file_types.h"
#include "files/side_formats.h"
#include "paint/cel/cel.h"
#include "paint/polygon.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

// Returns void because ASSERT_TRUE may only be used in functions that return nothing. Clearing the
// log last keeps anything reported while setting up out of what last_message() finds.
void setup() {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    scratch_files_fill(2);
    clear_message_log();
}

// Takes the name as the program would and writes through host_path(). Binary mode keeps the bytes
// exact, and truncation means a shorter file leaves no tail of an older one.
void write_file(const std::string& dos_name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(host_path(dos_name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An empty log gives an empty string, since back() on an empty vector is undefined; a comparison
// with the expected text then simply fails.
std::string last_message() {
    return message_log().empty() ? std::string() : message_log().back();
}

// What makes each type's "save" available, made to exist.
struct SaveRule {
    int type;
    void (*make)();  // null: always offered
};

void make_cel() {
    set_cel(cel_create(4, 4, 0, 0));
}
// The mask goes through a file of exactly kMaskBytes and the real loader. The damaged mask test
// relies on the 0xF0 fill to recognise this mask later.
void make_mask() {
    std::vector<uint8_t> bits(kMaskBytes, 0xF0);
    write_file("C:\\M.MSK", bits);
    ASSERT_TRUE(mask_load_file("C:\\M.MSK"));
}
// Three arbitrary bytes are enough here: "save" is expected to depend on the scratch file being
// there, not on its holding a valid polygon or text.
void make_scratch(ScratchFile which) {
    write_file(scratch_file(which), {1, 2, 3});
}
void make_text() {
    make_scratch(ScratchFile::text);
}
void make_polygon() {
    make_scratch(ScratchFile::poly);
}
void make_path() {
    make_scratch(ScratchFile::optics_path);
}

TEST(FileTypes, SaveOfferedOnlyWhenThereIsSomethingToSave) {
    setup();
    const SaveRule rules[] = {
        {kFileTypeCel, make_cel},         {kFileTypeMask, make_mask}, {kFileTypeText, make_text},
        {kFileTypePolygon, make_polygon}, {kFileTypePath, make_path},
    };
    // Things made by earlier rules stay, so each refusal also shows that they do not enable a
    // later type: a polygon scratch file, for example, must not offer "save" for a path.
    for (const SaveRule& rule : rules) {
        EXPECT_FALSE(file_type_can_save(rule.type)) << file_type(rule.type).button;
        rule.make();
        EXPECT_TRUE(file_type_can_save(rule.type)) << file_type(rule.type).button;
    }
    EXPECT_FALSE(file_type_can_save(kFileTypeFont));  // a font is never saved
    for (int type : {kFileTypeFlic, kFileTypePicture, kFileTypePalette, kFileTypeSettings})
        EXPECT_TRUE(file_type_can_save(type)) << file_type(type).button;
    EXPECT_STREQ(file_type(kFileTypeOptics).extension, ".OPT");
}

TEST(FileLoads, DamagedMaskLeavesTheMaskAlone) {
    setup();
    make_mask();
    const uint8_t* before = mask;
    // One byte short, and filled with 0x0F rather than 0xF0, so a partial read into the old buffer
    // would show in mask[0] even if the pointer had not changed.
    write_file("C:\\SHORT.MSK", std::vector<uint8_t>(kMaskBytes - 1, 0x0F));
    EXPECT_FALSE(mask_load_file("C:\\SHORT.MSK"));
    // Stops the test here if the mask was replaced, before mask[0] is read through a pointer that
    // may be null.
    ASSERT_EQ(mask, before);
    EXPECT_EQ(mask[0], 0xF0);
    EXPECT_FALSE(mask_load_file("C:\\MISSING.MSK"));
    EXPECT_EQ(mask, before);
    EXPECT_NE(last_message().find("can't find"), std::string::npos);
}

TEST(FileLoads, DamagedCelLeavesTheCelAlone) {
    setup();
    make_cel();
    Cel* before = cel;
    write_file("C:\\BAD.CEL", std::vector<uint8_t>(40, 7));
    EXPECT_FALSE(cel_load_file("C:\\BAD.CEL"));
    EXPECT_EQ(cel, before);
    // Size and position differ from the 4 by 4 cel at 0, 0, so a width of 3 and an x of 5 can only
    // have come from the file.
    Cel* other = cel_create(3, 2, 5, 6);
    ASSERT_TRUE(pic_save("C:\\GOOD.CEL", *other, true));
    cel_free(other);
    EXPECT_TRUE(cel_load_file("C:\\GOOD.CEL"));
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->width, 3);
    EXPECT_EQ(cel->x, 5);
}

// Polygon and path files are checked whole before they replace their scratch file.
TEST(FileLoads, DamagedPolygonLeavesTheScratchFileAlone) {
    setup();
    Poly triangle;
    poly_append(triangle, 1, 2);
    poly_append(triangle, 30, 4);
    poly_append(triangle, 5, 60);
    ASSERT_TRUE(poly_save("C:\\TRI.PLY", triangle));
    poly_free(triangle);
    const std::vector<uint8_t> good = test::read_dos_file("C:\\TRI.PLY");
    // A copy of a good file with a single byte changed: its length and points still match, so only
    // a check of the mark can turn it down.
    std::vector<uint8_t> damaged = good;
    damaged[7] = 0x98;  // not the polygon file mark
    write_file("C:\\DAMAGED.PLY", damaged);
    for (ScratchFile which : {ScratchFile::poly, ScratchFile::optics_path}) {
        // Both loaders take the same kind of file and differ in the scratch file they replace, so
        // one loop covers the two.
        bool (*load)(const std::string&) =
            which == ScratchFile::poly ? poly_load_file : path_load_file;
        write_file(scratch_file(which), {9, 9, 9});
        EXPECT_FALSE(load("C:\\DAMAGED.PLY"));
        EXPECT_EQ(test::read_dos_file(scratch_file(which)), (std::vector<uint8_t>{9, 9, 9}));
        EXPECT_TRUE(load("C:\\TRI.PLY"));
        EXPECT_EQ(test::read_dos_file(scratch_file(which)), good);
    }
}

TEST(FileLoads, NameThatIsNoFlicIsReported) {
    setup();
    // At 200 bytes this is longer than the 128-byte FLI header, so it is refused for its contents
    // and not for being short.
    write_file("C:\\NOT.FLI", std::vector<uint8_t>(200, 1));
    EXPECT_FALSE(flic_load_file("C:\\NOT.FLI"));
    EXPECT_EQ(last_message(), "Isn't a FLI file, sorry");
    EXPECT_FALSE(flic_load_file("C:\\NONE.FLI"));
    EXPECT_NE(last_message().find("can't find"), std::string::npos);
}

struct PictureName {
    const char* name;
    bool written;
    const char* magic;  // the file's first bytes when written
};

TEST(FileSaves, PictureNamesDecideTheFormat) {
    setup();
    // Mixed case shows that the extension is matched whatever its case, and the last name has none
    // at all. Each case has its own name, so no earlier file can satisfy file_exists().
    const PictureName cases[] = {
        {"C:\\A.GIF", true, "GIF87a"},   {"C:\\B.vxl", true, "GIF87a"},
        {"C:\\C.Pic", true, "\x19\x91"}, {"C:\\D.BMP", false, nullptr},
        {"C:\\E", false, nullptr},
    };
    for (const PictureName& c : cases) {
        clear_message_log();
        EXPECT_EQ(picture_save_file(c.name), c.written) << c.name;
        EXPECT_EQ(file_exists(c.name) != 0, c.written) << c.name;
        if (c.written) {
            const std::vector<uint8_t> bytes = test::read_dos_file(c.name);
            const std::string magic = c.magic;
            // Must come before the comparison, which would step past the end of a file shorter
            // than its mark.
            ASSERT_GE(bytes.size(), magic.size());
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(magic.size())), magic);
        } else {
            EXPECT_EQ(last_message(),
                      std::string("Pictures are saved as .GIF or .PIC, not: / ") + c.name);
        }
    }
}

}  // namespace
}  // namespace kx
