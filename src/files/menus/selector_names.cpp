/*
 * Builds the selector's sorted entry list and does its text arithmetic on DOS paths. Two searches,
 * directories first and then files, push nodes onto the front of one list, so its order comes from
 * the final sort alone. A leading backslash marks an entry as a directory, and dir_enter strips
 * that mark when the entry is joined to a path. The path functions keep no state and work on the
 * strings without asking the disk; the root and parent moves share one drive test and one root
 * test.
 */
#include "files/menus/selector_names.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "base/lists.h"
#include "base/memory.h"
#include "base/sort.h"
#include "base/strings.h"
#include "platform/platform.h"

namespace kx {
namespace {

// The node and its name are two allocations. When the second fails the first is given back, so a
// null result leaves nothing to free.
NameNode* new_entry(const std::string& text, NameNode* next) {
    auto* node = static_cast<NameNode*>(mem_alloc(sizeof(NameNode)));
    if (!node) return nullptr;
    char* name = str_dup(text.c_str());
    if (!name) {
        mem_free(node);
        return nullptr;
    }
    node->next = next;
    node->name = name;
    return node;
}

// Adds the entries of one search to the front of the list; false when memory ran out.
bool add_found(const std::string& pattern, bool directories, NameNode** list) {
    FindEntry found;
    FindState* search = host_find_first(pattern, directories, &found);
    bool room = true;
    for (bool more = search != nullptr; more && room; more = host_find_next(search, &found)) {
        // Finds of the other kind are dropped, so the "*.*" pass lists no plain files and a
        // directory that happens to match the wildcard is not listed twice.
        if (found.directory != directories) continue;
        NameNode* node = new_entry(directories ? "\\" + found.name : found.name, *list);
        if (node) {
            *list = node;
        } else {
            room = false;
        }
    }
    host_find_close(search);
    return room;
}

std::string search_pattern(const std::string& dir, const std::string& wildcard) {
    if (dir.empty()) return wildcard;
    const char last = dir.back();
    // Nothing is put after a colon: in DOS "C:X" is relative to the drive's current directory,
    // while "C:\X" starts at its root.
    return last == '\\' || last == ':' ? dir + wildcard : dir + "\\" + wildcard;
}

bool has_drive(const std::string& name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

size_t trailing_digits(const std::string& name) {
    size_t count = 0;
    while (count < name.size() &&
           std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - count])))
        ++count;
    return count;
}

}  // namespace

NameNode* selector_list_build(const std::string& dir, const std::string& wildcard) {
    NameNode* list = nullptr;
    // When memory runs out among the directories the file search is skipped, and what was gathered
    // so far is still sorted and returned.
    if (add_found(search_pattern(dir, "*.*"), true, &list))
        add_found(search_pattern(dir, wildcard), false, &list);
    return sort_names(list);
}

bool selector_entry_is_dir(const char* entry) {
    return entry && entry[0] == '\\';
}

bool name_has_extension(const std::string& name) {
    // For "PIC.GIF" the search starts at index 3, on the point itself; for "A.JPEG" it starts at
    // 2, past the point, so that name counts as having no extension.
    const size_t from = name.size() > 4 ? name.size() - 4 : 0;
    return name.find('.', from) != std::string::npos;
}

std::string name_without_extension(const std::string& name) {
    if (!name_has_extension(name)) return name;
    return name.substr(0, name.rfind('.'));
}

bool next_series_name(const std::string& name, std::string* next) {
    const std::string stem = name_without_extension(name);
    const std::string extension = name.substr(stem.size());
    const size_t digits = trailing_digits(stem);
    // Deliberate: a number of more than eight digits is refused rather than overflowing, and
    // so is one that would grow past eight digits.
    if (digits > kSeriesNameChars) return false;
    // At most eight digits arrive here, so the number is at most 99999999 and adding 1 cannot
    // overflow 32 bits.
    uint32_t number = 0;
    for (size_t i = stem.size() - digits; i < stem.size(); ++i)
        number = number * 10 + uint32_t(stem[i] - '0');
    std::string text = std::to_string(number + 1);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    if (text.size() > kSeriesNameChars) return false;
    std::string rest = stem.substr(0, stem.size() - digits);
    // The letters give way to the number: "LONGNAM" and "10" make nine characters, so the letters
    // are cut to six.
    if (rest.size() + text.size() > kSeriesNameChars) rest.resize(kSeriesNameChars - text.size());
    *next = rest + text + extension;
    return true;
}

std::string accepted_path(const std::string& dir, std::string* name_field,
                          const std::string& extension) {
    // The path is taken before the field is shortened below, so it keeps the extension the user
    // typed.
    std::string path = has_drive(*name_field) ? *name_field : search_pattern(dir, *name_field);
    if (name_has_extension(*name_field)) {
        *name_field = name_without_extension(*name_field);
    } else {
        path += extension;
    }
    return path;
}

std::string dir_enter(const std::string& dir, const std::string& sub) {
    size_t skip = 0;
    while (skip < sub.size() && sub[skip] == '\\') ++skip;
    if (dir.empty()) return sub.substr(skip);
    return dir.back() == '\\' ? dir + sub.substr(skip) : dir + "\\" + sub.substr(skip);
}

std::string dir_root(const std::string& dir) {
    return has_drive(dir) ? dir.substr(0, 2) + "\\" : "\\";
}

bool dir_is_root(const std::string& dir) {
    // A bare "C:" counts as a root too; dir_root gives it its backslash.
    if (has_drive(dir)) return dir.size() == 2 || (dir.size() == 3 && dir[2] == '\\');
    return dir == "\\";
}

std::string dir_trimmed(const std::string& dir) {
    std::string out = dir;
    while (out.size() > 1 && out.back() == '\\' && !dir_is_root(out)) out.pop_back();
    return out;
}

std::string dir_parent(const std::string& dir) {
    const std::string trimmed = dir_trimmed(dir);
    if (dir_is_root(trimmed)) return dir_root(trimmed);
    const size_t cut = trimmed.rfind('\\');
    // A name with no backslash left has no parent in its text, so it goes to the root. "C:\FLICS"
    // is cut to "C:" and "\FLICS" to nothing, and both become roots with their backslash below.
    if (cut == std::string::npos) return dir_root(trimmed);
    const std::string parent = trimmed.substr(0, cut);
    return parent.empty() || dir_is_root(parent) ? dir_root(trimmed) : parent;
}

bool dir_fits(const std::string& dir) {
    return dir.size() <= kSelectorDirChars;
}

bool same_file_name(const char* a, const char* b) {
    return a && b && str_compare_nocase(a, b) == 0;
}

}  // namespace kx
