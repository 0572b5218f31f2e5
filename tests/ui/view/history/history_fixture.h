// A temporary flic of distinct pictures with the undo history installed, and edits made the way
// a tool makes them: the undo screen saved, then pixels painted into the picture.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../../../flic/frames/frames_fixture.h"
#include "base/memory.h"
#include "ui/view/history/history.h"
#include "ui/view/overlay.h"

namespace kx::test {

class HistoryTest : public FramesTest {
  protected:
    void start(int frames = 1, int current = 0) {
        ASSERT_NO_FATAL_FAILURE(start_flic(frames, current));
        install_undo_history();
    }

    static void paint_box(int x, int y, int w, int h, uint8_t colour) {
        save_undo();
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) picture_put(col, row, colour);
        }
        note_picture_changed();
    }

    static Picture now() { return picture_from(render_screen); }
    static HistoryStanding standing() { return history_standing(); }

    // Every block the allocator has left, down to the smallest.
    static std::vector<void*> exhaust_memory() {
        std::vector<void*> blocks;
        for (uint32_t size = kLargestRequest; size >= 16; size /= 2) {
            while (void* p = mem_alloc(size)) blocks.push_back(p);
        }
        return blocks;
    }
    static void give_back(std::vector<void*>& blocks) {
        for (void* p : blocks) mem_free(p);
        blocks.clear();
    }
};

}  // namespace kx::test
