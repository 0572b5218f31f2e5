// A nearly full disk for tests: the files may grow by only so many more bytes while an operation
// runs (the platform's room limit), tried at every room from none up to enough.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/platform.h"

namespace kx::test {

// The room limit while it lives; lifted again at its end.
class DiskRoom {
  public:
    explicit DiskRoom(int64_t bytes) { set_disk_room(bytes); }
    ~DiskRoom() { set_disk_room(-1); }
    DiskRoom(const DiskRoom&) = delete;
    DiskRoom& operator=(const DiskRoom&) = delete;
};

// Runs `attempt` (after `prepare`, without a limit) at rooms of 0, step, 2 step ... until it
// succeeds; `after_failure` checks what each failure left, with the limit lifted again. Returns
// the room that first sufficed, or -1 when none up to `most` did.
template <class Prepare, class Attempt, class AfterFailure>
int64_t first_room_that_works(int64_t step, int64_t most, Prepare prepare, Attempt attempt,
                              AfterFailure after_failure) {
    for (int64_t room = 0; room <= most; room += step) {
        SCOPED_TRACE(testing::Message() << "room " << room);
        prepare();
        bool worked = false;
        {
            const DiskRoom limit(room);
            worked = attempt();
        }
        if (worked) return room;
        after_failure();
        if (testing::Test::HasFatalFailure()) return -1;
    }
    return -1;
}

}  // namespace kx::test
