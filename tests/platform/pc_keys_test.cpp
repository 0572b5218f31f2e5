// Host key presses and typed characters as 16-bit PC key codes.
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Sets only the key and its letter; the modifiers and num lock keep the defaults of KeyPress, and
// each case turns on what it needs. Letter 0 stands for a key that gives no letter.
KeyPress press(int usage, int letter = 0) {
    KeyPress p;
    p.usage = usage;
    p.letter = letter;
    return p;
}

// A code holds the scan code in its high byte and the character in its low byte: enter is 0x1C
// with 0x0D. A press that gives no key is 0, while kKeyFromText leaves the code to the typed
// character.
TEST(PcKeysTest, KeysWithFixedCodes) {
    struct Case {
        const char* what;
        KeyPress key;
        int code;
    };
    KeyPress shift_tab = press(hid::kTab);
    shift_tab.shift = true;
    KeyPress ctrl_a = press(hid::kA, 'a');
    ctrl_a.ctrl = true;
    // The control character follows the letter and the scan code follows the key: q is the 17th
    // letter, 0x11, and the A key is 0x1E, which makes 0x1E11.
    KeyPress ctrl_q_on_azerty = press(hid::kA, 'q');  // the key left of Z gives q there
    ctrl_q_on_azerty.ctrl = true;
    KeyPress ctrl_z = press(hid::kZ, 'z');
    ctrl_z.ctrl = true;
    // Both presses give the character 0x1A, so shift is told by the top bit of the scan code: 0x2C
    // becomes 0xAC, and for the Y key below 0x15 becomes 0x95.
    KeyPress ctrl_shift_z = ctrl_z;
    ctrl_shift_z.shift = true;
    KeyPress ctrl_shift_z_on_qwertz = press(hid::kA + 24, 'z');  // the key of Y gives z there
    ctrl_shift_z_on_qwertz.ctrl = ctrl_shift_z_on_qwertz.shift = true;
    // Letter usages run in alphabetical order from kA, so 23 further on is X. With alt the low
    // byte is 0 even though the press carries a letter.
    KeyPress alt_x = press(hid::kA + 23, 'x');
    alt_x.alt = true;
    KeyPress ctrl_1 = press(hid::k1);
    ctrl_1.ctrl = true;
    KeyPress keypad_8_nav = press(hid::kKeypad1 + 7);
    // The same key without num lock gives the code of the up arrow, 0x4800. With it the digit
    // arrives as text, and key_code_for_text makes 0x4838 of it.
    KeyPress keypad_8_digit = keypad_8_nav;
    keypad_8_digit.num_lock = true;
    const Case cases[] = {
        {"enter", press(hid::kEnter), 0x1C0D},
        {"keypad enter", press(hid::kKeypadEnter), 0x1C0D},
        {"escape", press(hid::kEscape), 0x011B},
        {"backspace", press(hid::kBackspace), 0x0E08},
        {"tab", press(hid::kTab), 0x0F09},
        {"shift tab", shift_tab, 0x0F00},
        {"F1", press(hid::kF1), 0x3B00},
        {"F3", press(hid::kF1 + 2), 0x3D00},
        {"F4", press(hid::kF1 + 3), 0x3E00},
        {"F10", press(hid::kF10), 0x4400},
        {"up", press(hid::kUp), 0x4800},
        {"down", press(hid::kDown), 0x5000},
        {"left", press(hid::kLeft), 0x4B00},
        {"right", press(hid::kRight), 0x4D00},
        {"home", press(hid::kHome), 0x4700},
        {"end", press(hid::kEnd), 0x4F00},
        {"page up", press(hid::kPageUp), 0x4900},
        {"page down", press(hid::kPageDown), 0x5100},
        {"insert", press(hid::kInsert), 0x5200},
        {"delete", press(hid::kDelete), 0x5300},
        {"ctrl a", ctrl_a, 0x1E01},
        {"ctrl q on another layout", ctrl_q_on_azerty, 0x1E11},
        {"ctrl z", ctrl_z, 0x2C1A},
        {"ctrl shift z is told from ctrl z", ctrl_shift_z, 0xAC1A},
        {"ctrl shift z on another layout", ctrl_shift_z_on_qwertz, 0x951A},
        {"alt x", alt_x, 0x2D00},
        {"ctrl 1 gives nothing", ctrl_1, 0},
        {"keypad 8 without num lock", keypad_8_nav, 0x4800},
        {"keypad 8 with num lock types", keypad_8_digit, kKeyFromText},
        {"letter types", press(hid::kA, 'a'), kKeyFromText},
        {"space types", press(hid::kSpace), kKeyFromText},
        {"caps lock", press(hid::kCapsLock), 0},
        {"no key", press(0), 0},
        {"beyond the table", press(hid::kUsageCount), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(key_code_for_press(c.key), c.code) << c.what;
}

// A known usage gives the scan code, so q typed on the A key is 0x1E71. With usage 0 the scan code
// is found from the character: '%' gets 0x06, as '5' does. Characters without a code here, such as
// 0x7F, 0xE9 and a newline, give 0.
TEST(PcKeysTest, TypedCharactersTakeTheirKeysScanCode) {
    struct Case {
        uint8_t character;
        int usage;
        int code;
    };
    const Case cases[] = {
        {'a', hid::kA, 0x1E61},
        {'A', hid::kA, 0x1E41},
        {'a', 0, 0x1E61},
        {'Z', 0, 0x2C5A},
        {' ', hid::kSpace, 0x3920},
        {' ', 0, 0x3920},
        {'5', 0, 0x0635},
        {'%', 0, 0x0625},
        {'?', 0, 0x353F},
        {'@', 0, 0x0340},
        {'`', 0, 0x2960},
        {'\\', 0, 0x2B5C},
        {'8', hid::kKeypad1 + 7, 0x4838},  // the keypad's own scan code
        {'q', hid::kA, 0x1E71},            // a layout that puts q on that key
        {0x7F, 0, 0},
        {0xE9, 0, 0},
        {'\n', 0, 0},
    };
    // The cast makes a failure print the character's number, as a uint8_t would be streamed as a
    // raw character.
    for (const Case& c : cases)
        EXPECT_EQ(key_code_for_text(c.character, c.usage), c.code) << int(c.character);
}

}  // namespace
}  // namespace kx
