#include "program/text_chooser.h"

#include <string>

#include "base/drives.h"
#include "base/settings.h"
#include "files/menus/file_selector.h"
#include "paint/text/text_files.h"

namespace kx {
namespace {

// The selector shows the current directory; a font is looked for in the font directory, and
// the user's own directory comes back afterwards.
bool choose_in(const std::string& prompt, const std::string& suffix, const std::string& dir,
               std::string* chosen) {
    std::string back_to;
    const bool elsewhere = !dir.empty() && current_dir(back_to) && dir != back_to;
    if (elsewhere) change_dir(dir);
    const bool accepted = file_select(prompt, suffix, chosen);
    if (elsewhere) {
        change_dir(back_to);
        settings.set(field::current_dir, back_to);
    }
    return accepted;
}

}  // namespace

void install_text_chooser() {
    install_text_file_chooser(choose_in);
}

}  // namespace kx
