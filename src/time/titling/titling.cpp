#include "time/titling/titling.h"

#include <algorithm>
#include <cstdio>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/text/font_file.h"
#include "paint/text/text_editor.h"
#include "paint/text/text_fields.h"
#include "raster/scale.h"
#include "raster/screen.h"
#include "time/time_op.h"
#include "time/titling/titling_fields.h"
#include "ui/text/text_buffer.h"
#include "ui/text/text_layout.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;

std::string title;
TitleMeasure measure;

struct Window {
    int x, y, w, h;
};
Window window() {
    return {settings.get_signed(field::text_x), settings.get_signed(field::text_y),
            settings.get_signed(field::text_w), settings.get_signed(field::text_h)};
}

int movement() {
    const int m = settings.get(field::movement);
    return m <= kStill ? m : kStill;
}
bool by_character() {
    return settings.get(field::scroll_unit) == 1;
}
int justification() {
    return settings.get(field::justify);
}
uint8_t colour() {
    return uint8_t(settings.get(field::ccolor));
}

void ink_plot(Screen&, int x, int y, uint8_t) {
    ink_dot(x, y);
}

int32_t movement_pixels(int16_t s) {
    return int32_t(int64_t(measure.total) * s / kWholeOp);
}

// Scroll up moves by lines of the wrapped text. By pixel, b pixels are line b / L moved up by
// b mod L.
void draw_scroll_up(const Font& font, int16_t s) {
    const int step = measure.line_height;
    const Window w = window();
    int line = 0;
    int up = 0;
    if (movement() == kScrollUp) {
        if (by_character()) {
            // Deliberate: by character the first line is the line count times s / 0x4000,
            // rounded, rather than the pixel count b taken as a line, so that a run as long as
            // the text has lines moves it exactly one line a frame; b / L of the truncated b
            // would fall a line short wherever the frame's share was rounded down.
            line = int((int64_t(measure.lines) * s + kWholeOp / 2) / kWholeOp);
        } else {
            const int32_t b = movement_pixels(s);
            line = b / step;
            up = b % step;
        }
    }
    draw_text_box(display_screen, font, title.c_str(), w.x, w.y - up, w.w, w.h + 2 * step, colour(),
                  ink_plot, line, justification());
}

// The text from the first character whose right edge passes b, on one line.
void draw_scroll_across(const Font& font, int16_t s) {
    const Window w = window();
    const int32_t b = movement_pixels(s);
    int32_t before = 0;
    size_t from = 0;
    for (; from < title.size(); ++from) {
        const int width = char_width(font, title.c_str() + from);
        if (before + width > b) break;
        before += width;
    }
    const int x = by_character() ? w.x : int(w.x - (b - before));
    draw_string(display_screen, font, title.c_str() + from, x, w.y, colour(), ink_plot);
}

// The first k characters, wrapped, their last window_lines lines shown.
// Deliberate: k reaches the whole text at the end of the run (the count of characters less one,
// plus one, would always leave the last character off).
void draw_type_on(const Font& font, int16_t s) {
    const int n = measure.length - 1;
    const int k = std::min(rscale(int16_t(n), s, kWholeOp) + 1, measure.length);
    const std::string shown = title.substr(0, size_t(k));
    const Window w = window();
    const int lines = count_lines(font, shown.c_str(), w.w);
    const int skip = std::max(lines - measure.window_lines, 0);
    draw_text_box(display_screen, font, shown.c_str(), w.x, w.y, w.w, w.h, colour(), ink_plot, skip,
                  justification());
}

void set_clip_to_window() {
    const Window w = window();
    set_clip_rect(std::max(w.x, 0), std::max(w.y, 0), std::min(w.x + w.w, kPictureWidth),
                  std::min(w.y + w.h, kPictureHeight));
}

// The scratch text; false when there is none.
bool read_scratch_text(std::string* text) {
    const std::string& name = scratch_file(ScratchFile::text);
    if (!file_exists(name) || !text_load(name)) return false;
    text->assign(text_chars(), size_t(text_length()));
    text_buffer_free();
    return true;
}

// Deliberate: a font without height or an empty text has nothing to move, and is never
// divided by.
bool something_to_draw() {
    return measure.line_height > 0 && measure.length > 0;
}

}  // namespace

void titling_set_text(const std::string& text, const Font& font) {
    title = text;
    measure = TitleMeasure{};
    measure.line_height = line_step(font);
    measure.length = int(title.size());
    const Window w = window();
    switch (movement()) {
        case kScrollUp:
            measure.lines = count_lines(font, title.c_str(), w.w);
            measure.total = int32_t(measure.line_height) * measure.lines;
            break;
        case kScrollAcross:
            std::replace(title.begin(), title.end(), '\n', ' ');
            std::replace(title.begin(), title.end(), '\r', ' ');
            measure.total = text_width(font, title.c_str());
            break;
        case kTypeOn:
            measure.window_lines = lines_in_height(font, w.h);
            break;
        default:
            break;
    }
}

const TitleMeasure& titling_measure() {
    return measure;
}
const std::string& titling_text() {
    return title;
}

void titling_apply(int16_t, int16_t, int16_t s) {
    if (!something_to_draw()) return;
    const Font& font = current_font();
    const Window w = window();
    grad_bounds_rect(w.x, w.y, w.w, w.h);
    if (!ink_begin()) return;
    switch (movement()) {
        case kScrollAcross:
            draw_scroll_across(font, s);
            break;
        case kTypeOn:
            draw_type_on(font, s);
            break;
        default:
            draw_scroll_up(font, s);
            break;
    }
    ink_end();
}

int32_t titling_frames_needed() {
    if (!something_to_draw()) return 0;
    switch (movement()) {
        case kScrollUp:
            return by_character() ? measure.total / measure.line_height : measure.total;
        case kScrollAcross: {
            if (!by_character()) return measure.total;
            const int space = space_width(current_font());
            // Deliberate: a font whose space has no width gives no count.
            return space > 0 ? measure.length + window().w / space : 0;
        }
        case kTypeOn:
            return measure.length;
        default:
            return 1;
    }
}

void titling_frame_count() {
    std::string text;
    if (!read_scratch_text(&text)) return;
    font_use(settings.get(field::font_name));
    titling_set_text(text, current_font());
    const int32_t frames = titling_frames_needed();
    font_release();
    if (frames <= 0) return;
    char line[48];
    std::snprintf(line, sizeof line, "you'd need %ld frames.", long(frames));
    continue_box({"To get one frame per scroll", line});
}

void do_titling() {
    std::string text;
    if (!read_scratch_text(&text)) return;
    const uint16_t time_select = settings.get(field::time_select);
    settings.set(field::time_select, 1);
    hide_menus();
    const int ink = settings.get(field::ink);
    const bool swap_parked = ink != kInkScrape && park_swap();
    const bool cel_parked = ink != kInkTile && park_cel();
    font_use(settings.get(field::font_name));
    titling_set_text(text, current_font());
    // Text scrolled across stands on one line: the window is one font high meanwhile.
    const uint16_t height = settings.get(field::text_h);
    if (movement() == kScrollAcross) settings.set(field::text_h, current_font().form_height);
    set_clip_to_window();
    if (something_to_draw()) time_apply(titling_apply);
    reset_clip_rect();
    settings.set(field::text_h, height);
    font_release();
    title.clear();
    if (cel_parked) unpark_cel();
    if (swap_parked) unpark_swap();
    settings.set(field::time_select, time_select);
    show_menus();
}

}  // namespace kx
