/*
 * Checks drive and directory changes, free space and the drive list on a machine that has C:, D:
 * and E: but no diskettes. Selecting and listing number the drives from 0 for A:, while the free
 * space call uses 1 for A:. After a change the tests read the place back, because a failed call
 * must leave both drive and directory alone.
 */
#include "base/drives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_services.h"
#include "platform/platform.h"

namespace kx {
namespace {

std::string where() {
    std::string dir;
    EXPECT_EQ(current_dir(dir), 1);
    return dir;
}

TEST(Drives, ChangingDrivesAndDirectories) {
    ASSERT_EQ(change_dir("C:\\"), 1);
    EXPECT_EQ(current_drive(), 2);
    EXPECT_EQ(where(), "C:\\");
    EXPECT_EQ(make_dir("WORK"), 1);
    EXPECT_EQ(make_dir("WORK"), 0);
    EXPECT_EQ(make_dir("WORK\\SUB"), 1);

    struct Case {
        const char* path;
        int result;
        const char* after;
    };
    // The rows run in sequence, each starting where the one before ended: "SUB" succeeds only
    // because the row above entered WORK. After the visit to D:, "c:" alone comes back to C:\WORK,
    // since each drive keeps its own directory.
    const std::vector<Case> cases = {
        {"", 1, "C:\\"},
        {"WORK", 1, "C:\\WORK"},
        {"SUB", 1, "C:\\WORK\\SUB"},
        {"..", 1, "C:\\WORK"},
        {"NOWHERE", 0, "C:\\WORK"},
        {"d:", 1, "D:\\"},  // the drive alone: its own current directory is kept
        {"c:", 1, "C:\\WORK"},
        {"D:\\", 1, "D:\\"},
        {"c:\\work\\sub", 1, "C:\\WORK\\SUB"},
        {"C:\\", 1, "C:\\"},
        {"Q:", 0, "C:\\"},  // no such drive
        {"Q:\\WORK", 0, "C:\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change_dir(c.path), c.result) << c.path;
        EXPECT_EQ(where(), c.after) << c.path;
    }
}

TEST(Drives, SelectingDrives) {
    EXPECT_EQ(select_drive(3), 1);
    EXPECT_EQ(current_drive(), 3);
    EXPECT_EQ(select_drive(0), 0);  // A: does not exist here
    EXPECT_EQ(current_drive(), 3);
    EXPECT_EQ(select_drive(2), 1);
    EXPECT_EQ(current_drive(), 2);
}

TEST(Drives, FreeSpace) {
    // The override replaces the amount only for drives that exist; absent ones still report 0.
    set_disk_free_override(123456);
    EXPECT_EQ(disk_free(0), 123456u);
    EXPECT_EQ(disk_free(3), 123456u);  // C:
    EXPECT_EQ(disk_free(17), 0u);      // Q:
    EXPECT_EQ(disk_free(1), 0u);       // A:
}

TEST(Drives, DriveListHoldsTheDrivesThatAnswer) {
    build_drive_list();
    std::vector<int> expected;
    const int equipment = equipment_word();
    // Bit 0 of the equipment word says whether there are diskettes, and bits 6 and 7 hold their
    // number less one. A word of 0x41 would thus list drives 0 and 1.
    if (equipment & 1) {
        for (int d = 0; d <= ((equipment >> 6) & 3); ++d) expected.push_back(d);
    }
    for (int d = 2; d < 26; ++d) {
        if (drive_exists(d)) expected.push_back(d);
    }
    const DriveList& list = drive_list();
    // Only the first count entries of the list are compared; the array may be longer.
    EXPECT_EQ(std::vector<int>(list.drives.begin(), list.drives.begin() + list.count), expected);
    // This machine has no diskettes and the three drives C:, D: and E:.
    EXPECT_EQ(expected, (std::vector<int>{2, 3, 4}));
}

TEST(Drives, StartDirectoryIsRemembered) {
    EXPECT_EQ(start_dir(), "");
    set_start_dir("C:\\KINETRA");
    EXPECT_EQ(start_dir(), "C:\\KINETRA");
}

}  // namespace
}  // namespace kx
