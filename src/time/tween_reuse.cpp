// REUSE under POLY and SPLINE: the last polygon drawn, its points edited, drawn again (which
// keeps it again as the last polygon).
#include "base/settings.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "time/tween.h"
#include "ui/widgets/menus_shown.h"

namespace kx {

void reuse_poly(bool splines) {
    const bool was = spline_mode();
    set_spline_mode(splines);
    hide_menus();
    if (load_last_poly()) {
        edit_poly_points(current_poly());
        finish_poly(settings.get(field::filled) != 0);
    }
    show_menus();
    set_spline_mode(was);
}

}  // namespace kx
