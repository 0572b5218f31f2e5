/*
 * Checks that the settings record survives a trip to disk and that a load takes effect. Saving
 * writes the live record's bytes under a different type word; loading brings a file back, except
 * for a few fields where the running program wins, and turns away files of the wrong type or
 * length. The apply tests then follow what a load sets off: registered steps and a change to the
 * record's directory. The settings tests work on shared state (the live record, the message log,
 * the current directory), so they set the fields they compare first.
 */
#include "base/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/ink_order.h"
#include "base/messages.h"
#include "base/settings_apply.h"
#include "base/settings_defaults.h"
#include "base_fixture.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::dir_now;

TEST(SettingsFile, SavedRecordIsTheLiveOneWithTheFileType) {
    fill_default_settings(settings);
    settings.set(field::ccolor, 17);
    ASSERT_EQ(settings_save_file("MINE.SET"), 1);
    const std::vector<uint8_t> bytes = test::read_dos_file("MINE.SET");
    ASSERT_EQ(bytes.size(), kSettingsBytes);
    // Comparing whole records means that a save which altered a field other than the type word
    // would fail here.
    Settings expected = settings;
    expected.set(field::type_word, kSettingsFileType);
    EXPECT_EQ(bytes, std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
    // The type word is stored low byte first: 0x68E0 puts E0 at offset 4 and 68 at offset 5.
    EXPECT_EQ(bytes[4], 0xE0);
    EXPECT_EQ(bytes[5], 0x68);
    EXPECT_EQ(settings.get(field::type_word), kDefaultSettingsType);  // the live one is untouched

    // Refilling overwrites the 17 set above, so the load has to bring it back from the file.
    fill_default_settings(settings);
    ASSERT_EQ(settings_load_file("MINE.SET"), 1);
    EXPECT_EQ(settings.get(field::ccolor), 17);
    EXPECT_EQ(settings.get(field::type_word), kLoadedSettingsType);
    EXPECT_TRUE(message_log().empty());
}

// Kept at namespace scope because the lambda that reads it captures nothing and could not reach a
// local variable.
int panel_y = -1;

TEST(SettingsFile, LoadingKeepsWhatBelongsToThisRun) {
    fill_default_settings(settings);
    settings.set(field::current_frame, 12);
    settings.set(field::snapshot_frame, 12);
    settings.set(field::zoom_on, 1);
    settings.set(field::panel_y, 100);
    settings.set(field::tool, 7);
    ASSERT_EQ(settings_save_file("FRAME12.SET"), 1);

    set_shown_panel_y_source([] { return panel_y; });
    struct Case {
        int shown_y;
        uint16_t panel_y;
    };
    // The file holds panel_y 100 and the live record 165. A shown position of -1 means there is
    // none to keep, so the file's 100 is taken; a shown position of 150 beats both.
    for (Case c : {Case{-1, 100}, Case{150, 150}}) {
        fill_default_settings(settings);
        settings.set(field::current_frame, 3);
        settings.set(field::snapshot_frame, 4);
        settings.set(field::panel_y, 165);
        panel_y = c.shown_y;
        ASSERT_EQ(settings_load_file("FRAME12.SET"), 1);
        EXPECT_EQ(settings.get(field::current_frame), 3);
        EXPECT_EQ(settings.get(field::snapshot_frame), 4);
        EXPECT_EQ(settings.get(field::zoom_on), 0);
        EXPECT_EQ(settings.get(field::panel_y), c.panel_y);
        EXPECT_EQ(settings.get(field::tool), 7);
    }
}

TEST(SettingsFile, DamagedFilesLeaveTheLiveRecordAlone) {
    fill_default_settings(settings);
    // Both damaged files start from a valid image and get one defect each: a wrong high byte in
    // the type word, or the last byte missing.
    std::vector<uint8_t> good(settings.bytes.begin(), settings.bytes.end());
    good[4] = 0xE0;
    good[5] = 0x68;
    good[8] = 99;  // a colour the live record does not have
    std::vector<uint8_t> foreign = good;
    foreign[5] = 0x69;
    std::vector<uint8_t> short_file(good.begin(), good.end() - 1);
    ASSERT_EQ(file_write_all("FOREIGN.SET", foreign.data(), uint32_t(foreign.size())), 1);
    ASSERT_EQ(file_write_all("SHORT.SET", short_file.data(), uint32_t(short_file.size())), 1);

    settings.set(field::ccolor, 5);
    const Settings before = settings;
    EXPECT_EQ(settings_load_file("FOREIGN.SET"), 0);
    EXPECT_EQ(settings_load_file("SHORT.SET"), 0);
    EXPECT_EQ(settings_load_file("MISSING.SET"), 0);
    EXPECT_EQ(settings.bytes, before.bytes);
    EXPECT_EQ(message_log(), (std::vector<std::string>{
                                 "Not a good settings file",
                                 "SHORT.SET / File truncated!",
                                 "Sorry Vexmoor Kinetra can't find: / MISSING.SET",
                             }));
    EXPECT_EQ(settings_save_file("NODIR\\X.SET"), 0);
    EXPECT_EQ(message_log().back(), "Sorry Vexmoor Kinetra can't create: / NODIR\\X.SET");
}

// Each registered step notes the directory current when it runs, which shows the order.
std::vector<std::string> applied;

TEST(SettingsApply, StepsRunInOrderAroundTheDirectoryChange) {
    ASSERT_EQ(make_dir("C:\\WORK"), 1);
    change_dir("C:\\");
    // The marks step is registered first yet runs last, so the order comes from settings_apply and
    // not from registration. It is also the one step that sees C:\WORK, since the directory
    // changes just before it.
    set_settings_apply_step(ApplyStep::option_marks,
                            [] { applied.push_back("marks " + dir_now()); });
    set_settings_apply_step(ApplyStep::tool_slots, [] { applied.push_back("tools " + dir_now()); });
    set_settings_apply_step(ApplyStep::ink_slots, [] { applied.push_back("inks " + dir_now()); });
    set_settings_apply_step(ApplyStep::panel_move, [] { applied.push_back("panel " + dir_now()); });
    settings.set(field::current_dir, "C:\\WORK");
    settings_apply();
    EXPECT_EQ(applied, (std::vector<std::string>{"tools C:\\", "inks C:\\", "panel C:\\",
                                                 "marks C:\\WORK"}));
}

TEST(SettingsApply, LoadingAFileAppliesIt) {
    ASSERT_EQ(make_dir("C:\\WORK"), 1);
    fill_default_settings(settings);
    settings.set(field::current_dir, "C:\\WORK");
    ASSERT_EQ(settings_save_file("C:\\WORK.SET"), 1);
    // The record and the current directory both go back to the root, so ending up in C:\WORK can
    // only be the work of the loaded file.
    settings.set(field::current_dir, "C:\\");
    change_dir("C:\\");
    ASSERT_EQ(settings_load_file("C:\\WORK.SET"), 1);
    EXPECT_EQ(dir_now(), "C:\\WORK");
}

TEST(InkOrder, EveryInkHasOneListPosition) {
    // Going from position to ink and back also proves that no ink is listed twice: a repeated ink
    // could return only one of its two positions.
    for (int position = 0; position < kInkCount; ++position) {
        EXPECT_EQ(ink_list_position(kInkOrder[position]), position);
    }
    EXPECT_EQ(ink_list_position(10), 0);  // the first ink in the alphabetic list
    EXPECT_EQ(ink_list_position(0), 13);
    EXPECT_EQ(ink_list_position(8), 25);
    EXPECT_EQ(ink_list_position(26), -1);
}

}  // namespace
}  // namespace kx
