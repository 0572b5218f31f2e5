// Drives and directories. Drive numbers count from 0 = A:.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kx {

// 1 when that drive is now the current one.
int select_drive(int drive);
// An optional drive letter and colon, then a directory; an empty path changes nothing.
int change_dir(const std::string& path);
int current_drive();  // -1 on failure
// Stores the current drive and directory as "C:\DIR\SUB"; 1 on success.
int current_dir(std::string& out);
int make_dir(const std::string& path);  // 0 also when it already exists
uint32_t disk_free(int drive);          // drive 0 = current, 1 = A:, ...; 0 when invalid

// The drives that exist, found once at start-up.
struct DriveList {
    std::array<uint8_t, 26> drives{};
    int count = 0;
};
void build_drive_list();
const DriveList& drive_list();

// The drive and directory current when the program started ("C:\" and a path); the
// configuration file lives there and the program returns there at the end.
const std::string& start_dir();
void set_start_dir(const std::string& dir);

}  // namespace kx
