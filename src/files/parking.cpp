#include "files/parking.h"

#include <array>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/side_formats.h"
#include "raster/screen.h"

namespace kx {
namespace {

enum Parked { kSwap, kCel, kMask, kPicture, kParkedCount };
std::array<int, kParkedCount> depth{};
bool picture_back = false;

// The size of one frame buffer, which make_frame_room must find room for.
constexpr uint32_t kFrameRoomBytes = 65060;
int room_depth = 0;
bool room_parked = false;

// Ink numbers whose dots read the swap screen and the cel.
constexpr uint16_t kInkScrape = 7;
constexpr uint16_t kInkTile = 12;

// Counts one park; only the outermost writes. `save` returns false when the write failed, in
// which case the counter stays as it is so that the next attempt writes again.
template <class Save>
bool park(Parked which, Save save) {
    if (depth[which] == 0 && !save()) return false;
    ++depth[which];
    return true;
}

// Counts one unpark; true when this one is the outermost and must bring the thing back.
// Deliberate: an unpark without a counted park (the partner of a park that failed) leaves the
// counter at 0, so that the next park still writes and frees the thing.
bool outermost_unpark(Parked which) {
    if (depth[which] == 0) return false;
    return --depth[which] == 0;
}

// Deliberate: a parked file that fails to load because of its contents is renamed aside to
// "<name>.BAD" (replacing an older one), so its message is shown once and the next start is
// clean; a file that only found no memory stays for a later unpark.
void set_aside_damaged(const std::string& name) {
    const std::string aside = name + ".BAD";
    file_delete(aside);
    if (!file_rename(name, aside)) file_delete(name);
}

// Writes the swap screen or the cel to its scratch file and frees it; with none there is nothing
// to write. A failed write keeps it in memory.
bool save_and_free(Screen*& screen, ScratchFile file, void (*free_screen)(Screen*)) {
    if (!screen) return true;
    if (!pic_save(scratch_file(file), *screen, false)) return false;
    free_screen(screen);
    screen = nullptr;
    return true;
}

}  // namespace

bool park_swap() {
    return park(kSwap, [] { return save_and_free(swap_screen, ScratchFile::swap, screen_free); });
}

bool park_cel() {
    return park(kCel, [] { return save_and_free(cel, ScratchFile::cel, cel_free); });
}

bool park_mask() {
    return park(kMask, [] {
        if (!mask) return true;
        // Deliberate: written beside the old file and renamed over it, as the pictures are.
        if (!mask_save_replacing(scratch_file(ScratchFile::mask))) return false;
        mask_free();
        return true;
    });
}

bool park_picture() {
    return park(kPicture,
                [] { return pic_save(scratch_file(ScratchFile::picture), *render_screen, false); });
}

bool unpark_swap() {
    if (!outermost_unpark(kSwap)) return true;
    const std::string& name = scratch_file(ScratchFile::swap);
    if (swap_screen || !file_exists(name)) return true;
    Screen* screen = screen_create_full();
    if (!screen) return true;  // the file waits for a later unpark
    bool damaged = false;
    if (!picture_load(name, screen, &damaged)) {
        screen_free(screen);
        if (damaged) set_aside_damaged(name);
        return false;
    }
    swap_screen = screen;
    file_delete(name);
    return true;
}

bool unpark_cel() {
    if (!outermost_unpark(kCel)) return true;
    const std::string& name = scratch_file(ScratchFile::cel);
    if (cel || !file_exists(name)) return true;
    bool damaged = false;
    Cel* loaded = cel_load(name, &damaged);
    if (!loaded) {
        if (damaged) set_aside_damaged(name);
        return false;
    }
    cel = loaded;
    file_delete(name);
    return true;
}

bool unpark_mask() {
    if (!outermost_unpark(kMask)) return true;
    const std::string& name = scratch_file(ScratchFile::mask);
    if (mask || !file_exists(name)) return true;
    uint8_t* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return true;
    if (!file_read_all(name, bits, kMaskBytes)) {
        mem_free(bits);
        // The file exists, so a failed read means it is short.
        set_aside_damaged(name);
        return false;
    }
    mask = bits;
    file_delete(name);
    return true;
}

bool unpark_picture() {
    if (!outermost_unpark(kPicture)) return true;
    picture_back = false;
    const std::string& name = scratch_file(ScratchFile::picture);
    if (!file_exists(name)) return true;
    bool damaged = false;
    picture_back = picture_load(name, render_screen, &damaged);
    // Deliberate: a parked picture with a colour component above 63 is damaged, since taken as
    // the frame's edit it would go into the flic as it stands.
    const std::array<uint8_t, 768>& colours = render_screen->cmap->rgb;
    if (picture_back && !components_in_range(colours.data(), colours.size())) {
        msg_mangled(name);
        picture_back = false;
        damaged = true;
    }
    if (!picture_back) {
        if (damaged) set_aside_damaged(name);
        return false;
    }
    show_palette();
    file_delete(name);
    return true;
}

bool park_all() {
    return park_swap() && park_cel() && park_mask();
}
bool park_everything() {
    return park_all() && park_picture();
}

bool unpark_all() {
    bool swap_ok = unpark_swap();
    bool cel_ok = unpark_cel();
    bool mask_ok = unpark_mask();
    return swap_ok && cel_ok && mask_ok;
}

bool unpark_everything() {
    bool picture_ok = unpark_picture();
    return unpark_all() && picture_ok;
}

bool park_all_but_ink_source() {
    const uint16_t ink = settings.get(field::ink);
    return (ink == kInkScrape || park_swap()) && (ink == kInkTile || park_cel()) && park_mask();
}

bool unpark_all_but_ink_source() {
    const uint16_t ink = settings.get(field::ink);
    bool swap_ok = ink == kInkScrape || unpark_swap();
    bool cel_ok = ink == kInkTile || unpark_cel();
    bool mask_ok = unpark_mask();
    return swap_ok && cel_ok && mask_ok;
}

void make_frame_room() {
    if (room_depth++ > 0) return;
    if (void* trial = mem_alloc(kFrameRoomBytes)) {
        mem_free(trial);
        room_parked = false;
    } else {
        room_parked = true;
        park_all();
    }
}

void end_frame_room() {
    if (room_depth == 0 || --room_depth > 0) return;
    if (room_parked) {
        unpark_all();
        room_parked = false;
    }
}

void parking_restart() {
    depth.fill(1);
}
bool picture_came_back() {
    return picture_back;
}
bool picture_parked() {
    return depth[kPicture] > 0;
}

}  // namespace kx
