#include "base/config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/settings.h"
#include "platform/platform.h"
#include "support/kill_at_write.h"
#include "support/test_env.h"

namespace kx {
namespace {

TEST(Config, DefaultRecordIsTheMagicAndDriveC) {
    // Starting from zeros means that everything not set below, such as clock mode, font directory,
    // input device and port, must encode as zero.
    std::vector<uint8_t> expected(kConfigBytes, 0);
    expected[0] = 0x91;
    expected[1] = 0x28;
    expected[2] = 2;
    const auto bytes = encode_config(Config{});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST(Config, WrittenFieldByFieldToTheStartDirectory) {
    ASSERT_EQ(make_dir("START"), 1);
    ASSERT_EQ(make_dir("WORK"), 1);
    set_start_dir("C:\\START");
    settings.set(field::current_dir, "C:\\WORK");
    ASSERT_EQ(change_dir("C:\\WORK"), 1);

    Config& c = config();
    c.scratch_drive = 4;
    c.clock_mode = 1;
    set_config_font_dir(c, "D:\\FONTS");
    c.input_device = 1;
    c.serial_port = 3;
    c.reserved = {1, 2, 3, 4, 5, 6};
    config_write();

    std::string dir;
    current_dir(dir);
    EXPECT_EQ(dir, "C:\\WORK");
    EXPECT_EQ(file_exists(kConfigFileName), 0);
    const std::vector<uint8_t> bytes = test::read_dos_file("C:\\START\\kx.cfg");
    ASSERT_EQ(bytes.size(), kConfigBytes);
    EXPECT_EQ(bytes[0], 0x91);  // magic, low byte first
    EXPECT_EQ(bytes[1], 0x28);
    EXPECT_EQ(bytes[2], 4);  // scratch drive
    EXPECT_EQ(bytes[3], 1);  // clock mode
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 12), "D:\\FONTS");
    EXPECT_EQ(bytes[12], 0);  // the font directory's NUL, then zeros up to 75
    EXPECT_EQ(bytes[74], 0);
    EXPECT_EQ(bytes[75], 1);     // input device
    EXPECT_EQ(bytes[76], 0x03);  // serial port, low byte first
    EXPECT_EQ(bytes[77], 0x00);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 78, bytes.end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    config() = Config{};
    change_dir("C:\\START");
    EXPECT_TRUE(config_read());
    EXPECT_EQ(config().scratch_drive, 4);
    EXPECT_EQ(config().clock_mode, 1);
    EXPECT_EQ(config_font_dir(config()), "D:\\FONTS");
    EXPECT_EQ(config().input_device, 1);
    EXPECT_EQ(config().serial_port, 3);
    EXPECT_EQ(config().reserved, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
}

// No drive has the number -1, so the value shows whether a read called the handler at all.
int scratch_drive_seen = -1;
void note_scratch_drive(int drive) {
    scratch_drive_seen = drive;
}

TEST(Config, ReadingAcceptsOnlyAWholeRecordWithTheMagic) {
    set_scratch_drive_handler(note_scratch_drive);
    Config stored;
    stored.scratch_drive = 4;
    stored.clock_mode = 1;
    const auto record = encode_config(stored);
    // Cuts the record or pads it with 0xAA, then sets the magic low byte first. The size must be
    // at least 2, or the two magic bytes would be stored outside the vector.
    auto bytes_of = [&](size_t size, uint16_t magic) {
        std::vector<uint8_t> bytes(record.begin(), record.end());
        bytes.resize(size, 0xAA);
        bytes[0] = uint8_t(magic);
        bytes[1] = uint8_t(magic >> 8);
        return bytes;
    };
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> bytes;
        bool valid;
    };
    // A longer file is accepted with its extra 0xAA byte ignored, whereas a file one byte short is
    // refused even though its magic is right.
    const std::vector<Case> cases = {
        {"missing", false, {}, false},
        {"84 bytes", true, bytes_of(84, kConfigMagic), true},
        {"85 bytes: only the record is read", true, bytes_of(85, kConfigMagic), true},
        {"83 bytes", true, bytes_of(83, kConfigMagic), false},
        {"empty", true, {}, false},
        {"a foreign magic", true, bytes_of(84, 0x2892), false},
    };
    ASSERT_EQ(change_dir("D:\\"), 1);  // the drive current at start-up becomes the default
    for (const Case& c : cases) {
        file_delete(kConfigFileName);
        if (c.present) {
            ASSERT_EQ(file_write_all(kConfigFileName, c.bytes.data(), uint32_t(c.bytes.size())), 1);
        }
        config() = stored;
        // 7 is neither the stored mode 1 nor the default 0, so a read that left the old value in
        // place would be caught in the valid and the invalid cases alike.
        config().clock_mode = 7;  // must not survive a read
        scratch_drive_seen = -1;
        EXPECT_EQ(config_read(), c.valid) << c.what;
        EXPECT_EQ(configured(), c.valid) << c.what;
        Config expected = stored;
        // Refusal replaces the whole record: even a correct clock mode in the 83-byte file is
        // dropped, and only the scratch drive departs from Config{}, being 3 for the current D:.
        if (!c.valid) {
            expected = Config{};
            expected.scratch_drive = 3;  // D:
        }
        EXPECT_EQ(encode_config(config()), encode_config(expected)) << c.what;
        // The handler must hear of the drive after a refused read too, when it is the default one.
        EXPECT_EQ(scratch_drive_seen, expected.scratch_drive) << c.what;
    }
    EXPECT_TRUE(message_log().empty());
}

// A scratch drive that names no drive there would make every start fail on an unusable letter:
// such a record counts as damaged and the defaults take its place.
TEST(Config, AScratchDriveNamingNoDriveIsADamagedConfiguration) {
    set_scratch_drive_handler(note_scratch_drive);
    struct Case {
        int drive;
        bool valid;
    };
    // Drives count from 0 for A:, and only C:, D: and E: (2 to 4) exist here. The rest are absent
    // diskettes, letters without a drive such as 5 and 25, and numbers past Z: from 26 up to the
    // largest byte.
    const std::vector<Case> cases = {{0, false},   {1, false},   {2, true},   {3, true},
                                     {4, true},    {5, false},   {25, false}, {26, false},
                                     {191, false}, {200, false}, {255, false}};
    ASSERT_EQ(change_dir("D:\\"), 1);
    for (const Case& c : cases) {
        Config stored;
        stored.scratch_drive = uint8_t(c.drive);
        // Differs from the default 0, so the clock mode tells whether the record was taken as a
        // whole or refused as a whole.
        stored.clock_mode = 1;
        const auto record = encode_config(stored);
        ASSERT_EQ(file_write_all(kConfigFileName, record.data(), kConfigBytes), 1);
        EXPECT_EQ(config_read(), c.valid) << c.drive;
        const int expected_drive = c.valid ? c.drive : 3;
        EXPECT_EQ(config().scratch_drive, expected_drive) << c.drive;
        EXPECT_EQ(config().clock_mode, c.valid ? 1 : 0) << c.drive;
        EXPECT_EQ(scratch_drive_seen, expected_drive) << c.drive;
    }
}

// A byte of any field out of its range counts as a damaged configuration, as an unusable scratch
// drive does: the defaults take its place instead of a pointer or clock that silently fails.
TEST(Config, AFieldOutOfItsRangeIsADamagedConfiguration) {
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"clock mode 1", 3, 1, true},
        {"clock mode 2", 3, 2, false},
        {"clock mode 255", 3, 255, false},
        {"the tablet", 75, 1, true},
        {"input device 2", 75, 2, true},
        {"input device 3", 75, 3, false},
        {"input device 255", 75, 255, false},
        {"COM4", 76, 3, true},
        {"COM5", 76, 4, false},
        {"a port's high byte", 77, 1, false},
        {"a font directory's last byte", 74, 'x', false},
        {"a font directory of 70 bytes", 73, 'x', true},
    };
    ASSERT_EQ(change_dir("D:\\"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config stored;
        stored.scratch_drive = 4;
        set_config_font_dir(stored, std::string(70, 'F'));
        auto record = encode_config(stored);
        record[c.at] = c.value;
        ASSERT_EQ(file_write_all(kConfigFileName, record.data(), kConfigBytes), 1);
        EXPECT_EQ(config_read(), c.valid);
        EXPECT_EQ(config().scratch_drive, c.valid ? 4 : 3);
        if (c.valid) {
            EXPECT_EQ(encode_config(config()), record);
        }
    }
}

// A folder that took the name of the configuration file would make every start a first start:
// it is moved aside, with a message, and the file written; one that cannot be moved is named.
TEST(Config, AFolderInTheWayIsMovedAsideOrNamed) {
    ASSERT_EQ(change_dir("C:\\"), 1);
    set_start_dir("C:\\");
    settings.set(field::current_dir, "C:\\");
    ASSERT_EQ(make_dir(kConfigFileName), 1);
    ASSERT_TRUE(config_write());
    EXPECT_EQ(message_log(),
              std::vector<std::string>{"A folder in the way was moved to / kx.cfg.BAD"});
    EXPECT_TRUE(config_read());
    EXPECT_TRUE(host_is_directory("kx.cfg.BAD"));

    clear_message_log();
    file_delete(kConfigFileName);
    ASSERT_EQ(make_dir(kConfigFileName), 1);  // and the name it would move to is taken
    EXPECT_FALSE(config_write());
    EXPECT_EQ(message_log(), std::vector<std::string>{"A folder is in the way of / kx.cfg"});
    EXPECT_EQ(file_exists(file_side_name(kConfigFileName)), 0);
}

// Writes the configuration with clock mode 1 in a child killed before its `kill_at`-th write
// (never with -1); returns the writes it made when it was not killed.
int write_in_child(int kill_at) {
    // The first function installs the counting callback as the file write hook; the second is the
    // work done in the child, including the change of clock mode.
    return test::run_killed_at(
        kill_at, [](void (*count)()) { set_file_write_hook(count); },
        [] {
            config().clock_mode = 1;
            return config_write();
        });
}

// A run killed at any moment of writing "kx.cfg" leaves the old record or the new one, whole.
TEST(Config, KilledWhileWritingLeavesTheOldFileOrTheNew) {
    ASSERT_EQ(change_dir("C:\\"), 1);
    set_start_dir("C:\\");
    settings.set(field::current_dir, "C:\\");
    config() = Config{};
    ASSERT_TRUE(config_write());
    // The old record has clock mode 0 and the new one mode 1, so the two byte strings differ and
    // can be told apart.
    const std::vector<uint8_t> old_file = test::read_dos_file("C:\\kx.cfg");
    Config changed;
    changed.clock_mode = 1;
    const auto record = encode_config(changed);
    const std::vector<uint8_t> new_file(record.begin(), record.end());

    const int total = write_in_child(-1);
    ASSERT_GE(total, 3);  // the record, the flush, the rename
    ASSERT_LT(total, 255);
    // Each k stops the child before a different write, from the first to the last one counted in
    // the unkilled run.
    for (int k = 0; k < total; ++k) {
        // A killed run may already have put the new record in place, so the old one is restored to
        // give each k the same start.
        ASSERT_EQ(file_write_all(kConfigFileName, old_file.data(), kConfigBytes), 1);
        write_in_child(k);
        const std::vector<uint8_t> left = test::read_dos_file("C:\\kx.cfg");
        EXPECT_TRUE(left == old_file || left == new_file) << k;
    }
    // Whatever the killed runs left on disk must not keep a later complete write from succeeding.
    write_in_child(-1);
    EXPECT_EQ(test::read_dos_file("C:\\kx.cfg"), new_file);
}

TEST(Config, FontDirectoryIsTruncatedToItsField) {
    Config c;
    // 100 characters do not fit, so the text is cut to one less than the field and the field's
    // last byte stays a NUL.
    set_config_font_dir(c, std::string(100, 'F'));
    EXPECT_EQ(config_font_dir(c), std::string(kFontDirBytes - 1, 'F'));
    EXPECT_EQ(encode_config(c)[4 + kFontDirBytes - 1], 0);
}

}  // namespace
}  // namespace kx
