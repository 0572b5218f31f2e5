// Re-rendering every frame into a new temporary flic.
#include "time/render_all.h"

#include <cstring>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "flic/temp/temp_flic.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "platform/platform.h"
#include "raster/color_ops.h"
#include "raster/screen.h"
#include "time/ease.h"

namespace kx {
namespace {

void (*write_hook)() = nullptr;

void before_write() {
    if (write_hook) write_hook();
}

bool write_at(int file, uint32_t offset, const void* data, uint32_t size) {
    before_write();
    if (file_seek(file, int32_t(offset), kSeekStart) != int32_t(offset)) return false;
    return file_write(file, data, size) == size;
}

const std::string& new_name() {
    return scratch_file(ScratchFile::temp_flic2);
}
const std::string& temp_name() {
    return scratch_file(ScratchFile::temp_flic);
}

// What the build holds while it runs; released whatever the outcome.
struct Build {
    int file = 0;
    Screen* previous = nullptr;  // the picture of the frame before
    uint8_t* index = nullptr;    // capacity entries as they go to the file
    uint32_t capacity = 0;
    uint32_t next_offset = 0;  // where the next record goes

    ~Build() {
        file_close_if(file);
        screen_free(previous);
        mem_free_if(index);
    }
    void enter(int i, uint32_t offset, uint32_t size) {
        write_index_entry({offset, size}, index + kIndexEntryBytes * uint32_t(i));
    }
};

// The header with magic 0x971F, the Settings record and the zeroed index.
bool write_header_block(Build& b) {
    if (temp_view_hooks().store_panel_y) temp_view_hooks().store_panel_y();
    std::vector<uint8_t> block(frame_area_start(b.capacity));
    FlicHeader header = temp_header();
    header.magic = kTempFlicMagic;
    write_flic_header(header, block.data());
    std::memcpy(&block[kTempSettingsOffset], settings.bytes.data(), kSettingsBytes);
    return write_at(b.file, 0, block.data(), uint32_t(block.size()));
}

void match_colours_to_frame(const RenderColours& colours) {
    const int ink = settings.get(field::ink);
    if (ink != kInkGlaze && ink != kInkGlass) return;
    const ColorMap& map = *render_screen->cmap;
    settings.set(field::ccolor, uint16_t(closest_color(colours.current_rgb.data(), map, 256)));
    settings.set(field::outline_color,
                 uint8_t(closest_color(colours.outline_rgb.data(), map, 256)));
}

// Encodes the render screen as frame i (a key frame for frame 0) and writes it.
bool store_frame(Build& b, int i) {
    make_frame_room();
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    bool ok = false;
    if (buffer) {
        const ColorMap* map = render_screen->cmap;
        const uint32_t size = i == 0
                                  ? flic_make_frame(buffer, nullptr, nullptr, render_screen->pixels,
                                                    map, FrameKind::key)
                                  : flic_make_frame(buffer, b.previous->pixels, b.previous->cmap,
                                                    render_screen->pixels, map, FrameKind::delta);
        ok = write_at(b.file, b.next_offset, buffer, size);
        if (ok) {
            b.enter(i, b.next_offset, size);
            b.next_offset += size;
        } else {
            msg_truncated(new_name());
        }
        mem_free(buffer);
    }
    end_frame_room();
    if (ok) copy_screen(render_screen, b.previous);
    return ok;
}

// The ring frame: frame 0 read back from the new file, the delta to it from the last frame.
bool store_ring(Build& b, int frames) {
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    Screen* first = buffer ? screen_create_full_reported() : nullptr;
    bool ok = buffer && first;
    const IndexEntry entry0 = read_index_entry(b.index);
    if (ok) {
        ok = entry0.size <= kFrameBufferBytes &&
             file_seek(b.file, int32_t(entry0.offset), kSeekStart) == int32_t(entry0.offset) &&
             file_read(b.file, buffer, entry0.size) == entry0.size;
        if (!ok) msg_truncated(new_name());
    }
    if (ok) {
        copy_screen(b.previous, first);
        flic_play_frame(first, buffer, entry0.size, false);
        const uint32_t size = flic_make_frame(buffer, b.previous->pixels, b.previous->cmap,
                                              first->pixels, first->cmap, FrameKind::delta);
        ok = write_at(b.file, b.next_offset, buffer, size);
        if (ok) b.enter(frames, b.next_offset, size);
        ok = ok && write_at(b.file, kTempIndexOffset, b.index, kIndexEntryBytes * b.capacity);
        if (!ok) msg_truncated(new_name());
    }
    screen_free(first);
    mem_free_if(buffer);
    return ok;
}

// Decodes the current frame of the open temporary flic onto the undo and render screens.
void show_current_frame(int current) {
    temp_set_current_frame(current);
    if (temp_goto(&undo_screen, current)) copy_screen(&undo_screen, render_screen);
    show_palette();
}

// Puts the complete new file in the place of the old one, which is closed.
bool swap_in(Build& b) {
    before_write();
    if (!host_flush_to_device(b.file)) {
        msg_truncated(new_name());
        return false;
    }
    file_close(b.file);
    b.file = 0;
    temp_close();
    before_write();
    const bool replaced = host_replace(new_name(), temp_name());
    if (!replaced) msg_cant_create(temp_name());
    return replaced;
}

bool build_frames(Build& b, TimeOp op, const RenderColours& colours, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (ask_abort_render(uint16_t(i), uint16_t(frames))) return false;
        if (!temp_read_frame(&undo_screen, i, true)) return false;
        copy_screen(&undo_screen, render_screen);
        match_colours_to_frame(colours);
        op(int16_t(i), int16_t(frames), ease_scale(int16_t(i), int16_t(frames)));
        show_palette();
        if (!store_frame(b, i)) return false;
    }
    return true;
}

}  // namespace

RenderColours remember_render_colours() {
    RenderColours c;
    c.current = uint8_t(settings.get(field::ccolor));
    c.outline = settings.get(field::outline_color);
    const ColorMap& map = *render_screen->cmap;
    for (int k = 0; k < 3; ++k) {
        c.current_rgb[size_t(k)] = map.rgb[size_t(c.current) * 3 + size_t(k)];
        c.outline_rgb[size_t(k)] = map.rgb[size_t(c.outline) * 3 + size_t(k)];
    }
    return c;
}

void restore_render_colours(const RenderColours& colours) {
    settings.set(field::ccolor, colours.current);
    settings.set(field::outline_color, colours.outline);
}

namespace {

// Renders every frame into "KXTEMP2.FLX" and puts it in the place of the temporary flic; true
// when it took that place. What the build holds is freed when this returns.
bool build_in_place_of_flic(TimeOp op, const RenderColours& colours) {
    Build b;
    b.capacity = temp_capacity();
    // Deliberate: a render without memory for its work screen says so, as every other
    // allocation that fails does, instead of doing nothing in silence.
    b.previous = screen_create_full_reported();
    if (!b.previous) return false;
    b.index = static_cast<uint8_t*>(mem_alloc_reported(kIndexEntryBytes * b.capacity));
    if (!b.index) return false;
    std::memset(b.index, 0, kIndexEntryBytes * b.capacity);
    b.next_offset = frame_area_start(b.capacity);

    b.file = file_create(new_name());
    if (!b.file) {
        msg_cant_create(new_name());
        return false;
    }
    bool ok = write_header_block(b);
    if (!ok) msg_truncated(new_name());
    ok = ok && build_frames(b, op, colours, temp_frames()) && store_ring(b, temp_frames());
    // Deliberate: the new flic replaces the old one in one step only once all of it has reached
    // the disk, and any failure keeps the old flic, so the user is never left without one.
    return ok && swap_in(b);
}

}  // namespace

bool render_all_frames(TimeOp op, const RenderColours& colours) {
    if (!temp_is_open()) return false;
    const int current = temp_current_frame();
    const bool replaced = build_in_place_of_flic(op, colours);
    if (!replaced) file_delete(new_name());
    // The new flic once it took the old one's place, else the old one; reopened all the same.
    // Deliberate: the frame is shown only once the build's screens are freed, so that memory
    // short enough to stop the render still shows the flic's own picture, not the last frame
    // the render painted.
    if (!temp_is_open() && !temp_reopen() && replaced) temp_create();
    show_current_frame(current < temp_frames() ? current : 0);
    return replaced;
}

void set_render_write_hook(void (*hook)()) {
    write_hook = hook;
}

}  // namespace kx
