/*
 * Sets up the standing display and undo screens, allocates further screens, and copies, compares,
 * exchanges and fingerprints their contents. screens_init has to run before the standing screens
 * are used, because until then their pixel and colour map pointers are null. Whole-picture
 * operations take their size from kFullPixels and not from the record, so a smaller screen passed
 * to them would be overrun. Palette loading reads whichever screen render_screen points at, then
 * calls the hook if one is set.
 */
#include "raster/screen.h"

#include <cstring>
#include <new>
#include <utility>

#include "base/memory.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr uint32_t kFullPixels = uint32_t(kDisplayBytes);
constexpr uintptr_t kPixelAlignment = 16;
// Spare bytes after every created screen's pixels, so that code reading a little past a
// picture's last row stays inside the block.
constexpr uint32_t kSpareBytes = 256;
constexpr uint32_t kHeaderBytes = sizeof(Screen) + sizeof(ColorMap);

ColorMap display_cmap;
ColorMap undo_cmap;
uint8_t* undo_store = nullptr;
void (*palette_shown_hook)() = nullptr;

// Moves p forward to the next multiple of alignment. An address 5 past a 16-byte boundary gets 11
// more; the outer remainder turns a full 16 into 0, so an aligned address stays put.
uint8_t* align_up(uint8_t* p, uintptr_t alignment) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return p + ((alignment - a % alignment) % alignment);
}

Screen full_screen_record(uint8_t* pixels, ColorMap* cmap) {
    Screen s;
    s.width = kDisplayWidth;
    s.height = kDisplayHeight;
    s.row_bytes = kDisplayWidth;
    s.pixels = pixels;
    s.cmap = cmap;
    return s;
}

}  // namespace

Screen display_screen;
Screen undo_screen;
Screen* render_screen = &display_screen;
Screen* swap_screen = nullptr;
Screen* cel = nullptr;

bool screens_init() {
    // This happens before the allocation below, so display_screen is already usable when false is
    // returned, while undo_screen is left as it was.
    display_screen = full_screen_record(backend().display_memory(), &display_cmap);
    // A repeated call keeps the first store and the picture in it.
    if (!undo_store) {
        // The undo screen's store lives for the whole run; 16 bytes more leave room to align.
        void* block = mem_alloc(kFullPixels + kPixelAlignment);
        if (!block) return false;
        undo_store = align_up(static_cast<uint8_t*>(block), kPixelAlignment);
    }
    undo_screen = full_screen_record(undo_store, &undo_cmap);
    render_screen = &display_screen;
    return true;
}

Screen* screen_create(uint16_t width, uint16_t height) {
    const uint32_t pixel_bytes = uint32_t(width) * height;
    uint8_t* block =
        static_cast<uint8_t*>(mem_alloc(kHeaderBytes + kPixelAlignment + pixel_bytes + kSpareBytes));
    if (!block) return nullptr;
    // The allocator's blocks are aligned for the record's pointers.
    Screen* screen = new (block) Screen;
    // ColorMap holds nothing but bytes, so it can follow the record directly without padding.
    ColorMap* cmap = new (block + sizeof(Screen)) ColorMap;
    screen->width = width;
    screen->height = height;
    screen->row_bytes = int16_t(width);
    screen->cmap = cmap;
    // At least one gap byte, at most 16, before the aligned pixels.
    screen->pixels = align_up(block + kHeaderBytes + 1, kPixelAlignment);
    return screen;
}

Screen* screen_create_full() { return screen_create(kDisplayWidth, kDisplayHeight); }

Screen* screen_create_full_reported() {
    Screen* screen = screen_create_full();
    if (!screen) report_out_of_memory();
    return screen;
}

Screen* screen_clone(const Screen* src) {
    Screen* screen = screen_create_full();
    if (screen) copy_screen(src, screen);
    return screen;
}

// The record sits at the start of its block, so one free releases colour map and pixels too. Pass
// only screens made by screen_create, not a standing record such as undo_screen.
void screen_free(Screen* screen) {
    if (screen) mem_free(screen);
}

// Ownership stays with src: dst is valid only while src's storage lives, and whatever dst pointed
// to before is not freed.
void screen_share_header(const Screen* src, Screen* dst) {
    dst->x = 0;
    dst->y = 0;
    dst->width = src->width;
    dst->height = src->height;
    dst->row_bytes = src->row_bytes;
    dst->pixels = src->pixels;
    dst->cmap = src->cmap;
    dst->spare = 0;
}

void copy_screen(const Screen* src, Screen* dst) {
    std::memcpy(dst->pixels, src->pixels, kFullPixels);
    dst->cmap->rgb = src->cmap->rgb;
}

bool screens_equal(const Screen* a, const Screen* b) {
    return std::memcmp(a->pixels, b->pixels, kFullPixels) == 0 && a->cmap->rgb == b->cmap->rgb;
}

void swap_screens(Screen* a, Screen* b) {
    swap_bytes(a->pixels, b->pixels, kFullPixels);
    std::swap(a->cmap->rgb, b->cmap->rgb);
}

void xor_screens(const Screen* a, Screen* b) { xor_bytes(b->pixels, a->pixels, kFullPixels); }

void clear_screen(Screen* screen, uint8_t colour) {
    // Deliberate: an odd byte count is cleared to its last byte instead of leaving it.
    std::memset(screen->pixels, colour, size_t(int32_t(screen->row_bytes) * screen->height));
}

void zero_screen(Screen* screen) {
    zero_long(screen->pixels, uint32_t(int32_t(screen->row_bytes) * screen->height));
}

void show_palette() {
    backend().wait_retrace();
    backend().set_palette(0, 256, render_screen->cmap->rgb.data());
    if (palette_shown_hook) palette_shown_hook();
}

void set_palette_shown_hook(void (*hook)()) { palette_shown_hook = hook; }

void mark_used_colors(const uint8_t* pixels, uint8_t* table) {
    std::memset(table, 0, 256);
    // A byte index cannot exceed 255, so 256 entries cover any pixel value.
    for (uint32_t i = 0; i < kFullPixels; ++i) table[pixels[i]] = 1;
}

uint64_t fingerprint(const uint8_t* bytes, size_t count, uint64_t start) {
    uint64_t hash = start;
    // Unsigned overflow wraps modulo 2^64, which the hash relies on. Passing one result as the
    // next start equals hashing both byte runs joined together.
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

uint64_t screen_fingerprint(const Screen& screen) {
    // The fields are gathered into an array so that the record's padding and pointers stay out of
    // the hash; equal pictures in different blocks then match.
    const int16_t place[] = {screen.x, screen.y, int16_t(screen.width), int16_t(screen.height)};
    uint8_t place_bytes[sizeof place];
    std::memcpy(place_bytes, place, sizeof place);
    uint64_t hash = fingerprint(place_bytes, sizeof place_bytes);
    hash = fingerprint(screen.pixels, size_t(uint16_t(screen.row_bytes)) * screen.height, hash);
    return fingerprint(screen.cmap->rgb.data(), screen.cmap->rgb.size(), hash);
}

}  // namespace kx
