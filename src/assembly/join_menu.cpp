// JOIN...: where the other flic goes, which flic, and how the two meet.
#include "assembly/assembly.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/menus/file_selector.h"
#include "files/parking.h"
#include "flic/flic_source.h"
#include "flic/temp/temp_flic.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

int16_t transition_frames = 10;  // "Frames in transition", kept between joins

// The other flic's first picture shown where it will meet the flic, then the question.
int ask_how_to_join(const std::string& name) {
    copy_screen(render_screen, &undo_screen);
    const bool shown = flic_first_picture(name, render_screen);
    if (!shown) {
        copy_screen(&undo_screen, render_screen);
        show_palette();
        return 0;
    }
    show_palette();
    const int how = choice_menu("How to join the ends?", {"Cut", "Transition", "Cancel"});
    copy_screen(&undo_screen, render_screen);
    show_palette();
    return how;
}

// The transition's type and length; false when the user cancels.
bool ask_transition(int* type, int* length) {
    *type = choice_menu("Transition type",
                        {"Fade Out", "Wipe", "Venetian", "Dissolve", "Circle Wipe", "Cancel"});
    if (*type < 1 || *type > kTransitionTypes) return false;
    int16_t frames = transition_frames;
    if (!ask_number("Frames in transition", &frames, 1, kMaxTransitionFrames)) return false;
    // A typed length beyond the slider's 100 is kept; a join too long for the flic is refused
    // with its message.
    if (frames < 1) return false;
    transition_frames = frames;
    *length = frames;
    return true;
}

void join_dialogue() {
    const int where = choice_menu("Join flic?", {"to end", "to start", "cancel"});
    if (where != 1 && where != 2) return;
    const bool to_end = where == 1;
    // The move to the joining point and the join are one step for the undo history.
    const FlicChange change;
    // Deliberate: a current frame that cannot be written back stops the join before the
    // picture on the screen is replaced by the joining point, so the edit is not lost.
    if (!temp_flush()) return;
    const int point = to_end ? temp_frames() - 1 : 0;
    if (!temp_advance(render_screen, temp_current_frame(), point)) return;
    show_palette();
    temp_set_current_frame(point);
    copy_screen(render_screen, &undo_screen);

    file_delete(scratch_file(ScratchFile::picture));
    std::string name;
    if (!file_select(to_end ? "Join flic to end?" : "Join flic to start?", ".FLI", &name)) return;
    int type = kTransitionCut;
    int length = 0;
    switch (ask_how_to_join(name)) {
        case 1:
            break;
        case 2:
            if (!ask_transition(&type, &length)) return;
            break;
        default:
            return;
    }
    join_with_flic(name, to_end, type, length);
}

}  // namespace

void join_cmd() {
    const TempViewHooks& view = temp_view_hooks();
    const bool zoom_released = view.release_zoom_buffer && view.release_zoom_buffer();
    park_everything();
    join_dialogue();
    // The scratch picture was deleted, so the flic's own picture stays on the screen.
    unpark_everything();
    if (zoom_released && view.restore_zoom_buffer) view.restore_zoom_buffer();
    if (view.zoom_refresh) view.zoom_refresh();
}

}  // namespace kx
