// What the undo history needs to hear from the modules that change the picture and the flic.
// The history sits above this level (ui/view/history/) and installs its handlers at start-up;
// until then nothing is reported.
#pragma once

namespace kx {

// The last frame of a FlicChange that reaches the end of the flic (the ring frame included).
inline constexpr int kToLastFrame = 0x7FFF;

struct UndoHistoryHooks {
    void (*picture_changing)() = nullptr;  // the picture is about to change
    // An operation over frames begins; the current frame is written back first when asked.
    void (*flic_changing)(int first, int last, bool write_back) = nullptr;
    void (*flic_changed)() = nullptr;  // and has ended
    void (*clear)() = nullptr;         // another flic took the place of the old one
};
void install_undo_history_hooks(const UndoHistoryHooks& hooks);

// Called by save_undo, swap_undo and every operation that changes the picture of the current
// frame without them, before the change: the picture as it stands is the edit's "before".
void note_picture_changing();
// A new flic, a reset or a loaded flic: the steps of the old one cannot be taken back.
void clear_undo_history();

// Brackets an operation over several frames (or over the frame list itself), which the history
// keeps as one step. `first` and `last` are the index entries the operation may rewrite; the
// default is the whole flic. Brackets nest; only the outermost one counts.
class FlicChange {
  public:
    // The current frame is written back before the operation begins, as nearly every operation
    // over frames does anyway; one that compares the picture with its stored frame leaves it.
    enum WriteBack : bool { leave_unwritten = false, write_back_first = true };
    explicit FlicChange(int first = 0, int last = kToLastFrame,
                        WriteBack write_back = write_back_first);
    ~FlicChange();
    FlicChange(const FlicChange&) = delete;
    FlicChange& operator=(const FlicChange&) = delete;
};

}  // namespace kx
