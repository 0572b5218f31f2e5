// A run killed before any write of the render to all frames leaves a flic that reopens whole:
// the old one, or the new one once it has taken the old one's place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/messages.h"
#include "render_fixture.h"
#include "support/kill_at_write.h"
#include "time/ease.h"
#include "time/render_all.h"

namespace kx {
namespace {

using test::Picture;

// Renders in a child killed before its `kill_at`-th write (never with -1); returns the number
// of writes when it was not killed.
int render_in_child(int kill_at) {
    return test::run_killed_at(
        kill_at,
        [](void (*count)()) {
            set_render_write_hook(count);
            set_temp_write_hook(count);
        },
        [] {
            time_render(test::marking_op, kToAll);
            return true;
        });
}

TEST(RenderCrash, KilledBeforeAnyWriteReopensTheOldFlicOrTheNewOne) {
    const std::vector<Picture> before = test::render_setup(5);
    std::vector<Picture> after = before;
    for (int i = 0; i < 5; ++i) test::mark_picture(after[size_t(i)], i, ease_scale(int16_t(i), 5));
    ASSERT_TRUE(temp_write_header());  // the easing goes into the file with the settings
    temp_close();
    const std::string& temp = scratch_file(ScratchFile::temp_flic);
    const std::vector<uint8_t> start = test::read_host_file(temp);
    auto restart = [&] {
        temp_close();
        test::write_host_file(temp, start);
        ASSERT_TRUE(temp_reopen());
    };
    // Which flic the file holds: false the old one, true the new one.
    auto reopened_as_new = [&]() -> bool {
        temp_close();
        const bool reopen_ok = temp_reopen();
        EXPECT_TRUE(reopen_ok) << (message_log().empty() ? "" : message_log().back());
        Picture ring;
        const std::vector<Picture> stored = test::stored_pictures(&ring);
        EXPECT_TRUE(stored == before || stored == after) << "neither the old flic nor the new";
        EXPECT_EQ(ring, stored[0]);
        return stored == after;
    };

    restart();
    const int total = render_in_child(-1);
    ASSERT_GT(total, 5);
    EXPECT_TRUE(reopened_as_new());

    bool replaced = false;
    for (int k = 0; k < total; ++k) {
        SCOPED_TRACE(k);
        restart();
        render_in_child(k);
        const bool now_new = reopened_as_new();
        EXPECT_FALSE(replaced && !now_new) << "a later kill found the old flic again";
        replaced = replaced || now_new;
    }
    // Every kill falls before the replace, the last write hook of all.
    EXPECT_FALSE(replaced);
}

}  // namespace
}  // namespace kx
