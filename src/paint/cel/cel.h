// The cel: a rectangular piece of picture with a position, cut out of the screen and pasted back
// elsewhere, moved, stretched, turned, recoloured, or used as a tile by the Tile ink. There is at
// most one, `cel` (raster/screen.h); it may lie partly off the screen.
#pragma once

#include "files/side_formats.h"

namespace kx {

// A new cel with the same size, position, pixels and colour map; null after the out-of-memory
// report.
Cel* cel_copy(const Cel* c);
// A w by h cel at (x, y) holding that rectangle of render_screen (clipped like blit) and its
// colour map; null after the out-of-memory report.
Cel* cel_from_screen(int w, int h, int x, int y);
// Makes c the cel, freeing the one before.
void set_cel(Cel* c);
void cel_release();

// Whether the cel's colour map differs from the render screen's in any byte.
bool cel_colors_differ(const Cel& c);
// Translates the cel's pixels to the render screen's colours (the key colour kept when it is
// transparent) and takes the render screen's colour map.
void cel_fit(Cel* c);

// What is shown or pasted in a cel's place: a colour-fitted copy when "Auto Fit Colors" is on and
// the maps differ (for a paste only with Opaque ink), else the cel itself. A copy is freed with
// the WorkingCel; get() is null when the copy found no memory.
class WorkingCel {
  public:
    enum Use { show, paste };
    WorkingCel(const Cel* c, Use use);
    ~WorkingCel();
    WorkingCel(const WorkingCel&) = delete;
    WorkingCel& operator=(const WorkingCel&) = delete;
    const Cel* get() const { return used_; }

  private:
    const Cel* used_ = nullptr;
    Cel* copy_ = nullptr;  // the fitted copy this owns
};

// Draws the cel at its position on render_screen, key pixels transparent when "Clear Key Color"
// is on, then refreshes the zoom view.
void cel_show(const Cel* c);
// Shows the cel with its box crawling for a moment, then puts the picture back.
void cel_marquee(const Cel* c);

// The paste mode: below lands the cel only on pixels of the key colour.
void set_paste_below(bool below);
bool paste_below();
// Pastes the cel into the picture through the current ink.
void paste_cel(const Cel* c);

// The current cel's marquee, as shown after a cel is made or loaded; nothing without a cel.
void cel_flash();

// Start-up: installs the MOVE tool.
void install_cel_commands();

}  // namespace kx
