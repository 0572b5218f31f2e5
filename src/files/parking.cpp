#include "files/parking.h"

#include <utility>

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
bool picture_restarting = false;  // the next unpark of the picture is start-up's

// What the scratch files of the swap screen, the cel and the mask hold: whether the file is the
// thing as it now stands (written by a park or a keep, or read back by an unpark), and the
// fingerprint of what it holds.
struct KeptFile {
    bool current = false;
    uint64_t print = 0;
};
std::array<KeptFile, kPicture> kept{};

// The size of one frame buffer, which make_frame_room must find room for.
constexpr uint32_t kFrameRoomBytes = 65060;
int room_depth = 0;
bool room_parked = false;

// Ink numbers whose dots read the swap screen and the cel.
constexpr uint16_t kInkScrape = 7;
constexpr uint16_t kInkTile = 12;

const std::string& file_of(Parked which) {
    static constexpr std::array<ScratchFile, kParkedCount> kFiles{
        ScratchFile::swap, ScratchFile::cel, ScratchFile::mask, ScratchFile::picture};
    return scratch_file(kFiles[which]);
}

bool in_memory(Parked which) {
    switch (which) {
        case kSwap:
            return swap_screen != nullptr;
        case kCel:
            return cel != nullptr;
        default:
            return mask != nullptr;
    }
}

uint64_t print_of(Parked which) {
    switch (which) {
        case kSwap:
            return screen_fingerprint(*swap_screen);
        case kCel:
            return screen_fingerprint(*cel);
        default:
            return fingerprint(mask, kMaskBytes);
    }
}

bool write_file_of(Parked which) {
    switch (which) {
        case kSwap:
            return pic_save(file_of(which), *swap_screen, false);
        case kCel:
            return pic_save(file_of(which), *cel, false);
        default:
            // Deliberate: written beside the old file and renamed over it, as the pictures are.
            return mask_save_replacing(file_of(which));
    }
}

void free_in_memory(Parked which) {
    switch (which) {
        case kSwap:
            screen_free(swap_screen);
            swap_screen = nullptr;
            break;
        case kCel:
            cel_free(cel);
            cel = nullptr;
            break;
        default:
            mask_free();
            break;
    }
}

// Writes the thing to its scratch file unless the file already holds it as it is; a failed
// write leaves the file as it was, which is then no longer taken as current.
bool keep_in_file(Parked which) {
    const uint64_t print = print_of(which);
    if (kept[which].current && kept[which].print == print) return true;
    kept[which].current = false;
    if (!write_file_of(which)) return false;
    kept[which] = {true, print};
    return true;
}

// Deliberate: an unparked file stays on the disk, current, until the thing changes or is
// released, so that a run that ends without its quit (a kill, a power cut, a crash) finds it
// again at the next start.
void note_brought_back(Parked which) {
    kept[which] = {true, print_of(which)};
}

// The file holds what is to be brought back, not what is in memory; until an unpark reads it,
// no keep may take it for a released thing.
void waiting_in_file(Parked which) {
    kept[which].current = false;
}

void drop_kept(Parked which) {
    file_delete(file_of(which));
    kept[which].current = false;
}

// Counts one park of the swap screen, the cel or the mask; only the outermost writes it (when
// its file is not current already) and frees it. A failed write keeps it in memory and the
// counter as it is, so that the next attempt writes again.
bool park_thing(Parked which) {
    if (depth[which] == 0 && in_memory(which)) {
        if (!keep_in_file(which)) return false;
        free_in_memory(which);
    }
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

// Whether the file of the swap screen, cel or mask no longer matches what the program holds:
// one in memory changed since it was written, or one released still has its file. A parked
// thing's file holds it.
bool file_behind(Parked which) {
    if (depth[which] > 0) return false;
    if (in_memory(which)) return !kept[which].current || kept[which].print != print_of(which);
    return kept[which].current;
}

}  // namespace

bool park_swap() {
    return park_thing(kSwap);
}

bool park_cel() {
    return park_thing(kCel);
}

bool park_mask() {
    return park_thing(kMask);
}

bool park_picture() {
    if (depth[kPicture] == 0 && !pic_save(file_of(kPicture), *render_screen, false)) return false;
    ++depth[kPicture];
    return true;
}

bool unpark_swap() {
    if (!outermost_unpark(kSwap)) return true;
    const std::string& name = file_of(kSwap);
    if (swap_screen || !file_exists(name)) return true;
    waiting_in_file(kSwap);
    Screen* screen = screen_create_full();
    if (!screen) return true;  // the file waits for a later unpark
    bool damaged = false;
    if (!picture_load(name, screen, &damaged)) {
        screen_free(screen);
        if (damaged) set_aside_damaged(name);
        return false;
    }
    swap_screen = screen;
    note_brought_back(kSwap);
    return true;
}

bool unpark_cel() {
    if (!outermost_unpark(kCel)) return true;
    const std::string& name = file_of(kCel);
    if (cel || !file_exists(name)) return true;
    waiting_in_file(kCel);
    bool damaged = false;
    Cel* loaded = cel_load(name, &damaged);
    if (!loaded) {
        if (damaged) set_aside_damaged(name);
        return false;
    }
    cel = loaded;
    note_brought_back(kCel);
    return true;
}

bool unpark_mask() {
    if (!outermost_unpark(kMask)) return true;
    const std::string& name = file_of(kMask);
    if (mask || !file_exists(name)) return true;
    waiting_in_file(kMask);
    uint8_t* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return true;
    if (!file_read_all(name, bits, kMaskBytes)) {
        mem_free(bits);
        // The file exists, so a failed read means it is short.
        set_aside_damaged(name);
        return false;
    }
    mask = bits;
    note_brought_back(kMask);
    return true;
}

bool unpark_picture() {
    if (!outermost_unpark(kPicture)) return true;
    const bool at_start = std::exchange(picture_restarting, false);
    picture_back = false;
    const std::string& name = file_of(kPicture);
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
    // Deliberate: the picture the last run left stays in its file until start-up knows whether it
    // is still needed, so a run that ends before its own autosave cannot lose it.
    if (!at_start) file_delete(name);
    return true;
}

bool kept_files_behind() {
    for (Parked which : {kSwap, kCel, kMask})
        if (file_behind(which)) return true;
    return false;
}

void keep_for_next_run() {
    for (Parked which : {kSwap, kCel, kMask}) {
        if (!file_behind(which)) continue;
        if (in_memory(which)) {
            keep_in_file(which);
        } else {
            drop_kept(which);
        }
    }
}

void drop_released_swap() {
    drop_kept(kSwap);
}
void drop_released_cel() {
    drop_kept(kCel);
}
void drop_released_mask() {
    drop_kept(kMask);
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
    picture_restarting = true;
}
bool picture_came_back() {
    return picture_back;
}
bool picture_parked() {
    return depth[kPicture] > 0;
}

}  // namespace kx
