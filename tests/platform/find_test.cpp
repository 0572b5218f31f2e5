// Directory search with DOS wildcards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// Sets out names in mixed case, one without an extension, one starting with a dot, and a directory
// with a file of its own. The dot file fits "*.fli" but is in none of the expected lists, so the
// search has to pass over it.
class FindTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::path home = test::use_fresh_program_home();
        for (const char* name : {"walk.fli", "RUN.FLI", "notes.txt", "README", ".hidden.fli"})
            std::ofstream(home / name) << "12345";
        fs::create_directory(home / "Frames");
        std::ofstream(home / "Frames" / "one.PIC") << "1";
    }
};

// Gathers all matches in the order found, with "/" after a directory. host_find_first already
// fills in the first entry, so it is stored before the next is asked for. A null state means no
// match, and there is nothing to close.
std::vector<std::string> find_all(const std::string& pattern, bool directories) {
    std::vector<std::string> names;
    FindEntry entry;
    FindState* state = host_find_first(pattern, directories, &entry);
    if (!state) return names;
    do names.push_back(entry.name + (entry.directory ? "/" : ""));
    while (host_find_next(state, &entry));
    host_find_close(state);
    return names;
}

TEST_F(FindTest, WildcardsMatchIgnoringCase) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        bool directories;
        Names expected;
    };
    // The lists are compared in order, so sorting is checked too: capitals come before small
    // letters, as in RUN.FLI before walk.fli. "*.*" and "readme.*" also match README, which has no
    // dot. A path that ends in a backslash has no pattern and finds nothing.
    const Case cases[] = {
        {"*.FLI", false, {"RUN.FLI", "walk.fli"}},
        {"C:\\*.fli", false, {"RUN.FLI", "walk.fli"}},
        {"c:/*.Fli", false, {"RUN.FLI", "walk.fli"}},
        {"*.*", false, {"README", "RUN.FLI", "notes.txt", "walk.fli"}},
        {"*.*", true, {"Frames/", "README", "RUN.FLI", "notes.txt", "walk.fli"}},
        {"*", true, {"Frames/", "README", "RUN.FLI", "notes.txt", "walk.fli"}},
        {"?ALK.FLI", false, {"walk.fli"}},
        {"??N.*", false, {"RUN.FLI"}},
        {"W*", false, {"walk.fli"}},
        {"readme.*", false, {"README"}},
        {"*.TX?", false, {"notes.txt"}},
        {"*AL*", false, {"walk.fli"}},
        {"*.gif", false, {}},
        {"FRAMES", false, {}},
        {"FRAMES", true, {"Frames/"}},
        {"frames\\*.pic", false, {"one.PIC"}},
        {"C:\\NOWHERE\\*.*", true, {}},
        {"A:\\*.*", true, {}},
        {"C:\\", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_all(c.pattern, c.directories), c.expected) << c.pattern;
}

TEST_F(FindTest, EntriesCarrySizeAndKind) {
    FindEntry entry;
    // Only the directory fits, so the next search fails; the state still has to be closed after
    // that.
    FindState* state = host_find_first("F*", true, &entry);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(entry.name, "Frames");
    EXPECT_TRUE(entry.directory);
    EXPECT_FALSE(host_find_next(state, &entry));
    host_find_close(state);

    state = host_find_first("walk.fli", false, &entry);
    ASSERT_NE(state, nullptr);
    // SetUp wrote "12345", five bytes.
    EXPECT_EQ(entry.size, 5u);
    EXPECT_FALSE(entry.directory);
    host_find_close(state);
}

TEST_F(FindTest, SearchFollowsTheCurrentDirectory) {
    ASSERT_TRUE(host_change_dir("frames"));
    // Directories are asked for here, yet the entries "." and ".." must not appear.
    EXPECT_EQ(find_all("*.*", true), std::vector<std::string>{"one.PIC"});
    EXPECT_EQ(find_all("..\\*.fli", false), (std::vector<std::string>{"RUN.FLI", "walk.fli"}));
}

}  // namespace
}  // namespace kx
