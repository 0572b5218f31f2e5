// The file selector's names and directories: numbered series, accepted paths, directory moves,
// the length bound, and the sorted list of a real directory.
#include "files/menus/selector_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/lists.h"
#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

// Checks the string rules behind the file selector, mostly as tables of input and expected text.
// Series names, accepted paths and directory moves are worked out from the text alone; only the
// last test touches the disk, where it builds a small folder and lists it. The names use DOS
// backslashes throughout, and the directory entries in a list carry a leading backslash, which
// dir_enter takes as it stands.
struct SeriesCase {
    const char* name;
    const char* next;  // null: refused
};

TEST(SelectorSeries, NextNameKeepsWithinEightCharacters) {
    // The digits at the end are raised by one and written with at least two, and the letters are
    // cut to fit eight characters. LONGNAM9 becomes 10, which leaves room for six letters:
    // LONGNA10. X7 gives X08, and a name without digits starts at 01.
    const SeriesCase cases[] = {
        {"PIC09", "PIC10"},
        {"FRAME", "FRAME01"},
        {"A99", "A100"},
        {"LONGNAM9", "LONGNA10"},
        {"X7", "X08"},
        {"PIC09.GIF", "PIC10.GIF"},  // the extension typed is kept
        {"WALK.FLI", "WALK01.FLI"},
        {"VERYLONGNAME", "VERYLO01"},  // a long name without digits is cut for the number
        {"", "01"},
        {"A12345678", "12345679"},  // eight digits take the whole name
        {"99999999", nullptr},      // the next number has nine digits
        {"F123456789", nullptr},    // more than eight digits to begin with
        {"N99999999999999999999", nullptr},
    };
    for (const SeriesCase& c : cases) {
        // A marker value, so that a refusal can be seen to leave the caller's string alone.
        std::string next = "unchanged";
        const bool made = next_series_name(c.name, &next);
        if (c.next) {
            EXPECT_TRUE(made) << c.name;
            EXPECT_EQ(next, c.next) << c.name;
        } else {
            EXPECT_FALSE(made) << c.name;
            EXPECT_EQ(next, "unchanged") << c.name;
        }
    }
}

struct PathCase {
    const char* dir;
    const char* typed;
    const char* path;
    const char* field_after;
};

TEST(SelectorPath, AcceptedNameBecomesFullPath) {
    // A path or drive in the typed text overrides the directory. The default extension is added
    // only when the text has none, and .LONG does not count as one because it has more than three
    // letters. The field keeps the typed text without its extension, so another one can be added
    // later.
    const PathCase cases[] = {
        {"C:\\FLICS", "PIC", "C:\\FLICS\\PIC.GIF", "PIC"},
        {"C:\\FLICS", "PIC.PCX", "C:\\FLICS\\PIC.PCX", "PIC"},
        {"C:\\FLICS", "pic.gif", "C:\\FLICS\\pic.gif", "pic"},
        {"C:\\", "PIC", "C:\\PIC.GIF", "PIC"},
        {"C:", "PIC", "C:PIC.GIF", "PIC"},
        {"C:\\FLICS", "D:\\ART\\CAT", "D:\\ART\\CAT.GIF", "D:\\ART\\CAT"},
        {"C:\\FLICS", "e:dog.pic", "e:dog.pic", "e:dog"},
        {"C:\\FLICS", "A.B.LONG", "C:\\FLICS\\A.B.LONG.GIF", "A.B.LONG"},
    };
    for (const PathCase& c : cases) {
        std::string field = c.typed;
        EXPECT_EQ(accepted_path(c.dir, &field, ".GIF"), c.path) << c.typed;
        EXPECT_EQ(field, c.field_after) << c.typed;
    }
}

struct DirCase {
    const char* dir;
    const char* root;
    const char* parent;
    const char* trimmed;
};

TEST(SelectorDirectory, RootParentAndTrailingBackslash) {
    // The parent of a root is the root itself, so moving up stops there. A trailing backslash is
    // ignored when the parent is found, and trimming removes it except where it is the root's own.
    // A bare D: gains a backslash as root and parent but stays as it is when trimmed.
    const DirCase cases[] = {
        {"C:\\ART\\CATS", "C:\\", "C:\\ART", "C:\\ART\\CATS"},
        {"C:\\ART", "C:\\", "C:\\", "C:\\ART"},
        {"C:\\ART\\", "C:\\", "C:\\", "C:\\ART"},
        {"C:\\", "C:\\", "C:\\", "C:\\"},
        {"D:", "D:\\", "D:\\", "D:"},
        {"\\ART\\CATS", "\\", "\\ART", "\\ART\\CATS"},
        {"\\", "\\", "\\", "\\"},
    };
    for (const DirCase& c : cases) {
        EXPECT_EQ(dir_root(c.dir), c.root) << c.dir;
        EXPECT_EQ(dir_parent(c.dir), c.parent) << c.dir;
        EXPECT_EQ(dir_trimmed(c.dir), c.trimmed) << c.dir;
    }
    // Exactly one backslash joins the parts, whether the directory, the name or neither of them
    // brings it.
    EXPECT_EQ(dir_enter("C:\\ART", "\\CATS"), "C:\\ART\\CATS");
    EXPECT_EQ(dir_enter("C:\\", "\\CATS"), "C:\\CATS");
    EXPECT_EQ(dir_enter("C:\\ART\\", "CATS"), "C:\\ART\\CATS");
}

TEST(SelectorDirectory, LengthBoundIsTheSettingsField) {
    // "C:\" is three characters, so the whole is kSelectorDirChars long, the longest that still
    // fits; one more is refused.
    const std::string longest = "C:\\" + std::string(kSelectorDirChars - 3, 'D');
    EXPECT_EQ(longest.size(), 70u);
    EXPECT_TRUE(dir_fits(longest));
    EXPECT_FALSE(dir_fits(longest + "X"));
}

TEST(SelectorNames, MatchedWithoutRegardToCase) {
    EXPECT_TRUE(same_file_name("walk.fli", "WALK.FLI"));
    EXPECT_FALSE(same_file_name("walk.fli", "WALK2.FLI"));
    EXPECT_FALSE(same_file_name("walk.fli", nullptr));
}

// Copies the names in list order and leaves the list to the caller to free; a null list gives an
// empty vector.
std::vector<std::string> names_of(NameNode* list) {
    std::vector<std::string> names;
    for (NameNode* n = list; n; n = n->next) names.push_back(n->name);
    return names;
}

// A folder on drive C: with files of two types in both cases and two directories.
TEST(SelectorList, DirectoriesAndMatchingFilesInByteOrder) {
    test::ensure_arena();
    const std::string home = program_home();
    std::filesystem::create_directories(home + "/ART/SUB");
    std::filesystem::create_directories(home + "/ART/aaa");
    for (const char* file : {"b.gif", "A.GIF", "c.txt", "Z.Gif"})
        std::ofstream(home + "/ART/" + file) << "x";
    NameNode* list = selector_list_build("C:\\ART", "*.GIF");
    // Case is ignored when matching *.GIF but counts when sorting. The backslash lies between the
    // capitals and the small letters in ASCII, so directories come after Z.Gif and before b.gif,
    // and \SUB before \aaa.
    EXPECT_EQ(names_of(list),
              (std::vector<std::string>{"A.GIF", "Z.Gif", "\\SUB", "\\aaa", "b.gif"}));
    named_list_free(list);
    list = selector_list_build("C:\\ART\\", "*.*");
    // *.* adds c.txt to the four names and brings the count to four files and two directories. The
    // trailing backslash on the directory makes no difference.
    EXPECT_EQ(names_of(list).size(), 6u);
    named_list_free(list);
    // A directory that does not exist gives a null list, so there is nothing to free.
    EXPECT_EQ(selector_list_build("C:\\NOWHERE", "*.GIF"), nullptr);
}

}  // namespace
}  // namespace kx
