/*
 * Turns a PNG or GIF file into a 320 by 200 screen of 256 colours. import_picture runs the stages
 * in order: the file is read whole, decoded to RGBA, resampled to screen size and reduced by
 * libimagequant to pixels and a colour map. Both decoders fill the same Rgba layout, so the later
 * stages do not depend on the file's format. A failing stage leaves its reason in *problem and
 * ends the run. The output screen is written in the last stage alone, and the stages share nothing
 * but the buffers handed along.
 */
#include "files/picture_import.h"

#include <gif_lib.h>
#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/file_services.h"

namespace kx {
namespace import_detail {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Bigger pictures would need more memory than a picture of this program is worth.
constexpr int64_t kMostPixels = 64ll << 20;
constexpr int32_t kMostFileBytes = 256 << 20;

// The length is tested first because the signature check reads eight bytes.
bool is_png(const uint8_t* bytes, size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}
// Four characters are compared, so both GIF87a and GIF89a pass.
bool is_gif(const uint8_t* bytes, size_t size) {
    return size >= 6 && std::memcmp(bytes, "GIF8", 4) == 0;
}

// Multiplies in 64 bits, so large header values cannot wrap; 8192x8192 is exactly at the limit and
// passes. Sizes of zero or less are refused as well, which scale_to_screen relies on because it
// divides by both.
bool too_large(int64_t width, int64_t height, std::string* problem) {
    if (width > 0 && height > 0 && width * height <= kMostPixels) return false;
    *problem = "is too large to import (" + std::to_string(width) + "x" + std::to_string(height) +
               ")";
    return true;
}

bool decode_png(const uint8_t* bytes, size_t size, Rgba* out, std::string* problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        *problem = std::string("is a damaged PNG file (") + image.message + ")";
        return false;
    }
    // The header alone has been read here, so an oversized picture is refused before its pixel
    // buffer is allocated. The read state must then be freed by hand, since png_image_finish_read
    // will not run.
    if (too_large(image.width, image.height, problem)) {
        png_image_free(&image);
        return false;
    }
    // Asking for RGBA makes libpng convert other colour types and depths. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    out->width = int(image.width);
    out->height = int(image.height);
    out->bytes.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out->bytes.data(), 0, nullptr)) {
        *problem = std::string("is a damaged PNG file (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    return true;
}

// A read position over bytes that it does not own. giflib reaches it through UserData, so it has
// to outlive the GIF handle; decode_gif declares it first for that reason.
struct GifSource {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
};

// Hands giflib the next bytes from memory. Near the end it returns fewer than asked for, which
// giflib takes as a read error; `at` never passes `size`, so the subtraction cannot wrap.
int read_gif_bytes(GifFileType* gif, GifByteType* to, int count) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(count, 0)), source->size - source->at);
    std::memcpy(to, source->bytes + source->at, n);
    source->at += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The first image of the file on its logical screen, the background transparent.
bool decode_gif(const uint8_t* bytes, size_t size, Rgba* out, std::string* problem) {
    GifSource source{bytes, size};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, read_gif_bytes, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
        *problem = std::string("is a damaged GIF file (") +
                   GifErrorString(gif ? gif->Error : error) + ")";
        return false;
    }
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // An image's own colour map takes precedence over the file's global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) {
        *problem = "is a GIF file without colours";
        return false;
    }
    // The canvas grows when the image reaches past the logical screen: a screen 100 wide with an
    // image at 20, 90 wide, gives 110. This keeps the pixel writes below inside the buffer.
    const int width = std::max(gif->SWidth, desc.Left + desc.Width);
    const int height = std::max(gif->SHeight, desc.Top + desc.Height);
    if (too_large(width, height, problem)) return false;
    GraphicsControlBlock control{};
    // Index 0 is a real colour, so a zeroed block would make it transparent. This preset covers
    // images that have no graphics control block.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &control);
    out->width = width;
    out->height = height;
    // Zero alpha everywhere makes the canvas transparent; pixels the image does not cover, or
    // skips, stay that way.
    out->bytes.assign(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            const int index = image.RasterBits[size_t(y) * size_t(desc.Width) + size_t(x)];
            // The second test keeps an index beyond the colour map from reading past its end.
            if (index == control.TransparentColor || index >= map->ColorCount) continue;
            uint8_t* p = &out->bytes[(size_t(desc.Top + y) * size_t(width) + size_t(desc.Left + x)) * 4];
            p[0] = map->Colors[index].Red;
            p[1] = map->Colors[index].Green;
            p[2] = map->Colors[index].Blue;
            p[3] = 255;
        }
    }
    return true;
}

// Each output pixel of an axis takes the source pixels its window covers, each weighted by
// how much of it lies inside.
struct Tap {
    int source;
    float weight;
};
// Works out the taps for one axis. With start 0 and step 1.5, output 1 covers 1.5 to 3.0: source 1
// is half covered and weighs 0.33, source 2 is fully covered and weighs 0.67. When enlarging with
// step 0.5, output 3 covers 1.5 to 2.0 and takes source 1 alone. The weights of an output add up
// to 1 when its window lies wholly inside the source.
std::vector<std::vector<Tap>> axis_taps(double start, double step, int outputs, int sources) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(outputs));
    for (int i = 0; i < outputs; ++i) {
        const double a = start + i * step;
        const double b = a + step;
        // The bounds are clamped because rounding the output size can push the window slightly
        // past the picture's edges.
        for (int s = std::max(0, int(std::floor(a))); s < std::min(sources, int(std::ceil(b)));
             ++s) {
            const double covered = std::min(b, s + 1.0) - std::max(a, double(s));
            if (covered > 0) taps[size_t(i)].push_back({s, float(covered / step)});
        }
    }
    return taps;
}

}  // namespace

// The format is told from the leading bytes, not from the file name's extension.
bool decode_picture(const uint8_t* bytes, size_t size, Rgba* out, std::string* problem) {
    if (is_png(bytes, size)) return decode_png(bytes, size, out, problem);
    if (is_gif(bytes, size)) return decode_gif(bytes, size, out, problem);
    *problem = "is not a PNG or GIF picture";
    return false;
}

std::vector<uint8_t> scale_to_screen(const Rgba& picture, ImportFit fit) {
    const double across = double(kWidth) / picture.width;
    const double down = double(kHeight) / picture.height;
    // For 640x480 the ratios are 0.5 and 0.417. Fitting takes the smaller and gives 267x200;
    // cropping takes the larger and gives 320x240, whose height is then clamped to 200.
    const double scale = fit == ImportFit::fit ? std::min(across, down) : std::max(across, down);
    const int out_w = std::clamp(int(std::lround(picture.width * scale)), 1, kWidth);
    const int out_h = std::clamp(int(std::lround(picture.height * scale)), 1, kHeight);
    // The source window the output shows: all of it when fitting, the middle when cropping.
    const double window_w = out_w / scale;
    // In the 640x480 crop this is 200 / 0.5 = 400 source rows, so the window starts at row 40 and
    // leaves 40 rows out at each end.
    const double window_h = out_h / scale;
    // The area a pixel covers is a rectangle, so its weights are the products of a column weight
    // and a row weight. That allows two passes of one axis each.
    const auto columns = axis_taps((picture.width - window_w) / 2, window_w / out_w, out_w,
                                   picture.width);
    const auto rows = axis_taps((picture.height - window_h) / 2, window_h / out_h, out_h,
                                picture.height);
    // Across first, onto every source row; colours weighted by their opacity, which is laying
    // them over black.
    std::vector<float> across_rows(size_t(picture.height) * size_t(out_w) * 3, 0.0f);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = &picture.bytes[size_t(y) * size_t(picture.width) * 4];
        float* out = &across_rows[size_t(y) * size_t(out_w) * 3];
        for (int x = 0; x < out_w; ++x) {
            for (const Tap& tap : columns[size_t(x)]) {
                const uint8_t* p = row + size_t(tap.source) * 4;
                const float w = tap.weight * p[3] / 255.0f;
                for (int c = 0; c < 3; ++c) out[x * 3 + c] += w * p[c];
            }
        }
    }
    // The zero fill is what makes the black bars around a fitted picture.
    std::vector<uint8_t> screen(size_t(kWidth) * kHeight * 3, 0);
    const int left = (kWidth - out_w) / 2;
    const int top = (kHeight - out_h) / 2;
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            float sum[3] = {0, 0, 0};
            for (const Tap& tap : rows[size_t(y)]) {
                const float* p = &across_rows[(size_t(tap.source) * size_t(out_w) + size_t(x)) * 3];
                for (int c = 0; c < 3; ++c) sum[c] += tap.weight * p[c];
            }
            uint8_t* q = &screen[(size_t(top + y) * kWidth + size_t(left + x)) * 3];
            // The sums stay in floating point until here, so rounding happens once; the clamp
            // stops a small excess over 255 from wrapping to a dark value.
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(std::clamp(std::lround(sum[c]), 0l, 255l));
        }
    }
    return screen;
}

}  // namespace import_detail

namespace {

using import_detail::Rgba;

bool read_whole_file(const std::string& name, std::vector<uint8_t>* bytes, std::string* problem) {
    const int handle = file_open(name, kOpenRead);
    if (!handle) {
        *problem = "can't be opened";
        return false;
    }
    // Seeking to the end gives the size; the second seek is needed so that the read starts at the
    // first byte.
    const int32_t size = file_seek(handle, 0, kSeekEnd);
    file_seek(handle, 0, kSeekStart);
    // The limit is tested before the buffer is sized, so an oversized file costs no memory. A
    // short read counts as failure too.
    bool whole = size >= 0 && size <= import_detail::kMostFileBytes;
    if (whole) {
        bytes->resize(size_t(size));
        whole = file_read(handle, bytes->data(), uint32_t(size)) == uint32_t(size);
    }
    file_close(handle);
    if (!whole) *problem = size > import_detail::kMostFileBytes ? "is too large to import"
                                                                : "can't be read";
    return whole;
}

// One deleter serves the three libimagequant handles through its overloads.
struct QuantDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// 256 colours for the 320 by 200 RGB pixels, on the display's 6 bits a channel. Not dithered:
// a dither pattern would shimmer from frame to frame of an imported animation.
bool reduce_colours(const std::vector<uint8_t>& rgb, Screen* out, std::string* problem) {
    // libimagequant takes RGBA, so each pixel gets full opacity. The image handle refers to this
    // buffer without copying it, so the buffer must live until the remapping is done.
    std::vector<uint8_t> rgba(size_t(import_detail::kWidth) * import_detail::kHeight * 4);
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        std::memcpy(&rgba[i * 4], &rgb[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    std::unique_ptr<liq_attr, QuantDeleter> attr(liq_attr_create());
    // A posterization of 2 ignores the two lowest bits of a channel, so palette entries are not
    // spent on shades that six bits cannot tell apart.
    if (!attr || liq_set_max_colors(attr.get(), 256) != LIQ_OK ||
        liq_set_min_posterization(attr.get(), 2) != LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    std::unique_ptr<liq_image, QuantDeleter> image(liq_image_create_rgba(
        attr.get(), rgba.data(), import_detail::kWidth, import_detail::kHeight, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    std::unique_ptr<liq_result, QuantDeleter> result(raw);
    // The level must be set before remapping, which is where dithering would be applied.
    liq_set_dithering_level(result.get(), 0.0f);
    if (liq_write_remapped_image(result.get(), image.get(), out->pixels,
                                 size_t(import_detail::kWidth) * import_detail::kHeight) !=
        LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    // Fetched after the remapping because that step can still adjust the palette.
    const liq_palette* palette = liq_get_palette(result.get());
    // Entries beyond the palette's count stay black, so nothing of an earlier map remains.
    out->cmap->rgb.fill(0);
    for (unsigned i = 0; i < palette->count && i < 256; ++i) {
        const liq_color& c = palette->entries[i];
        // Scales 0..255 to 0..63 with rounding: 255 gives 63, 128 gives 32, and 2 gives 0 where 3
        // gives 1.
        out->cmap->rgb[i * 3] = uint8_t((c.r * 63 + 127) / 255);
        out->cmap->rgb[i * 3 + 1] = uint8_t((c.g * 63 + 127) / 255);
        out->cmap->rgb[i * 3 + 2] = uint8_t((c.b * 63 + 127) / 255);
    }
    return true;
}

}  // namespace

bool import_picture(const std::string& name, ImportFit fit, Screen* out, std::string* problem) {
    std::vector<uint8_t> bytes;
    Rgba picture;
    // The order of the && chain matters: scale_to_screen is evaluated only after decoding
    // succeeded, when width and height are known to be above zero.
    return read_whole_file(name, &bytes, problem) &&
           import_detail::decode_picture(bytes.data(), bytes.size(), &picture, problem) &&
           reduce_colours(import_detail::scale_to_screen(picture, fit), out, problem);
}

}  // namespace kx
