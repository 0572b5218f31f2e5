// Crash tests: a piece of work runs in a forked child that is killed (SIGKILL) just before its
// n-th write, so that the files it leaves can be checked as a power cut would leave them.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/file_services.h"
#include "flic/temp/temp_flic.h"

namespace kx::test {

namespace kill_detail {
inline int writes_left = -1;
inline int writes_done = 0;
inline void count_write() {
    ++writes_done;
    if (writes_left >= 0 && writes_left-- == 0) raise(SIGKILL);
}
}  // namespace kill_detail

// Runs `work` in a child whose writes are counted through the hooks `install` sets (it is given
// the counting function), and which is killed before its `kill_at`-th write (never with -1).
// Returns the writes the child made when it was not killed, 255 when the work failed, and 0
// after checking that a child meant to be killed was.
inline int run_killed_at(int kill_at, void (*install)(void (*count)()), bool (*work)()) {
    const pid_t child = fork();
    if (child == 0) {
        kill_detail::writes_left = kill_at;
        install(kill_detail::count_write);
        const bool ok = work();
        _exit(ok ? kill_detail::writes_done : 255);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (kill_at >= 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << kill_at;
        return 0;
    }
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// The hooks for work that writes both through the file services and to the temporary flic:
// every write of either counts.
inline void count_every_write(void (*count)()) {
    set_file_write_hook(count);
    set_temp_write_hook(count);
}

}  // namespace kx::test
