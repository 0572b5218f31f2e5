#include "ui/view/view_hooks.h"

#include "base/program_state.h"

namespace kx {
namespace {

void nothing() {}
// Until the temporary flic reports its figures, the drive is still the scratch drive that
// start-up chose, so the box never names a drive the scratch files are not on.
FlicFigures no_figures() {
    FlicFigures figures;
    figures.scratch_drive = scratch_drive_letter() - 'A';
    return figures;
}

ViewHooks hooks{nothing, nothing, nothing, nothing, no_figures, nothing};

}  // namespace

void install_view_hooks(const ViewHooks& h) { hooks = h; }
const ViewHooks& view_hooks() { return hooks; }

}  // namespace kx
