// The transitions a join puts between two flics: each of its n frames blends the colour map a
// step further from the first flic's last picture to the second flic's first, and uncovers a
// further share of the second picture in the type's own order.
#include <array>
#include <cstring>

#include "assembly/assembly.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "flic/codec.h"
#include "raster/steppers.h"

namespace kx {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kPixels = kWidth * kHeight;
constexpr int kDissolveStep = 729;  // prime to 64000, so the walk visits every pixel once
constexpr int kVenetianBands = 16;
constexpr int kCircleReach = 193;  // the corner's distance from the centre, 188, and 5 more
constexpr int kCentreX = 160;
constexpr int kCentreY = 100;

int rounded(int value, int divisor) {
    return (value + divisor / 2) / divisor;
}

// Line c is followed by c + 16 while that is on the picture, else by the next band's start.
constexpr std::array<uint8_t, kHeight> venetian_order() {
    std::array<uint8_t, kHeight> order{};
    int k = 0;
    for (int band = 0; band < kVenetianBands; ++band)
        for (int line = band; line < kHeight; line += kVenetianBands) order[k++] = uint8_t(line);
    return order;
}
constexpr std::array<uint8_t, kHeight> kVenetianOrder = venetian_order();
static_assert(kVenetianOrder[12] == 192 && kVenetianOrder[13] == 1 && kVenetianOrder[199] == 191);

void blend_map(int type, int n, int i, const ColorMap& from, const ColorMap& to, ColorMap* out) {
    const int g = n + 1;
    const int h = n / 2;
    for (size_t c = 0; c < out->rgb.size(); ++c) {
        int value;
        if (type != kTransitionFadeOut)
            value = rounded(to.rgb[c] * i + from.rgb[c] * (g - i), g);
        else if (i <= h)
            value = rounded(from.rgb[c] * (h - i), h);  // fading to black
        else
            value = rounded(to.rgb[c] * (i - h), n - h);  // rising from black
        out->rgb[c] = uint8_t(value);
    }
}

void copy_lines(const Screen& from, Screen* to, int line, int count) {
    std::memcpy(to->pixels + line * kWidth, from.pixels + line * kWidth, size_t(count) * kWidth);
}

void uncover(int type, int n, int i, const Screen& target, Screen* picture) {
    const int g = n + 1;
    switch (type) {
        case kTransitionFadeOut:
            // The picture changes at the darkest point.
            if (i == n / 2) copy_lines(target, picture, 0, kHeight);
            break;
        case kTransitionWipe:
            copy_lines(target, picture, 0, i * kHeight / g);
            break;
        case kTransitionVenetian: {
            const int lines = rounded(i * kHeight, g);
            for (int k = 0; k < lines; ++k) copy_lines(target, picture, kVenetianOrder[k], 1);
            break;
        }
        case kTransitionDissolve: {
            const int count = int((int64_t(i) * kPixels + g / 2) / g);
            int at = 0;
            for (int k = 0; k < count; ++k) {
                picture->pixels[at] = target.pixels[at];
                at = (at + kDissolveStep) % kPixels;
            }
            break;
        }
        case kTransitionCircleWipe:
            circle_spans(kCentreX, kCentreY, rounded(i * kCircleReach, g),
                         [&](int y, int x0, int x1) {
                             if (y < 0 || y >= kHeight) return;
                             x0 = x0 < 0 ? 0 : x0;
                             x1 = x1 >= kWidth ? kWidth - 1 : x1;
                             if (x0 > x1) return;
                             std::memcpy(picture->pixels + y * kWidth + x0,
                                         target.pixels + y * kWidth + x0, size_t(x1 - x0 + 1));
                         });
            break;
        default:
            break;
    }
}

bool append_delta(int out, const std::string& name, uint8_t* buffer, const Screen& from,
                  const Screen& to, uint32_t* written) {
    const uint32_t size =
        flic_make_frame(buffer, from.pixels, from.cmap, to.pixels, to.cmap, FrameKind::delta);
    if (file_write(out, buffer, size) != size) {
        msg_truncated(name);
        return false;
    }
    *written += size;
    return true;
}

}  // namespace

void transition_step(int type, int n, int i, const ColorMap& from_map, const Screen& target,
                     Screen* picture) {
    blend_map(type, n, i, from_map, *target.cmap, picture->cmap);
    uncover(type, n, i, target, picture);
}

uint32_t make_transition(int type, int n, int out, const std::string& name, uint8_t* buffer) {
    Screen* previous = screen_clone(render_screen);
    if (!previous) {
        error_box("Out of Memory");
        return 0;
    }
    const ColorMap from_map = *render_screen->cmap;
    uint32_t written = 0;
    bool ok = true;
    for (int i = 1; i <= n && ok; ++i) {
        copy_screen(render_screen, previous);
        transition_step(type, n, i, from_map, undo_screen, render_screen);
        show_palette();
        ok = append_delta(out, name, buffer, *previous, *render_screen, &written);
    }
    ok = ok && append_delta(out, name, buffer, *render_screen, undo_screen, &written);
    screen_free(previous);
    return ok ? written : 0;
}

}  // namespace kx
