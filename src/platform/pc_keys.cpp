// The PC scan codes of the physical keys, and the rules that pick the character byte.
#include "platform/pc_keys.h"

#include <array>
#include <cstddef>

namespace kx {
namespace {

// Scan code by HID usage; 0 for usages without a PC key.
// clang-format off
constexpr std::array<uint8_t, hid::kUsageCount> kScanByUsage = {
    0,    0,    0,    0,                                            // 0-3: no key
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24,     // a-j
    0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14,     // k-t
    0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,                             // u-z
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,     // 1-9, 0
    0x1C, 0x01, 0x0E, 0x0F, 0x39,                                   // enter esc bksp tab space
    0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x2B, 0x27, 0x28, 0x29, 0x33,     // - = [ ] \ # ; ' ` ,
    0x34, 0x35, 0x3A,                                               // . / caps lock
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,     // F1-F10
    0x85, 0x86,                                                     // F11 F12
    0x00, 0x46, 0x00,                                               // print, scroll, pause
    0x52, 0x47, 0x49, 0x53, 0x4F, 0x51, 0x4D, 0x4B, 0x50, 0x48,     // ins home pgup del end pgdn → ← ↓ ↑
    0x45, 0x35, 0x37, 0x4A, 0x4E, 0x1C,                             // num lock, keypad / * - + enter
    0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52,     // keypad 1-9, 0
    0x53, 0x56,                                                     // keypad ., non-US backslash
};
// clang-format on
static_assert(kScanByUsage.size() == 101);

// Scan code of the key that types each printable ASCII character on a US keyboard.
constexpr uint8_t us_scan_for(uint8_t c) {
    // clang-format off
    constexpr const char* kRows[] = {
        "1!", "2@", "3#", "4$", "5%", "6^", "7&", "8*", "9(", "0)", "-_", "=+",
        "qQ", "wW", "eE", "rR", "tT", "yY", "uU", "iI", "oO", "pP", "[{", "]}",
        "aA", "sS", "dD", "fF", "gG", "hH", "jJ", "kK", "lL", ";:", "'\"", "`~",
        "\\|", "zZ", "xX", "cC", "vV", "bB", "nN", "mM", ",<", ".>", "/?", "  ",
    };
    constexpr uint8_t kScans[] = {
        0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
        0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
        0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x39,
    };
    // clang-format on
    static_assert(sizeof kScans == sizeof kRows / sizeof kRows[0]);
    for (size_t i = 0; i < sizeof kScans; ++i) {
        if (kRows[i][0] == char(c) || kRows[i][1] == char(c)) return kScans[i];
    }
    return 0;
}

bool is_navigation(int usage) {
    return usage >= hid::kInsert && usage <= hid::kUp;
}
bool is_keypad_digit_or_point(int usage) {
    return usage >= hid::kKeypad1 && usage <= hid::kKeypadPeriod;
}

}  // namespace

int key_code_for_press(const KeyPress& press) {
    int usage = press.usage;
    if (usage <= 0 || usage >= hid::kUsageCount || kScanByUsage[usage] == 0) return 0;
    int scan = kScanByUsage[usage] << 8;
    switch (usage) {
        case hid::kEnter:
        case hid::kKeypadEnter:
            return 0x1C00 | (press.ctrl ? 0x0A : 0x0D);
        case hid::kEscape:
            return 0x011B;
        case hid::kBackspace:
            return 0x0E00 | (press.ctrl ? 0x7F : 0x08);
        case hid::kTab:
            return press.shift ? 0x0F00 : 0x0F09;
        case hid::kCapsLock:
        case hid::kNumLock:
        case hid::kScrollLock:
            return 0;  // they only change the shift state
        default:
            break;
    }
    // Extended keys carry their scan code alone, with character 0.
    if ((usage >= hid::kF1 && usage <= hid::kF12) || is_navigation(usage)) return scan;
    // With num lock off the keypad is the cursor pad.
    if (is_keypad_digit_or_point(usage) && !press.num_lock) return scan;
    if (press.ctrl && press.letter)
        return scan | (press.letter - 'a' + 1) | (press.shift ? kCtrlShiftBit : 0);
    if (press.alt) return scan;  // Alt combinations carry no character
    if (press.ctrl) return 0;
    return kKeyFromText;
}

int key_code_for_text(uint8_t character, int usage) {
    if (character < 0x20 || character > 0x7E) return 0;
    int scan = usage > 0 && usage < hid::kUsageCount ? kScanByUsage[usage] : 0;
    if (scan == 0) scan = us_scan_for(character);
    return (scan << 8) | character;
}

}  // namespace kx
