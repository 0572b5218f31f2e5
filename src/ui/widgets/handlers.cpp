/*
 * Draws single buttons straight onto the display from their rectangle, label, `data` record and
 * selection state. Tree drawing calls these functions through a button's `see`; most lay down a
 * background or frame with the private shape helpers, then put a label, number or icon on top.
 * text_colour and fill_colour ask `selected` afresh at each call, so a changed group variable
 * shows at the next redraw. `data` is untyped, so the handler set on a button must match the
 * record it points to: a Var16 for the number handlers, an Icon for the icon ones.
 */
#include "ui/widgets/handlers.h"

#include <string>

#include "base/settings.h"
#include "color/menu_colors.h"
#include "platform/platform.h"
#include "raster/blit.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/menu_text.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// Every shape is made of clipped rectangles and dots, so a button reaching past the display
// edge draws its visible part only.
void fill(int x, int y, int w, int h, uint8_t colour) {
    fill_rect(display_screen.pixels, x, y, w, h, colour);
}
void dot(int x, int y, uint8_t colour) {
    put_dot(display_screen.pixels, x, y, colour);
}

// The + 1 is there because w and h are the offsets of the last column and row: w = 10 covers 11
// columns.
void whole(const Button* b, uint8_t colour) {
    fill(b->x, b->y, b->w + 1, b->h + 1, colour);
}
void interior(const Button* b, uint8_t colour) {
    fill(b->x + 1, b->y + 1, b->w - 1, b->h - 1, colour);
}
void square_outline(const Button* b, uint8_t colour) {
    // The far edges are passed as one past the last covered column and row.
    rect_outline(colour, b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
}

void cut_frame(const Button* b, uint8_t colour) {
    const int x = b->x, y = b->y, w = b->w, h = b->h;
    // With w = 10 the top edge runs from x + 1 to x + 9, leaving out the corners at x and x + 10.
    fill(x + 1, y, w - 1, 1, colour);
    fill(x + 1, y + h, w - 1, 1, colour);
    fill(x, y + 1, 1, h - 1, colour);
    fill(x + w, y + 1, 1, h - 1, colour);
}

void rounded_frame(const Button* b, uint8_t colour) {
    const int x = b->x, y = b->y, w = b->w, h = b->h;
    // With w = 10 this covers x + 2 to x + 8, so two pixels stay open at either end; the dots
    // below close the corners diagonally.
    fill(x + 2, y, w - 3, 1, colour);
    fill(x + 2, y + h, w - 3, 1, colour);
    fill(x, y + 2, 1, h - 3, colour);
    fill(x + w, y + 2, 1, h - 3, colour);
    dot(x + 1, y + 1, colour);
    dot(x + w - 1, y + 1, colour);
    dot(x + 1, y + h - 1, colour);
    dot(x + w - 1, y + h - 1, colour);
}

// The interior without its four corner pixels: the rounded frame's corner dots sit there.
void rounded_fill(const Button* b, uint8_t colour) {
    const int x = b->x, y = b->y, w = b->w, h = b->h;
    // The first and last interior rows are one pixel shorter at each end, because rounded_frame
    // puts its dots there.
    fill(x + 2, y + 1, w - 3, 1, colour);
    fill(x + 1, y + 2, w - 1, h - 3, colour);
    fill(x + 2, y + h - 1, w - 3, 1, colour);
}

// The rectangle without its four corner pixels.
void cut_block(const Button* b, uint8_t colour) {
    fill(b->x + 1, b->y, b->w - 1, 1, colour);
    fill(b->x, b->y + 1, b->w + 1, b->h - 1, colour);
    fill(b->x + 1, b->y + b->h, b->w - 1, 1, colour);
}

const Var16* variable_of(const Button* b) {
    return static_cast<const Var16*>(b->data);
}

// The sum is made in int, so a variable at 32767 plus one reads 32768 instead of wrapping. Without
// a variable the text is empty.
std::string value_text(const Button* b, int plus) {
    const Var16* v = variable_of(b);
    return v ? std::to_string(v->get() + plus) : std::string();
}

void label_row(const Button* b, uint8_t colour) {
    if (b->label) draw_label(b, b->label, colour);
}

void boxed_look(const Button* b) {
    interior(b, fill_colour(b));
    square_outline(b, menu_color(1));
}

void draw_icon(const Button* b) {
    const Icon* icon = static_cast<const Icon*>(b->data);
    if (!icon || !icon->bits) return;
    // The hot spot lands on the centre: x = 100, w = 15 and hot_x = 4 give 100 + 7 - 4 = 103.
    const int x = b->x + b->w / 2 - icon->hot_x;
    const int y = b->y + b->h / 2 - icon->hot_y;
    blit_bits(icon->width, icon->height, 0, 0, icon->bits, (icon->width + 7) / 8, x, y,
              display_screen.pixels, kDisplayWidth, text_colour(b));
}

}  // namespace

uint8_t text_colour(const Button* b) {
    // Disabled is tested before selected, so a disabled button that is selected keeps the selected
    // fill but loses the selected text colour.
    if (b->disabled) return menu_color(1);
    return menu_color(selected(b) ? 4 : 0);
}

uint8_t fill_colour(const Button* b) {
    return menu_color(selected(b) ? 3 : 2);
}

void draw_label(const Button* b, const char* text, uint8_t colour, int shift) {
    const int width = menu_text_width(text);
    // For x = 10, w = 40 and a text 18 pixels wide this gives 10 + 20 - 9 + 1 = 22.
    const int x = b->x + (b->w + 1) / 2 - width / 2 + 1 + shift;
    // draw_menu_text starts one row below the y it is given, so with h = 10 the six font rows fall
    // on rows 3 to 8 of the button's 0 to 10.
    const int y = b->y + (b->h + 1) / 2 - 3;
    draw_menu_text(text, x, y, colour);
}

void see_button(Button* b) {
    interior(b, fill_colour(b));
    cut_frame(b, menu_color(1));
    label_row(b, text_colour(b));
}

void see_rounded(Button* b) {
    rounded_fill(b, fill_colour(b));
    rounded_frame(b, menu_color(1));
    label_row(b, text_colour(b));
}

void see_boxed(Button* b) {
    boxed_look(b);
    label_row(b, text_colour(b));
}

void see_number(Button* b) {
    boxed_look(b);
    // The temporary string lives until the end of this statement, so its c_str() must not be kept
    // by anything that draw_label calls.
    draw_label(b, value_text(b, 0).c_str(), text_colour(b));
}

void see_number_plus_one(Button* b) {
    boxed_look(b);
    draw_label(b, value_text(b, 1).c_str(), text_colour(b));
}

void see_text(Button* b) {
    whole(b, menu_color(2));
    label_row(b, text_colour(b));
}

// Paints no background. Since menu text leaves clear pixels alone, a changed label needs whatever
// lies behind it drawn again first.
void see_label(Button* b) {
    label_row(b, menu_color(1));
}

void see_title(Button* b) {
    whole(b, menu_color(1));
    label_row(b, menu_color(2));
}

void see_home(Button* b) {
    cut_block(b, menu_color(1));
    label_row(b, menu_color(0));
}

void see_group(Button* b) {
    square_outline(b, menu_color(1));
    interior(b, menu_color(2));
}

void see_left(Button* b) {
    whole(b, fill_colour(b));
    // Uses draw_label's vertical placing, but a fixed left margin, so the text's width does not
    // matter.
    if (b->label) draw_menu_text(b->label, b->x + 4, b->y + (b->h + 1) / 2 - 3, text_colour(b));
}

void see_icon(Button* b) {
    draw_icon(b);
}

void see_boxed_icon(Button* b) {
    boxed_look(b);
    draw_icon(b);
}

void see_framed_icon(Button* b) {
    cut_frame(b, menu_color(1));
    interior(b, fill_colour(b));
    draw_icon(b);
}

void see_value(Button* b) {
    whole(b, menu_color(1));
    draw_label(b, value_text(b, 0).c_str(), text_colour(b), -1);
}

void see_value_plus_one(Button* b) {
    whole(b, menu_color(1));
    draw_label(b, value_text(b, 1).c_str(), text_colour(b), -1);
}

void see_current_colour(Button* b) {
    // The drawing colour is used as a pixel value directly, not looked up through menu_color as
    // the menu colours are.
    interior(b, uint8_t(settings.get(field::ccolor)));
    cut_frame(b, menu_color(1));
}

void see_fill0(Button* b) {
    whole(b, menu_color(0));
}
void see_fill1(Button* b) {
    whole(b, menu_color(1));
}
void see_fill2(Button* b) {
    whole(b, menu_color(2));
}

void see_container(Button* b) {
    // draw_tree calls `see` before it goes down to the children, so they are drawn at their new
    // place in the same pass.
    anchor_children(b);
}

}  // namespace kx
