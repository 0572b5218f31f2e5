/*
 * Moves indexed pictures between memory and PNG files through libpng, whole over stdio or row by
 * row over the file services. An error inside libpng comes back as a longjmp, so the functions
 * that write or read set their own landing point first and clean up there. The row writer keeps
 * its libpng structures and file handle in a State that outlives the single calls: `begin` has to
 * succeed first, then `row` once for each line of the height, then `finish`.
 */
#include "support/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "base/file_messages.h"
#include "base/file_services.h"

namespace kx {
namespace {

// Closes the stream on every return, the error branches included: the File is built before setjmp,
// so a jump back does not skip its destructor.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// libpng's own handlers print to stderr; ours only jump back, so each failure is reported once,
// as one line of our own.
[[noreturn]] void jump_back_on_error(png_structp png, png_const_charp) {
    // libpng requires that its error handler never return. The 1 makes the waiting setjmp yield
    // nonzero, which selects the failure branch.
    png_longjmp(png, 1);
}
void ignore_warning(png_structp, png_const_charp) {}

// An 8-bit header, indexed on the widened palette, or RGB without one.
void set_header(png_structp png, png_infop info, int width, int height, const uint8_t* palette6) {
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 palette6 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette6) return;
    png_color colours[256];
    for (int i = 0; i < 256; ++i) {
        // Entry i takes three bytes from 3 * i, so entry 5 is read from bytes 15, 16 and 17.
        colours[i].red = widen_component(palette6[3 * i]);
        colours[i].green = widen_component(palette6[3 * i + 1]);
        colours[i].blue = widen_component(palette6[3 * i + 2]);
    }
    png_set_PLTE(png, info, colours, 256);
}

}  // namespace

bool write_indexed_png(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette6, std::string* error) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        set_error(error, "can't create " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back_on_error,
                                              ignore_warning);
    // Info stays null when png is null, so the one test below covers both failures; the destroy
    // call accepts null pointers.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        set_error(error, "out of memory writing " + path);
        return false;
    }
    // Neither png nor info is assigned after this point. A local changed between setjmp and the
    // jump would have an indeterminate value in this branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        set_error(error, "can't write " + path);
        return false;
    }
    png_init_io(png, file.get());
    set_header(png, info, width, height, palette6);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * size_t(width)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Stdio may still hold the last bytes, and the closer drops the result of fclose, so a full
    // disk has to show here.
    if (std::fflush(file.get()) != 0) {
        set_error(error, "can't write " + path);
        return false;
    }
    return true;
}

namespace {

// Reads the header, and the palette and pixels too when `whole`; `image` keeps its buffers, so a
// caller reading many pictures of one size allocates nothing after the first.
bool read_png(const std::string& path, IndexedImage* image, std::string* error, bool whole) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        set_error(error, "can't open " + path);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back_on_error,
                                             ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        set_error(error, "out of memory reading " + path);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, path + " is not a readable PNG file");
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Tested before `image` is touched, so a refused file leaves the caller's picture as it was.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, path + " is not an indexed-colour PNG (RGB and grey images are refused)");
        return false;
    }
    // Spreads 1, 2 and 4-bit indices to one per byte, so that a row fills exactly `width` bytes of
    // the buffer. It has to be asked for before png_read_update_info, which puts it into effect.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image->width = int(png_get_image_width(png, info));
    image->height = int(png_get_image_height(png, info));
    if (!whole) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    image->pixels.resize(size_t(image->width) * size_t(image->height));
    // Entries the file does not carry stay black: a 16-colour palette fills the first 48 bytes and
    // leaves 720 zero.
    image->palette.assign(768, 0);
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count && i < 256; ++i) {
        image->palette[3 * i] = narrow8(colours[i].red);
        image->palette[3 * i + 1] = narrow8(colours[i].green);
        image->palette[3 * i + 2] = narrow8(colours[i].blue);
    }
    for (int y = 0; y < image->height; ++y) {
        png_read_row(png, image->pixels.data() + size_t(y) * size_t(image->width), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool read_indexed_png(const std::string& path, IndexedImage* image, std::string* error) {
    return read_png(path, image, error, true);
}

bool read_indexed_png_header(const std::string& path, IndexedImage* image, std::string* error) {
    return read_png(path, image, error, false);
}

// ---- the row writer ---------------------------------------------------------------------------

struct PngRowWriter::State {
    std::string name;
    int handle = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

namespace {

void write_to_handle(png_structp png, png_bytep bytes, png_size_t count) {
    auto* state = static_cast<PngRowWriter::State*>(png_get_io_ptr(png));
    // A short write jumps to the setjmp of the `begin`, `row` or `finish` call in progress, which
    // reports it.
    if (file_write(state->handle, bytes, uint32_t(count)) != count) png_longjmp(png, 1);
}
// Given a null flush function, libpng would fall back on its stdio one and take the State for a
// FILE.
void flush_nothing(png_structp) {}

}  // namespace

PngRowWriter::PngRowWriter() : state_(std::make_unique<State>()) {}

PngRowWriter::~PngRowWriter() {
    // Null pointers are accepted here, so this also serves a writer that never began or failed
    // halfway.
    png_destroy_write_struct(&state_->png, &state_->info);
    // A handle still set means the file was not finished.
    if (state_->handle) file_replace_abandon(state_->handle, state_->name);
}

bool PngRowWriter::begin(const std::string& name, int width, int height, const uint8_t* palette6) {
    State& s = *state_;
    s.name = name;
    s.handle = file_replace_begin(name);
    if (!s.handle) {
        msg_cant_create(name);
        return false;
    }
    s.png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back_on_error, ignore_warning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    // The failure returns from here on release nothing themselves; the handle and structures stay
    // in the State for the destructor.
    if (!s.info) {
        msg_truncated(name);
        return false;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        msg_truncated(name);
        return false;
    }
    // Has to precede png_write_info, which sends out the first bytes.
    png_set_write_fn(s.png, &s, write_to_handle, flush_nothing);
    set_header(s.png, s.info, width, height, palette6);
    png_write_info(s.png, s.info);
    return true;
}

bool PngRowWriter::row(const uint8_t* pixels) {
    State& s = *state_;
    // The landing point set in `begin` died when that call returned, so it is set afresh here.
    if (setjmp(png_jmpbuf(s.png))) {
        msg_truncated(s.name);
        return false;
    }
    png_write_row(s.png, const_cast<png_bytep>(pixels));
    return true;
}

bool PngRowWriter::finish() {
    State& s = *state_;
    if (setjmp(png_jmpbuf(s.png))) {
        msg_truncated(s.name);
        return false;
    }
    png_write_end(s.png, nullptr);
    const int handle = s.handle;
    // Cleared before the call, so that the destructor does not abandon a handle already passed to
    // file_replace_finish, whether that succeeds or not.
    s.handle = 0;
    if (file_replace_finish(handle, s.name)) return true;
    msg_truncated(s.name);
    return false;
}

}  // namespace kx
