// Translating host key presses into the 16-bit codes of the PC keyboard service: character in
// the low byte, keyboard scan code in the high byte, character 0 for extended keys. Keys are
// named by their USB HID usage (page 7), which is what window systems report as the physical
// key, so this table needs no window-system header.
#pragma once

#include <cstdint>

namespace kx {

namespace hid {
inline constexpr int kA = 4;
inline constexpr int kZ = 29;
inline constexpr int k1 = 30;
inline constexpr int k0 = 39;
inline constexpr int kEnter = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kSpace = 44;
inline constexpr int kCapsLock = 57;
inline constexpr int kF1 = 58;
inline constexpr int kF10 = 67;
inline constexpr int kF11 = 68;
inline constexpr int kF12 = 69;
inline constexpr int kScrollLock = 71;
inline constexpr int kInsert = 73;
inline constexpr int kHome = 74;
inline constexpr int kPageUp = 75;
inline constexpr int kDelete = 76;
inline constexpr int kEnd = 77;
inline constexpr int kPageDown = 78;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kNumLock = 83;
inline constexpr int kKeypadEnter = 88;
inline constexpr int kKeypad1 = 89;
inline constexpr int kKeypad0 = 98;
inline constexpr int kKeypadPeriod = 99;
inline constexpr int kUsageCount = 101;  // usages 0..100 have a PC key
}  // namespace hid

struct KeyPress {
    int usage = 0;   // the physical key
    int letter = 0;  // 'a'..'z' when the key gives that letter in the user's layout, else 0
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
};

// Ctrl and Shift on a letter give the Ctrl code with this bit added: the top bit of the scan
// code, which no letter's scan code has. The undo history tells Ctrl+Shift+Z (redo) from Ctrl+Z
// by it, while whatever reads the character alone still sees the control character.
inline constexpr int kCtrlShiftBit = 0x8000;
// The control characters of the undo history's keys, whichever key the layout gives the
// letter: Ctrl+Z undoes, Ctrl+Y (and Ctrl+Shift+Z) redoes.
inline constexpr uint8_t kCtrlY = 0x19;
inline constexpr uint8_t kCtrlZ = 0x1A;

// Code for a key press, 0 when the key gives nothing, or kKeyFromText when the character
// will come from the text the window system types for it (letters, digits, punctuation).
inline constexpr int kKeyFromText = -1;
int key_code_for_press(const KeyPress& press);

// Code for a typed character. `usage` is the physical key that typed it, or 0 when unknown,
// in which case the scan code is that of the key giving the character on a US keyboard.
// Characters outside printable ASCII give 0.
int key_code_for_text(uint8_t character, int usage);

}  // namespace kx
