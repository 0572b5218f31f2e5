// Installing into a prefix puts the programs, the menu entry, the icon, the FLI file type and
// the fonts in their XDG places, and the menu entry is one desktops accept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_env.h"

namespace kx {
namespace {

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, PutsEverythingInItsPlace) {
    const std::string prefix = test::make_temp_dir() + "/prefix";
    ASSERT_EQ(run("'" KX_CMAKE_COMMAND "' --install '" KX_BINARY_DIR "' --prefix '" + prefix +
                  "' >/dev/null"),
              0);
    std::vector<std::string> expected{
        "bin/kinetra-flic",
        "bin/kinetra-script",
        "share/applications/kinetra.desktop",
        "share/icons/hicolor/128x128/apps/kinetra.png",
        "share/mime/packages/kinetra.xml",
        "share/kinetra/fonts/LICENSE",
    };
    if (!test::program_path().empty()) expected.push_back("bin/kinetra");
    for (const std::string& file : expected) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
    }
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(prefix + "/share/kinetra/fonts"))
        fonts += entry.path().extension() == ".FNT";
    EXPECT_GE(fonts, 3);

    if (run("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    EXPECT_EQ(run("desktop-file-validate '" + prefix + "/share/applications/kinetra.desktop'"), 0);
}

}  // namespace
}  // namespace kx
