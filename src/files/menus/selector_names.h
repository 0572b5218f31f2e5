// The file selector's arithmetic on names and directories, apart from the dialog: the sorted
// list of a directory, the next name of a numbered series, the path an accepted name stands for,
// and the directory moves of the "\" and ".." buttons. Names are DOS names ("C:\FLICS\WALK.FLI");
// letters are compared without regard to case wherever a name is matched.
#pragma once

#include <cstddef>
#include <string>

#include "base/settings.h"
#include "ui/dialogs/scroll_list.h"

namespace kx {

// The longest directory the Settings record keeps, and the longest name of the "File:" field.
inline constexpr size_t kSelectorDirChars = field::current_dir.capacity - 1;
inline constexpr size_t kSelectorNameChars = field::file_name.capacity - 1;
// A name of a numbered series stays within eight characters, and so does its number.
inline constexpr size_t kSeriesNameChars = 8;

// The directories of `dir` (as "\" and the name) and the files matching the
// wildcard, in byte order of their texts; null when there are none. Names and nodes belong to
// the allocator: free them with named_list_free. An allocation that fails ends the list there.
NameNode* selector_list_build(const std::string& dir, const std::string& wildcard);
// True when the entry names a directory (it starts with a backslash).
bool selector_entry_is_dir(const char* entry);

// "." among the last four characters: the name carries its own extension.
bool name_has_extension(const std::string& name);
// The name without its extension, when it has one.
std::string name_without_extension(const std::string& name);

// The next name of a numbered series: "PIC09.GIF" gives "PIC10.GIF", "FRAME" "FRAME01",
// "LONGNAM9" "LONGNA10". False when the number would have more than eight digits.
bool next_series_name(const std::string& name, std::string* next);

// The full path of an accepted name: the name itself when it starts with a drive letter and a
// colon, else the directory, a backslash when needed, and the name; the default extension is
// added unless the name has its own. The name field loses the extension it had.
std::string accepted_path(const std::string& dir, std::string* name_field,
                          const std::string& extension);

// The directory with one more component, one backslash between them.
std::string dir_enter(const std::string& dir, const std::string& sub);
// The root of the directory's drive ("C:\"), or a lone backslash when it has no drive.
std::string dir_root(const std::string& dir);
// The directory without its last component; a root stays a root.
std::string dir_parent(const std::string& dir);
// A trailing backslash is dropped unless the directory is a root.
std::string dir_trimmed(const std::string& dir);
bool dir_is_root(const std::string& dir);
// True when the directory's text fits the Settings record's field.
bool dir_fits(const std::string& dir);

// Two names are the same file name when they differ only in case.
bool same_file_name(const char* a, const char* b);

}  // namespace kx
