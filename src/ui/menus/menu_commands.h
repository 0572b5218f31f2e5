// The menu commands that belong to the menus themselves: putting the frame back as it is stored,
// and looking at the picture or the swap screen without the menus over them.
#pragma once

namespace kx {

// PIC RESTORE: the picture goes to the undo screen, then the current frame is read again from
// the temporary flic, with its palette; the frame is no longer dirty.
void pic_restore();
// PIC View: the picture alone, without the cursor, until a click or a key.
void pic_view();
// SWAP VIEW SWAP: the swap screen shown in the picture's place until a click or a key; nothing
// without a swap screen.
void swap_view();

}  // namespace kx
