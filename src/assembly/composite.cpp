// COMPOSITE...: the frames of an FLI file pasted one by one onto the flic's frames from the
// current one on, over the picture, under it, or cross-faded into it. The incoming frame is a
// cel the user places once; each frame is pasted there through the current ink and written back.
//
// The picture a composite reads and pastes onto is the render screen, where the store decodes
// each frame and where painting happens; the display only shows it.
#include "assembly/assembly.h"
#include "assembly/composite_maps.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "color/color_fit.h"
#include "files/menus/file_selector.h"
#include "files/parking.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_move.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

// "What about the color maps?", with 0 for maps that are already equal.
enum MapChoice : int {
    kMapsEqual = 0,
    kMapsCombine = 1,
    kMapsKeepCurrent = 2,
    kMapsUseIncoming = 3,
    kMapsNoFitting = 4,
    kMapsNotAsked = -1,
};

// The ink settings a composite changes, put back when it ends.
struct InkSettings {
    uint16_t ink = settings.get(field::ink);
    uint16_t strength = settings.get(field::ink_strength);
    uint16_t key_mode = settings.get(field::key_mode);
    bool below = paste_below();
    void restore() const {
        settings.set(field::ink, ink);
        settings.set(field::ink_strength, strength);
        settings.set(field::key_mode, key_mode);
        set_paste_below(below);
    }
};

struct Composite {
    std::string name;
    CompositeMode mode;
    int handle = 0;
    int frames = 0;
    Screen* incoming = nullptr;
    int map_choice = kMapsNotAsked;
    int16_t x = 0;  // where the user placed the incoming frames
    int16_t y = 0;
};

bool maps_equal(const Screen& a, const Screen& b) {
    return a.cmap->rgb == b.cmap->rgb;
}

// The map choice for this frame; false when the user cancels.
bool choose_maps(Composite* c, int* choice) {
    if (maps_equal(*render_screen, *c->incoming)) {
        *choice = kMapsEqual;
        return true;
    }
    if (c->map_choice == kMapsNotAsked) {
        c->map_choice = choice_menu("What about the color maps?",
                                    {"Combine color maps.", "Keep current colors.",
                                     "Use incoming colors.", "No Fitting", "cancel"});
        if (c->map_choice == 0) return false;
    }
    *choice = c->map_choice;
    return true;
}

// Combining or using the incoming colours recolours the picture to the new map first.
void remap_picture(const Composite& c, int choice) {
    if (choice != kMapsCombine && choice != kMapsUseIncoming) return;
    const ColorMap old_map = *render_screen->cmap;
    const ColorMap new_map = choice == kMapsCombine
                                 ? combine_color_maps(*render_screen, *c.incoming)
                                 : *c.incoming->cmap;
    fit_picture(render_screen, new_map, old_map);
    *render_screen->cmap = new_map;
    show_palette();
}

// The first frame: the user places it, then confirms. `original` is the picture as it was.
bool place_first_frame(Composite* c, Cel* frame, const Screen& original) {
    move_cel(frame);
    c->x = frame->x;
    c->y = frame->y;
    if (!yes_no("Composite flic starting this frame?")) {
        copy_screen(&original, render_screen);
        show_palette();
        return false;
    }
    file_delete(scratch_file(ScratchFile::picture));
    set_unsaved_changes(true);
    set_frame_dirty(false);
    return true;
}

bool paste_frame(const Cel& frame, int choice) {
    save_undo();
    if (choice != kMapsCombine && choice != kMapsKeepCurrent) {
        paste_cel(&frame);
        return true;
    }
    Cel* fitted = cel_copy(&frame);
    if (!fitted) return false;
    cel_fit(fitted);
    paste_cel(fitted);
    cel_free(fitted);
    return true;
}

// Reads, places and pastes frame i of the file onto the current frame and writes it back.
bool composite_frame(Composite* c, int i, Screen* original) {
    if (!fli_read_frame(c->name, c->handle, c->incoming, false)) return false;
    int choice = kMapsEqual;
    if (!choose_maps(c, &choice)) return false;
    if (i == 0) copy_screen(render_screen, original);
    remap_picture(*c, choice);
    Cel frame;
    screen_share_header(c->incoming, &frame);
    // Deliberate: the picture is given back from a copy of its own, since placing the cel uses
    // the undo screen and a recoloured picture must not stay after a "no".
    if (i == 0 && !place_first_frame(c, &frame, *original)) return false;
    frame.x = c->x;
    frame.y = c->y;
    if (c->mode == CompositeMode::cross_fade) {
        settings.set(field::ink, kInkGlass);
        settings.set(field::ink_strength, uint16_t(cross_fade_strength(i, c->frames)));
        settings.set(field::key_mode, 0);
    }
    if (!paste_frame(frame, choice)) return false;
    // Written back whether or not the paste changed anything.
    set_frame_dirty(true);
    return temp_flush();
}

// Moves to the next frame, wrapping; false when that frame cannot be decoded.
bool next_frame() {
    const int current = temp_current_frame();
    const int next = temp_wrap(current + 1);
    if (!temp_advance(render_screen, current, next)) return false;
    temp_set_current_frame(next);
    copy_screen(render_screen, &undo_screen);
    show_palette();
    return true;
}

bool run_composite(Composite* c) {
    Screen* original = screen_create_full();
    if (!original) {
        error_box("Out of Memory");
        return false;
    }
    bool ok = true;
    for (int i = 0; i < c->frames && ok;) {
        if (i > 0 && temp_current_frame() == 0 &&
            choice_menu("Composite past end?", {"Wrap at end", "Chop at end"}) != 1) {
            ok = false;
            break;
        }
        ok = composite_frame(c, i, original);
        if (!ok) break;
        // Deliberate: the frame counter moves on once per composited frame.
        ++i;
        ok = !ask_abort_render(uint16_t(i), uint16_t(c->frames)) && next_frame();
    }
    screen_free(original);
    return ok;
}

}  // namespace

int cross_fade_strength(int i, int frames) {
    // Deliberate: a cross-fade of one frame shows the incoming frame whole instead of dividing
    // by zero.
    if (frames <= 1) return 100;
    return (i * 100 + frames / 2) / (frames - 1);
}

bool composite_flic(const std::string& name, CompositeMode mode) {
    Composite c{name, mode};
    FlicHeader header;
    c.handle = fli_open_read(name, &header);
    if (!c.handle) return false;
    const FlicChange change;
    c.frames = header.frames;
    c.incoming = screen_create_full();
    if (!c.incoming) error_box("Out of Memory");
    const InkSettings saved;
    bool ok = false;
    if (c.incoming) {
        zero_screen(c.incoming);
        set_paste_below(mode == CompositeMode::underlay);
        ok = run_composite(&c);
    }
    saved.restore();
    screen_free(c.incoming);
    file_close(c.handle);
    return ok;
}

void composite_cmd() {
    const std::string ink = ink_info(settings.get(field::ink)).name;
    const int function = choice_menu("Composite functions",
                                     {"Overlay " + ink, "Underlay " + ink, "Cross-fade", "Cancel"});
    if (function < 1 || function > 3) return;
    constexpr CompositeMode kModes[] = {CompositeMode::overlay, CompositeMode::underlay,
                                        CompositeMode::cross_fade};
    constexpr const char* kPrompts[] = {"Composite overlay", "Composite underlay",
                                        "Composite cross fade"};
    std::string name;
    if (!file_select(kPrompts[function - 1], ".FLI", &name)) return;
    const TempViewHooks& view = temp_view_hooks();
    const bool zoom_released = view.release_zoom_buffer && view.release_zoom_buffer();
    park_all_but_ink_source();
    composite_flic(name, kModes[function - 1]);
    unpark_all_but_ink_source();
    if (zoom_released && view.restore_zoom_buffer) view.restore_zoom_buffer();
    if (view.zoom_refresh) view.zoom_refresh();
}

}  // namespace kx
