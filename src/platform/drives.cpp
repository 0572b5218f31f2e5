// Drives and directories on the host. Drive C: is the program's own folder, D: the user's home
// and E: the filesystem root; each drive keeps its own current directory as DOS does, and the
// program starts on C: at its root.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/host_paths.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kDriveCount = 26;
constexpr int kDriveC = 2;
constexpr int kDriveD = 3;
constexpr int kDriveE = 4;

std::string home_dir;
int current_drive = kDriveC;
std::array<std::vector<std::string>, kDriveCount> current_dirs;
int64_t free_override = -1;

std::string user_home() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Splits "A\B/C" into its non-empty components.
std::vector<std::string> split_components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (hostpath::is_separator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

namespace hostpath {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

bool is_directory(const std::string& host) {
    struct stat info {};
    return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string match_in_dir(const std::string& dir, const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(dir) / name, error)) return name;
    // Several host names can differ only in case; taking the first in byte order keeps the
    // choice the same from run to run.
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::string candidate = entry.path().filename().string();
        if (equal_ignoring_case(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    return best;
}

std::string drive_root(int drive) {
    switch (drive) {
        case kDriveC:
            return home_dir;
        case kDriveD:
            return user_home();
        case kDriveE:
            return "/";
        default:
            return "";
    }
}

Resolved resolve(const std::string& dos_name) {
    Resolved out;
    std::string rest = dos_name;
    out.drive = current_drive;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        out.drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
        rest.erase(0, 2);
    }
    std::string root = drive_root(out.drive);
    if (root.empty()) return out;
    out.valid = true;

    std::vector<std::string> wanted;
    if (rest.empty() || !is_separator(rest[0])) wanted = current_dirs[out.drive];
    for (std::string& part : split_components(rest)) wanted.push_back(std::move(part));

    // Components are matched against the host one at a time; once one does not exist, the
    // rest cannot either and keep the case they were given.
    std::string host = root;
    bool exists = true;
    for (const std::string& part : wanted) {
        if (part == ".") continue;
        if (part == "..") {
            // ".." at a drive's root stays at the root, as DOS does.
            if (!out.components.empty()) out.components.pop_back();
            host = to_host(out);
            exists = true;
            continue;
        }
        std::string spelt = exists ? match_in_dir(host, part) : "";
        if (spelt.empty()) {
            exists = false;
            spelt = part;
        }
        out.components.push_back(spelt);
        host = to_host(out);
    }
    return out;
}

std::string to_host(const Resolved& resolved) {
    if (!resolved.valid) return "";
    std::string host = drive_root(resolved.drive);
    for (const std::string& part : resolved.components) {
        if (host.empty() || host.back() != '/') host += '/';
        host += part;
    }
    return host;
}

}  // namespace hostpath

std::string default_program_home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (data && data[0] == '/') return std::string(data) + "/kinetra";
    return user_home() + "/.local/share/kinetra";
}

namespace {
std::string given_install_dir;
}  // namespace

void set_program_install_dir(const std::string& host_dir) { given_install_dir = host_dir; }

std::string program_install_dir() {
    if (!given_install_dir.empty()) return given_install_dir;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

void set_program_home(const std::string& host_dir) {
    std::error_code ignored;
    std::filesystem::create_directories(host_dir, ignored);
    home_dir = host_dir;
    current_dirs[kDriveC].clear();
}

const std::string& program_home() {
    return home_dir;
}

bool drive_exists(int drive) {
    if (drive < 0 || drive >= kDriveCount) return false;
    std::string root = hostpath::drive_root(drive);
    return !root.empty() && hostpath::is_directory(root);
}

int host_current_drive() {
    return current_drive;
}

bool host_select_drive(int drive) {
    if (!drive_exists(drive)) return false;
    current_drive = drive;
    return true;
}

std::string host_current_dir() {
    std::string dir;
    for (const std::string& part : current_dirs[current_drive]) {
        if (!dir.empty()) dir += '\\';
        dir += part;
    }
    return dir;
}

bool host_change_dir(const std::string& dos_path) {
    hostpath::Resolved target = hostpath::resolve(dos_path);
    if (!target.valid || !hostpath::is_directory(hostpath::to_host(target))) return false;
    current_dirs[target.drive] = target.components;
    return true;
}

bool host_make_dir(const std::string& dos_path) {
    std::string host = host_path(dos_path);
    return !host.empty() && mkdir(host.c_str(), 0755) == 0;
}

uint32_t host_disk_free(int drive) {
    int which = drive == 0 ? current_drive : drive - 1;
    if (!drive_exists(which)) return 0;
    int64_t bytes = free_override >= 0 ? free_override : disk_room();
    if (bytes < 0) {
        struct statvfs info {};
        if (statvfs(hostpath::drive_root(which).c_str(), &info) != 0) return 0;
        bytes = int64_t(info.f_bavail) * int64_t(info.f_frsize);
    }
    // Deliberate: callers print the figure as a signed 32-bit count, so a modern disk's free
    // space is capped at the largest such value rather than wrapping to a small or negative one.
    return uint32_t(std::min<int64_t>(bytes, 0x7FFFFFFF));
}

void set_disk_free_override(int64_t bytes) {
    free_override = bytes;
}

std::string dos_name_of_host(const std::string& host) {
    std::error_code error;
    std::string name = std::filesystem::absolute(host, error).lexically_normal().string();
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return "E:" + name;
}

std::string host_path(const std::string& dos_name) {
    return hostpath::to_host(hostpath::resolve(dos_name));
}

}  // namespace kx
