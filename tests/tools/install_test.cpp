// Installing into a prefix puts the programs, the menu entry, the icons, the FLI and FLC file
// type, the manual pages and the fonts in their XDG places, and the menu entry is one desktops
// accept; the installed program finds its fonts wherever the prefix is; the per-user install and
// uninstall, run with a home of their own, leave nothing behind but what was there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/test_env.h"

namespace kx {
namespace {

using test::run_shell;
namespace fs = std::filesystem;

bool have(const char* program) {
    return run_shell(std::string("command -v ") + program + " >/dev/null 2>&1") == 0;
}

std::string install_into_temp_prefix() {
    const std::string prefix = test::make_temp_dir() + "/prefix";
    EXPECT_EQ(run_shell("'" KX_CMAKE_COMMAND "' --install '" KX_BINARY_DIR "' --prefix '" + prefix +
                        "' >/dev/null"),
              0);
    return prefix;
}

// The lines of the file that start with `key`.
std::string line_starting(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) return line;
    }
    return "";
}

TEST(Install, PutsEverythingInItsPlace) {
    const std::string prefix = install_into_temp_prefix();
    std::vector<std::string> expected{
        "bin/kinetra-flic",
        "bin/kinetra-script",
        "share/applications/kinetra.desktop",
        "share/mime/packages/kinetra.xml",
        "share/kinetra/fonts/LICENSE",
        "share/man/man1/kinetra.1",
        "share/man/man1/kinetra-flic.1",
        "share/man/man1/kinetra-script.1",
    };
    for (const char* size : {"16", "32", "48", "64", "128", "256"})
        expected.push_back(std::string("share/icons/hicolor/") + size + "x" + size +
                           "/apps/kinetra.png");
    if (!test::program_path().empty()) expected.push_back("bin/kinetra");
    for (const std::string& file : expected) {
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
    }
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(prefix + "/share/kinetra/fonts"))
        fonts += entry.path().extension() == ".FNT";
    EXPECT_GE(fonts, 3);
    // The program opens flics; pictures of every other kind stay with the programs made for them.
    EXPECT_EQ(line_starting(prefix + "/share/applications/kinetra.desktop", "MimeType="),
              "MimeType=video/x-flic;");

    if (have("identify")) {
        for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
            const std::string icon =
                prefix + "/share/icons/hicolor/" + size + "x" + size + "/apps/kinetra.png";
            EXPECT_EQ(run_shell("test \"$(identify -format %wx%h '" + icon + "')\" = " + size +
                                "x" + size),
                      0)
                << icon;
        }
    }
    // Each manual page is sound roff: groff has no warning for it.
    if (have("groff")) {
        for (const char* page : {"kinetra.1", "kinetra-flic.1", "kinetra-script.1"}) {
            const std::string path = prefix + "/share/man/man1/" + page;
            const std::string out = prefix + "/warnings.txt";
            EXPECT_EQ(run_shell("groff -man -ww -z -Tutf8 '" + path + "' >'" + out + "' 2>&1"), 0);
            EXPECT_EQ(test::read_host_text(out), "") << page;
        }
    }
    if (!have("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    EXPECT_EQ(
        run_shell("desktop-file-validate '" + prefix + "/share/applications/kinetra.desktop'"), 0);
}

// The installed runner's FONT opens the fonts installed beside it, not the source tree's: a
// name that is not there is looked for in that folder, and one that is there loads.
TEST(Install, TheInstalledProgramFindsItsFonts) {
    const std::string prefix = install_into_temp_prefix();
    const std::string work = test::make_temp_dir();
    std::ofstream(work + "/font.txt")
        << "key Enter\nkey k\nkey d\nwait 5\ndrag 108 125 108 199\nclick 15 190\nwait 3\n"
           "click 268 163\nwait 5\nclick 220 121\nkey Esc\ntype NONE\nkey Enter\nwait 3\n"
           "key Enter\nwait 3\nclick 268 163\nwait 5\nclick 220 121\nkey Esc\ntype 5X7\n"
           "key Enter\nwait 3\n";
    ASSERT_EQ(run_shell("'" + prefix + "/bin/kinetra-script' --home '" + work + "/home' '" + work +
                        "/font.txt' 2>'" + work + "/err'"),
              0);
    std::string dos_prefix = "E:" + prefix;
    for (char& c : dos_prefix) c = c == '/' ? '\\' : c;
    EXPECT_EQ(test::read_host_text(work + "/err"),
              "Kinetra isn't configured. / Assuming defaults.\n"
              "Sorry Vexmoor Kinetra can't find: / " +
                  dos_prefix + "\\share\\kinetra\\fonts\\NONE.FNT\n");
}

// Every path below `dir`, relative to it.
std::set<std::string> tree(const std::string& dir) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        paths.insert(fs::relative(entry.path(), dir).string());
    return paths;
}

// scripts/install-user.sh from this build into a home of its own, then
// scripts/uninstall-user.sh: the home is as it was. A home that already held a program of its
// own and another file type keeps them, and the file type database made again for them.
TEST(Install, TheUserInstallIsUndoneWholly) {
    struct Case {
        const char* what;
        void (*prepare)(const std::string& home);
    } cases[] = {
        {"an empty home", [](const std::string&) {}},
        {"a home with a program and a file type of its own",
         [](const std::string& home) {
             fs::create_directories(home + "/.local/bin");
             std::ofstream(home + "/.local/bin/mine") << "#!/bin/sh\n";
             fs::create_directories(home + "/.local/share/mime/packages");
             std::ofstream(home + "/.local/share/mime/packages/mine.xml")
                 << "<?xml version=\"1.0\"?>\n<mime-info "
                    "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "<mime-type type=\"application/x-mine\"><glob pattern=\"*.mine\"/>"
                    "</mime-type>\n</mime-info>\n";
         }},
    };
    const bool mime_tools = have("update-mime-database");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string home = test::make_temp_dir();
        c.prepare(home);
        const std::set<std::string> before = tree(home);
        const std::string env = "HOME='" + home + "' XDG_DATA_HOME='" + home +
                                "/.local/share' XDG_CONFIG_HOME='" + home +
                                "/.config' KX_BUILD_DIR='" KX_BINARY_DIR "' ";
        const std::string log = test::make_temp_dir() + "/install.txt";
        ASSERT_EQ(run_shell(env + "'" + test::source_path("scripts/install-user.sh") + "' >'" +
                            log + "' 2>&1"),
                  0)
            << test::read_host_text(log);
        EXPECT_TRUE(fs::is_regular_file(home + "/.local/bin/kinetra-flic"));
        EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/man/man1/kinetra.1"));
        if (mime_tools) {
            EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/mime/video/x-flic.xml"));
        }

        ASSERT_EQ(
            run_shell(env + "'" + test::source_path("scripts/uninstall-user.sh") + "' >/dev/null"),
            0);
        std::set<std::string> after = tree(home);
        if (mime_tools && before.count(".local/share/mime/packages/mine.xml")) {
            // The database of the other file type, made again without ours.
            EXPECT_TRUE(after.count(".local/share/mime/application/x-mine.xml"));
            EXPECT_FALSE(after.count(".local/share/mime/video"));
            std::erase_if(after, [](const std::string& p) {
                return p.rfind(".local/share/mime/", 0) == 0 &&
                       p.find("packages") == std::string::npos;
            });
        }
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace kx
