// A run killed between any two writes to the temporary flic must leave a whole flic on disk:
// reopened, every frame shows the picture it had after some number of completed edits, and the
// ring frame leads back to frame 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

int writes_left = -1;
int writes_done = 0;
void count_write() {
    ++writes_done;
    if (writes_left >= 0 && writes_left-- == 0) raise(SIGKILL);
}

void run_steps() {
    for (const Step& step : kRun) {
        if (step.frame < 0)
            EXPECT_TRUE(temp_ensure_capacity(300));
        else
            EXPECT_TRUE(test::edit_frame(step.frame, test::picture_of(step.seed)));
    }
}

// Runs the steps in a child killed before its `kill_at`-th write (never with -1); returns the
// child's exit status, or the number of writes it made when it was not killed.
int run_child(int kill_at) {
    pid_t child = fork();
    if (child == 0) {
        writes_left = kill_at;
        set_temp_write_hook(count_write);
        run_steps();
        _exit(writes_done);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (kill_at >= 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << kill_at;
        return 0;
    }
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
}

TEST(TempCrash, KilledAtAnyWriteReopensAsAWholeFlic) {
    test::temp_setup();
    std::vector<Picture> pictures = test::pictures_of(6);
    test::load_flic_of(pictures);
    temp_close();
    const std::vector<uint8_t> start = test::host_file(scratch_file(ScratchFile::temp_flic));

    // The pictures after each number of completed steps.
    std::vector<std::vector<Picture>> states = {pictures};
    for (const Step& step : kRun) {
        if (step.frame >= 0) pictures[step.frame] = test::picture_of(step.seed);
        states.push_back(pictures);
    }

    auto restart = [&] {
        temp_close();
        test::put_host_file(scratch_file(ScratchFile::temp_flic), start);
        ASSERT_TRUE(temp_reopen());
    };
    restart();
    const int total = run_child(-1);
    ASSERT_GT(total, int(kRun.size()));
    ASSERT_LT(total, 255);

    size_t last_state = 0;
    for (int k = 0; k < total; ++k) {
        SCOPED_TRACE(k);
        restart();
        run_child(k);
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

}  // namespace
}  // namespace kx
