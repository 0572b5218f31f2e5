/*
 * Shows the titling controls as a four-column panel: radio buttons tied to settings fields, and
 * commands that make, edit, load and place the text or start the run. The buttons are file-scope
 * objects that tree() links under root the first time it is called, and titling_panel() runs that
 * same tree each time. Positions picked on the picture are passed on through settings, not
 * arguments. The two commands that pick them hide the menus first and show them again at the end.
 */
#include "time/titling/titling_panel.h"

#include <initializer_list>

#include "base/settings.h"
#include "paint/text/font_file.h"
#include "paint/text/text_editor.h"
#include "paint/text/text_fields.h"
#include "paint/text/text_tool.h"
#include "time/titling/titling.h"
#include "time/titling/titling_fields.h"
#include "ui/text/text_buffer.h"
#include "ui/text/text_layout.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The radios below hold the addresses of these three, so they must last as long as the buttons do.
const Var16 kMovementVar{field::movement};
const Var16 kScrollUnitVar{field::scroll_unit};
const Var16 kJustifyVar{field::justify};

// A text started at a picked point: the editor over the picture, kept in the scratch file.
void new_text(Button*) {
    // The panel covers the bottom rows of the screen, so it has to be off before a corner can be
    // picked there.
    hide_menus();
    save_undo();
    if (pick_corner()) {
        const RubberCorners& c = rubber_corners();
        settings.set(field::text_x, uint16_t(c.x0));
        settings.set(field::text_y, uint16_t(c.y0));
        // Only the position was set above; text_w and text_h stay as they were. The old buffer
        // goes before the editor starts, and the font chosen next is held until the editor is done
        // and its buffer freed.
        text_buffer_free();
        reset_editor_position();
        font_use(settings.get(field::font_name));
        run_text_editor();
        restore_undo();
        text_buffer_free();
        font_release();
    }
    show_menus();
}

// Sets the text window from a box picked on the picture. When get_box returns false the four
// fields keep their values, but the undo and the menus are still restored.
void place_window(Button*) {
    hide_menus();
    save_undo();
    if (get_box()) {
        const RubberCorners& c = rubber_corners();
        settings.set(field::text_x, uint16_t(c.x0));
        settings.set(field::text_y, uint16_t(c.y0));
        // Both corners belong to the box, hence the + 1: x0 = 10 and x1 = 109 give a width of 100.
        settings.set(field::text_w, uint16_t(c.x1 - c.x0 + 1));
        settings.set(field::text_h, uint16_t(c.y1 - c.y0 + 1));
    }
    restore_undo();
    show_menus();
}

// Closes the panel once the run returns; the other commands here leave it open.
void run_titling(Button*) {
    do_titling();
    modal_close();
}
// This and the next three only adapt a call to the ButtonFn signature; the button itself is not
// used.
void frame_count(Button*) {
    titling_frame_count();
}
void edit_text(Button*) {
    text_edit();
}
void load_text(Button*) {
    text_load_button();
}
void load_font(Button*) {
    text_font_button();
}

constexpr int16_t kTop = 138;  // 62 rows at the bottom of the screen
// Four columns; the first is wider for "scroll across".
constexpr int16_t kColumnX[] = {3, 86, 165, 244};
// A button covers x to x + w, both included, so column 0 ends at 83 and two pixel columns stay
// clear before 86.
constexpr int16_t kColumnW[] = {80, 76, 76, 73};
// Row 0 starts at 140. Row 5 starts at 190 and ends at 198, just inside the panel's last row, 199,
// so a seventh row would not fit.
constexpr int16_t row_y(int row) {
    return int16_t(kTop + 2 + 10 * row);
}

Button label(int column, int row, const char* text) {
    return Button{.x = kColumnX[column],
                  .y = row_y(row),
                  .w = kColumnW[column],
                  .h = 8,
                  .label = text,
                  .see = see_label};
}
// Radios that share a group variable are alternatives for one setting, and identity is the value
// that stands for this one.
Button radio(int column, int row, const char* text, const Var16* group, int identity) {
    return Button{.x = kColumnX[column],
                  .y = row_y(row),
                  .w = kColumnW[column],
                  .h = 8,
                  .label = text,
                  .see = see_button,
                  .feel = feel_radio,
                  .group = group,
                  .identity = int16_t(identity)};
}
Button command(int column, int row, const char* text, ButtonFn feel) {
    return Button{.x = kColumnX[column],
                  .y = row_y(row),
                  .w = kColumnW[column],
                  .h = 8,
                  .label = text,
                  .see = see_button,
                  .feel = feel};
}

Button title_button{.x = kColumnX[0],
                    .y = row_y(5),
                    .w = kColumnW[0],
                    .h = 8,
                    .label = "titling",
                    .see = see_title};
// Covers rows 138 to 199, as h counts to the last row included. The children carry screen
// positions, not offsets from this box.
Button root{.x = 0, .y = kTop, .w = 319, .h = 61, .see = see_group};
Button movement_label = label(0, 0, "movement");
Button scroll_up = radio(0, 1, "scroll up", &kMovementVar, kScrollUp);
Button scroll_across = radio(0, 2, "scroll across", &kMovementVar, kScrollAcross);
Button type_on = radio(0, 3, "type on", &kMovementVar, kTypeOn);
Button still = radio(0, 4, "still", &kMovementVar, kStill);
Button scrolling_label = label(1, 0, "scrolling");
// The identities are plain numbers here and must agree with the values listed at
// field::scroll_unit.
Button by_pixel = radio(1, 1, "by pixel", &kScrollUnitVar, 0);
Button by_character_button = radio(1, 2, "by character", &kScrollUnitVar, 1);
Button frame_count_button = command(1, 3, "frame count", frame_count);
Button justify_label = label(2, 0, "justify");
Button left = radio(2, 1, "left", &kJustifyVar, kJustifyLeft);
Button right = radio(2, 2, "right", &kJustifyVar, kJustifyRight);
Button center = radio(2, 3, "center", &kJustifyVar, kJustifyCentre);
Button fill_line = radio(2, 4, "fill line", &kJustifyVar, kJustifyFill);
Button do_button = command(3, 0, "do titling", run_titling);
Button new_button = command(3, 1, "new text", new_text);
Button edit_button = command(3, 2, "edit text", edit_text);
Button load_button = command(3, 3, "load text", load_text);
Button place_button = command(3, 4, "place window", place_window);
Button font_button = command(3, 5, "load font", load_font);

// Links the buttons once: the first goes into root.children, each later one into the next of the
// one before. A button declared above but left out of this list would not be part of the panel.
Button* tree() {
    static bool built = false;
    if (!built) {
        built = true;
        Button* previous = nullptr;
        for (Button* b : {&title_button,
                          &movement_label,
                          &scroll_up,
                          &scroll_across,
                          &type_on,
                          &still,
                          &scrolling_label,
                          &by_pixel,
                          &by_character_button,
                          &frame_count_button,
                          &justify_label,
                          &left,
                          &right,
                          &center,
                          &fill_line,
                          &do_button,
                          &new_button,
                          &edit_button,
                          &load_button,
                          &place_button,
                          &font_button}) {
            (previous ? previous->next : root.children) = b;
            previous = b;
        }
    }
    return &root;
}

}  // namespace

void titling_panel() {
    run_panel(tree());
}

}  // namespace kx
