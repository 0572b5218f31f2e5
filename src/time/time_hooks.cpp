/*
 * Keeps one copy of the installed hooks, empty until the first install.
 */
#include "time/time_hooks.h"

namespace kx {
namespace {

TimeHooks installed{};

}  // namespace

void install_time_hooks(const TimeHooks& hooks) {
    installed = hooks;
}
const TimeHooks& time_hooks() {
    return installed;
}

}  // namespace kx
