#include "base/config.h"

#include <algorithm>

#include "base/byte_order.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace kx {
namespace {

// Field offsets of the stored record.
constexpr size_t kMagicAt = 0;
constexpr size_t kScratchDriveAt = 2;
constexpr size_t kClockModeAt = 3;
constexpr size_t kFontDirAt = 4;
constexpr size_t kInputDeviceAt = 75;
constexpr size_t kSerialPortAt = 76;
constexpr size_t kReservedAt = 78;
static_assert(kFontDirAt + kFontDirBytes == kInputDeviceAt);
static_assert(kReservedAt + 6 == kConfigBytes);

Config live;
bool valid = false;
void (*scratch_drive_handler)(int drive) = nullptr;

// Diskette drives are never used for scratch files.
constexpr int kFirstScratchDrive = 2;

// Deliberate: a scratch drive that names no drive there is counts as a damaged configuration,
// so that the start falls back to the defaults instead of failing on an unusable letter.
bool names_a_scratch_drive(uint8_t drive) {
    return drive >= kFirstScratchDrive && drive_exists(drive);
}

// The largest value of each field that counts; the input reads devices 1 and 2 as the tablet.
constexpr uint8_t kLastClockMode = 1;
constexpr uint8_t kLastInputDevice = 2;
constexpr uint16_t kLastSerialPort = 3;  // COM4

// Deliberate: every field out of its range makes the configuration damaged, as an unusable
// scratch drive does, so that a byte gone wrong never silently turns off the pointer or the clock.
bool fields_in_range(const std::array<uint8_t, kConfigBytes>& bytes) {
    const auto font_dir = bytes.begin() + kFontDirAt;
    return names_a_scratch_drive(bytes[kScratchDriveAt]) && bytes[kClockModeAt] <= kLastClockMode &&
           std::find(font_dir, font_dir + kFontDirBytes, 0) != font_dir + kFontDirBytes &&
           bytes[kInputDeviceAt] <= kLastInputDevice &&
           get16le(&bytes[kSerialPortAt]) <= kLastSerialPort;
}

}  // namespace

std::array<uint8_t, kConfigBytes> encode_config(const Config& c) {
    std::array<uint8_t, kConfigBytes> bytes{};
    put16le(&bytes[kMagicAt], c.magic);
    bytes[kScratchDriveAt] = c.scratch_drive;
    bytes[kClockModeAt] = c.clock_mode;
    std::copy(c.font_dir.begin(), c.font_dir.end(), bytes.begin() + kFontDirAt);
    bytes[kInputDeviceAt] = c.input_device;
    put16le(&bytes[kSerialPortAt], c.serial_port);
    std::copy(c.reserved.begin(), c.reserved.end(), bytes.begin() + kReservedAt);
    return bytes;
}

Config decode_config(const std::array<uint8_t, kConfigBytes>& bytes) {
    Config c;
    c.magic = get16le(&bytes[kMagicAt]);
    c.scratch_drive = bytes[kScratchDriveAt];
    c.clock_mode = bytes[kClockModeAt];
    std::copy_n(bytes.begin() + kFontDirAt, kFontDirBytes, c.font_dir.begin());
    c.input_device = bytes[kInputDeviceAt];
    c.serial_port = get16le(&bytes[kSerialPortAt]);
    std::copy_n(bytes.begin() + kReservedAt, c.reserved.size(), c.reserved.begin());
    return c;
}

std::string config_font_dir(const Config& c) {
    return std::string(c.font_dir.begin(), std::find(c.font_dir.begin(), c.font_dir.end(), 0));
}

void set_config_font_dir(Config& c, const std::string& dir) {
    c.font_dir.fill(0);
    std::copy_n(dir.begin(), std::min(dir.size(), kFontDirBytes - 1), c.font_dir.begin());
}

Config& config() {
    return live;
}
bool configured() {
    return valid;
}

bool config_read() {
    const int drive = current_drive();
    valid = false;
    const int handle = file_open(kConfigFileName, kOpenRead);
    if (handle) {
        std::array<uint8_t, kConfigBytes> bytes{};
        // Only the record's own bytes are read, so a longer file is as good as an exact one.
        valid = file_read(handle, bytes.data(), kConfigBytes) == kConfigBytes &&
                get16le(&bytes[kMagicAt]) == kConfigMagic && fields_in_range(bytes);
        if (valid) live = decode_config(bytes);
        file_close(handle);
    }
    if (!valid) {
        live = Config{};
        if (drive >= 0) live.scratch_drive = uint8_t(drive);
    }
    if (scratch_drive_handler) scratch_drive_handler(live.scratch_drive);
    return valid;
}

bool config_write() {
    const std::string back_to = settings.get(field::current_dir);
    change_dir(start_dir());
    const std::array<uint8_t, kConfigBytes> bytes = encode_config(live);
    // Deliberate: the record goes to a side file renamed over "kx.cfg" once on disk, so a full
    // disk or a crash never leaves an empty or partial configuration behind; and a folder of
    // that name is moved out of the way first, since it would make every start a first one.
    const bool written = move_folder_out_of_the_way(kConfigFileName) &&
                         file_replace_with(kConfigFileName, bytes.data(), kConfigBytes);
    change_dir(back_to);
    return written;
}

void set_scratch_drive_handler(void (*handler)(int drive)) {
    scratch_drive_handler = handler;
}

}  // namespace kx
