// Directory search with DOS wildcards. The whole listing is taken at find-first and handed out
// one entry at a time, in byte order, so a search is stable even if the folder changes.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "platform/host_paths.h"
#include "platform/platform.h"

namespace kx {

struct FindState {
    std::vector<FindEntry> entries;
    size_t next = 0;
};

namespace {

char fold(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// '*' matches any run of characters, '?' exactly one; letters match in either case.
bool wildcard_match(const char* pattern, const char* name) {
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            while (pattern[1] == '*') ++pattern;
            for (const char* rest = name;; ++rest) {
                if (wildcard_match(pattern + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        if (!*name) return false;
        if (*pattern != '?' && fold(*pattern) != fold(*name)) return false;
    }
    return *name == '\0';
}

// DOS sees a name without a dot as having an empty extension, so "WALK.*" and "*.*" match it.
bool dos_match(const std::string& pattern, const std::string& name) {
    if (wildcard_match(pattern.c_str(), name.c_str())) return true;
    bool any_extension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
    if (!any_extension || name.find('.') != std::string::npos) return false;
    return wildcard_match(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
}

}  // namespace

FindState* host_find_first(const std::string& dos_pattern, bool include_directories,
                           FindEntry* out) {
    size_t cut = dos_pattern.size();
    while (cut > 0 && !hostpath::is_separator(dos_pattern[cut - 1]) && dos_pattern[cut - 1] != ':')
        --cut;
    std::string wildcard = dos_pattern.substr(cut);
    if (wildcard.empty()) return nullptr;
    std::string folder = host_path(dos_pattern.substr(0, cut));
    if (folder.empty()) return nullptr;

    auto* state = new FindState;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        std::string name = item.path().filename().string();
        if (name.empty() || name[0] == '.' || !dos_match(wildcard, name)) continue;
        struct stat info {};
        if (stat(item.path().c_str(), &info) != 0) continue;
        bool directory = S_ISDIR(info.st_mode);
        if (directory ? !include_directories : !S_ISREG(info.st_mode)) continue;
        uint64_t size = directory ? 0 : uint64_t(info.st_size);
        state->entries.push_back(
            {name, uint32_t(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max())),
             directory});
    }
    std::sort(state->entries.begin(), state->entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
    if (!host_find_next(state, out)) {
        delete state;
        return nullptr;
    }
    return state;
}

bool host_find_next(FindState* state, FindEntry* out) {
    if (!state || state->next >= state->entries.size()) return false;
    *out = state->entries[state->next++];
    return true;
}

void host_find_close(FindState* state) {
    delete state;
}

}  // namespace kx
