/*
 * Turns the host's drive and directory calls into simple results, and holds the drive list and the
 * start directory for the rest of the program. Both are empty until build_drive_list and
 * set_start_dir have run.
 */
#include "base/drives.h"

#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kDisketteBit = 0x01;
constexpr int kFirstFixedDrive = 2;  // C:
constexpr int kDriveCount = 26;

DriveList drives;
std::string start_directory;

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Valid only after is_letter. Lower case letters follow upper case in ASCII, so one comparison
// separates them: 'c' and 'C' both give 2.
int drive_of_letter(char c) {
    return (c >= 'a' ? c - 'a' : c - 'A');
}

void add_drive(int drive) {
    drives.drives[drives.count++] = uint8_t(drive);
}

}  // namespace

// Deliberate: a drive that does not exist is reported as a failure, so that a path on it is never
// taken as a directory of the drive that stayed current.
int select_drive(int drive) {
    return host_select_drive(drive) ? 1 : 0;
}

int change_dir(const std::string& path) {
    if (path.empty()) return 1;
    if (path.size() >= 2 && path[1] == ':' && is_letter(path[0])) {
        // The drive is switched first and stays switched even if the directory change then fails.
        if (!select_drive(drive_of_letter(path[0]))) return 0;
        if (path.size() == 2) return 1;
        // "C:\ART" passes "\ART" on, to be resolved on the drive just selected.
        return host_change_dir(path.substr(2)) ? 1 : 0;
    }
    return host_change_dir(path) ? 1 : 0;
}

int current_drive() {
    const int drive = host_current_drive();
    // Limiting the range to 0..25 keeps the letter built in current_dir between A and Z.
    return drive >= 0 && drive < kDriveCount ? drive : -1;
}

int current_dir(std::string& out) {
    const int drive = current_drive();
    if (drive < 0) return 0;
    out = std::string(1, char('A' + drive)) + ":\\" + host_current_dir();
    return 1;
}

int make_dir(const std::string& path) {
    return host_make_dir(path) ? 1 : 0;
}

uint32_t disk_free(int drive) {
    return host_disk_free(drive);
}

void build_drive_list() {
    drives = DriveList{};
    const int equipment = equipment_word();
    if (equipment & kDisketteBit) {
        // Bits 6 and 7 hold the diskette drive count less one: 0x41 gives 2, so A: and B: are
        // listed.
        const int diskettes = ((equipment >> 6) & 3) + 1;
        for (int drive = 0; drive < diskettes; ++drive) add_drive(drive);
    }
    for (int drive = kFirstFixedDrive; drive < kDriveCount; ++drive) {
        if (drive_exists(drive)) add_drive(drive);
    }
}

const DriveList& drive_list() {
    return drives;
}

const std::string& start_dir() {
    return start_directory;
}
void set_start_dir(const std::string& dir) {
    start_directory = dir;
}

}  // namespace kx
