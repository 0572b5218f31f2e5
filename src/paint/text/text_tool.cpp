/*
 * Runs the text editor in a box on the picture and paints the resulting text through the current
 * ink. The box passes between the steps in the settings' text window fields, the text in the
 * shared text buffer. A new box starts without a buffer, while reuse and editing first load the
 * scratch text. Each operation loads the settings' font before the editor runs and releases it
 * afterwards.
 */
#include "paint/text/text_tool.h"

#include <algorithm>
#include <cstdlib>

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "color/menu_colors.h"
#include "files/parking.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/text/font_file.h"
#include "paint/text/text_editor.h"
#include "paint/text/text_fields.h"
#include "paint/text/text_files.h"
#include "paint/tools.h"
#include "raster/screen.h"
#include "ui/text/text_buffer.h"
#include "ui/text/text_layout.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

// Adapts the ink to the plot callback of draw_text_box; the screen and colour passed in are
// ignored, so the ink decides what each dot becomes.
void ink_plot(Screen&, int x, int y, uint8_t) {
    ink_dot(x, y);
}

void load_scratch_text() {
    if (file_exists(scratch_text())) text_load(scratch_text());
}

void use_settings_font() {
    font_use(settings.get(field::font_name));
}

void box_from_rubber() {
    const RubberCorners& c = rubber_corners();
    settings.set(field::text_x, uint16_t(std::min(c.x0, c.x1)));
    settings.set(field::text_y, uint16_t(std::min(c.y0, c.y1)));
    // Both corners belong to the box, hence the 1 added: a drag from x 10 back to x 4 gives text_x
    // 4 and text_w 7.
    settings.set(field::text_w, uint16_t(std::abs(c.x1 - c.x0) + 1));
    settings.set(field::text_h, uint16_t(std::abs(c.y1 - c.y0) + 1));
}

// The editor over the picture, then the text painted where the editor left it.
void edit_then_paint() {
    use_settings_font();
    if (run_text_editor()) {
        // Takes the editor's display off the picture before painting; the font must stay loaded
        // until the painting is done.
        restore_undo();
        paint_text_box(editor_first_line());
        note_picture_changed();
    }
    font_release();
    text_buffer_free();
}

}  // namespace

void paint_text_box(int first_line) {
    const int x = settings.get_signed(field::text_x);
    const int y = settings.get_signed(field::text_y);
    const int w = settings.get_signed(field::text_w);
    const int h = settings.get_signed(field::text_h);
    grad_bounds_rect(x, y, w, h);
    if (!ink_begin()) return;
    draw_text_box(display_screen, current_font(), text_chars(), x, y, w, h,
                  uint8_t(settings.get(field::ccolor)), ink_plot, first_line, kJustifyLeft);
    ink_end();
}

void text_tool() {
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_box(plain_plot)) continue;
        box_from_rubber();
        text_buffer_free();
        reset_editor_position();
        hide_menus();
        edit_then_paint();
        show_menus();
    }
}

void text_reuse() {
    hide_menus();
    save_undo();
    load_scratch_text();
    edit_then_paint();
    show_menus();
}

void text_edit() {
    hide_menus();
    // Deliberate: the picture is cleared only once it is safe in its scratch file; when parking
    // fails, nothing is changed.
    if (!park_picture()) {
        show_menus();
        return;
    }
    clear_screen(render_screen, menu_color(0));
    // The editor works over what the undo screen holds, so that must be the blank screen here.
    save_undo();
    const uint16_t colour = settings.get(field::ccolor);
    settings.set(field::ccolor, menu_color(2));
    load_scratch_text();
    use_settings_font();
    run_text_editor();
    text_buffer_free();
    font_release();
    settings.set(field::ccolor, colour);
    unpark_picture();
    // Replaces the blank undo screen with the picture just brought back.
    save_undo();
    show_menus();
}

void install_text_tool() {
    install_tool(kToolText, text_tool);
}

}  // namespace kx
