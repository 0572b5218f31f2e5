#include "files/picture_import.h"

#include <libimagequant.h>
#include <png.h>
// The browser's build of the quantiser has no threads and no OpenMP.
#ifdef KX_QUANTISER_THREADS
#include <omp.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/file_services.h"
#include "files/gif_frames.h"

namespace kx {
namespace import_detail {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int32_t kMostFileBytes = 256 << 20;

// The length is tested first because the signature check reads eight bytes.
bool is_png(const uint8_t* bytes, size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}
// Four characters are compared, so both GIF87a and GIF89a pass.
bool is_gif(const uint8_t* bytes, size_t size) {
    return size >= 6 && std::memcmp(bytes, "GIF8", 4) == 0;
}

bool too_large(int64_t width, int64_t height, std::string* problem) {
    if (width > 0 && height > 0 && width * height <= kMostImportPixels) return false;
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

// The first frame on the logical screen, what no frame covers transparent.
bool decode_gif(const uint8_t* bytes, size_t size, Rgba* out, std::string* problem) {
    GifFrames gif;
    if (!gif_frames_open(&gif, bytes, size, problem)) return false;
    if (!gif_frames_next(&gif, problem)) {
        if (problem->empty()) *problem = "is a GIF file without a picture";
        return false;
    }
    *out = std::move(gif.screen);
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

using import_detail::Rgba;

bool read_import_file(const std::string& name, std::vector<uint8_t>* bytes, std::string* problem) {
    const int handle = file_open(name, kOpenRead);
    if (!handle) {
        *problem = "can't be opened";
        return false;
    }
    const int32_t size = file_seek(handle, 0, kSeekEnd);
    file_seek(handle, 0, kSeekStart);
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

namespace {

bool is_black(const ColorMap& map, int entry) {
    return map.rgb[size_t(entry) * 3] == 0 && map.rgb[size_t(entry) * 3 + 1] == 0 &&
           map.rgb[size_t(entry) * 3 + 2] == 0;
}

// Colour 0 is the key colour, the background of cels and of the key-colour ink: it becomes black,
// and every pixel the quantiser put on a black entry (black, and whatever lay within its distance
// of black) becomes colour 0.
void make_black_colour_zero(Screen* out) {
    int black = 0;
    while (black < 256 && !is_black(*out->cmap, black)) ++black;
    if (black == 256) return;  // the map holds black, which the quantiser was given
    std::array<uint8_t, 256> to{};
    for (int i = 0; i < 256; ++i) to[size_t(i)] = is_black(*out->cmap, i) ? 0 : uint8_t(i);
    to[0] = uint8_t(black);  // colour 0 trades places with the first black
    auto& rgb = out->cmap->rgb;
    std::swap_ranges(rgb.begin(), rgb.begin() + 3, rgb.begin() + 3 * black);
    for (size_t i = 0; i < size_t(import_detail::kWidth) * import_detail::kHeight; ++i) {
        out->pixels[i] = to[out->pixels[i]];
    }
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
    std::vector<uint8_t> rgba(size_t(import_detail::kWidth) * import_detail::kHeight * 4);
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        std::memcpy(&rgba[i * 4], &rgb[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    // The quantiser's parallel loops cost more than they save on a picture of 320 by 200: on a
    // busy machine they took four times the CPU time of one thread for the same map. The
    // thread count is set before the settings are made, which look at it.
#ifdef KX_QUANTISER_THREADS
    omp_set_num_threads(1);
#endif
    std::unique_ptr<liq_attr, QuantDeleter> attr(liq_attr_create());
    // The quantiser keeps its default speed: a faster one takes a fifth less time but chooses
    // other colours, and an imported picture stays what it was.
    if (!attr || liq_set_max_colors(attr.get(), 256) != LIQ_OK ||
        liq_set_min_posterization(attr.get(), 2) != LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    std::unique_ptr<liq_image, QuantDeleter> image(liq_image_create_rgba(
        attr.get(), rgba.data(), import_detail::kWidth, import_detail::kHeight, 0));
    // Black is always in the map, so that black parts of the picture can become colour 0.
    if (!image || liq_image_add_fixed_color(image.get(), liq_color{0, 0, 0, 255}) != LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    std::unique_ptr<liq_result, QuantDeleter> result(raw);
    liq_set_dithering_level(result.get(), 0.0f);
    if (liq_write_remapped_image(result.get(), image.get(), out->pixels,
                                 size_t(import_detail::kWidth) * import_detail::kHeight) !=
        LIQ_OK) {
        *problem = "can't be reduced to 256 colours";
        return false;
    }
    const liq_palette* palette = liq_get_palette(result.get());
    out->cmap->rgb.fill(0);
    for (unsigned i = 0; i < palette->count && i < 256; ++i) {
        const liq_color& c = palette->entries[i];
        out->cmap->rgb[i * 3] = uint8_t((c.r * 63 + 127) / 255);
        out->cmap->rgb[i * 3 + 1] = uint8_t((c.g * 63 + 127) / 255);
        out->cmap->rgb[i * 3 + 2] = uint8_t((c.b * 63 + 127) / 255);
    }
    make_black_colour_zero(out);
    return true;
}

}  // namespace

bool import_rgba(const RgbaPicture& picture, ImportFit fit, Screen* out, std::string* problem) {
    return reduce_colours(import_detail::scale_to_screen(picture, fit), out, problem);
}

bool import_picture(const std::string& name, ImportFit fit, Screen* out, std::string* problem) {
    std::vector<uint8_t> bytes;
    Rgba picture;
    return read_import_file(name, &bytes, problem) &&
           import_detail::decode_picture(bytes.data(), bytes.size(), &picture, problem) &&
           import_rgba(picture, fit, out, problem);
}

}  // namespace kx
