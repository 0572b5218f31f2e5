// A run killed between any two writes to the temporary flic must leave a whole flic on disk:
// reopened, every frame shows the picture it had after some number of completed edits, and the
// ring frame leads back to frame 0. The same holds for the operations that build a whole new
// temporary flic: killed anywhere, the flic reopens as it was before or as it was built.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "support/kill_at_write.h"
#include "temp_fixture.h"

namespace kx {
namespace {

using test::Picture;

// One step of the run: a write-back of `frame` with the picture of `seed`, or, with frame -1,
// growing the index (which moves the records in the way of the grown index).
struct Step {
    int frame;
    int seed;
};
const std::vector<Step> kRun = {{0, 100}, {3, 101}, {5, 102}, {0, 103}, {2, 104},
                                {-1, 0},  {4, 105}, {5, 106}, {1, 107}, {0, 108}};

bool run_steps() {
    bool ok = true;
    for (const Step& step : kRun) {
        if (step.frame < 0)
            ok = temp_ensure_capacity(300) && ok;
        else
            ok = test::edit_frame(step.frame, test::picture_of(step.seed)) && ok;
    }
    return ok;
}

// Runs `run` in a child killed before its `kill_at`-th write (never with -1); returns the
// number of writes it made when it was not killed. A run that fails gives 255.
int run_child(int kill_at, bool (*run)()) {
    return test::run_killed_at(kill_at, set_temp_write_hook, run);
}

TEST(TempCrash, KilledAtAnyWriteReopensAsAWholeFlic) {
    test::temp_setup();
    std::vector<Picture> pictures = test::pictures_of(6);
    test::load_flic_of(pictures);
    temp_close();
    const std::vector<uint8_t> start = test::read_host_file(scratch_file(ScratchFile::temp_flic));

    // The pictures after each number of completed steps.
    std::vector<std::vector<Picture>> states = {pictures};
    for (const Step& step : kRun) {
        if (step.frame >= 0) pictures[step.frame] = test::picture_of(step.seed);
        states.push_back(pictures);
    }

    auto restart = [&] {
        temp_close();
        test::write_host_file(scratch_file(ScratchFile::temp_flic), start);
        ASSERT_TRUE(temp_reopen());
    };
    restart();
    const int total = run_child(-1, run_steps);
    ASSERT_GT(total, int(kRun.size()));
    ASSERT_LT(total, 255);

    size_t last_state = 0;
    for (int k = 0; k < total; ++k) {
        SCOPED_TRACE(k);
        restart();
        run_child(k, run_steps);
        temp_close();
        ASSERT_TRUE(temp_reopen());
        Picture ring;
        const std::vector<Picture> stored = test::stored_pictures(&ring);
        size_t m = 0;
        while (m < states.size() && states[m] != stored) ++m;
        ASSERT_LT(m, states.size()) << "the stored flic matches no moment of the run";
        // Later kills never find fewer completed steps.
        EXPECT_GE(m, last_state);
        last_state = m;
        EXPECT_EQ(ring, stored[0]);
    }
    // The last kill falls before the last write: at most the last step is lost.
    EXPECT_GE(last_state, kRun.size() - 1);
}

// The operations that build a whole new temporary flic, each with the pictures the flic holds
// once it has run. The save first edits a frame, which the save writes back.
struct Rebuild {
    const char* what;
    bool (*run)();
    std::vector<Picture> (*after)(std::vector<Picture> before);
};

const std::vector<Picture> kOther = test::pictures_of(3, 50);
const Picture kEdit = test::picture_of(60);
constexpr int kEditedFrame = 2;

Picture new_flic_picture() {
    Picture p;  // colour 0 everywhere, in the colour map of the render screen
    std::fill(p.pixels.begin(), p.pixels.end(), uint8_t(0));
    p.map = *render_screen->cmap;
    return p;
}

const Rebuild kRebuilds[] = {
    {"create", [] { return temp_create(); },
     [](std::vector<Picture>) { return std::vector<Picture>{new_flic_picture()}; }},
    {"load", [] { return temp_load_fli("C:\\OTHER.FLI"); },
     [](std::vector<Picture>) { return kOther; }},
    {"save with its reload",
     [] {
         temp_set_current_frame(kEditedFrame);
         test::show_picture(kEdit, render_screen);
         note_picture_changed();
         return temp_save_fli("C:\\SAVED.FLI");
     },
     [](std::vector<Picture> before) {
         before[kEditedFrame] = kEdit;
         return before;
     }},
};

bool host_exists(const std::string& dos) {
    struct stat info {};
    return stat(host_path(dos).c_str(), &info) == 0;
}

TEST(TempCrash, KilledWhileRebuildingReopensTheOldFlicOrTheNewOne) {
    test::temp_setup();
    const std::vector<Picture> before = test::pictures_of(5);
    test::load_flic_of(before);
    test::write_fli("C:\\OTHER.FLI", kOther);
    temp_close();
    const std::string& temp = scratch_file(ScratchFile::temp_flic);
    const std::string& scratch = scratch_file(ScratchFile::temp_flic_new);
    const std::vector<uint8_t> start = test::read_host_file(temp);

    for (const Rebuild& op : kRebuilds) {
        SCOPED_TRACE(op.what);
        const std::vector<Picture> after = op.after(before);
        auto restart = [&] {
            temp_close();
            test::write_host_file(temp, start);
            ASSERT_TRUE(temp_reopen());
        };
        // Reopens what a run left and checks it is the old flic or the new one; returns which,
        // or nullopt when it is neither.
        auto reopened = [&]() -> std::optional<bool> {
            temp_close();
            const bool reopen_ok = temp_reopen();
            EXPECT_TRUE(reopen_ok);
            EXPECT_FALSE(host_exists(scratch)) << "the half-built file outlives the reopen";
            if (!reopen_ok) return std::nullopt;
            Picture ring;
            const std::vector<Picture> stored = test::stored_pictures(&ring);
            if (stored != before && stored != after) {
                ADD_FAILURE() << "the stored flic is neither the old flic nor the new one";
                return std::nullopt;
            }
            EXPECT_EQ(ring, stored[0]);
            return stored == after;
        };

        restart();
        const int total = run_child(-1, op.run);
        ASSERT_LT(total, 255) << "the run fails when not killed";
        EXPECT_EQ(reopened(), std::optional<bool>(true))
            << "the run completed but the new flic is not stored";

        bool stray_seen = false;
        bool replaced = false;
        for (int k = 0; k < total; ++k) {
            SCOPED_TRACE(k);
            restart();
            run_child(k, op.run);
            stray_seen = stray_seen || host_exists(scratch);
            const std::optional<bool> now_replaced = reopened();
            if (!now_replaced) break;
            // Once a kill finds the new flic in place, later kills do too.
            EXPECT_TRUE(*now_replaced || !replaced);
            replaced = *now_replaced;
        }
        EXPECT_TRUE(stray_seen) << "no kill left a half-built file to clean up";
    }
}

}  // namespace
}  // namespace kx
