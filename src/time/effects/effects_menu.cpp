// The "Special Effects" menu and the effects as commands: each runs with the zoom view
// suspended, the swap screen, cel and mask parked, and the colour-fit cache held.
#include <array>

#include "base/messages.h"
#include "base/settings.h"
#include "files/parking.h"
#include "flic/temp/temp_flic.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "time/effects/effect_fields.h"
#include "time/effects/effect_fit.h"
#include "time/effects/effects.h"
#include "time/time_op.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

// The brackets every effect runs in; false when the fit cache found no memory, and then the
// effect must not run.
class EffectScope {
  public:
    EffectScope() {
        zoom_suspend();
        park_all();
        ready_ = effect_fit_begin();
    }
    ~EffectScope() {
        effect_fit_end();
        unpark_all();
        zoom_resume();
    }
    EffectScope(const EffectScope&) = delete;
    EffectScope& operator=(const EffectScope&) = delete;
    bool ready() const { return ready_; }

  private:
    bool ready_ = false;
};

void apply_effect(TimeOp op) {
    EffectScope scope;
    if (scope.ready()) time_apply(op);
}

void render_effect_over_flic(TimeOp op) {
    EffectScope scope;
    if (scope.ready()) time_render(op, kToAll);
}

// A unit from a number dialog: false when cancelled; a value below 1 becomes 1.
bool ask_unit(const char* prompt, Field16 f, int16_t most) {
    int16_t value = int16_t(settings.get(f));
    if (!ask_number(prompt, &value, 1, most)) return false;
    settings.set(f, uint16_t(value < 1 ? 1 : value));
    return true;
}

// The menu's items in order, numbered from 1; "CANCEL" follows them.
struct EffectItem {
    const char* name;
    void (*run)();
};
constexpr std::array<EffectItem, 9> kEffects{{
    {"Shrink x2", shrink_x2},
    {"Expand x2", expand_x2},
    {"Crop", crop_effect},
    {"Trails", trails_effect},
    {"Pixelate", pixelate_effect},
    {"Engrave", engrave_effect},
    {"Lace", lace_effect},
    {"Greys Only", greys_only},
    {"Blue Numbers", blue_numbers},
}};

}  // namespace

void effects_menu() {
    Lines items;
    for (const EffectItem& e : kEffects) items.push_back(e.name);
    items.push_back("CANCEL");
    const int choice = choice_menu("Special Effects", items);
    if (choice >= 1 && choice <= int(kEffects.size())) kEffects[size_t(choice - 1)].run();
}

void shrink_x2() {
    apply_effect(shrink_op);
}
void expand_x2() {
    apply_effect(expand_op);
}
void engrave_effect() {
    apply_effect(engrave_op);
}
void lace_effect() {
    apply_effect(lace_op);
}
void greys_only() {
    apply_effect(greys_op);
}
void blue_numbers() {
    render_effect_over_flic(frame_number_op);
}

void crop_effect() {
    EffectScope scope;
    if (!scope.ready()) return;
    save_undo();  // the box's outline is taken off the picture from the undo screen
    if (!get_box()) return;
    const RubberCorners& c = rubber_corners();
    set_crop_box(c.x0, c.y0, c.x1, c.y1);
    time_apply(crop_op);
}

void pixelate_effect() {
    if (!ask_unit("Width of quantization unit?", field::quant_w, 320) ||
        !ask_unit("Height of quantization unit?", field::quant_h, 200))
        return;
    const int w = settings.get_signed(field::quant_w), h = settings.get_signed(field::quant_h);
    if (w == 1 && h == 1) return;
    set_pixelate_unit(w, h);
    apply_effect(pixelate_op);
}

void trails_effect() {
    const int kind = choice_menu("Type of trail effect",
                                 Lines{"transparent", "zero clear", "key color clear", "cancel"});
    if (kind < 1 || kind > 3) return;
    EffectScope scope;
    if (!scope.ready() || !temp_flush()) return;
    Screen* work = screen_create_full();
    if (!work) {
        error_box("Out of Memory");
        return;
    }
    if (temp_goto(work, 0)) {
        start_trail(TrailKind(kind), work);
        time_render(trail_op, kToAll);
        start_trail(TrailKind(kind), nullptr);
    }
    screen_free(work);
}

}  // namespace kx
