// Re-rendering a run of frames of the temporary flic through a painting operation.
#include "files/parking.h"
#include "flic/temp/temp_internal.h"
#include "base/file_messages.h"
#include "base/memory.h"

namespace kx {

using namespace temp_detail;

bool temp_render_run(RenderRun run, RunOp op) {
    temp_flush();
    // Deliberate: a run must lie within the flic, the frame after it at most the ring frame,
    // since its new entries are copied over the entries from the run's first frame on.
    if (!temp_handle() || run.count < 1 || run.first < 0 || run.first + run.count > frames())
        return false;
    const int current = temp_current_frame();
    // Deliberate: a run without memory for its work screen says so, as every other allocation
    // that fails does, instead of doing nothing in silence.
    Screen* work = screen_create_full_reported();
    if (!work) return false;
    IndexEntry* table = new_index(uint32_t(run.count) + 1);
    if (!table) {
        screen_free(work);
        return false;
    }
    int prev = temp_wrap(run.first - 1);
    copy_screen(render_screen, work);
    bool ok = temp_advance(work, current, prev);
    if (ok) copy_screen(work, &undo_screen);
    bool redid_frame0 = false;
    int done = 0;
    for (int k = 0; ok && k <= run.count; ++k) {
        if (ask_abort_render(uint16_t(k), uint16_t(run.count))) break;
        const int f = temp_wrap(prev + 1);
        prev = f;
        if (!temp_read_frame(&undo_screen, f, true)) break;
        copy_screen(&undo_screen, render_screen);
        show_palette();
        if (k < run.count) {
            op(run.position, run.count);
            run.position += run.direction;
        }
        make_frame_room();
        uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
        bool stored = false;
        if (buffer) {
            uint32_t size;
            if (f == 0) {
                size = make_key(buffer, render_screen);
                redid_frame0 = true;
            } else {
                size = make_delta(buffer, work, render_screen);
            }
            const uint32_t offset =
                temp_find_space(size, std::span<const IndexEntry>(table, size_t(k)));
            stored = write_at(temp_handle(), offset, buffer, size);
            if (stored)
                table[k] = {offset, size};
            else
                msg_no_scratch_space();
            mem_free(buffer);
        }
        end_frame_room();
        if (!stored) break;
        copy_screen(render_screen, work);
        ++done;
    }
    const bool complete = done == run.count + 1;
    if (complete) {
        for (int k = 0; k <= run.count; ++k) index_entries()[run.first + k] = table[k];
        if (redid_frame0) {
            // The ring frame is rebuilt before the new index goes to disk, so that the frames
            // and the ring frame on disk always belong together.
            FrameBuffer fb = get_frame_buffer(kFrameBufferBytes);
            if (!fb.bytes || !build_ring(fb.bytes)) msg_truncated(temp_name());
            release_frame_buffer(fb);
        }
        write_header_block();
    }
    temp_forget_cache();
    temp_goto(&undo_screen, current);
    temp_set_current_frame(current);
    copy_screen(&undo_screen, render_screen);
    show_palette();
    screen_free(work);
    mem_free(table);
    return complete;
}

}  // namespace kx
