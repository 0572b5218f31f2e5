// Internal to the platform layer: how DOS names become host paths. Files, directory search
// and the drive services share these so that every entry point maps names the same way.
#pragma once

#include <string>
#include <vector>

namespace kx::hostpath {

// A DOS name taken apart: its drive and the components below the drive's root, with ".."
// and "." already applied and each existing component spelt as it is on the host.
struct Resolved {
    bool valid = false;  // false when the drive does not exist
    int drive = 0;
    std::vector<std::string> components;
};

Resolved resolve(const std::string& dos_name);
// The host folder a drive stands for, or an empty string when the drive does not exist.
std::string drive_root(int drive);
// Host path of a resolved name; empty when it is not valid.
std::string to_host(const Resolved& resolved);
// The host name in `dir` that equals `name` ignoring ASCII case, preferring an exact match;
// empty when there is none.
std::string match_in_dir(const std::string& dir, const std::string& name);
bool equal_ignoring_case(const std::string& a, const std::string& b);
// DOS names take either slash between components.
bool is_separator(char c);
bool is_directory(const std::string& host);

}  // namespace kx::hostpath
