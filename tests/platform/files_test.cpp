// Files by handle: create, open, read, write, seek, close, delete, rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh host directory that serves as drive C:, so what the host_ calls did can
// be checked from outside with the standard library.
class FilesTest : public testing::Test {
  protected:
    void SetUp() override { home = test::use_fresh_program_home(); }
    // Reads the bytes without any newline translation. A file that cannot be opened also gives an
    // empty string.
    std::string read_host(const std::string& name) {
        std::ifstream in(fs::path(home) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string home;
};

TEST_F(FilesTest, WriteSeekAndReadBack) {
    int h = host_create("C:\\DATA.BIN");
    ASSERT_NE(h, 0);
    EXPECT_EQ(host_write(h, "0123456789", 10), 10);
    EXPECT_EQ(host_seek(h, 0, SeekFrom::current), 10);
    // Going back to 2 and writing two bytes replaces "23" in place, and the length stays 10. Three
    // back from the end is therefore position 7.
    EXPECT_EQ(host_seek(h, 2, SeekFrom::start), 2);
    EXPECT_EQ(host_write(h, "ab", 2), 2);
    EXPECT_EQ(host_seek(h, -3, SeekFrom::end), 7);
    char buffer[16] = {};
    EXPECT_EQ(host_read(h, buffer, 16), 3);  // a short read at the end of the file
    EXPECT_EQ(std::string(buffer, 3), "789");
    // At the end of the file a read gives 0, which keeps it apart from the -1 of a failure.
    EXPECT_EQ(host_read(h, buffer, 16), 0);
    // A position before the start is refused.
    EXPECT_EQ(host_seek(h, -1, SeekFrom::start), -1);
    EXPECT_TRUE(host_flush_to_device(h));
    host_close(h);
    EXPECT_EQ(read_host("DATA.BIN"), "01ab456789");

    // Creating again truncates.
    h = host_create("data.bin");
    ASSERT_NE(h, 0);
    host_close(h);
    EXPECT_EQ(read_host("DATA.BIN"), "");
}

TEST_F(FilesTest, HandlesAreNeverZeroAndStayDistinct) {
    std::set<int> seen;
    std::vector<int> open;
    for (int i = 0; i < 8; ++i) {
        int h = host_create("C:\\F" + std::to_string(i));
        ASSERT_NE(h, 0);
        // The insertion fails if the handle was already given out, so this proves all eight
        // differ.
        EXPECT_TRUE(seen.insert(h).second);
        open.push_back(h);
    }
    host_close(open[3]);
    int again = host_open("C:\\F3", OpenMode::read);
    EXPECT_NE(again, 0);
    // Handle 3 was closed, so its number may be used again; the other seven are still open and may
    // not be.
    for (size_t i = 0; i < open.size(); ++i) {
        if (i == 3) continue;
        EXPECT_NE(open[i], again) << "a handle still in use was given out again";
    }
}

TEST_F(FilesTest, OpenModesAndFailures) {
    // The unnamed stream closes at the end of the statement, so the text is in the file before it
    // is opened below.
    std::ofstream(fs::path(home) / "Notes.TXT") << "hello";
    int h = host_open("c:\\notes.txt", OpenMode::read);
    ASSERT_NE(h, 0);
    EXPECT_EQ(host_write(h, "x", 1), -1);  // read-only
    host_close(h);

    // Opening for writing keeps the contents: one byte written at the start turns "hello" into
    // "Jello".
    h = host_open("NOTES.TXT", OpenMode::write);
    ASSERT_NE(h, 0);
    char c;
    EXPECT_EQ(host_read(h, &c, 1), -1);  // write-only
    EXPECT_EQ(host_write(h, "J", 1), 1);
    host_close(h);
    EXPECT_EQ(read_host("Notes.TXT"), "Jello");

    fs::create_directory(fs::path(home) / "Dir");
    EXPECT_EQ(host_open("missing.txt", OpenMode::read), 0);
    EXPECT_EQ(host_open("DIR", OpenMode::read), 0);  // directories are not files
    EXPECT_EQ(host_create("A:\\X"), 0);
    // Creating a file does not create the directory it should lie in.
    EXPECT_EQ(host_create("C:\\NOPE\\X"), 0);

    // A closed or never-opened handle fails every call.
    for (int bad : {0, h, 999}) {
        EXPECT_EQ(host_read(bad, &c, 1), -1) << bad;
        EXPECT_EQ(host_write(bad, &c, 1), -1) << bad;
        EXPECT_EQ(host_seek(bad, 0, SeekFrom::start), -1) << bad;
        EXPECT_FALSE(host_flush_to_device(bad)) << bad;
        // Closing gives no result to check; it only has to return quietly for a bad handle.
        host_close(bad);
    }
}

TEST_F(FilesTest, LargeTransfersMoveEveryByte) {
    std::vector<uint8_t> out(200000);
    // The first term repeats every 256 bytes and the second shifts it by one for each such block:
    // byte 0 is 0 and byte 256 is 1. A block put 256 bytes out of place would therefore show.
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(i * 7 + i / 256);
    int h = host_create("big");
    ASSERT_NE(h, 0);
    EXPECT_EQ(host_write(h, out.data(), uint32_t(out.size())), int64_t(out.size()));
    EXPECT_EQ(host_seek(h, 0, SeekFrom::start), 0);
    std::vector<uint8_t> in(out.size());
    EXPECT_EQ(host_read(h, in.data(), uint32_t(in.size())), int64_t(in.size()));
    EXPECT_EQ(in, out);
    host_close(h);
}

TEST_F(FilesTest, DeleteAndRename) {
    std::ofstream(fs::path(home) / "Walk.FLI") << "w";
    std::ofstream(fs::path(home) / "run.fli") << "r";
    fs::create_directory(fs::path(home) / "Dir");

    // The old name is matched without regard to case, while the new one is stored as it was typed.
    EXPECT_TRUE(host_rename("WALK.FLI", "Stroll.fli"));
    EXPECT_TRUE(fs::exists(fs::path(home) / "Stroll.fli"));
    EXPECT_FALSE(fs::exists(fs::path(home) / "Walk.FLI"));
    EXPECT_FALSE(host_rename("stroll.fli", "RUN.FLI"));  // never replaces another file
    EXPECT_EQ(read_host("run.fli"), "r");
    // The target name already exists when case is ignored, but it belongs to the file being
    // renamed, so this must not be refused.
    EXPECT_TRUE(host_rename("stroll.fli", "STROLL.FLI"));  // the same file
    // A path in the new name moves the file; "dir" finds the existing "Dir".
    EXPECT_TRUE(host_rename("stroll.fli", "dir\\Moved.fli"));
    EXPECT_TRUE(fs::exists(fs::path(home) / "Dir" / "Moved.fli"));
    EXPECT_FALSE(host_rename("missing", "other"));

    EXPECT_TRUE(host_delete("Run.Fli"));
    EXPECT_FALSE(fs::exists(fs::path(home) / "run.fli"));
    EXPECT_FALSE(host_delete("run.fli"));
    EXPECT_FALSE(host_delete("DIR"));  // a directory is not deleted as a file
    EXPECT_TRUE(fs::is_directory(fs::path(home) / "Dir"));
}

// Replacing, unlike renaming, puts the new file in the place of one already there; a handle open
// on the new file goes on writing to it under its new name.
TEST_F(FilesTest, ReplaceTakesThePlaceOfAnExistingFile) {
    fs::create_directory(fs::path(home) / "KXT");
    std::ofstream(fs::path(home) / "KXT" / "KXTEMP.FLX") << "old";
    int h = host_create("C:\\KXT\\KXTEMP.NEW");
    ASSERT_NE(h, 0);
    EXPECT_EQ(host_write(h, "new", 3), 3);
    EXPECT_TRUE(host_replace("C:\\KXT\\KXTEMP.NEW", "c:\\kxt\\kxtemp.flx"));
    // The handle was opened under the old name and stands after "new", so these bytes complete
    // "newer" in the replaced file.
    EXPECT_EQ(host_write(h, "er", 2), 2);
    host_close(h);
    EXPECT_EQ(read_host("KXT/KXTEMP.FLX"), "newer");  // the existing name, in its own case
    EXPECT_FALSE(fs::exists(fs::path(home) / "KXT" / "KXTEMP.NEW"));
    EXPECT_FALSE(fs::exists(fs::path(home) / "KXT" / "kxtemp.flx"));

    std::ofstream(fs::path(home) / "Only.new") << "n";
    EXPECT_TRUE(host_replace("ONLY.NEW", "Fresh.flx"));  // nothing to replace: a plain rename
    EXPECT_EQ(read_host("Fresh.flx"), "n");
}

TEST_F(FilesTest, ReplaceRefusesWhatIsNotAFile) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    for (Case c : {Case{"missing source", "MISSING.NEW", "KEPT.FLX"},
                   Case{"directory as source", "DIR", "KEPT.FLX"},
                   Case{"directory as target", "SOURCE.NEW", "DIR"}}) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so every case starts from the same contents. A refused
        // replace must leave both the source and the target whole.
        std::ofstream(fs::path(home) / "KEPT.FLX") << "kept";
        std::ofstream(fs::path(home) / "SOURCE.NEW") << "source";
        // From the second case on the directory is already there, which this call accepts without
        // an error.
        fs::create_directory(fs::path(home) / "DIR");
        EXPECT_FALSE(host_replace(c.from, c.to));
        EXPECT_EQ(read_host("KEPT.FLX"), "kept");
        EXPECT_EQ(read_host("SOURCE.NEW"), "source");
        EXPECT_TRUE(fs::is_directory(fs::path(home) / "DIR"));
    }
}

// A room limit behaves as a nearly full disk: a write stops where the room ends and says it ran
// out of room, overwriting in place costs nothing, and a file emptied, deleted or replaced gives
// its bytes back. The free space reported is the room left.
TEST_F(FilesTest, TheRoomLimitFillsAsADiskWould) {
    set_disk_room(10);
    int h = host_create("C:\\A.BIN");
    ASSERT_NE(h, 0);
    EXPECT_EQ(host_write(h, "0123456", 7), 7);
    EXPECT_FALSE(host_write_out_of_room());
    EXPECT_EQ(host_write(h, "789ab", 5), 3) << "only three bytes were left";
    EXPECT_TRUE(host_write_out_of_room());
    EXPECT_EQ(host_write(h, "c", 1), -1);
    EXPECT_TRUE(host_write_out_of_room());
    EXPECT_EQ(host_disk_free(3), 0u);
    ASSERT_EQ(host_seek(h, 0, SeekFrom::start), 0);
    EXPECT_EQ(host_write(h, "ABCDE", 5), 5) << "overwriting takes no room";
    char byte;
    EXPECT_EQ(host_read(h, &byte, 1), 1);
    EXPECT_FALSE(host_write_out_of_room()) << "a read clears the mark";
    host_close(h);
    EXPECT_EQ(read_host("A.BIN"), "ABCDE56789");

    std::ofstream(fs::path(home) / "OLD.BIN") << "1234";  // made outside the limit
    EXPECT_TRUE(host_delete("C:\\OLD.BIN"));
    EXPECT_EQ(disk_room(), 4);
    h = host_create("C:\\A.BIN");  // emptied
    host_close(h);
    EXPECT_EQ(disk_room(), 14);
    std::ofstream(fs::path(home) / "B.BIN") << "12";
    std::ofstream(fs::path(home) / "C.BIN") << "123456";
    EXPECT_TRUE(host_replace("C:\\B.BIN", "C:\\C.BIN"));
    EXPECT_EQ(disk_room(), 20);
    EXPECT_EQ(host_disk_free(3), 20u);

    set_disk_room(-1);
    h = host_create("C:\\A.BIN");
    EXPECT_EQ(host_write(h, "0123456789abcdefghijklmnop", 26), 26);
    EXPECT_FALSE(host_write_out_of_room());
    host_close(h);
    EXPECT_EQ(disk_room(), -1);
}

}  // namespace
}  // namespace kx
