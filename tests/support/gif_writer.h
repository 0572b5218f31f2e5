// GIF files for the import's tests, whole or damaged on purpose: a logical screen and images put
// together record by record, and a GIF of many large frames of one colour (giflib encodes one
// frame, which is then repeated).
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kx::test {

using GifBytes = std::vector<uint8_t>;

inline void gif_put16(GifBytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// "GIF89a", a logical screen of the size given and a global table of black and white.
inline GifBytes gif_start(uint16_t width, uint16_t height) {
    GifBytes b = {'G', 'I', 'F', '8', '9', 'a'};
    gif_put16(b, width);
    gif_put16(b, height);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    return b;
}

// An image descriptor of the box given, then `data`: the minimum code size and the sub-blocks.
inline void gif_add_image(GifBytes& b, uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                          const GifBytes& data) {
    b.push_back(',');
    gif_put16(b, left);
    gif_put16(b, top);
    gif_put16(b, width);
    gif_put16(b, height);
    b.push_back(0);
    b.insert(b.end(), data.begin(), data.end());
}

// Image data that ends long before a large image is whole: a clear code and a few pixels.
inline GifBytes gif_short_data() {
    return {2, 2, 0x4C, 0x01, 0};
}

// A GIF of `count` frames of `width` by `height` pixels of colour 1.
inline GifBytes many_frame_gif(int width, int height, int count) {
    GifBytes one;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &one,
        [](GifFileType* g, const GifByteType* bytes, int n) {
            auto* out = static_cast<GifBytes*>(g->UserData);
            out->insert(out->end(), bytes, bytes + n);
            return n;
        },
        &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> line(size_t(width), 1);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    // The header and table, the image record again and again, the trailer.
    const size_t image_at = 13 + 6;
    GifBytes all(one.begin(), one.begin() + std::ptrdiff_t(image_at));
    for (int i = 0; i < count; ++i)
        all.insert(all.end(), one.begin() + std::ptrdiff_t(image_at), one.end() - 1);
    all.push_back(';');
    return all;
}

}  // namespace kx::test
