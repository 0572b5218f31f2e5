// Painting in the whole program, run by kinetra-script on a fresh program folder: a drag with
// the starting tool (DRAW, colour 250, the one-pixel brush) paints a line, and the undo key
// exchanges the picture with the undo screen, so pressing it twice brings the line back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "script_run.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::kDrawn;
using test::read_shot;
using test::under_resting_cursor;

bool same_away_from_cursor(const IndexedImage& a, const IndexedImage& b) {
    if (a.pixels.size() != 64000 || b.pixels.size() != 64000) return false;
    for (int i = 0; i < 64000; ++i) {
        if (!under_resting_cursor(i % 320, i / 320) && a.pixels[size_t(i)] != b.pixels[size_t(i)])
            return false;
    }
    return true;
}

TEST(PaintScriptE2E, DragDrawsALineAndUndoTwiceBringsItBack) {
    std::string home = test::make_temp_dir();
    std::string work = test::make_temp_dir();
    // The first start's notice is put away first.
    std::ofstream(work + "/run.txt") << "key Enter\n"
                                        "move 5 100\n"
                                        "wait 2\n"
                                        "shot "
                                     << work
                                     << "/before.png\n"
                                        "drag 100 100 200 150\n"
                                        "move 5 100\n"
                                        "wait 2\n"
                                        "shot "
                                     << work
                                     << "/drawn.png\n"
                                        "key Backspace\n"
                                        "wait 2\n"
                                        "shot "
                                     << work
                                     << "/undone.png\n"
                                        "key Backspace\n"
                                        "wait 2\n"
                                        "shot "
                                     << work << "/redone.png\n";
    std::string command = test::tool_path("kinetra-script") + " --home '" + home + "' '" + work +
                          "/run.txt' >'" + work + "/out' 2>'" + work + "/err' </dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    IndexedImage before = read_shot(work + "/before.png");
    IndexedImage drawn = read_shot(work + "/drawn.png");
    IndexedImage undone = read_shot(work + "/undone.png");
    IndexedImage redone = read_shot(work + "/redone.png");
    ASSERT_EQ(drawn.pixels.size(), 64000u);

    EXPECT_EQ(drawn.pixels[100 * 320 + 100], kDrawn);
    EXPECT_EQ(drawn.pixels[150 * 320 + 200], kDrawn);
    int painted = 0;
    for (int i = 0; i < 64000; ++i) {
        if (drawn.pixels[size_t(i)] == before.pixels[size_t(i)] ||
            under_resting_cursor(i % 320, i / 320))
            continue;
        ++painted;
        int x = i % 320, y = i / 320;
        EXPECT_EQ(drawn.pixels[size_t(i)], kDrawn) << x << "," << y;
        EXPECT_TRUE(x >= 100 && x <= 200 && y >= 100 && y <= 150) << x << "," << y;
    }
    // A one-pixel line 100 across and 50 down has one pixel per column.
    EXPECT_EQ(painted, 101);

    EXPECT_TRUE(same_away_from_cursor(undone, before)) << "the first undo takes the line away";
    EXPECT_TRUE(same_away_from_cursor(redone, drawn)) << "the second puts it back";
}

}  // namespace
}  // namespace kx
