// Building flics out of flics: compositing the frames of an FLI file onto the current flic,
// joining an FLI file to its end or start with a cut or a transition, and saving the flic
// backwards. Each command reports its own failures; the operations return success.
#pragma once

#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

// ---- Transitions ----------------------------------------------------------------------------

// Transition types as "Transition type" numbers them; 0 is a cut.
enum TransitionType : int {
    kTransitionCut = 0,
    kTransitionFadeOut = 1,
    kTransitionWipe = 2,
    kTransitionVenetian = 3,
    kTransitionDissolve = 4,
    kTransitionCircleWipe = 5,
};
inline constexpr int kTransitionTypes = 5;
inline constexpr int kMaxTransitionFrames = 100;

// Step i (1..n) of a transition of n frames from the picture that `picture` held when it began,
// whose colour map was `from_map`, to `target`: the picture's colour map becomes this step's
// blend and the pixels this step uncovers are copied from the target. Steps build on each other,
// so they are taken in order on the same picture.
void transition_step(int type, int n, int i, const ColorMap& from_map, const Screen& target,
                     Screen* picture);

// Writes the n frames of a transition from the render screen's picture to the undo screen's,
// then the delta frame that lands on the undo screen's picture, as FLI frame records appended
// to the open file `out` (named `name` for the messages). The render screen ends showing the
// last transition frame. Returns the bytes written, or 0 after "File truncated!".
uint32_t make_transition(int type, int n, int out, const std::string& name, uint8_t* buffer);

// ---- Join -----------------------------------------------------------------------------------

// The join's frame limit: a joined flic and 100 frames to spare stay below 4000 frames.
bool join_fits(int frames);
// The FLI files `first` and `second` joined into the temporary flic, with `length` frames of a
// transition of the type between them (a cut for type 0), the last frame current. On a failure
// the temporary flic may be closed, and the caller brings its flic back.
bool join_flics(const std::string& first, const std::string& second, int type, int length);
// The current flic saved aside, joined with the FLI file at its end or start, and brought back
// as it was when the join cannot be done.
bool join_with_flic(const std::string& name, bool to_end, int type, int length);
void join_cmd();

// ---- Save backwards -------------------------------------------------------------------------

// The flic as an FLI file with its frames in reverse order; the file replaces any file of the
// name only once it is complete.
bool save_backwards(const std::string& name, uint8_t* buffer);
void save_backwards_cmd();

// ---- Composite ------------------------------------------------------------------------------

enum class CompositeMode { overlay, underlay, cross_fade };
// The glass strength of frame i of a cross-fade over `frames` frames, in percent.
int cross_fade_strength(int i, int frames);
bool composite_flic(const std::string& name, CompositeMode mode);
void composite_cmd();

}  // namespace kx
