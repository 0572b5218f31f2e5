/*
 * Pins the default settings record byte by byte, then through its named fields, and checks how
 * text fields are cut and terminated. The expected image is kept as sparse runs of hexadecimal
 * text, which expected_record expands over a zeroed buffer. Records are filled with a nonzero
 * pattern wherever a leftover or overwritten byte has to show up. The raw comparison guards the
 * layout, while the field reads guard the offsets and widths through which other code sees it.
 */
#include "base/settings_defaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kx {
namespace {

// The default record as its hexadecimal runs; every byte not listed is 0.
const std::vector<std::pair<size_t, std::string>> kExpectedRuns = {
    {0, "34 04"},
    {4, "99 94"},
    {8, "fa 00 01 00 02"},
    {16, "03"},
    {19, "8a c0 83 f8 f9 fa f7 a5 00 20 00 01"},
    {34, "01"},
    {38, "06 00 02 0c 12 00 15 05 50 00 32 00 a0 00 64 00"},
    {54, "02"},
    {58, "32"},
    {64, "32 00 1e 00 dc 00 8c"},
    {143, "75 6e 74 69 74 6c 65 64"},
    {225, "06 05 01 07 0c 53 59 53 54 45 4d"},
    {252, "06 00 21"},
    {264, "08 00 08"},
    {269, "32 3c 00 20"},
    {276, "04 00 04 00 a0 00 64 00 be 00 01"},
    {290, "a0 00 64"},
    {296, "01 00 10"},
    {302, "09"},
    {308, "01"},
    {312, "0a 00 01"},
    {322, "02 00 03"},
    {330, "68 01"},
    {338, "a0 00 64"},
    {348, "64"},
    {360, "a0 00 64"},
    {366, "64 00 64 00 64 00 64 00 64 00 64"},
    {388, "01"},
    {400, "02"},
    {405, "16 16 16 26 26 26 34 34 34 3f"},
    {419, "3f"},
    {424, "09 00 63 00 e7 03"},
    {432, "0a 00 14 00 1e 00 09 00 13 00 1d 00 27"},
    {452, "01 00 1f 00 01 02 03 04 05 06 07 08 09 0a 0b 0c"},
    {468, "0d 0e 0f 10 11 12 13 14 15 16 17 18 19 1a 1b 1c"},
    {484, "1d 1e 1f"},
    {712, "1e 00 5c 5d 5e 5f 60 61 62 63 64 65 66 67 68 69"},
    {728, "6a 6b 6c 6d 6e 6f 70 71 72 73 74 75 76 77 78 79"},
    {970, "14 00 32"},
    {984, "01"},
    {996, "32"},
    {1000, "32 b2 b2 b2 32 32 32 32 32 03 32 32 32 32 01 32"},
    {1016, "32 32 32 32 32 32 32 32 32 b2 32 32 32 32 32 32"},
    {1032, "01"},
};

// Expands the runs into a full record. Each run starts at its own offset and advances one byte per
// hexadecimal pair; at() throws if a run would go past kSettingsBytes, so a mistyped offset cannot
// write outside the buffer.
std::vector<uint8_t> expected_record() {
    std::vector<uint8_t> bytes(kSettingsBytes, 0);
    for (const auto& [offset, hex] : kExpectedRuns) {
        std::istringstream in(hex);
        std::string pair;
        size_t at = offset;
        while (in >> pair) bytes.at(at++) = uint8_t(std::strtoul(pair.c_str(), nullptr, 16));
    }
    return bytes;
}

TEST(SettingsDefaults, EveryByteOfTheDefaultRecord) {
    Settings record;
    record.bytes.fill(0x5A);  // whatever was there before must not survive
    fill_default_settings(record);
    const std::vector<uint8_t> expected = expected_record();
    // Comparing one byte at a time lets a failure name the offset, and lets one run report every
    // differing byte.
    for (size_t i = 0; i < kSettingsBytes; ++i)
        EXPECT_EQ(record.bytes[i], expected[i]) << "offset " << i;
}

// Reads the same defaults through the field descriptors, so a wrong offset or width shows here
// even when the raw bytes are right.
TEST(SettingsDefaults, NamedFieldsReadTheirDefaults) {
    Settings s;
    fill_default_settings(s);
    EXPECT_EQ(s.get(field::record_size), kSettingsBytes);
    EXPECT_EQ(s.get(field::type_word), kDefaultSettingsType);
    EXPECT_EQ(s.get(field::current_frame), 0);
    EXPECT_EQ(s.get(field::ccolor), 250);
    EXPECT_EQ(s.get(field::key_mode), 1);
    EXPECT_EQ(s.get(field::tool), 2);
    EXPECT_EQ(s.get(field::brush_size), 0);
    EXPECT_EQ(s.get(field::last_brush_size), 3);
    EXPECT_EQ(s.get(field::panel_y), 165);
    EXPECT_EQ(s.get(field::ink), 0);
    EXPECT_EQ(s.get(field::current_dir), "");
    EXPECT_EQ(s.get(field::file_name), "untitled");
    EXPECT_EQ(s.get(field::font_name), "SYSTEM");
    EXPECT_EQ(s.get(field::f3_x), 160);
    EXPECT_EQ(s.get(field::f3_y), 100);
    EXPECT_EQ(s.get(field::time_select), 0);
    EXPECT_EQ(s.get(field::show_coords), 1);
    // The end of the range is exclusive, so this takes bytes 40 to 45. The run at 38 supplies them
    // from its third byte on: 02 0c 12 00 15 05 is 2, 12, 18, 0, 21, 5.
    const std::vector<int> tool_slots(s.bytes.begin() + 40, s.bytes.begin() + 46);
    EXPECT_EQ(tool_slots, (std::vector<int>{2, 12, 18, 0, 21, 5}));
    // Byte 224 is covered by no run and is therefore 0; the other five values open the run at 225.
    const std::vector<int> ink_slots(s.bytes.begin() + 224, s.bytes.begin() + 230);
    EXPECT_EQ(ink_slots, (std::vector<int>{0, 6, 5, 1, 7, 12}));
}

TEST(Settings, TextFieldsStopAtTheirCapacity) {
    Settings s;
    // With a nonzero background, a terminator that was not written or a write past the field
    // becomes visible.
    s.bytes.fill(0x77);
    s.set(field::font_name, "HELVETICA");
    EXPECT_EQ(s.get(field::font_name), "HELVETICA");
    // The name has nine characters, so its NUL belongs at index 9 of the field.
    EXPECT_EQ(s.bytes[field::font_name.offset + 9], 0);

    // The text must be longer than the field's capacity for the cut to happen. One byte is kept
    // for the NUL, so capacity - 1 characters survive.
    const std::string long_name(40, 'x');
    s.set(field::font_name, long_name);
    EXPECT_EQ(s.get(field::font_name), std::string(field::font_name.capacity - 1, 'x'));
    const size_t after = field::font_name.offset + field::font_name.capacity;
    EXPECT_EQ(s.bytes[after - 1], 0);
    EXPECT_EQ(s.bytes[after], 0x77);  // the next field is untouched

    // A field with no NUL inside its capacity reads as its whole capacity.
    s.bytes.fill('y');
    // Reading has to stop at the capacity by itself here, because the whole record holds no NUL.
    EXPECT_EQ(s.get(field::current_dir), std::string(field::current_dir.capacity, 'y'));
}

}  // namespace
}  // namespace kx
