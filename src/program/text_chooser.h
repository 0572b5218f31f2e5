// The text tool's LOAD, SAVE and FONT buttons and titling's "load text" and "load font" choose
// their files through the file selector, opened in the directory they ask for.
#pragma once

namespace kx {

void install_text_chooser();

}  // namespace kx
