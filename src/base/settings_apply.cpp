/*
 * Runs callbacks that other modules register in a table indexed by ApplyStep, changing to the
 * recorded directory before the last one.
 */
#include "base/settings_apply.h"

#include <array>

#include "base/drives.h"
#include "base/settings.h"

namespace kx {
namespace {

std::array<void (*)(), kApplySteps> steps{};

void run(ApplyStep step) {
    // A step nobody registered is null and is skipped.
    if (void (*fn)() = steps[size_t(step)]) fn();
}

}  // namespace

void set_settings_apply_step(ApplyStep step, void (*fn)()) {
    steps[size_t(step)] = fn;
}

void settings_apply() {
    run(ApplyStep::tool_slots);
    run(ApplyStep::ink_slots);
    run(ApplyStep::panel_move);
    change_dir(settings.get(field::current_dir));
    run(ApplyStep::option_marks);
}

}  // namespace kx
