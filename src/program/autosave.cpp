#include "program/autosave.h"

#include "base/file_services.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

bool started = false;
bool saved_on_disk = false;
bool have_saved_hash = false;
uint64_t saved_hash = 0;
int saved_frame = 0;              // the frame the kept picture belongs to
bool replacing_in_place = false;  // the autosave's own header write, for that same frame

const std::string& autosave_name() {
    return scratch_file(ScratchFile::picture);
}

// Runs before every write of the temporary flic's header: from then on the header may name
// another frame, or a newer copy of this one, so the autosaved picture must not come back.
// A picture parked by an operation under way uses the same file and is left alone.
void drop_autosave() {
    if (!saved_on_disk || replacing_in_place) return;
    saved_on_disk = false;
    have_saved_hash = false;
    if (!picture_parked()) file_delete(autosave_name());
}

void install_header_guard() {
    TempViewHooks hooks = temp_view_hooks();
    hooks.before_header_write = drop_autosave;
    install_temp_view_hooks(hooks);
}

void start_once() {
    if (started) return;
    started = true;
    install_header_guard();
}

// Work the host hands in is taken within a tenth of a second of idling.
constexpr uint32_t kHostRequestJiffies = 7;

bool input_came() {
    const InputState& in = input_state();
    return in.changed || in.key_hit || quit_requested() || host_request_waiting();
}

// Polls until input comes or the clock reaches `deadline`; true when it was reached first.
bool idle_until(uint32_t deadline) {
    while (!jiffies_reached(deadline)) {
        const uint32_t left = deadline - jiffies();
        poll_until_change(int(left < kHostRequestJiffies ? left : kHostRequestJiffies));
        if (input_came()) return false;
    }
    return true;
}

}  // namespace

bool autosave_if_changed() {
    if (!frame_dirty() || !temp_is_open() || picture_parked()) return false;
    Screen* copy = screen_create_full();
    if (!copy) return false;  // memory is short now; the next idle tries again
    picture_to_screen(copy);
    const uint64_t hash = screen_fingerprint(*copy);
    bool written = false;
    // The file may have gone since (taken back by an unpark): then the same picture is kept again.
    if (!have_saved_hash || hash != saved_hash || !file_exists(autosave_name())) {
        // The header first: it names the frame the picture belongs to. Writing it drops a picture
        // kept for another frame; one kept for this frame stays until the new one is renamed over
        // it, so a kill in between still finds the older stroke.
        replacing_in_place = saved_on_disk && saved_frame == temp_current_frame();
        written = temp_write_header();
        replacing_in_place = false;
        written = written && pic_save(autosave_name(), *copy, false);
        if (written) {
            saved_on_disk = true;
            have_saved_hash = true;
            saved_hash = hash;
            saved_frame = temp_current_frame();
        }
    }
    screen_free(copy);
    return written;
}

void autosave_adopt_returned_picture() {
    start_once();
    saved_on_disk = true;
    have_saved_hash = true;
    saved_hash = screen_fingerprint(*render_screen);
    saved_frame = temp_current_frame();
}

bool autosave_on_disk() {
    return saved_on_disk && file_exists(autosave_name());
}

void autosave_wait_input() {
    start_once();
    // Only what changed is waited for, so that with nothing to keep the wait ends at once for
    // input and for work the host hands in.
    if (frame_dirty() || kept_files_behind()) {
        if (!idle_until(jiffies() + kAutosaveIdleJiffies)) return;  // input came first
        autosave_if_changed();
        keep_for_next_run();
    }
    wait_input_or(host_request_waiting);
}

}  // namespace kx
