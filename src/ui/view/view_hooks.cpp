#include "ui/view/view_hooks.h"

namespace kx {
namespace {

void nothing() {}
FlicFigures no_figures() { return {}; }

ViewHooks hooks{nothing, nothing, nothing, nothing, menu_color_standin, no_figures, nothing};

}  // namespace

void install_view_hooks(const ViewHooks& h) { hooks = h; }
const ViewHooks& view_hooks() { return hooks; }

uint8_t menu_color(int index) { return hooks.menu_color(index); }

}  // namespace kx
