// The frame operations: stepping and jumping between the frames of the temporary flic, playing
// it, inserting, deleting and multiplying frames, setting the frame count, the bookmarks and the
// stored segments. Each returns success; failures are reported where they happen. Every
// operation that redraws the picture runs with the menus hidden and refreshes the zoom view.
#pragma once

#include <cstdint>

namespace kx {

// ---- Moving ---------------------------------------------------------------------------------

// Each first writes the current frame back; a write-back that fails refuses the move and
// keeps the edit in the picture.
bool frame_first();
bool frame_prev();  // before frame 0 comes the last frame
bool frame_next();  // after the last frame comes frame 0
bool frame_last();
bool frame_goto(int frame);  // limited to the flic: beyond the last frame is the last frame

// The number dialogs of the frame slider: "Move forward how many frames?", "Move back how many
// frames?", "Jump to frame number?". Targets wrap around the flic.
void frame_forward_prompt();
void frame_back_prompt();
void frame_jump_prompt();

// ---- Playing --------------------------------------------------------------------------------

// Plays `count` frames (kPlayUntilStopped: until stopped) through the ring frame, frame k due
// at the start time plus k times the flic's speed. A key, a fresh right press or a close request
// stops it.
inline constexpr int kPlayUntilStopped = -1;
bool frame_play(int count);
// Shows frame `start` and plays on to frame `end` (through the ring frame when the range passes
// the last frame), pausing twice the speed before and after. Unsaved edits of the current frame
// are neither written back nor shown. False when stopped.
bool play_range(int start, int end);
// The time-select segment again and again until stopped, or once; and the four frames before
// the current one and the current one at half speed. Each puts the picture and the current
// frame back as they were, edits included.
void segment_loop();
void segment_flip();
void flip_five();

// Test hook: called with the frame number and the clock just before each frame of a play is
// decoded.
void set_play_frame_hook(void (*hook)(int frame, uint32_t jiffy));

// ---- Changing the frame count ---------------------------------------------------------------

// Inserts `count` empty frames (repeats of the frame before) after frame `after`.
bool frames_insert(int count, int after);
// The same after the current frame, which is written back first and stays current.
bool frames_insert_here(int count);
// Deletes `count` frames from the current frame on; the flic keeps at least one frame.
bool frames_delete(int count);
// Makes the flic `count` frames long: empty frames added at the end, or the frames from
// `count` on deleted.
bool frames_set_count(int count);
// Each frame followed by factor - 1 repeats of itself (factor 2, 3 or 5).
bool frames_multiply(int factor);

// The questions of the FRAMES panel: "insert" with a count, "Delete this frame?", a count to
// delete, and the frame count with its warning about chopping frames.
void frames_insert_prompt();
void frames_delete_one_prompt();
void frames_delete_prompt();
void frames_count_prompt();

// ---- Bookmarks and segments (letters 0..3 = A..D) ------------------------------------------

int mark_frame(int letter);
void mark_set(int letter);   // the current frame
bool mark_goto(int letter);  // the last frame when the mark lies beyond it
bool mark_is_current(int letter);
void segment_store(int letter);   // the time-select segment under the letter
void segment_recall(int letter);  // the stored pair into the time-select segment, in the flic
bool segment_is_selected(int letter);
// The time-select segment with both ends in the flic, in ascending order.
struct FrameRange {
    int first = 0;
    int last = 0;
};
FrameRange time_segment();

}  // namespace kx
