#include "color/screen/palette_screen.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/program_state.h"
#include "base/settings.h"
#include "color/clusters.h"
#include "color/menu/pick_color.h"
#include "color/menu_colors.h"
#include "color/screen/cluster_strip.h"
#include "color/screen/colour_row.h"
#include "color/screen/palette_grid.h"
#include "color/screen/palette_menu.h"
#include "color/screen/palette_sliders.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/slider.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/panel_loop.h"

namespace kx {
namespace {

bool running = false;
Button* frame_controls = nullptr;
SliderValues slider_values{};

const Var16 kFitColors{field::fit_colors};
const Var16 kTimeSelect{field::time_select};
const Var16 kClusterScope{field::cluster_scope};
const Var16 kCurrentCluster{field::current_cluster};
const Var16 kColorModel{field::color_model};

int colour_model() {
    return settings.get(field::color_model) == kModelHls ? kModelHls : kModelRgb;
}
int current_colour() {
    return settings.get(field::ccolor) & 0xFF;
}

// ---- The colour grid ------------------------------------------------------------------------

void frame_cell(const Button* grid, int colour, uint8_t frame) {
    const CellRect c = grid_cell(colour);
    const int x = grid->x + c.x, y = grid->y + c.y;
    rect_outline(frame, x - 1, y - 1, x + c.w + 1, y + c.h + 1);
}

void see_grid(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    for (int colour = 0; colour < 256; ++colour) {
        const CellRect c = grid_cell(colour);
        fill_rect(display_screen.pixels, b->x + c.x, b->y + c.y, c.w, c.h, uint8_t(colour));
    }
    const Cluster cluster = read_current_cluster();
    for (int i = 0; i < cluster.count; ++i)
        frame_cell(b, cluster.entries[size_t(i)], menu_color(3));
    if (menus_reserve_colors()) {
        for (int i = 0; i < kMenuColors; ++i) frame_cell(b, kFirstReservedColor + i, menu_color(0));
    }
    const int current = current_colour();
    frame_cell(b, current, menu_color(4));
    // The mark sits on the middle column of the cell's third and fourth rows.
    const CellRect c = grid_cell(current);
    const int x = b->x + c.x + c.w / 2, y = b->y + c.y + 2;
    put_dot(display_screen.pixels, x, y, menu_color(3));
    put_dot(display_screen.pixels, x, y + 1, menu_color(0));
}

int grid_colour_under_pointer(const Button* b) {
    const InputState& in = input_state();
    return grid_colour_at(in.screen_x - b->x, in.screen_y - b->y);
}

void feel_grid(Button* b) {
    const int colour = grid_colour_under_pointer(b);
    if (colour < 0) return;
    settings.set(field::ccolor, uint16_t(colour));
    redraw_palette_colours();
}

// ---- Sliders --------------------------------------------------------------------------------

void sliders_changed();

std::array<SliderData, 3> make_slider_data() {
    std::array<SliderData, 3> data;
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = SliderData{
            .min = 0, .max = 63, .value = Var16(&slider_values[i]), .on_change = sliders_changed};
    }
    return data;
}

std::array<SliderData, 3> slider_data = make_slider_data();

// The sliders show the current colour in the current model, with that model's range.
void fill_sliders() {
    const int model = colour_model();
    slider_values = slider_values_for(rgb_at(*render_screen->cmap, current_colour()), model);
    for (SliderData& d : slider_data) d.max = int16_t(slider_max(model));
}

// The one palette entry of the current colour goes to the display.
void load_current_entry(int colour) {
    // Deliberate: while the menus reserve 251 to 255 the display keeps the menu colours there,
    // so a slider moved on one of those colours changes the colour map alone instead of
    // flashing the panel being used in the colour being made until the menus are drawn again.
    if (menus_reserve_colors() && colour >= kFirstReservedColor) return;
    backend().set_palette(colour, 1, &render_screen->cmap->rgb[size_t(3 * colour)]);
}

void sliders_changed() {
    const int colour = current_colour();
    set_rgb(*render_screen->cmap, colour, slider_colour(slider_values, colour_model()));
    // The frame's colours changed: it is written back when another frame is shown.
    note_picture_changed();
    load_current_entry(colour);
    const MenuColors& menus = menu_colors();
    if (std::find(menus.begin(), menus.end(), uint8_t(colour)) != menus.end()) {
        // The menus are drawn in this colour: drawn again, they take the new one.
        hide_menus();
        show_menus();
    }
}

void redraw_sliders();

// A colour changed under the sliders (another frame shown with the frame controls, a palette
// command) leaves them showing values it no longer has.
bool sliders_stale() {
    return slider_colour(slider_values, colour_model()) !=
           rgb_at(*render_screen->cmap, current_colour());
}

// The sliders are drawn with the current colour's values, whatever changed it.
void see_colour_slider(Button* b) {
    if (sliders_stale()) fill_sliders();
    see_slider(b);
}

// The picture and its colours go to the undo screen first, so UNDO takes the change back.
void feel_colour_slider(Button* b) {
    save_undo();
    // Deliberate: stale sliders are refilled first, so the two sliders not moved keep the
    // colour's values rather than stale ones.
    if (sliders_stale()) {
        fill_sliders();
        redraw_sliders();
    }
    feel_slider(b);
}

// ---- The panel ------------------------------------------------------------------------------

Button root{.x = 0, .y = 104, .w = 319, .h = 95, .see = see_group};

void undo_click(Button*) {
    hide_menus();
    restore_undo();
    show_palette();
    fill_sliders();
    show_menus();
}

void feel_cluster_choice(Button* b);
void feel_model(Button* b);

Button title{.x = 2,
             .y = 106,
             .w = 46,
             .h = 8,
             .label = "palette",
             .see = see_home,
             .feel = home_drag,
             .right_feel = home_to_corner};
Button undo{
    .x = 52, .y = 106, .w = 28, .h = 8, .label = "UNDO", .see = see_button, .feel = undo_click};
Button fit{.x = 83,
           .y = 106,
           .w = 22,
           .h = 8,
           .label = "FIT",
           .see = see_button,
           .feel = feel_toggle,
           .group = &kFitColors,
           .identity = 1};
Button frames_container{.x = 112, .y = 106, .see = see_container};
Button time_toggle{.x = 190,
                   .y = 106,
                   .w = 10,
                   .h = 8,
                   .label = "T",
                   .see = see_button,
                   .feel = feel_toggle,
                   .group = &kTimeSelect,
                   .identity = 1};
Button colour_container{.x = 204, .y = 106, .see = see_container};
Button current{.x = 292, .y = 106, .w = 23, .h = 20, .see = see_current_colour};
Button all{.x = 3,
           .y = 117,
           .w = 24,
           .h = 8,
           .label = "ALL",
           .see = see_button,
           .feel = feel_radio,
           .group = &kClusterScope,
           .identity = 1};
Button cluster_only{.x = 30,
                    .y = 117,
                    .w = 46,
                    .h = 8,
                    .label = "CLUSTER",
                    .see = see_button,
                    .feel = feel_radio,
                    .group = &kClusterScope,
                    .identity = 0};
Button choose_a{.x = 81,
                .y = 117,
                .w = 14,
                .h = 8,
                .label = "A",
                .see = see_button,
                .feel = feel_cluster_choice,
                .group = &kCurrentCluster,
                .identity = 0};
Button strip_a{.x = 98,
               .y = 117,
               .w = 84,
               .h = 9,
               .see = see_cluster_strip,
               .feel = feel_cluster_strip,
               .identity = 0};
Button choose_b{.x = 187,
                .y = 117,
                .w = 14,
                .h = 8,
                .label = "B",
                .see = see_button,
                .feel = feel_cluster_choice,
                .group = &kCurrentCluster,
                .identity = 1};
Button strip_b{.x = 204,
               .y = 117,
               .w = 84,
               .h = 9,
               .see = see_cluster_strip,
               .feel = feel_cluster_strip,
               .identity = 1};
Button rgb{.x = 3,
           .y = 129,
           .w = 22,
           .h = 10,
           .label = "rgb",
           .see = see_button,
           .feel = feel_model,
           .group = &kColorModel,
           .identity = 0};
Button hls{.x = 28,
           .y = 129,
           .w = 22,
           .h = 10,
           .label = "hls",
           .see = see_button,
           .feel = feel_model,
           .group = &kColorModel,
           .identity = 1};
std::array<Button, 3> sliders{{
    {.x = 53,
     .y = 129,
     .w = 85,
     .h = 10,
     .data = &slider_data[0],
     .see = see_colour_slider,
     .feel = feel_colour_slider},
    {.x = 141,
     .y = 129,
     .w = 85,
     .h = 10,
     .data = &slider_data[1],
     .see = see_colour_slider,
     .feel = feel_colour_slider},
    {.x = 229,
     .y = 129,
     .w = 85,
     .h = 10,
     .data = &slider_data[2],
     .see = see_colour_slider,
     .feel = feel_colour_slider},
}};
Button grid{.x = 0, .y = 143, .w = 319, .h = 57, .see = see_grid, .feel = feel_grid};

void redraw_sliders() {
    for (Button& s : sliders) redraw(&s);
}

// The cells of the old cluster lose their frames, those of the new one get them.
void feel_cluster_choice(Button* b) {
    feel_radio(b);
    redraw(&grid);
}

void feel_model(Button* b) {
    feel_radio(b);
    fill_sliders();
    redraw_sliders();
}

void link(Button* parent, std::initializer_list<Button*> children) {
    Button* previous = nullptr;
    for (Button* child : children) {
        if (previous) {
            previous->next = child;
        } else {
            parent->children = child;
        }
        previous = child;
    }
}

Button* tree() {
    static bool built = false;
    if (!built) {
        built = true;
        link(&root, {&title, &undo, &fit, &frames_container, &time_toggle, &colour_container,
                     &current, &all, &cluster_only, &choose_a, &strip_a, &choose_b, &strip_b, &rgb,
                     &hls, &sliders[0], &sliders[1], &sliders[2], &grid});
    }
    return &root;
}

// The panel is on the display: drawing into it is seen, not lost under a later restore.
bool panel_drawn() {
    return running && menus_drawn() && current_panel() == &root;
}

// The panel's bottom sits on the control panel's, kept on the display below the menu bar.
void place_panel() {
    Button* panel = tree();
    int bottom = 199;
    if (const Button* control = program_control_panel()) bottom = control->y + control->h;
    // Deliberate: a control panel dragged high would put the taller palette panel above the
    // display's top, so the palette panel is kept below the menu bar instead.
    const int y = std::clamp(bottom - panel->h, kBarHeight, kDisplayHeight - 1 - panel->h);
    tree_move(panel, 0, y - panel->y);
}

// What picking a colour on the palette screen sees: a grid cell, a colour of a cluster strip,
// or else the picture's pixel under the pointer.
int colour_at_pointer() {
    if (point_in(&grid)) return grid_colour_under_pointer(&grid);
    const InputState& in = input_state();
    for (const Button* strip : {&strip_a, &strip_b}) {
        if (point_in(strip)) return cluster_strip_colour_at(strip, in.screen_x);
    }
    return picture_get(in.screen_x, in.screen_y);
}

void run_item(int menu, int item) {
    run_palette_menu_item(menu, item);
    // The command may have changed the current colour's values or the clusters; run_item's
    // caller draws the panel again with the sliders refilled.
    fill_sliders();
}

}  // namespace

void palette_screen() {
    // Deliberate: the palette screen's own keys and menus cannot open it again, but its commands
    // could reach one that does; a second screen over the first would lose the first's state.
    if (running) return;
    const MenusShownState shown = menus_take_off();
    zoom_suspend();
    Button* previous_panel = current_panel();
    PullMenu* previous_bar = shown_menu_bar();
    const PickSurface previous_surface = pick_surface();
    frames_container.children = frame_controls;
    colour_container.children = colour_swatches();
    place_panel();
    set_current_panel(tree());
    set_shown_menu_bar(palette_menu_bar());
    set_pick_surface({colour_at_pointer, redraw_palette_colours});
    running = true;
    fill_sliders();
    update_palette_menu();
    show_menus();
    panel_loop(run_item, nullptr);
    hide_menus();
    running = false;
    set_pick_surface(previous_surface);
    set_shown_menu_bar(previous_bar);
    set_current_panel(previous_panel);
    zoom_resume();
    menus_put_back(shown);
}

bool palette_screen_running() {
    return running;
}

void redraw_palette_colours() {
    fill_sliders();
    if (!panel_drawn()) return;
    redraw(&grid);
    redraw(&strip_a);
    redraw(&strip_b);
    draw_panel(&colour_container);
    redraw(&current);
    redraw_sliders();
}

void install_palette_screen_controls(Button* controls) {
    frame_controls = controls;
}

Button* palette_panel() {
    return tree();
}

}  // namespace kx
