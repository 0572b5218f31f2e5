/*
 * Runs the choice of the scratch drive against a scripted menu. The fixture installs
 * scripted_choice as the menu handler and fixes the free space; a test then queues answers, calls
 * choose_scratch_drive_from or check_scratch_space, and compares the recorded menus, the
 * configuration and the message log. Drives are passed as numbers, with 2 for C:, while an answer
 * is a menu row counted from 1, with 0 for cancel. The recorded menus and the answers are shared
 * by the handler and the tests through file-wide variables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/drives.h"
#include "base/memory.h"
#include "base/messages.h"
#include "program/program.h"
#include "base/program_state.h"
#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

// The drive menu as the user would see it: each showing of it is recorded, and the answers
// are given in order.
std::vector<Lines> menus_shown;
std::vector<int> answers;

// The title is stored as row 0, so an item's index in a recorded menu equals the answer that picks
// it. Once the answers are used up it returns 0, which cancels the menu.
int scripted_choice(const std::string& title, const Lines& items) {
    Lines shown{title};
    shown.insert(shown.end(), items.begin(), items.end());
    menus_shown.push_back(shown);
    if (answers.empty()) return 0;
    int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

class ScratchDrive : public testing::Test {
protected:
    void SetUp() override {
        test::ensure_arena();
        MessageHandlers handlers = text_message_handlers();
        handlers.choice_menu = scripted_choice;
        install_message_handlers(handlers);
        set_start_dir("C:\\");
        config().scratch_drive = 2;
        scratch_files_fill(2);
        set_disk_free_override(123456);
    }
};

const char kTitle[] = "Choose drive for temp. files:";

// Drives C: to E: exist and report the free space set up above; others report none.
std::string line_of(char letter, bool current = false) {
    // Both texts are eight characters wide, as the expected menu lines right-align the byte count.
    const char* free = letter <= 'E' ? "  123456" : "       0";
    return std::string(current ? "*" : " ") + letter + ": drive " + free + " bytes free";
}

TEST_F(ScratchDrive, DisketteDrivesAreNeverOfferedAndTheCurrentOneIsMarked) {
    answers = {0};
    EXPECT_EQ(choose_scratch_drive_from({0, 1, 2, 3, 4}), 0);
    ASSERT_EQ(menus_shown.size(), 1u);
    EXPECT_EQ(menus_shown[0], (Lines{kTitle, line_of('C', true), line_of('D'), line_of('E'),
                                     "CANCEL"}));
    EXPECT_EQ(config().scratch_drive, 2);
}

TEST_F(ScratchDrive, AChoiceBecomesTheScratchDriveAndIsWrittenToTheConfiguration) {
    // Starting on D: makes answer 1, which is C:, a real change. The menu must still mark D:,
    // because it is shown before the switch.
    config().scratch_drive = 3;
    scratch_files_fill(3);
    answers = {1};
    EXPECT_EQ(choose_scratch_drive_from({2, 3}), 1);
    EXPECT_EQ(menus_shown[0][2], line_of('D', true));
    EXPECT_EQ(config().scratch_drive, 2);
    EXPECT_EQ(scratch_file(ScratchFile::temp_flic), "C:\\KXT\\KXTEMP.FLX");
    EXPECT_TRUE(std::filesystem::is_directory(program_home() + "/KXT"));

    const std::vector<uint8_t> bytes = test::read_host_bytes(program_home() + "/kx.cfg");
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(bytes[2], 2);
}

TEST_F(ScratchDrive, EightDrivesFillOnePageWithoutMore) {
    answers = {0};
    // Drives 0 and 1 drop out and C: to J: remain, so the title, eight drives and CANCEL make ten
    // rows.
    EXPECT_EQ(choose_scratch_drive_from({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
    ASSERT_EQ(menus_shown.size(), 1u);
    ASSERT_EQ(menus_shown[0].size(), 10u);
    EXPECT_EQ(menus_shown[0][8], line_of('J'));
    EXPECT_EQ(menus_shown[0][9], "CANCEL");
}

TEST_F(ScratchDrive, MoreShowsTheDrivesAfterThePage) {
    // Row 9 is MORE, just after the eight drives of the page; the 0 then cancels the second page,
    // which holds K: and L:.
    answers = {9, 0};
    EXPECT_EQ(choose_scratch_drive_from({2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 0);
    ASSERT_EQ(menus_shown.size(), 2u);
    ASSERT_EQ(menus_shown[0].size(), 11u);
    EXPECT_EQ(menus_shown[0][9], "MORE");
    EXPECT_EQ(menus_shown[0][10], "CANCEL");
    EXPECT_EQ(menus_shown[1], (Lines{kTitle, line_of('K'), line_of('L'), "CANCEL"}));
    EXPECT_EQ(config().scratch_drive, 2);
}

TEST_F(ScratchDrive, TheMenuIsNotShownWithoutMemoryForIt) {
    // Use the whole arena up, so that the menu's text buffer cannot be had.
    while (mem_alloc(16 * 1024)) {
    }
    // The loop above stops with up to 16 KB still free in places, so small blocks have to use up
    // the rest.
    while (mem_alloc(16)) {
    }
    EXPECT_EQ(choose_scratch_drive_from({2, 3}), 0);
    EXPECT_TRUE(menus_shown.empty());
}

TEST_F(ScratchDrive, LessThan200000FreeBytesWarnsAndOffersTheChoice) {
    struct Case {
        int64_t free;
        bool warned;
    };
    for (const Case& c : {Case{199999, true}, Case{200000, false}, Case{0, true}}) {
        clear_message_log();
        menus_shown.clear();
        set_disk_free_override(c.free);
        // The list is built after the override is set, so that it is made under this case's free
        // space.
        build_drive_list();
        check_scratch_space();
        if (!c.warned) {
            EXPECT_TRUE(message_log().empty()) << c.free;
            EXPECT_TRUE(menus_shown.empty()) << c.free;
            continue;
        }
        ASSERT_GE(message_log().size(), 1u) << c.free;
        EXPECT_EQ(message_log()[0],
                  "Scratch drive C: only has / " + std::to_string(c.free) + " bytes free.");
        EXPECT_EQ(menus_shown.size(), 1u) << c.free;
    }
}

}  // namespace
}  // namespace kx
