// The software cursor: two small crosses around the hot spot, with the brush under them while a
// tool runs. On the plain display the pixels under the cursor are saved and put back; under
// the zoom view the cursor is drawn as magnified picture pixels and taken off by drawing the
// picture's own pixels back in their place.
#include <initializer_list>

#include "base/settings.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "input/input_internal.h"

namespace kx {
namespace {

struct Pixel {
    int column;
    int row;
};

constexpr CursorImage image_of(std::initializer_list<Pixel> pixels) {
    CursorImage image{};
    for (Pixel p : pixels) image[p.row * 2 + p.column / 8] |= uint8_t(0x80 >> (p.column % 8));
    return image;
}

constexpr bool bit_set(const uint8_t* image, int column, int row) {
    return (image[row * 2 + column / 8] & (0x80 >> (column % 8))) != 0;
}

CursorZoomView zoom_view{};

// How the cursor on the screen was drawn, so that it comes off the same way even if the tool
// state or the brush changed in between.
struct Drawn {
    bool shown = false;
    bool zoomed = false;
    int16_t corner_x = 0;  // display position, or picture position when zoomed
    int16_t corner_y = 0;
    const uint8_t* brush = nullptr;
};
Drawn drawn;

bool on_display(int x, int y) {
    return x >= 0 && x < kDisplayWidth && y >= 0 && y < kDisplayHeight;
}

template <typename Plot>
void for_each_set_bit(const uint8_t* image, int16_t corner_x, int16_t corner_y, Plot plot) {
    for (int row = 0; row < kCursorSize; ++row) {
        for (int column = 0; column < kCursorSize; ++column) {
            int x = corner_x + column, y = corner_y + row;
            if (bit_set(image, column, row) && on_display(x, y)) plot(x, y);
        }
    }
}

void paint_image(const uint8_t* image, uint8_t colour) {
    if (drawn.zoomed) {
        if (!zoom_view.put) return;
        for_each_set_bit(image, drawn.corner_x, drawn.corner_y,
                         [&](int x, int y) { zoom_view.put(x, y, colour); });
        return;
    }
    uint8_t* display = backend().display_memory();
    for_each_set_bit(image, drawn.corner_x, drawn.corner_y,
                     [&](int x, int y) { display[y * kDisplayWidth + x] = colour; });
}

void unpaint_zoomed(const uint8_t* image) {
    if (!zoom_view.put || !zoom_view.get) return;
    for_each_set_bit(image, drawn.corner_x, drawn.corner_y,
                     [](int x, int y) { zoom_view.put(x, y, zoom_view.get(x, y)); });
}

}  // namespace

const CursorImage kInnerCursor = image_of({{8, 6}, {6, 8}, {10, 8}, {8, 10}});
const CursorImage kOuterCursor =
    image_of({{8, 4}, {8, 5}, {4, 8}, {5, 8}, {11, 8}, {12, 8}, {8, 11}, {8, 12}});

void set_cursor_zoom_view(const CursorZoomView& view) {
    zoom_view = view;
}

bool cursor_shown() {
    return drawn.shown;
}

void cursor_save() {
    InputState& s = input_state();
    drawn.zoomed = s.in_tool;
    if (drawn.zoomed) {
        PicturePoint p = zoom_map(pointer_mapping_from(settings), s.screen_x, s.screen_y);
        drawn.corner_x = int16_t(p.x - kCursorHot);
        drawn.corner_y = int16_t(p.y - kCursorHot);
        return;
    }
    drawn.corner_x = s.cursor_save_x = int16_t(s.screen_x - kCursorHot);
    drawn.corner_y = s.cursor_save_y = int16_t(s.screen_y - kCursorHot);
    const uint8_t* display = backend().display_memory();
    for (int row = 0; row < kCursorSize; ++row) {
        for (int column = 0; column < kCursorSize; ++column) {
            int x = s.cursor_save_x + column, y = s.cursor_save_y + row;
            if (on_display(x, y)) {
                s.cursor_save_area[row * kCursorSize + column] = display[y * kDisplayWidth + x];
            }
        }
    }
}

void cursor_draw() {
    drawn.brush = input_state().brush_image;
    if (drawn.brush) paint_image(drawn.brush, uint8_t(settings.get(field::ccolor)));
    paint_image(kInnerCursor.data(), menu_color(0));
    paint_image(kOuterCursor.data(), menu_color(3));
    drawn.shown = true;
}

void cursor_erase() {
    // Deliberate: a cursor that is not on the screen is not erased, since putting back a stale
    // save area would overwrite the picture.
    if (!drawn.shown) return;
    drawn.shown = false;
    if (drawn.zoomed) {
        unpaint_zoomed(kOuterCursor.data());
        unpaint_zoomed(kInnerCursor.data());
        if (drawn.brush) unpaint_zoomed(drawn.brush);
        return;
    }
    const InputState& s = input_state();
    uint8_t* display = backend().display_memory();
    for (int row = 0; row < kCursorSize; ++row) {
        for (int column = 0; column < kCursorSize; ++column) {
            int x = s.cursor_save_x + column, y = s.cursor_save_y + row;
            if (on_display(x, y)) {
                display[y * kDisplayWidth + x] = s.cursor_save_area[row * kCursorSize + column];
            }
        }
    }
}

namespace input_detail {

void cursor_follow_pointer() {
    if (!drawn.shown) return;
    cursor_erase();
    cursor_save();
    cursor_draw();
}

bool cursor_show_once() {
    if (drawn.shown) return false;
    cursor_save();
    cursor_draw();
    return true;
}

}  // namespace input_detail
}  // namespace kx
