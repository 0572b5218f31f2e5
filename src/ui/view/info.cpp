/*
 * Gathers the memory, update and disk figures into the text of the information box, and shows that
 * box and the about box through continue_box.
 */
#include "ui/view/info.h"

#include "base/memory.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "ui/view/view_hooks.h"

namespace kx {

Lines info_lines() {
    FlicFigures flic = view_hooks().flic_figures();
    long free_bytes = long(mem_free_total()) * 16;
    long largest = long(mem_largest_free()) * 16;
    // Dividing by frames + 1 keeps a flic of 0 frames from dividing by zero; 1000 bytes over 4
    // frames give 200.
    long average = flic.total_updates / (flic.frames + 1);
    // scratch_drive counts from 0, the call from 1: drive 2 is asked for as 3 and shown as C.
    long drive_free = long(host_disk_free(flic.scratch_drive + 1));
    return Lines{
        "Vexmoor Kinetra Info:",
        "",
        str_format("%ld bytes free %ld largest", free_bytes, largest),
        str_format("this frame update %ld", long(flic.this_update)),
        str_format("next frame update %ld", long(flic.next_update)),
        str_format("total updates %ld average %ld", long(flic.total_updates), average),
        str_format("%ld free on drive %c", drive_free, char('A' + flic.scratch_drive)),
    };
}

void info_box() {
    continue_box(info_lines());
}

void about_box() {
    continue_box({"    Vexmoor Kinetra", "    version " KX_VERSION, "", "Paint and cel animation",
                  "for the 320 by 200 screen", "by the Vexmoor Kinetra team"});
}

}  // namespace kx
