// Optics move files of any content, read as the optics screen and the file menus read them,
// then the picture's corners and the wireframe's marker moved by whatever was read: nothing
// may be read outside the file's bytes, a refused file must leave the move and its chain as
// they were, and no record a file can hold may make the arithmetic divide by zero or overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../bench/headless_start.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "platform/platform.h"
#include "quiet_messages.h"
#include "time/optics/optics.h"
#include "time/optics/optics_file.h"

namespace {

kx::OpticsMove marked_move() {
    kx::OpticsMove m;
    m.move = {1, 2, 3};
    m.turn_z = 77;
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(8u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    kx::fill_default_settings(kx::settings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.OPT", data, size);
    kx::optics_reset_move();
    kx::push_completed_move(kx::OpticsMove{});
    kx::set_current_move(marked_move());
    if (!kx::optics_load("C:\\F.OPT")) {
        if (kx::move_chain().size() != 1 || !(kx::current_move() == marked_move())) std::abort();
        return 0;
    }
    const size_t records = (size - kx::kOpticsHeaderBytes) / kx::kOpticsMoveBytes;
    if (kx::move_chain().size() + 1 > records) std::abort();
    const kx::Vec3 corners[] = {{0, 0, 0}, {0, 199, 0}, {319, 199, 0}, {319, 0, 0}, {-36, 0, 0}};
    kx::ScreenPoint out[5];
    for (int16_t s : {int16_t(0), int16_t(0x1555), int16_t(0x4000)})
        kx::transform_points(corners, out, 5, s);
    return 0;
}
