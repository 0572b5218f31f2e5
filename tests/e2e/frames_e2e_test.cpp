// Building and changing an animation as a user does, run by kinetra-script: a 10-frame flic made
// through the FRAMES panel, a line drawn on each frame, frames stepped, inserted, deleted (frame
// 0 too) and played, the shots of every frame checked, and the flic the program stored read back
// by ffmpeg frame for frame as the program showed it. PIC CLEAR with time select on clears every
// frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/memory.h"
#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "script_run.h"

namespace kx {
namespace {

using test::count_of;
using test::kDrawn;
using test::read_shot;

int line_row(int mark) { return 20 + 10 * mark; }

// The rows of the picture between the menus, away from the cursor resting at (200, 100): the
// rows where a line of colour kDrawn shows.
std::vector<int> drawn_rows(const std::vector<uint8_t>& pixels) {
    std::vector<int> rows;
    for (int y = 8; y < 165; ++y) {
        if (pixels[size_t(y * 320 + 50)] == kDrawn) rows.push_back(y);
    }
    return rows;
}

struct FramesSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    void add(const std::string& steps) { script += steps; }
    void shot(const std::string& name) {
        script += "move 200 100\nwait 2\nshot " + dir + "/" + name + ".png\n";
    }
    std::vector<uint8_t> pixels(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png").pixels;
    }
    test::Outcome run() { return test::run_script(home, script); }
};

// Opens the FRAMES panel from the frame number, asks for `count` frames through the frame
// count's number dialog, and closes the panel.
void set_frame_count(FramesSession& s, int count) {
    s.add("click 160 192\nclick 300 144\nkey Esc\ntype " + std::to_string(count) +
          "\nkey Enter\nkey space\n");
}

// The pictures the program stored, as ffmpeg reads them from the FLI the program saves.
std::vector<std::vector<uint8_t>> ffmpeg_frames(const std::string& home) {
    test::ensure_arena();
    EXPECT_TRUE(screens_init());
    set_program_home(home);
    scratch_files_fill(2);
    EXPECT_TRUE(temp_reopen());
    EXPECT_TRUE(temp_save_fli("C:\\SAVED.FLI"));
    temp_close();
    const std::string raw = home + "/saved.raw";
    const std::string command = "ffmpeg -v error -y -i '" + host_path("C:\\SAVED.FLI") +
                                "' -f rawvideo -pix_fmt pal8 -fps_mode passthrough '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t kFrameBytes = 64000 + 1024;  // pal8: pixels, then the palette
    std::vector<std::vector<uint8_t>> frames;
    for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
        frames.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at) + 64000);
    }
    return frames;
}

TEST(FramesE2E, ATenFrameFlicIsBuiltSteppedChangedAndPlayed) {
    FramesSession s;
    set_frame_count(s, 10);
    for (int k = 0; k < 10; ++k) {
        s.add("drag 20 " + std::to_string(line_row(k)) + " 100 " + std::to_string(line_row(k)) +
              "\nkey Right\n");
    }
    for (int k = 0; k < 10; ++k) {
        s.shot("step" + std::to_string(k));
        s.add("key Right\n");
    }
    // One frame inserted after frame 3 repeats it; then frame 0 is deleted.
    s.add("key Up\nkey Right\nkey Right\nkey Right\nclick 160 192\nclick 20 155\nkey space\n");
    s.add("key Up\nclick 160 192\nclick 290 155\nkey y\nkey space\nkey Up\n");
    for (int k = 0; k < 10; ++k) {
        s.shot("edited" + std::to_string(k));
        s.add("key Right\n");
    }
    s.add("key Down\nwait 40\nclick 200 100 right\n");
    s.shot("played");
    test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "How many frames do you want in this flic?"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, "Delete this frame?"), 1) << run.err;

    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(drawn_rows(s.pixels("step" + std::to_string(k))), std::vector<int>{line_row(k)})
            << "frame " << k << " shows its own line only";
    }
    // After the insert and the delete: old frames 1, 2, 3, 3 again, 4, ..., 9.
    const std::vector<int> marks{1, 2, 3, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::vector<uint8_t>> shown;
    for (int k = 0; k < 10; ++k) {
        shown.push_back(s.pixels("edited" + std::to_string(k)));
        EXPECT_EQ(drawn_rows(shown.back()), std::vector<int>{line_row(marks[size_t(k)])})
            << "edited frame " << k;
    }
    const std::vector<int> played = drawn_rows(s.pixels("played"));
    ASSERT_EQ(played.size(), 1u) << "playing stops on a whole frame";

    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
    std::vector<std::vector<uint8_t>> decoded = ffmpeg_frames(s.home);
    ASSERT_GE(decoded.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        int differ = 0;
        for (int y = 8; y < 165; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool cursor = x >= 192 && x < 208 && y >= 92 && y < 108;
                if (!cursor && decoded[size_t(k)][size_t(y * 320 + x)] !=
                                   shown[size_t(k)][size_t(y * 320 + x)])
                    ++differ;
            }
        }
        EXPECT_EQ(differ, 0) << "ffmpeg's frame " << k << " is the picture the program showed";
    }
}

// The sixth frame control, at the right end of the row (x 196 on line 189), goes to the last
// frame from anywhere and stays there; the first control comes back.
TEST(FramesE2E, TheLastFrameControlGoesToTheLastFrame) {
    FramesSession s;
    set_frame_count(s, 5);
    for (int k = 0; k < 5; ++k) {
        s.add("drag 20 " + std::to_string(line_row(k)) + " 100 " + std::to_string(line_row(k)) +
              "\nkey Right\n");
    }
    s.add("key Right\nkey Right\n");  // at frame 2
    s.add("click 200 192\n");
    s.shot("last");
    s.add("click 200 192\n");
    s.shot("again");
    s.add("click 134 192\n");
    s.shot("first");
    test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(drawn_rows(s.pixels("last")), std::vector<int>{line_row(4)});
    EXPECT_EQ(drawn_rows(s.pixels("again")), std::vector<int>{line_row(4)});
    EXPECT_EQ(drawn_rows(s.pixels("first")), std::vector<int>{line_row(0)});
    // The control is drawn: its frame's top and bottom edges, its icon inside.
    const std::vector<uint8_t> last = s.pixels("last");
    const uint8_t edge = last[size_t(189 * 320 + 200)];
    EXPECT_EQ(last[size_t(196 * 320 + 200)], edge);
    EXPECT_NE(last[size_t(191 * 320 + 197)], last[size_t(191 * 320 + 203)])
        << "an icon, not a face";
}

// With T on, PIC CLEAR opens the time panel; "to all" and "render" clear every frame.
TEST(FramesE2E, ClearThroughTimeSelectToAllClearsEveryFrame) {
    FramesSession s;
    set_frame_count(s, 3);
    for (int k = 0; k < 3; ++k) {
        s.add("drag 20 " + std::to_string(line_row(k)) + " 100 " + std::to_string(line_row(k)) +
              "\nkey Right\n");
    }
    s.add("click 310 183\nmove 200 100\nkey x\nclick 280 186\nclick 40 166\n");
    for (int k = 0; k < 3; ++k) {
        s.shot("cleared" + std::to_string(k));
        s.add("key Right\n");
    }
    test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(drawn_rows(s.pixels("cleared" + std::to_string(k))).empty()) << "frame " << k;
    }
}

}  // namespace
}  // namespace kx
