// The machine configuration: scratch drive, clock driver, input device and its serial port, and
// the font directory. It lives in "kx.cfg" in the directory the program started from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kx {

inline constexpr size_t kConfigBytes = 84;
inline constexpr uint16_t kConfigMagic = 0x2891;
inline constexpr size_t kFontDirBytes = 71;
inline constexpr const char* kConfigFileName = "kx.cfg";

struct Config {
    uint16_t magic = kConfigMagic;
    uint8_t scratch_drive = 2;  // C:, until start-up puts the drive it started on here
    uint8_t clock_mode = 0;     // 0 the fast clock, 1 the slower one
    std::array<char, kFontDirBytes> font_dir{};  // NUL-terminated drive and path
    uint8_t input_device = 0;                    // 0 mouse, 1 tablet
    uint16_t serial_port = 0;                    // 0 = COM1 .. 3 = COM4
    std::array<uint8_t, 6> reserved{};
};

std::array<uint8_t, kConfigBytes> encode_config(const Config& config);
Config decode_config(const std::array<uint8_t, kConfigBytes>& bytes);

std::string config_font_dir(const Config& config);
void set_config_font_dir(Config& config, const std::string& dir);  // truncated to fit

// The live configuration.
Config& config();
// Set by config_read: the file was there and valid.
bool configured();

// Reads "kx.cfg" from the current directory; a missing, short or foreign file, or one with a
// field out of its range (a scratch drive that is not a drive from C: on that exists, a clock
// mode above 1, an input device above 2, a serial port above COM4, a font directory without its
// end), gives the defaults with the current drive as the scratch drive. Either way the scratch
// drive handler then runs.
// Returns configured().
bool config_read();
// Writes the live configuration to "kx.cfg" in the start directory; a failure is silent and
// leaves the old file as it was, except that a folder in the file's place is moved aside or
// named. Returns whether the new one is in place.
bool config_write();

// The program frame names its scratch files after the scratch drive and creates their directory;
// it installs this so that reading the configuration does both.
void set_scratch_drive_handler(void (*handler)(int drive));

}  // namespace kx
