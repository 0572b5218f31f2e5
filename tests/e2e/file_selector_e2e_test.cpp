// Files through the file selector as a user reaches them, run by kinetra-script: the FILES
// panel from the menu keys, a drive button and a directory entry to move to D:\PICS, a picture,
// a flic and a cel saved under new names, seen in the list and loaded back with a double click,
// then deleted; "+" numbering and names the picture writer refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "script_run.h"

namespace kx {
namespace {

using test::count_of;
using test::kDoubleClickFirst;
using test::kDriveD;
using test::kFilesExit;
using test::kFilesLoad;
using test::kFirstEntry;
using test::kNameField;
using test::read_shot;

// Where things are on the FILES panel and the selector.
constexpr char kFilesSave[] = "click 20 180\n";
constexpr char kFilesDelete[] = "click 20 192\n";
constexpr char kPlus[] = "click 210 175\n";

// Drive D: is the home folder: the test's own, with an empty PICS folder in it.
struct FilesSession {
    std::string home = test::make_temp_dir();
    std::string user = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    FilesSession() {
        std::filesystem::create_directories(user + "/PICS");
        setenv("HOME", user.c_str(), 1);
    }
    void add(const std::string& steps) { script += steps; }
    // From the name field being edited: to D:\PICS, then the name typed in a cleared field.
    void choose_in_pics(const std::string& typed) {
        add(std::string(kDriveD) + kFirstEntry + kNameField + "key Esc\ntype " + typed + "\n");
    }
    void shot(const std::string& name) {
        script += "move 150 60\nwait 2\nshot " + dir + "/" + name + ".png\n";
    }
    std::vector<uint8_t> pixels(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png").pixels;
    }
    std::string pics(const std::string& name) const { return user + "/PICS/" + name; }
    test::Outcome run() { return test::run_script(home, script); }
};

constexpr char kDrawLine[] = "drag 40 40 200 120\n";

TEST(FileSelectorE2E, PictureSavedInAnotherDirectoryListedLoadedAndDeleted) {
    FilesSession s;
    s.add(kDrawLine);
    s.shot("drawn");
    s.add(std::string("key P\nkey F\n") + kFilesSave);
    s.choose_in_pics("CAT");
    s.add(std::string("key Enter\n") + kFilesExit + "key x\n");
    s.shot("cleared");
    // The selector opens where it was left; the one entry of D:\PICS is the picture.
    s.add(std::string("key P\nkey F\n") + kFilesLoad + kDoubleClickFirst + kFilesExit);
    s.shot("loaded");
    s.add(std::string("key P\nkey F\n") + kFilesDelete + "key Enter\nkey y\n" + kFilesExit);
    s.add("key q\nkey y\n");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(s.pics("CAT.GIF"))) << "deleted at the end";
    EXPECT_EQ(count_of(run.err, "Really delete file permanently?"), 1) << run.err;
    const std::vector<uint8_t> drawn = s.pixels("drawn");
    EXPECT_NE(s.pixels("cleared"), drawn);
    EXPECT_EQ(s.pixels("loaded"), drawn);
}

TEST(FileSelectorE2E, PictureSavedAsGifInTheChosenDirectory) {
    FilesSession s;
    s.add(kDrawLine);
    s.add(std::string("key P\nkey F\n") + kFilesSave);
    s.choose_in_pics("CAT");
    s.add("key Enter\nkey e\nkey q\nkey y\n");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<uint8_t> file = test::read_host_bytes(s.pics("CAT.GIF"));
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
}

// Typed characters go to the name field while it is edited, even those that are the keys of
// the drive buttons and of ".." when it is not.
TEST(FileSelectorE2E, FlicSavedUnderATypedNameAndLoadedBack) {
    FilesSession s;
    s.add(kDrawLine);
    s.shot("drawn");
    s.add(std::string("key F\nkey F\n") + kFilesSave);
    s.choose_in_pics("ed.fli");
    s.add(std::string("key Enter\n") + kFilesExit + "key n\nkey y\n");
    s.shot("new");
    s.add(std::string("key l\n") + kDoubleClickFirst);
    s.shot("loaded");
    s.add("key q\nkey y\n");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<uint8_t> file = test::read_host_bytes(s.pics("ed.fli"));
    ASSERT_GE(file.size(), 128u) << run.err;
    EXPECT_EQ(get16le(&file[4]), 0xAF11);
    EXPECT_FALSE(std::filesystem::exists(s.pics(".ed.fli.NEW")));
    const std::vector<uint8_t> drawn = s.pixels("drawn");
    EXPECT_NE(s.pixels("new"), drawn);
    EXPECT_EQ(s.pixels("loaded"), drawn);
}

// A flic whose header reads but whose frames are missing loads nothing, and the flic that was
// being edited comes back with its picture.
TEST(FileSelectorE2E, FlicThatFailsToLoadLeavesTheOldFlic) {
    FilesSession s;
    std::vector<uint8_t> header(128, 0);
    put32le(&header[0], 128 + 16);
    put16le(&header[4], 0xAF11);
    put16le(&header[6], 1);  // one frame, which is not there
    put16le(&header[8], 320);
    put16le(&header[10], 200);
    put16le(&header[12], 8);
    std::ofstream(s.pics("BROKEN.FLI"), std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    // A two-frame flic, the line drawn on its first frame.
    s.add("click 160 192\nclick 300 144\nkey Esc\ntype 2\nkey Enter\nkey space\n");
    s.add(kDrawLine);
    s.shot("drawn");
    s.add(std::string("key l\n") + kDriveD + kFirstEntry + kDoubleClickFirst);
    s.shot("after");
    // Both frames are read back from the old flic's store.
    s.add("key Right\n");
    s.shot("second");
    s.add("key Left\n");
    s.shot("first");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<uint8_t> drawn = s.pixels("drawn");
    EXPECT_EQ(s.pixels("after"), drawn) << run.err;
    EXPECT_NE(s.pixels("second"), drawn);
    EXPECT_EQ(s.pixels("first"), drawn);
}

// A cel file made here goes through the program and out under another name unchanged.
TEST(FileSelectorE2E, CelLoadedFromTheListAndSavedUnderANewName) {
    FilesSession s;
    std::vector<uint8_t> cel(32 + 768 + 6 * 4);
    put16le(&cel[0], 0x9119);
    put16le(&cel[2], 6);   // width
    put16le(&cel[4], 4);   // height
    put16le(&cel[6], 30);  // x
    put16le(&cel[8], 20);  // y
    cel[10] = 8;
    put32le(&cel[12], 24);
    for (size_t i = 32; i < cel.size(); ++i) cel[i] = uint8_t(i % 64);
    std::ofstream(s.pics("SPRITE.CEL"), std::ios::binary)
        .write(reinterpret_cast<const char*>(cel.data()), std::streamsize(cel.size()));

    s.add(std::string("key C\nkey F\n") + kFilesLoad + kDriveD + kFirstEntry + kDoubleClickFirst);
    s.add(kFilesSave + std::string(kNameField) + "key Esc\ntype COPY\nkey Enter\n" + kFilesExit);
    s.add("key q\nkey y\n");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::read_host_bytes(s.pics("COPY.CEL")), cel) << run.err;
}

// The mask menu's " Files..." opens the FILES panel on masks: a mask clipped from the picture
// is saved; in the next run, without a mask, its "save" does nothing, and the mask loaded from
// the file saves again unchanged.
TEST(FileSelectorE2E, MaskSavedFromTheMaskMenuAndLoadedBack) {
    FilesSession s;
    // Clip shows the mask until a key.
    s.add(std::string(kDrawLine) + "key E\nkey M\nkey 3\nkey 9\nkey 8\n" + kFilesSave);
    s.choose_in_pics("M1");
    s.add("key Enter\n");
    const test::Outcome first_run = s.run();
    EXPECT_EQ(first_run.code, 0) << first_run.err;
    const std::vector<uint8_t> saved = test::read_host_bytes(s.pics("M1.MSK"));
    EXPECT_EQ(saved.size(), 8000u) << first_run.err;

    FilesSession next;
    next.user = s.user;
    setenv("HOME", next.user.c_str(), 1);
    next.add(std::string("key E\nkey M\nkey 8\n") + kFilesSave + kFilesLoad + kDriveD +
             kFirstEntry + kDoubleClickFirst + kFilesSave + kNameField +
             "key Esc\ntype M2\nkey Enter\n");
    const test::Outcome run = next.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::read_host_bytes(s.pics("M2.MSK")), saved) << run.err;
}

struct SaveName {
    const char* typed;
    const char* accept;   // the steps that accept the name
    const char* written;  // the file that must exist afterwards, or null
    const char* refused;  // a file that must not exist, or null
    const char* message;  // a box the run must show, or null
};

// A 63-character directory in D:\PICS, whose path passes the 70 characters the settings keep.
const std::string kLongDir(63, 'L');

TEST(FileSelectorE2E, PictureSaveNames) {
    const std::string long_path = "D:\\PICS\\" + kLongDir + "\\X";
    const SaveName cases[] = {
        {"PIC09", kPlus, "PIC10.GIF", "PIC09.GIF", nullptr},
        {"LONGNAM9", kPlus, "LONGNA10.GIF", nullptr, nullptr},
        {"SNAP.PIC", "key Enter\n", "SNAP.PIC", "SNAP.GIF", nullptr},
        {"SNAP.BMP", "key Enter\n", nullptr, "SNAP.BMP", "Pictures are saved as .GIF or .PIC"},
        {"N123456789", kPlus, nullptr, "N123456789.GIF", "Can't number past:"},
        // A name with its own directory is held to the bound of the directory field.
        {long_path.c_str(), "key Enter\n", nullptr, nullptr, "Directory path too long:"},
    };
    for (const SaveName& c : cases) {
        FilesSession s;
        s.add(std::string(kDrawLine) + "key P\nkey F\n" + kFilesSave);
        s.choose_in_pics(c.typed);
        // Enter dismisses a box; the end of the script closes whatever is still open.
        s.add(std::string(c.accept) + "key Enter\n");
        const test::Outcome run = s.run();
        EXPECT_EQ(run.code, 0) << c.typed << run.err;
        if (c.written) {
            EXPECT_TRUE(std::filesystem::exists(s.pics(c.written))) << c.typed;
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(s.user + "/PICS")) << c.typed;
        }
        if (c.refused) {
            EXPECT_FALSE(std::filesystem::exists(s.pics(c.refused))) << c.typed;
        }
        if (c.message) {
            EXPECT_EQ(count_of(run.err, c.message), 1) << c.typed << run.err;
        }
    }
}

struct DirectoryMove {
    const char* steps;  // from D:\PICS, with the name field no longer edited
    const char* saved;  // where X.GIF lands, under the home folder
    const char* message;
};

TEST(FileSelectorE2E, DirectoryButtonsFieldAndLongPaths) {
    // "\LLL..." sorts before "\SUB"; Enter dismisses the box that refuses it.
    const std::string long_entry = std::string(kFirstEntry) + "key Enter\n";
    const DirectoryMove cases[] = {
        {"click 270 147\n", "X.GIF", nullptr},  // ".."
        {"click 250 147\n", "X.GIF", nullptr},  // "\"
        {"key .\n", "X.GIF", nullptr},
        {"click 40 128\n", "PICS/SUB/X.GIF", nullptr},
        {long_entry.c_str(), "PICS/X.GIF", "Directory path too long:"},
        // The directory field, typed with a trailing backslash.
        {"click 220 134\nkey Esc\ntype D:\\PICS\\SUB\\\nkey Enter\n", "PICS/SUB/X.GIF", nullptr},
        // A directory that cannot be entered stays in the field for correction.
        {"click 220 134\nkey Esc\ntype D:\\NOPE\nkey Enter\n"
         "key Esc\ntype D:\\PICS\\SUB\nkey Enter\n",
         "PICS/SUB/X.GIF", nullptr},
    };
    for (const DirectoryMove& c : cases) {
        FilesSession s;
        std::filesystem::create_directories(s.pics("SUB"));
        std::filesystem::create_directories(s.pics(kLongDir));
        s.add(std::string(kDrawLine) + "key P\nkey F\n" + kFilesSave + kDriveD + kFirstEntry);
        s.add(std::string(c.steps) + kNameField + "key Esc\ntype X\nkey Enter\n");
        const test::Outcome run = s.run();
        EXPECT_EQ(run.code, 0) << c.steps << run.err;
        EXPECT_TRUE(std::filesystem::exists(s.user + "/" + c.saved)) << c.steps << run.err;
        if (c.message) {
            EXPECT_EQ(count_of(run.err, c.message), 1) << c.steps << run.err;
        }
    }
}

// The list opens next time on the entry that was first shown when it closed.
TEST(FileSelectorE2E, ListKeepsItsPositionBetweenUses) {
    FilesSession s;
    for (int i = 1; i <= 15; ++i) {
        const std::string name = "F" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        std::ofstream(s.pics(name + ".FLI")) << "x";
    }
    const std::string down = "click 8 192\n";
    s.add(std::string("key F\nkey F\n") + kFilesDelete + kDriveD + kFirstEntry + down + down +
          down + "key space\n");
    s.add(std::string(kFilesDelete) + kFirstEntry + "key Enter\nkey y\n");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(s.pics("F04.FLI"))) << run.err;
    EXPECT_TRUE(std::filesystem::exists(s.pics("F01.FLI")));
    EXPECT_EQ(count_of(run.err, "Really delete file permanently?"), 1) << run.err;
}

// The list moves with the arrow keys, Page Up and Down, Home and End (ten names a page); the
// first name shown is then the one picked and deleted. While the name field is being edited
// (as the selector opens) the keys it has no use for move the list too.
TEST(FileSelectorE2E, KeysMoveTheList) {
    struct Case {
        const char* what;
        std::string before;  // from the FILES panel to the keys
        std::string keys;
        const char* deleted;
    };
    const std::string into_pics = std::string(kFilesDelete) + kDriveD + kFirstEntry;
    const Case cases[] = {
        {"Page Down", into_pics, "key PageDown\n", "F11"},
        {"Page Down, down twice", into_pics, "key PageDown\nkey Down\nkey Down\n", "F13"},
        {"Page Down twice, Page Up", into_pics, "key PageDown\nkey PageDown\nkey PageUp\n",
         "F11"},
        {"End", into_pics, "key End\n", "F21"},
        {"End, up", into_pics, "key End\nkey Up\n", "F20"},
        {"End, Home", into_pics, "key End\nkey Home\n", "F01"},
        {"Page Down while the name is edited", into_pics + "key space\n" + kFilesDelete,
         "key PageDown\n", "F11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilesSession s;
        for (int i = 1; i <= 30; ++i) {
            const std::string name = "F" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            std::ofstream(s.pics(name + ".FLI")) << "x";
        }
        s.add("key F\nkey F\n" + c.before + c.keys + kFirstEntry + "key Enter\nkey y\n");
        const test::Outcome run = s.run();
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_FALSE(std::filesystem::exists(s.pics(std::string(c.deleted) + ".FLI"))) << run.err;
        int left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(s.user + "/PICS")) {
            left += entry.is_regular_file();
        }
        EXPECT_EQ(left, 29) << "one file deleted";
    }
}

// A second click on the same entry accepts it only within 30 jiffies of the first.
TEST(FileSelectorE2E, DoubleClickAcceptsOnlyWhenQuick) {
    struct Case {
        const char* between;  // the steps between the two clicks
        bool loads;
    };
    const Case cases[] = {{"", true}, {"wait 20\n", true}, {"wait 40\n", false}};
    for (const Case& c : cases) {
        FilesSession s;
        // A PIC file of colour 7 everywhere, listed once the wildcard shows every file.
        std::vector<uint8_t> pic(64800, 7);
        put16le(&pic[0], 0x9119);
        std::ofstream(s.pics("P.PIC"), std::ios::binary)
            .write(reinterpret_cast<const char*>(pic.data()), std::streamsize(pic.size()));
        s.add(std::string("key P\nkey F\n") + kFilesLoad + kDriveD + kFirstEntry + "key *\n");
        s.add(std::string(kFirstEntry) + c.between + kFirstEntry + "key space\n" + kFilesExit);
        s.shot("after");
        const test::Outcome run = s.run();
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(s.pixels("after")[100 * 320 + 100] == 7, c.loads) << c.between << run.err;
    }
}

}  // namespace
}  // namespace kx
