/*
 * Writes 320 by 200 indexed pictures as a looping animated GIF, optionally enlarged.
 * gif_animation_begin opens the file and writes the header and a full first picture;
 * gif_animation_frame then adds the box that changed since the picture kept in previous, and
 * gif_animation_finish writes the trailer and puts the file in place. The calls must come in that
 * order. When a write fails, the step reports it and abandons the file itself, so its caller just
 * stops.
 */
#include "support/gif_animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "files/gif_lzw_encode.h"
#include "flic/flic_source.h"
#include "support/pixel_scale.h"

namespace kx {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kCodeSize = 8;
constexpr uint8_t kDoNotDispose = 1 << 2;  // each frame stays under the next

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

// A short write, as on a full disk, counts as a failure.
bool put(GifAnimation* gif, const void* bytes, uint32_t count) {
    return file_write(gif->handle, bytes, count) == count;
}

// Passed to gif_lzw_encode as its output callback, with the GifAnimation as the context.
bool sink(void* context, const uint8_t* bytes, uint32_t count) {
    return put(static_cast<GifAnimation*>(context), bytes, count);
}

bool put_table(GifAnimation* gif, const ColorMap& map) {
    uint8_t table[768];
    for (int i = 0; i < 768; ++i) table[i] = widen_component(map.rgb[size_t(i)]);
    return put(gif, table, sizeof table);
}

bool put_header(GifAnimation* gif, const ColorMap& map) {
    uint8_t header[13] = {'G', 'I', 'F', '8', '9', 'a'};
    // The GIF header holds sizes in 16 bits, so the scale must not exceed 204: 320 * 204 is 65280,
    // while 205 would give 65600 and wrap.
    put16le(header + 6, uint16_t(kWidth * gif->scale));
    put16le(header + 8, uint16_t(kHeight * gif->scale));
    header[10] = 0xF7;  // a global table of 256 colours, 8 bits of colour resolution
    // Looping for ever: the application extension every reader of animations knows.
    static constexpr uint8_t kLoop[19] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                          'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
    return put(gif, header, sizeof header) && put_table(gif, map) && put(gif, kLoop, sizeof kLoop);
}

// The graphic control extension, the image descriptor, the local table if any and the data.
// The box and its pixels are in picture pixels; the file's are enlarged by the scale.
bool put_image(GifAnimation* gif, Box box, const uint8_t* pixels, int transparent,
               const ColorMap* local) {
    // Declared outside the if because pixels points into it until the encoder has run.
    std::vector<uint8_t> enlarged;
    if (gif->scale > 1) {
        enlarged = scale_picture(pixels, box.width, box.height, gif->scale);
        pixels = enlarged.data();
        box = {box.left * gif->scale, box.top * gif->scale, box.width * gif->scale,
               box.height * gif->scale};
    }
    // The low bit says that the index in control[6] is transparent, so the packed byte is 5 with
    // transparency and 4 without. The last byte stays zero and ends the extension block.
    uint8_t control[8] = {0x21, 0xF9, 4, uint8_t(kDoNotDispose | (transparent >= 0 ? 1 : 0))};
    // The delay is worked out from the count of frames already written, so this must come before
    // the increment below.
    put16le(control + 4, gif_frame_delay(gif->speed, gif->frames));
    control[6] = uint8_t(transparent >= 0 ? transparent : 0);
    uint8_t descriptor[10] = {','};
    put16le(descriptor + 1, uint16_t(box.left));
    put16le(descriptor + 3, uint16_t(box.top));
    put16le(descriptor + 5, uint16_t(box.width));
    put16le(descriptor + 7, uint16_t(box.height));
    // 0x87 announces a local table of 2^(7+1) = 256 colours.
    descriptor[9] = local ? 0x87 : 0;
    const uint8_t code_size = uint8_t(gif_lzw_code_size(kCodeSize));
    ++gif->frames;
    // The && chain keeps the parts in the order the format demands and stops at the first failure.
    return put(gif, control, sizeof control) && put(gif, descriptor, sizeof descriptor) &&
           (!local || put_table(gif, *local)) && put(gif, &code_size, 1) &&
           gif_lzw_encode(pixels, uint32_t(box.width * box.height), kCodeSize, sink, gif) ==
               GifEncodeResult::ok;
}

// The smallest box holding every pixel that differs; 1 by 1 at the corner when none does, as
// every frame needs an image.
Box changed_box(const uint8_t* before, const uint8_t* after) {
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* a = before + y * kWidth;
        const uint8_t* b = after + y * kWidth;
        // Skipping equal rows also guarantees that the two scans below meet a differing pixel and
        // stay within the row.
        if (std::memcmp(a, b, kWidth) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = kWidth - 1;
        while (a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    if (right < 0) return {0, 0, 1, 1};
    // right and bottom are inclusive, hence the + 1: changes at (10, 5) and (12, 7) give left 10,
    // top 5, width 3, height 3.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Converts a speed in 1/70 s to GIF hundredths. Taking the difference of two rounded running
// totals keeps rounding errors from adding up: speed 5 gives totals 7, 14, 21, 29 and so delays 7,
// 7, 7, 8, where rounding one frame alone would give 7 each time. The clamp fits the 16-bit delay
// field.
uint16_t gif_frame_delay(uint16_t speed, int index) {
    auto until = [speed](int frames) { return std::lround(double(speed) * frames * 100 / 70); };
    return uint16_t(std::clamp<long>(until(index + 1) - until(index), 0, 65535));
}

bool gif_animation_begin(GifAnimation* gif, const std::string& name, const uint8_t* pixels,
                         const ColorMap& map, uint16_t speed, int scale) {
    *gif = GifAnimation{};
    gif->name = name;
    gif->speed = speed;
    gif->scale = scale;
    gif->handle = file_replace_begin(name);
    if (!gif->handle) {
        msg_cant_create(name);
        return false;
    }
    gif->global = map;
    // The first picture covers the whole screen, has nothing beneath it to show through, and uses
    // the global table, which is its own map.
    if (!put_header(gif, map) || !put_image(gif, {0, 0, kWidth, kHeight}, pixels, -1, nullptr)) {
        msg_truncated(name);
        gif_animation_abandon(gif);
        return false;
    }
    // A copy, so the caller may reuse its pixel buffer for the next picture.
    gif->previous.assign(pixels, pixels + kWidth * kHeight);
    gif->previous_map = map;
    return true;
}

bool gif_animation_frame(GifAnimation* gif, const uint8_t* pixels, const ColorMap& map) {
    // After a palette change, a pixel with the same index may need another colour, and a
    // transparent one would keep showing the old colour. The whole picture is therefore written
    // opaque.
    const bool recoloured = map.rgb != gif->previous_map.rgb;
    const Box box = recoloured ? Box{0, 0, kWidth, kHeight} : changed_box(gif->previous.data(), pixels);
    // The pixels of the box; those that did not change become a colour the changed ones do not
    // use, which shows the frame before through them. When the changes use all 256 colours, the
    // box is written as it is.
    std::vector<uint8_t> image(size_t(box.width * box.height));
    // Marks the indices that changed pixels need, which must not become the transparent one.
    std::array<bool, 256> used{};
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const int at = (box.top + y) * kWidth + box.left + x;
            image[size_t(y * box.width + x)] = pixels[at];
            if (recoloured || pixels[at] != gif->previous[size_t(at)]) used[pixels[at]] = true;
        }
    }
    int transparent = -1;
    if (!recoloured) {
        // If nothing changed, no index is marked and 0 is chosen; the 1 by 1 box becomes fully
        // transparent, and the frame merely adds its delay.
        const auto unused = std::find(used.begin(), used.end(), false);
        if (unused != used.end()) transparent = int(unused - used.begin());
    }
    if (transparent >= 0) {
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const int at = (box.top + y) * kWidth + box.left + x;
                if (pixels[at] == gif->previous[size_t(at)])
                    image[size_t(y * box.width + x)] = uint8_t(transparent);
            }
    }
    // Compared with the global map, not the previous one: a local table serves a single image, so
    // a picture that keeps an earlier palette change must carry the table again.
    const ColorMap* local = map.rgb != gif->global.rgb ? &map : nullptr;
    if (!put_image(gif, box, image.data(), transparent, local)) {
        msg_truncated(gif->name);
        gif_animation_abandon(gif);
        return false;
    }
    // Updated last, since the box and the transparent pixels above are worked out against the old
    // picture.
    std::copy(pixels, pixels + kWidth * kHeight, gif->previous.begin());
    gif->previous_map = map;
    return true;
}

bool gif_animation_finish(GifAnimation* gif) {
    const uint8_t trailer = ';';
    if (!put(gif, &trailer, 1)) {
        msg_truncated(gif->name);
        gif_animation_abandon(gif);
        return false;
    }
    const bool placed = file_replace_finish(gif->handle, gif->name);
    // Cleared whether or not the file was placed, so a later abandon does nothing.
    gif->handle = 0;
    if (!placed) msg_truncated(gif->name);
    return placed;
}

// The handle test lets this be called again after the file has been finished or abandoned.
void gif_animation_abandon(GifAnimation* gif) {
    if (gif->handle) file_replace_abandon(gif->handle, gif->name);
    gif->handle = 0;
}

bool gif_animation_of_flic(FlicSource* source, const std::string& gif_name, int scale) {
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    GifAnimation gif;
    for (uint32_t i = 0; i < source->header.frames; ++i) {
        uint32_t size = 0;
        const SourceRead read = flic_source_next(source, buffer.data(), &size);
        if (read != SourceRead::frame) {
            flic_source_report(*source, read);
            gif_animation_abandon(&gif);
            return false;
        }
        const Screen& shown = flic_source_picture(*source);
        const bool written = i == 0 ? gif_animation_begin(&gif, gif_name, shown.pixels,
                                                          *shown.cmap, source->header.speed, scale)
                                    : gif_animation_frame(&gif, shown.pixels, *shown.cmap);
        // No clean-up is needed here: begin and frame have already reported the problem, and any
        // file they had open is abandoned.
        if (!written) return false;
    }
    return gif_animation_finish(&gif);
}

}  // namespace kx
