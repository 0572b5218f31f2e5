// Moving a cel with the pointer, and the commands built on it: CEL MOVE, PASTE and BELOW, and
// the MOVE tool, which moves a boxed area of the screen.
#pragma once

#include "files/side_formats.h"
#include "time/time_op.h"

namespace kx {

enum class MoveEnd {
    cancelled,  // a right press at the box: nothing moved
    put_back,   // a right press during the move: the cel is back at its start
    moved,      // a left press: the cel is at its new place
};

// Shows the cel's box until a click, then moves the cel with the pointer until the next press;
// the picture is as it was afterwards and c has its new position.
MoveEnd move_cel(Cel* c);

// The paste that ends a move, as done on each frame of a time-select run: the cel (or, while it
// is parked, the cel in its scratch file) at start + (end - start) times the frame's share.
TimeOp moved_paste_op(int start_x, int start_y, int end_x, int end_y);

void cel_move();
void cel_paste();
void cel_below();
void move_tool();

}  // namespace kx
