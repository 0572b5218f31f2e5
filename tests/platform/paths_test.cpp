// Drives, directories and the mapping of DOS names onto host paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is written and closed by the time the statement ends.
void touch(const fs::path& path) {
    std::ofstream(path) << "x";
}

// Drive C: holds "Walk.FLI" and "Sub/Inner.txt"; D: is a separate temporary home.
class PathsTest : public testing::Test {
  protected:
    // C: maps to the program home and D: to HOME. The names on C: are in mixed case so that
    // lookups in another case have to find the host's own spelling.
    void SetUp() override {
        home = test::use_fresh_program_home();
        user = test::make_temp_dir();
        setenv("HOME", user.c_str(), 1);
        touch(fs::path(home) / "Walk.FLI");
        fs::create_directory(fs::path(home) / "Sub");
        touch(fs::path(home) / "Sub" / "Inner.txt");
    }
    std::string home;
    std::string user;
};

// Names that exist take the host's spelling and names that do not keep the one given, as in
// Sub/NewDir/Deeper.x. A ".." at the root stays there, and one after a missing directory just
// removes that name. E: is the host's root, so the "tmp" case relies on the host having /tmp.
TEST_F(PathsTest, MapsNamesOntoHostPaths) {
    struct Case {
        const char* dos;
        const char* root;  // "C", "D", "/" or "" for no host path
        const char* rest;
    };
    const Case cases[] = {
        {"C:\\Walk.FLI", "C", "/Walk.FLI"},
        {"c:/walk.fli", "C", "/Walk.FLI"},
        {"walk.fli", "C", "/Walk.FLI"},
        {"\\WALK.fli", "C", "/Walk.FLI"},
        {"C:\\sub\\INNER.TXT", "C", "/Sub/Inner.txt"},
        {"C:/SUB\\inner.txt", "C", "/Sub/Inner.txt"},
        {"C:\\Sub\\New.Dat", "C", "/Sub/New.Dat"},
        {"C:\\sub\\NewDir\\Deeper.x", "C", "/Sub/NewDir/Deeper.x"},
        {"C:\\..\\..\\walk.fli", "C", "/Walk.FLI"},
        {"C:\\sub\\..\\WALK.FLI", "C", "/Walk.FLI"},
        {"C:\\sub\\.\\inner.txt", "C", "/Sub/Inner.txt"},
        {"C:\\nothere\\..\\sub", "C", "/Sub"},
        {"C:\\sub\\", "C", "/Sub"},
        {"D:\\file.txt", "D", "/file.txt"},
        {"E:\\", "/", ""},
        {"E:\\..", "/", ""},
        {"e:\\TMP", "/", "tmp"},
        {"A:\\x", "", ""},
        {"F:x", "", ""},
    };
    for (const Case& c : cases) {
        // Stays empty for drives without a host path, which is what host_path must return for A:
        // and F:.
        std::string expected;
        if (std::string(c.root) == "C") expected = home + c.rest;
        if (std::string(c.root) == "D") expected = user + c.rest;
        if (std::string(c.root) == "/") expected = std::string("/") + c.rest;
        EXPECT_EQ(host_path(c.dos), expected) << c.dos;
    }
}

TEST_F(PathsTest, RelativeNamesFollowEachDrivesCurrentDirectory) {
    // Drives count from 0 for A:, so 2 is C: and 3 is D:.
    EXPECT_EQ(host_current_drive(), 2);
    EXPECT_EQ(host_current_dir(), "");
    ASSERT_TRUE(host_change_dir("SUB"));
    EXPECT_EQ(host_current_dir(), "Sub");  // spelt as on the host
    EXPECT_EQ(host_path("inner.txt"), home + "/Sub/Inner.txt");
    EXPECT_EQ(host_path("..\\walk.fli"), home + "/Walk.FLI");
    // With no separator after the colon the name is relative to that drive's current directory,
    // not to its root.
    EXPECT_EQ(host_path("C:inner.txt"), home + "/Sub/Inner.txt");

    // Changing D:'s directory leaves the current drive and C:'s directory alone.
    fs::create_directory(fs::path(user) / "Pics");
    ASSERT_TRUE(host_change_dir("D:\\pics"));
    EXPECT_EQ(host_current_dir(), "Sub");
    EXPECT_EQ(host_path("D:x.gif"), user + "/Pics/x.gif");
    ASSERT_TRUE(host_select_drive(3));
    EXPECT_EQ(host_current_dir(), "Pics");
    EXPECT_EQ(host_path("x.gif"), user + "/Pics/x.gif");

    ASSERT_TRUE(host_change_dir("\\"));
    EXPECT_EQ(host_current_dir(), "");
    // An empty name succeeds and changes nothing, and climbing above the root succeeds and stays
    // at the root.
    EXPECT_TRUE(host_change_dir(""));
    EXPECT_TRUE(host_change_dir("..\\.."));
    EXPECT_EQ(host_current_dir(), "");
}

TEST_F(PathsTest, ChangeDirRefusesWhatIsNoDirectory) {
    EXPECT_FALSE(host_change_dir("nothere"));
    // This name exists but is a file, so finding it on the host is not enough.
    EXPECT_FALSE(host_change_dir("walk.fli"));
    EXPECT_FALSE(host_change_dir("A:\\"));
    EXPECT_EQ(host_current_dir(), "");
}

TEST_F(PathsTest, DrivesAreCDAndE) {
    const bool expected[] = {false, false, true, true, true, false, false};
    for (int drive = 0; drive < 7; ++drive)
        EXPECT_EQ(drive_exists(drive), expected[drive]) << drive;
    // Just outside A: to Z: on either side.
    EXPECT_FALSE(drive_exists(-1));
    EXPECT_FALSE(drive_exists(26));
    // A refused selection leaves the current drive as it was.
    EXPECT_FALSE(host_select_drive(0));
    EXPECT_EQ(host_current_drive(), 2);
    EXPECT_TRUE(host_select_drive(4));
    EXPECT_EQ(host_current_drive(), 4);
}

TEST_F(PathsTest, MakeDirCreatesOnceWithTheGivenCase) {
    EXPECT_TRUE(host_make_dir("C:\\KXT"));
    EXPECT_TRUE(fs::is_directory(fs::path(home) / "KXT"));
    EXPECT_FALSE(host_make_dir("c:\\kxt"));  // it exists already, whatever the case
    EXPECT_FALSE(host_make_dir("A:\\KXT"));
}

TEST_F(PathsTest, ProgramHomeIsCreatedAndResetsDriveC) {
    ASSERT_TRUE(host_change_dir("sub"));
    // Neither a nor b exists yet, so the whole chain has to be created. C: was in Sub before, and
    // the new home starts again at its root.
    std::string fresh = test::make_temp_dir() + "/a/b";
    set_program_home(fresh);
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_EQ(program_home(), fresh);
    EXPECT_EQ(host_current_dir(), "");
    EXPECT_EQ(host_path("C:\\x"), fresh + "/x");
}

TEST_F(PathsTest, DefaultProgramHomeFollowsXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(default_program_home(), "/data/here/kinetra");
    // A relative XDG_DATA_HOME counts as unset, so this and the unset case both fall back to the
    // directory under HOME, which SetUp pointed at user.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(default_program_home(), user + "/.local/share/kinetra");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(default_program_home(), user + "/.local/share/kinetra");
}

// Numbering differs from drive_exists: here 0 is the current drive, 1 is A: and 3 is C:. Drives
// that do not exist report 0 bytes even with an override set.
TEST_F(PathsTest, DiskFreeHonoursTheOverrideAndRejectsMissingDrives) {
    set_disk_free_override(199999);
    EXPECT_EQ(host_disk_free(0), 199999u);  // the current drive
    EXPECT_EQ(host_disk_free(3), 199999u);  // C:
    EXPECT_EQ(host_disk_free(1), 0u);       // A: does not exist
    EXPECT_EQ(host_disk_free(27), 0u);
    // 5 << 30 is 5368709120, too big for an int, hence the cast. The answer is held at 0x7FFFFFFF,
    // the largest positive 32-bit signed value.
    set_disk_free_override(int64_t(5) << 30);
    EXPECT_EQ(host_disk_free(3), 0x7FFFFFFFu);
    // A negative value lifts the override, so the host's real figure comes back.
    set_disk_free_override(-1);
    EXPECT_GT(host_disk_free(3), 0u);
    EXPECT_NE(host_disk_free(3), 199999u);
}

}  // namespace
}  // namespace kx
