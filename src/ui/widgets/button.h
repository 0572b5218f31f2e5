// Buttons: everything the user clicks on apart from the pull-down menus. A panel is a button
// whose children are the controls on it; children may have children of their own. The same
// record is a push button, a radio button, a toggle, a label, a slider, a list, a text field or
// a plain container: only its draw handler (`see`) and its click handler (`feel`) differ.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/settings.h"

namespace kx {

struct Button;
using ButtonFn = void (*)(Button* b);

// The 16-bit variable a radio group, a toggle, a number label or a slider shows and sets: a
// field of the Settings record or a variable of the module that owns the control.
class Var16 {
public:
    constexpr Var16() = default;
    constexpr explicit Var16(int16_t* variable) : variable_(variable) {}
    constexpr explicit Var16(Field16 field) : offset_(field.offset) {}

    int16_t get() const {
        return variable_ ? *variable_ : settings.get_signed(Field16{offset_});
    }
    void set(int16_t value) const {
        if (variable_) {
            *variable_ = value;
        } else {
            settings.set(Field16{offset_}, uint16_t(value));
        }
    }
    // Two references to the same variable.
    friend constexpr bool operator==(const Var16& a, const Var16& b) {
        return a.variable_ == b.variable_ && a.offset_ == b.offset_;
    }

private:
    int16_t* variable_ = nullptr;
    size_t offset_ = 0;
};

struct Button {
    Button* next = nullptr;      // next sibling; null ends the list
    Button* children = nullptr;  // first child
    // The button covers x .. x + w and y .. y + h, both ends included: (w + 1) by (h + 1).
    int16_t x = 0, y = 0, w = 0, h = 0;
    const char* label = nullptr;  // the text the label-drawing handlers show
    void* data = nullptr;         // what the handlers need beyond a label: a Var16, an icon,
                                  // a slider, list or text-field record
    ButtonFn see = nullptr;       // draws the button
    ButtonFn feel = nullptr;      // a fresh left press inside it
    const Var16* group = nullptr; // radio groups and toggles: the variable shown and set
    int16_t identity = 0;         // the value of `group` this button stands for
    // A lower-case character, or the whole 16-bit key code of a key without a character.
    uint16_t key = 0;
    ButtonFn right_feel = nullptr;  // a fresh right press inside it
    bool disabled = false;  // drawn in the disabled colour; left clicks are swallowed
};

// Puts buttons under a parent one after another, in the order appended.
struct ChildList {
    Button* parent;
    Button* last = nullptr;
    void append(Button* b) {
        (last ? last->next : parent->children) = b;
        last = b;
    }
};

// Selected: the button has a group and the group's variable equals its identity.
inline bool selected(const Button* b) {
    return b->group != nullptr && b->group->get() == b->identity;
}

}  // namespace kx
