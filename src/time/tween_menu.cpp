// The "Tweening options" menu: the start and end shapes made from the last polygon drawn, their
// points adjusted, and the tween rendered over frames through time select.
#include <string>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "time/time_fields.h"
#include "time/time_op.h"
#include "time/tween.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

enum TweenItem {
    kExitMenu = 0,
    kSetStart = 1,
    kAdjustStart = 2,
    kSetEnd = 3,
    kAdjustEnd = 4,
    kEndToStart = 5,
    kDoTween = 6,
};

const std::string& last_poly_name() {
    return scratch_file(ScratchFile::poly);
}

bool copy_last_poly_to(ScratchFile shape) {
    return file_copy(last_poly_name(), scratch_file(shape)) != 0;
}

// The shape file exists, made from the last polygon when it did not.
bool make_sure_exists(ScratchFile shape) {
    return file_exists(scratch_file(shape)) || copy_last_poly_to(shape);
}

void adjust(ScratchFile shape) {
    if (!make_sure_exists(shape)) return;
    const std::string& name = scratch_file(shape);
    Poly poly;
    if (!poly_load(name, &poly)) return;
    hide_menus();
    edit_poly_points(poly);
    show_menus();
    poly_save(name, poly);
    poly_free(poly);
}

void set_from_last(ScratchFile shape) {
    if (copy_last_poly_to(shape)) adjust(shape);
}

// Parks what the ink does not read while the run goes on: the swap screen unless the ink is
// Scrape, the cel unless it is Tile.
struct ParkedForTween {
    bool swap = settings.get(field::ink) != kInkScrape;
    bool cel = settings.get(field::ink) != kInkTile;
    ParkedForTween() {
        if (swap) park_swap();
        if (cel) park_cel();
    }
    ~ParkedForTween() {
        if (swap) unpark_swap();
        if (cel) unpark_cel();
    }
    ParkedForTween(const ParkedForTween&) = delete;
    ParkedForTween& operator=(const ParkedForTween&) = delete;
};

void do_tween() {
    TweenShapes& shapes = tween_shapes();
    // A shape of no points draws nothing, so the run never starts from an empty ring.
    if (make_sure_exists(ScratchFile::tween_poly1) && make_sure_exists(ScratchFile::tween_poly2) &&
        poly_load(scratch_file(ScratchFile::tween_poly1), &shapes.start) &&
        poly_load(scratch_file(ScratchFile::tween_poly2), &shapes.end) && shapes.start.count > 0 &&
        shapes.end.count > 0) {
        const bool time_select = time_flag(field::time_select);
        set_time_flag(field::time_select, true);
        {
            ParkedForTween parked;
            time_apply(tween_apply);
        }
        set_time_flag(field::time_select, time_select);
    }
    poly_free(shapes.start);
    poly_free(shapes.end);
}

const Lines kItems{"Set start position", "Adjust start", "Set end position", "Adjust end",
                   "End to start",       "Do Tween",     "Exit menu"};

}  // namespace

void tween_menu(bool splines) {
    if (!file_exists(last_poly_name())) return;
    const bool was = spline_mode();
    set_spline_mode(splines);
    for (bool open = true; open;) {
        switch (choice_menu("Tweening options", kItems)) {
            case kSetStart:
                set_from_last(ScratchFile::tween_poly1);
                break;
            case kAdjustStart:
                adjust(ScratchFile::tween_poly1);
                break;
            case kSetEnd:
                set_from_last(ScratchFile::tween_poly2);
                break;
            case kAdjustEnd:
                adjust(ScratchFile::tween_poly2);
                break;
            case kEndToStart:
                file_copy(scratch_file(ScratchFile::tween_poly2),
                          scratch_file(ScratchFile::tween_poly1));
                break;
            case kDoTween:
                do_tween();
                break;
            default:
                open = false;
                break;
        }
    }
    set_spline_mode(was);
}

}  // namespace kx
