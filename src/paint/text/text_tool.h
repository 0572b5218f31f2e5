// The TEXT tool and its buttons. The text lives in the scratch text file between operations;
// the font is loaded for each operation from the font name of the settings.
#pragma once

#include <string>

namespace kx {

// The tool handler: a box dragged on the picture, the editor in it, then the text painted
// through the current ink.
void text_tool();
// REUSE: the scratch text in the last text box, painted again.
void text_reuse();
// EDIT: the scratch text edited on a blank screen; nothing is painted.
void text_edit();
// LOAD, SAVE and FONT: through the file selector the file menus install.
void text_load_button();
void text_save_button();
void text_font_button();

// Paints the text buffer into the picture through the ink, in the text window from its line
// first_line on.
void paint_text_box(int first_line);

// Installs the TEXT tool in the tool table.
void install_text_tool();

}  // namespace kx
