// The scratch drive: choosing it, checking its free space, and opening the temporary flic on it.
#include <cstdio>
#include <string>

#include "base/config.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "program/program.h"

namespace kx {
namespace {

constexpr int kLineBytes = 34;
constexpr int kBufferLines = 10;
constexpr int kDrivesPerPage = 8;
constexpr int kMoreChoice = kDrivesPerPage + 1;

// One page of the drive menu, written into the 34-byte lines of `buffer`, starting at drive
// list position `first`. Returns the lines; *next is the list position after the page.
Lines drive_page(char* buffer, const std::vector<int>& drives, size_t first, size_t* next) {
    Lines lines;
    size_t at = first;
    for (; at < drives.size() && int(lines.size()) < kDrivesPerPage; ++at) {
        int drive = drives[at];
        if (drive < 2) continue;  // diskette drives are never offered for scratch files
        char* line = buffer + kLineBytes * lines.size();
        std::snprintf(line, kLineBytes, " %c: drive %8ld bytes free", 'A' + drive,
                      long(disk_free(drive + 1)));
        if (drive == config().scratch_drive) line[0] = '*';
        lines.push_back(line);
    }
    // Diskette drives after the page would not be listed either.
    size_t rest = at;
    while (rest < drives.size() && drives[rest] < 2) ++rest;
    if (rest < drives.size()) lines.push_back("MORE");
    lines.push_back("CANCEL");
    *next = at;
    return lines;
}

// Reopens what the last run left, or starts from the default flic of the current directory,
// or begins a new flic.
// The flic left by the last run; a damaged one is set aside and a new one started from
// "DEFAULT.FLX" or empty.
bool try_scratch_flic() { return temp_open_or_start(); }

}  // namespace

int choose_scratch_drive_from(const std::vector<int>& drives) {
    char* buffer = static_cast<char*>(mem_alloc(kLineBytes * kBufferLines));
    if (!buffer) return 0;
    size_t first = 0;
    for (;;) {
        size_t next = 0;
        Lines lines = drive_page(buffer, drives, first, &next);
        int choice = choice_menu("Choose drive for temp. files:", lines);
        if (choice == kMoreChoice && lines[kMoreChoice - 1] == "MORE") {
            first = next;
            continue;
        }
        // The last line is CANCEL, which the menu reports as 0 like a dismissal.
        if (choice <= 0 || choice >= int(lines.size())) break;
        config().scratch_drive = uint8_t(lines[choice - 1][1] - 'A');
        scratch_files_fill(config().scratch_drive);
        config_write();
        mem_free(buffer);
        return 1;
    }
    mem_free(buffer);
    return 0;
}

int choose_scratch_drive() {
    const DriveList& list = drive_list();
    return choose_scratch_drive_from({list.drives.begin(), list.drives.begin() + list.count});
}

void check_scratch_space() {
    uint32_t free = disk_free(config().scratch_drive + 1);
    if (free >= kScratchSpaceWanted) return;
    char first[40];
    char second[40];
    std::snprintf(first, sizeof first, "Scratch drive %c: only has", scratch_drive_letter());
    std::snprintf(second, sizeof second, "%ld bytes free.", long(free));
    continue_box({first, second});
    choose_scratch_drive();
}

bool open_scratch_flic() {
    while (!try_scratch_flic()) {
        char line[40];
        std::snprintf(line, sizeof line, "Having trouble using drive %c:", scratch_drive_letter());
        error_box(line);
        if (!choose_scratch_drive()) return false;
    }
    return true;
}

namespace {

// Files a save leaves beside its target until it renames them over it: hidden side files, and
// those of the same name but not hidden that earlier versions left.
void delete_side_files_of(const std::string& name) {
    file_delete(file_side_name(name));
    file_delete(name + ".NEW");
}

}  // namespace

void tidy_scratch_folder() {
    for (int i = 0; i < kScratchFileCount; ++i) {
        const ScratchFile which = ScratchFile(i);
        if (which == ScratchFile::directory) continue;
        const std::string& name = scratch_file(which);
        delete_side_files_of(name);
        move_folder_out_of_the_way(name);
    }
}

}  // namespace kx
