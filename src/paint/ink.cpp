// The ink engine: the ink table, the dot and the span, the preparation around an operation,
// the gradients, the mask step and the soft-brush blend.
#include "paint/ink.h"

#include <algorithm>
#include <cstring>

#include "files/side_formats.h"
#include "base/memory.h"
#include "base/settings.h"
#include "input/input.h"
#include "color/clusters.h"
#include "paint/ink_internal.h"
#include "paint/paint_fields.h"
#include "raster/color_ops.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

ClipRect clip{0, 0, kWidth, kHeight};
GradBounds grad{0, 0, kWidth - 1, kHeight - 1, kWidth, kHeight};
uint8_t* glow_table = nullptr;
int soft_percent = 0;
IndexFitTable* soft_table = nullptr;
int begin_depth = 0;  // ink_begin and ink_end nest; only the outermost pair acts

// ---- What the inks read ---------------------------------------------------------------------

uint8_t current_color() {
    return uint8_t(settings.get(field::ccolor));
}
int strength() {
    return settings.get(field::ink_strength);
}

// Deliberate: an ink number no ink has (a damaged settings record) paints as Opaque instead of
// indexing past the ink table.
int current_ink() {
    int type = settings.get(field::ink);
    return type < kInkTypes ? type : kInkOpaque;
}

bool on_screen(int x, int y) {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}
int clamp_x(int x) {
    return std::clamp(x, 0, kWidth - 1);
}
int clamp_y(int y) {
    return std::clamp(y, 0, kHeight - 1);
}

uint8_t undo_at(int x, int y) {
    return undo_screen.pixels[y * kWidth + x];
}
uint8_t undo_clamped(int x, int y) {
    return undo_at(clamp_x(x), clamp_y(y));
}

// Deliberate: the neighbourhood inks treat a neighbour beyond the screen's edge as equal to no
// colour, instead of reading the next row's end pixel or outside the undo buffer.
bool undo_equals(int x, int y, int colour) {
    return on_screen(x, y) && undo_at(x, y) == colour;
}

uint8_t nearest_blur(int x, int y) {
    uint8_t out[3];
    blur3x3(x, y, out, undo_screen.pixels, *render_screen->cmap);
    return nearest(Rgb{out[0], out[1], out[2]});
}

// ---- The inks -------------------------------------------------------------------------------
// Each works out the new colour of pixel (x, y), already inside the clip rectangle; false when
// the ink leaves that pixel alone.

using NewColor = bool (*)(int x, int y, uint8_t& out);

bool ink_opaque(int, int, uint8_t& out) {
    out = current_color();
    return true;
}

bool ink_vgrad(int x, int y, uint8_t& out) {
    out = grad_pick(y - grad.top, grad.height, x, y);
    return true;
}

bool ink_hgrad(int x, int y, uint8_t& out) {
    out = grad_pick(x - grad.left, grad.width, x, y);
    return true;
}

bool ink_glaze(int x, int y, uint8_t& out) {
    out = tint_index(picture_get(x, y));
    return true;
}

bool ink_soften(int x, int y, uint8_t& out) {
    out = nearest_blur(x, y);
    return true;
}

bool ink_glass(int x, int y, uint8_t& out) {
    out = tint_index(undo_at(x, y));
    return true;
}

bool ink_scrape(int x, int y, uint8_t& out) {
    const Screen* swap = swap_screen;
    out = swap ? fit_index(swap->cmap->rgb.data(), swap->pixels[y * swap->row_bytes + x])
               : current_color();
    return true;
}

bool ink_xor(int x, int y, uint8_t& out) {
    out = undo_at(x, y) ^ current_color();
    return true;
}

bool ink_jumble(int x, int y, uint8_t& out) {
    int n = strength() + 1;
    int16_t r1 = rand16();
    int16_t r2 = rand16();
    // The remainder keeps the sign of the random number, so the offsets lean one way.
    int ox = r1 % n - n / 2;
    int oy = r2 % n - n / 2;
    out = undo_clamped(x + ox, y + oy);
    return true;
}

bool ink_add(int x, int y, uint8_t& out) {
    out = uint8_t(undo_at(x, y) + current_color());
    return true;
}

bool ink_glow(int x, int y, uint8_t& out) {
    uint8_t c = undo_at(x, y);
    out = glow_table ? glow_table[c] : c;
    return true;
}

// The cel repeated across the screen from its own position.
bool ink_tile(int x, int y, uint8_t& out) {
    const Screen* tile = cel;
    if (!tile || tile->width == 0 || tile->height == 0) {
        out = current_color();
        return true;
    }
    int cx = (x - tile->x) % tile->width;
    if (cx < 0) cx += tile->width;
    int cy = (y - tile->y) % tile->height;
    if (cy < 0) cy += tile->height;
    uint8_t v = tile->pixels[cy * tile->row_bytes + cx];
    if (settings.get(field::key_mode) && v == key_color()) return false;
    out = fit_index(tile->cmap->rgb.data(), v);
    return true;
}

bool ink_spark(int x, int y, uint8_t& out) {
    // Deliberate: neighbours beyond the screen's edge are read clamped into the screen.
    out = uint8_t(undo_clamped(x + 1, y) + undo_clamped(x - 1, y) + undo_clamped(x, y - 1) +
                  undo_clamped(x, y + 1));
    return true;
}

// An even row takes its pixels from the left, so its picture slides right by the strength; an
// odd row's slides left.
bool ink_split(int x, int y, uint8_t& out) {
    int source = (y & 1) ? x + strength() : x - strength();
    out = (source < 0 || source >= kWidth) ? key_color() : undo_at(source, y);
    return true;
}

bool ink_unzag(int x, int y, uint8_t& out) {
    int c = undo_at(x, y);
    bool straight = (undo_equals(x - 1, y, c) && undo_equals(x + 1, y, c)) ||
                    (undo_equals(x, y - 1, c) && undo_equals(x, y + 1, c)) ||
                    (undo_equals(x - 1, y - 1, c) && undo_equals(x + 1, y + 1, c)) ||
                    (undo_equals(x - 1, y + 1, c) && undo_equals(x + 1, y - 1, c));
    out = straight ? uint8_t(c) : nearest_blur(x, y);
    return true;
}

bool ink_hollow(int x, int y, uint8_t& out) {
    int c = undo_at(x, y);
    bool inside = undo_equals(x + 1, y, c) && undo_equals(x - 1, y, c) &&
                  undo_equals(x, y - 1, c) && undo_equals(x, y + 1, c);
    out = inside ? key_color() : uint8_t(c);
    return true;
}

bool ink_bright(int x, int y, uint8_t& out) {
    Rgb c = rgb_of(undo_at(x, y));
    int s = strength();
    auto brighten = [s](int v) { return uint8_t(std::min(63, v + ((v + 4) * s + 75) / 100)); };
    out = nearest(Rgb{brighten(c.r), brighten(c.g), brighten(c.b)});
    return true;
}

bool ink_grey(int x, int y, uint8_t& out) {
    Rgb c = rgb_of(undo_at(x, y));
    uint8_t a = uint8_t((c.r + c.g + c.b + 2) / 3);
    out = nearest(blend_rgb(c, Rgb{a, a, a}, strength()));
    return true;
}

bool ink_sweep(int x, int y, uint8_t& out) {
    int c = undo_at(x, y);
    out = uint8_t(c);
    if (y == 0) return true;  // no pixel above: nothing is isolated against it
    int u = undo_at(x, y - 1);
    if (u != c && undo_equals(x, y + 1, u) && undo_equals(x + 1, y, u) &&
        undo_equals(x - 1, y, u)) {
        out = uint8_t(u);
    }
    return true;
}

// The neighbour patterns around a pixel that Close fills: bit 0x80 >> (p mod 8) of byte p / 8
// for pattern p.
constexpr std::array<uint8_t, 32> kCloseTable = {
    0x00, 0x08, 0x00, 0xcc, 0x2e, 0x08, 0xea, 0xc8, 0x7f, 0x08, 0x40, 0x00, 0x3a, 0x08, 0x00, 0x00,
    0x74, 0xfc, 0x40, 0xc8, 0x7f, 0x04, 0x46, 0x80, 0x76, 0x00, 0x40, 0x00, 0x24, 0x00, 0x00, 0x00};

bool ink_close(int x, int y, uint8_t& out) {
    int c = undo_at(x, y);
    int want = current_color();
    out = uint8_t(c);
    if (c == want) return true;
    // Neighbours equal to the current colour: up-left, up, up-right, left, right, down-left,
    // down, down-right, in bits 1 to 128.
    constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    int pattern = 0;
    for (int i = 0; i < 8; ++i) {
        if (undo_equals(x + kAround[i][0], y + kAround[i][1], want)) pattern |= 1 << i;
    }
    if (kCloseTable[pattern / 8] & (0x80 >> (pattern % 8))) out = uint8_t(want);
    return true;
}

bool ink_emboss(int x, int y, uint8_t& out) {
    Rgb c = rgb_of(undo_at(x, y));
    Rgb w = rgb_of(undo_clamped(x - 1, y - 1));
    int s = strength();
    auto relief = [s](int u, int v) {
        return uint8_t(std::clamp(u + (s * (u - v) + 50) / 100, 0, 63));
    };
    out = nearest(Rgb{relief(c.r, w.r), relief(c.g, w.g), relief(c.b, w.b)});
    return true;
}

bool ink_pull(int x, int y, uint8_t& out) {
    const InputState& in = input_state();
    out = picture_get(clamp_x(x + in.prev_x - in.screen_x), clamp_y(y + in.prev_y - in.screen_y));
    return true;
}

bool ink_smear(int x, int y, uint8_t& out) {
    const InputState& in = input_state();
    out =
        undo_clamped(x + (in.prev_x - in.screen_x + 1) / 2, y + (in.prev_y - in.screen_y + 1) / 2);
    return true;
}

bool ink_rgrad(int x, int y, uint8_t& out) {
    int radius = settings.get_signed(field::rgrad_radius);
    // Deliberate: a radius of 0 (a centre set without dragging) is taken as 1 rather than
    // dividing by zero.
    if (radius == 0) radius = 1;
    int32_t d =
        distance(x, y, settings.get_signed(field::rgrad_x), settings.get_signed(field::rgrad_y)) %
        radius;
    out = grad_pick(d, radius, x, y);
    return true;
}

// What ink_begin prepares for an ink.
enum class Prep : uint8_t {
    none,
    gradient,      // the random seed restarts, then as glow
    glow,          // the glow table
    tint_current,  // the tint is the current colour, then as fit
    tint_black,    // the tint is black, then as fit
    fit,           // the RGB fit cache with dither, else the index fit table
    rgb_cache,     // the RGB fit cache
};

struct InkEntry {
    InkInfo info;
    NewColor color;
    Prep prep;
};

constexpr uint8_t S = kInkHasStrength;
constexpr uint8_t D = kInkHasDither;
constexpr uint8_t SD = kInkHasStrength | kInkHasDither;
constexpr uint8_t CD = kInkHasCenter | kInkHasDither;

// Keyed by ink type number (the INK TYPES panel lists them alphabetically instead).
constexpr auto kInks = std::to_array<InkEntry>({
    {{"Opaque", 0, "Use current color with no see-through."}, ink_opaque, Prep::none},
    {{"V Grad", D, "Vertical Gradient: apply cluster colors from top to bottom."},
     ink_vgrad,
     Prep::gradient},
    {{"H Grad", D, "Horizontal gradient: apply cluster colors from left to right."},
     ink_hgrad,
     Prep::gradient},
    {{"L Grad", D, "Line-contour gradient:  Apply cluster colors horizontally contoured to edge."},
     ink_hgrad,
     Prep::gradient},
    {{"Glaze", SD,
      "Make translucent layers of color while mouse button is down. Works well with spray."},
     ink_glaze,
     Prep::tint_current},
    {{"Soften", D, "Blur the image.  Repeat for increased effect."}, ink_soften, Prep::rgb_cache},
    {{"Glass", SD,
      "Make a single transparent layer. Release mouse button or start a new shape for a new "
      "layer."},
     ink_glass,
     Prep::tint_current},
    {{"Scrape", D, "Scrape through to reveal Swap Screen."}, ink_scrape, Prep::fit},
    {{"Xor", 0, "Exclusive or the current color register with image."}, ink_xor, Prep::none},
    {{"Jumble", S, "Mix pixels randomly. Best results at low ink strength."},
     ink_jumble,
     Prep::none},
    {{"Add", 0, "Add register number of current color to image modulo 256."}, ink_add, Prep::none},
    {{"Glow", 0, "Glow cluster: shift cluster colors one step."}, ink_glow, Prep::glow},
    {{"Tile", D, "Use the cel as a tile pattern."}, ink_tile, Prep::fit},
    {{"Spark", 0, "Sparkle: change pixel to the sum of its four neighbors modulo 256."},
     ink_spark,
     Prep::none},
    {{"Split", S,
      "Slide every other scan line in opposite direction.  Ink strength is pixel offset."},
     ink_split,
     Prep::none},
    {{"Unzag", D,
      "Antialias (soften) staircase edges.  Doesn't affect vertical or horizontal edges."},
     ink_unzag,
     Prep::rgb_cache},
    {{"Hollow", 0, "Reduce solid shapes to outlines.  Reverse of fill."}, ink_hollow, Prep::none},
    {{"Bright", SD, "Brighten:  increase apparent lighting."}, ink_bright, Prep::rgb_cache},
    {{"Grey", SD, "Desaturate. Remove chroma. Push towards grey."}, ink_grey, Prep::rgb_cache},
    {{"Sweep", 0, "Remove isolated pixels."}, ink_sweep, Prep::none},
    {{"Close", 0, "Close single pixel holes in lines of current color."}, ink_close, Prep::none},
    {{"Dark", SD, "Make colors darker.  Push towards black."}, ink_glass, Prep::tint_black},
    {{"Emboss", SD,
      "Bas-relief look.  Highlight upper-left set of edges.  Shadow the opposite set."},
     ink_emboss,
     Prep::rgb_cache},
    {{"Pull", 0,
      "Drag colors strongly in direction of mouse motion.  (See smear for a gentle smear.)"},
     ink_pull,
     Prep::none},
    {{"Smear", 0,
      "Drag colors gently in direction of mouse motion.  (See pull for a strong smear.)"},
     ink_smear,
     Prep::none},
    {{"R Grad", CD, "Radial gradiant: apply cluster ink with focus established by center below."},
     ink_rgrad,
     Prep::gradient},
});
static_assert(kInks.size() == kInkTypes);

// ---- The dot --------------------------------------------------------------------------------

// The mask step: false when the mask in use protects the pixel; a mask being created records
// every dot attempted, whether or not the ink then paints it.
bool mask_allows(int x, int y) {
    if (!mask) return true;
    size_t byte = size_t(y) * 40 + size_t(x) / 8;
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    if (settings.get(field::mask_use) && (mask[byte] & bit)) return false;
    if (settings.get(field::mask_create)) mask[byte] |= bit;
    return true;
}

uint8_t soft_blend(int x, int y, uint8_t colour, int type) {
    uint8_t live = picture_get(x, y);
    if (type == kInkOpaque && soft_table) {
        IndexFit& entry = (*soft_table)[live];
        if (!entry.valid) {
            entry =
                IndexFit{1, closest_in_cmap(blend_rgb(rgb_of(live), rgb_of(colour), soft_percent))};
        }
        return entry.color;
    }
    return nearest(blend_rgb(rgb_of(live), rgb_of(colour), soft_percent));
}

// Sets n bytes (at least one) from p to the colour. The compiler turns a memset of a size it
// knows to be small into a string instruction whose start-up costs more than a short run.
void set_run(uint8_t* p, uint8_t colour, int n) {
    const uint64_t word = colour * 0x0101010101010101ull;
    const uint64_t pair[2] = {word, word};
    if (n >= 16) {
        uint8_t* const last = p + n - 16;
        for (; p < last; p += 16) std::memcpy(p, pair, 16);
        std::memcpy(last, pair, 16);
    } else if (n >= 8) {
        std::memcpy(p, &word, 8);
        std::memcpy(p + n - 8, &word, 8);
    } else if (n >= 4) {
        std::memcpy(p, &word, 4);
        std::memcpy(p + n - 4, &word, 4);
    } else {
        p[0] = colour;
        p[n / 2] = colour;
        p[n - 1] = colour;
    }
}

// A dot already inside the clip rectangle: the mask, the ink, the soft-brush blend, then the
// picture and the zoom view.
inline void paint_clipped(int x, int y, int type, bool zoomed) {
    if (!mask_allows(x, y)) return;
    uint8_t colour;
    if (!kInks[type].color(x, y, colour)) return;
    if (soft_percent) colour = soft_blend(x, y, colour, type);
    picture_put(x, y, colour);
    if (zoomed) zoom_put(x, y, colour);
}

// The span a dot at a time, kept out of ink_span so that the plain-colour run, which most
// fills paint, pays nothing for it.
[[gnu::noinline]] void paint_dots(int y, int from, int to, int type, bool zoomed) {
    for (int x = from; x <= to; ++x) paint_clipped(x, y, type, zoomed);
}

void build_glow_table() {
    for (int i = 0; i < 256; ++i) glow_table[i] = uint8_t(i);
    int n = current_cluster_count();
    for (int k = 0; k < n; ++k) {
        glow_table[current_cluster_color(k)] = current_cluster_color(k + 1 < n ? k + 1 : 0);
    }
}

bool prepare(Prep prep) {
    switch (prep) {
        case Prep::none:
            return true;
        case Prep::gradient:
            set_rand_seed(0);
            [[fallthrough]];
        case Prep::glow:
            glow_table = static_cast<uint8_t*>(mem_alloc_reported(256));
            if (!glow_table) return false;
            build_glow_table();
            return true;
        case Prep::tint_current:
            set_tint(rgb_of(current_color()));
            return prepare(Prep::fit);
        case Prep::tint_black:
            set_tint(Rgb{0, 0, 0});
            return prepare(Prep::fit);
        case Prep::fit:
            return settings.get(field::dither) ? ensure_rgb_cache() : ensure_index_table();
        case Prep::rgb_cache:
            return ensure_rgb_cache();
    }
    return true;
}

void free_tables() {
    free_fit_tables();
    mem_free_if(glow_table);
    glow_table = nullptr;
}

}  // namespace

const InkInfo& ink_info(int type) {
    return kInks[type >= 0 && type < kInkTypes ? type : kInkOpaque].info;
}

void ink_dot(int x, int y) {
    if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1) return;
    paint_clipped(x, y, current_ink(), zoom_is_on());
}

void ink_span(int y, int x_left, int x_right) {
    if (y < 0 || y >= kHeight || x_left >= kWidth || x_right < 0) return;
    x_left = std::max(x_left, 0);
    x_right = std::min(x_right, kWidth - 1);
    int type = current_ink();
    if (type == kInkLGrad) {
        grad.left = int16_t(x_left);
        grad.right = int16_t(x_right);
        grad.width = int16_t(x_right - x_left + 1);
    }
    if (y < clip.y0 || y >= clip.y1) return;
    int from = std::max(x_left, int(clip.x0));
    int to = std::min(x_right, clip.x1 - 1);
    if (from > to) return;
    bool zoomed = zoom_is_on();
    // Plain colour with nothing to consult per pixel goes down as one run.
    bool masked = mask && (settings.get(field::mask_use) || settings.get(field::mask_create));
    if (type == kInkOpaque && !soft_percent && !masked && !zoomed) {
        if (uint8_t* row = picture_row(y)) set_run(row + from, current_color(), to - from + 1);
        return;
    }
    paint_dots(y, from, to, type, zoomed);
}

bool ink_begin() {
    if (begin_depth++ > 0) return true;
    if (!prepare(kInks[current_ink()].prep)) {
        free_tables();
        begin_depth = 0;
        return false;
    }
    return true;
}

void ink_end() {
    if (begin_depth == 0) return;
    if (--begin_depth > 0) return;
    free_tables();
}

bool ink_prepared() {
    return begin_depth > 0;
}

const GradBounds& grad_bounds() {
    return grad;
}

void grad_bounds(int x0, int y0, int x1, int y1) {
    grad = GradBounds{int16_t(x0), int16_t(y0),          int16_t(x1),
                      int16_t(y1), int16_t(x1 - x0 + 1), int16_t(y1 - y0 + 1)};
}

void grad_bounds_rect(int x, int y, int w, int h) {
    grad = GradBounds{int16_t(x),         int16_t(y), int16_t(x + w - 1),
                      int16_t(y + h - 1), int16_t(w), int16_t(h)};
}

void grad_bounds_circle(int cx, int cy, int r) {
    grad = GradBounds{int16_t(cx - r), int16_t(cy - r),    int16_t(cx + r),
                      int16_t(cy + r), int16_t(2 * r + 1), int16_t(2 * r + 1)};
}

void grad_bounds_screen() {
    grad_bounds(0, 0, kWidth - 1, kHeight - 1);
}

uint8_t grad_pick(int pos, int range, int x, int y) {
    uint16_t r = uint16_t(range);
    if (r == 0) return settings.get(field::grad_fallback);
    // Deliberate: a position outside the range (a brush overhanging the bounds) is clamped
    // into it, so the colour stays inside the cluster.
    pos = std::clamp(pos, 0, r - 1);
    int n = current_cluster_count();
    uint16_t t = uint16_t(uint16_t(pos) * uint16_t(n - 1));  // a 16-bit product
    uint32_t q;
    if (settings.get(field::dither)) {
        q = t / r;
        uint32_t f = (uint32_t(t % r) * 256) / r;
        uint32_t h = uint32_t(((x & y) * 83 + (x + y) * 63 + x * 37) & 255);
        if (f > h) ++q;
    } else {
        q = (uint32_t(t) + r / 2) / r;
    }
    return current_cluster_color(int(std::min<uint32_t>(q, kClusterCapacity - 1)));
}

void ink_select(int type) {
    int current = settings.get(field::ink);
    if (current < kInkTypes) {
        int saved =
            (settings.get(field::ink_strength) & 0x7F) | (settings.get(field::dither) ? 0x80 : 0);
        settings.set(ink_strengths_entry(current), uint8_t(saved));
    }
    if (type < 0 || type >= kInkTypes) return;
    uint8_t entry = settings.get(ink_strengths_entry(type));
    settings.set(field::ink_strength, uint16_t(entry & 0x7F));
    settings.set(field::dither, uint16_t(entry >> 7));
}

void next_cycle_color() {
    int n = current_cluster_count();
    int index = settings.get(field::cycle_index) + 1;
    if (index >= n) index = 0;
    settings.set(field::cycle_index, uint16_t(index));
    settings.set(field::ccolor, current_cluster_color(index));
    int type = current_ink();
    if ((type == kInkGlass || type == kInkGlaze) && ink_prepared()) {
        // The tint follows the new colour: the tables are made again, as ink_end and ink_begin
        // would, keeping the depth of the brackets.
        free_tables();
        prepare(kInks[type].prep);
    }
}

void set_clip_rect(int x0, int y0, int x1, int y1) {
    // The rectangle never reaches beyond the picture, whose pixels are all a dot may write.
    clip = ClipRect{int16_t(std::clamp(x0, 0, kWidth)), int16_t(std::clamp(y0, 0, kHeight)),
                    int16_t(std::clamp(x1, 0, kWidth)), int16_t(std::clamp(y1, 0, kHeight))};
}

void reset_clip_rect() {
    clip = ClipRect{0, 0, kWidth, kHeight};
}

void set_soft_brush(int percent, IndexFitTable* table) {
    soft_percent = percent;
    soft_table = table;
}

}  // namespace kx
