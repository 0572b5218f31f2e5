// What the browser does with one file apart from choosing it: playing it from disk and
// showing its statistics.
#include <cstdio>

#include "base/file_services.h"
#include "files/menus/browse_flics.h"
#include "flic/fli_file.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/screen.h"

namespace kx {
namespace {

std::string formatted(const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

bool flic_view(const std::string& name) {
    FlicHeader header;
    const int handle = fli_open_read(name, &header);
    if (!handle) return false;
    {
        CursorHidden cursor;
        uint32_t due = jiffies();
        for (uint32_t frame = 0; frame < header.frames; ++frame) {
            if (!fli_read_frame(name, handle, &display_screen, true)) break;
            due += header.speed;
            if (wait_until(due) != 1 || quit_requested()) break;
        }
    }
    file_close(handle);
    return true;
}

Lines flic_info_lines(const std::string& name, const FlicHeader& header) {
    // Deliberate: the frame count is shown unsigned, so a flic of more than 32767 frames does
    // not show a negative count.
    const unsigned long frames = header.frames;
    // The ring frame is stored as one more frame, so it counts in the average.
    return {name, "", formatted("%lu frames in %lu bytes", frames, header.size),
            formatted("Average frame size %lu", header.size / (frames + 1)),
            formatted("Speed %lu jiffies/frame", header.speed)};
}

bool flic_info(const std::string& name) {
    FlicHeader header;
    const int handle = fli_open_read(name, &header);
    if (!handle) return false;
    file_close(handle);
    continue_box(flic_info_lines(name, header));
    return true;
}

}  // namespace kx
