/*
 * Turns names typed on a tool's command line into DOS names, finds the host files behind them, and
 * refuses unfit inputs and outputs. dos_name is the base of the rest: host_file resolves its
 * result with host_path, and both checks look at the host file so obtained. They query the file
 * system through error codes, so a failed query counts as a file that does not exist.
 */
#include "support/command_files.h"

#include <filesystem>

#include "base/messages.h"
#include "platform/platform.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// As many links in a chain as the host itself follows before it gives up.
constexpr int kMostLinks = 40;

bool is_link(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// The end of the chain of links starting at `path`; false when it loops or runs too long.
bool follow_links(fs::path path, fs::path* end) {
    // A relative link target is read from the folder of the link itself: a/x pointing to b leads
    // to a/b. A chain ending at a missing file still succeeds, with that path as its end.
    for (int hops = 0; hops < kMostLinks && is_link(path); ++hops) {
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return false;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    *end = path;
    return !is_link(path);
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

std::string dos_name(const std::string& host) {
    const fs::path path(host);
    const fs::path normal = path.lexically_normal();
    const bool names_a_drive = host.size() >= 2 && host[1] == ':';
    // The normalised form decides: a/../b.fli stays in the current folder, while a/../../b.fli
    // normalises to ../b.fli and goes through dos_name_of_host. The empty test keeps begin() of an
    // empty path from being dereferenced.
    const bool inside_current =
        path.is_relative() && !names_a_drive && (normal.empty() || *normal.begin() != "..");
    std::string name = inside_current ? host : dos_name_of_host(host);
    if (inside_current) {
        for (char& c : name) {
            if (c == '/') c = '\\';
        }
    }
    // The messages about the file name it as the user wrote it.
    name_file_as_given(name, host);
    return name;
}

std::string host_file(const std::string& host) {
    return host_path(dos_name(host));
}

bool check_input(const std::string& name, std::string* problem) {
    std::error_code error;
    const fs::file_status status = fs::status(host_file(name), error);
    if (!fs::exists(status) || fs::is_regular_file(status)) return true;
    *problem = name + " is not a regular file";
    return false;
}

bool check_output(const std::string& name, const std::vector<std::string>& inputs,
                  std::string* target, std::string* problem) {
    fs::path end;
    if (!follow_links(host_file(name), &end)) {
        *problem = name + " is a symbolic link that leads nowhere";
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::status(end, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        *problem = name + " is not a regular file";
        return false;
    }
    // Comparing files rather than names catches an input reached by another spelling or a hard
    // link. An output that does not exist yet matches no input.
    for (const std::string& input : inputs) {
        if (same_file(end, host_file(input))) {
            *problem = name + " would write over the input " + input;
            return false;
        }
    }
    *target = end == fs::path(host_file(name)) ? name : end.string();
    return true;
}

}  // namespace kx
