// The four frame bookmarks and the four stored segments, kept in the Settings record.
#include <algorithm>

#include "base/program_state.h"
#include "base/settings.h"
#include "flic/frames/frame_fields.h"
#include "flic/frames/frames.h"
#include "flic/frames/frames_internal.h"
#include "flic/temp/temp_flic.h"

namespace kx {

using namespace frames_detail;

namespace {

// Guards every array lookup below, since the field arrays are indexed directly by letter.
bool letter_ok(int letter) {
    return letter >= 0 && letter < kMarkCount;
}

}  // namespace

int mark_frame(int letter) {
    return letter_ok(letter) ? settings.get(field::marks[letter]) : 0;
}

void mark_set(int letter) {
    if (letter_ok(letter)) settings.set(field::marks[letter], uint16_t(temp_current_frame()));
}

// A mark read from a settings file may lie anywhere; frame_goto brings it into the flic.
bool mark_goto(int letter) {
    return letter_ok(letter) && frame_goto(mark_frame(letter));
}

// The letter is checked first because mark_frame gives 0 for a bad one, which would match frame 0.
// The mark is compared unclamped: with 100 frames, a mark of 999 takes mark_goto to frame 99 yet
// does not count as current.
bool mark_is_current(int letter) {
    return letter_ok(letter) && mark_frame(letter) == temp_current_frame();
}

// Both ends are copied as they stand, so a segment whose end lies below its start keeps that
// order.
void segment_store(int letter) {
    if (!letter_ok(letter)) return;
    settings.set(field::stored_segment_starts[letter], settings.get(field::segment_start));
    settings.set(field::stored_segment_ends[letter], settings.get(field::segment_end));
}

void segment_recall(int letter) {
    if (!letter_ok(letter)) return;
    // Each end is clamped on its own: (30, 39) recalled into a 20-frame flic becomes (19, 19),
    // while the stored pair stays unchanged.
    const int start = frame_in_flic(settings.get(field::stored_segment_starts[letter]));
    const int end = frame_in_flic(settings.get(field::stored_segment_ends[letter]));
    settings.set(field::segment_start, uint16_t(start));
    settings.set(field::segment_end, uint16_t(end));
}

// Compares raw values, so a pair that segment_recall had to clamp does not match afterwards.
bool segment_is_selected(int letter) {
    return letter_ok(letter) &&
           settings.get(field::stored_segment_starts[letter]) ==
               settings.get(field::segment_start) &&
           settings.get(field::stored_segment_ends[letter]) == settings.get(field::segment_end);
}

}  // namespace kx
