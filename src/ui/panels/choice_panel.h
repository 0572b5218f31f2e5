// The panel the DRAW TOOLS and INK TYPES panels share: a title, a scrolling list of names, the
// help text of the one shown, its options in a box under the help, and a close button. The
// caller says what the list holds and what choosing one does.
#pragma once

#include <span>

#include "ui/widgets/button.h"

namespace kx {

// The most names a list holds.
inline constexpr int kChoiceNames = 32;

struct ChoiceSpec {
    const char* title;
    int count;                                          // names in the list
    const char* (*name)(int position);                  // the name at a list position
    const char* (*help)(int position);                  // its help text
    std::span<Button* const> (*options)(int position);  // the controls it has, in order
    void (*choose)(int position);  // makes it current (and puts it in the slot)
};

// The options are laid out in rows: a slider drawn with see_slider takes the rest of its row;
// one drawn with see_short_slider is kShortSliderWidth wide, so that several share a row.
inline constexpr int kShortSliderWidth = 58;
void see_short_slider(Button* b);

// Runs the panel showing the given position first; returns when the user closes it.
void run_choice_panel(const ChoiceSpec& spec, int shown);

// The option box is redrawn (its values changed behind it).
void redraw_choice_options();

// The panel's root while it runs, null otherwise (for tests to find its controls).
Button* choice_panel_root();
// The list position whose help and options are shown.
int choice_panel_shown();

}  // namespace kx
