// The top of the program: start-up, the main loop that hands input to the menus, the control
// panel, the key table or the current drawing tool, the quit question and the way out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

inline constexpr int kExitQuit = 0;      // after a confirmed quit or a close request
inline constexpr int kExitUnsaved = 1;   // after a close request whose work could not be saved
inline constexpr int kExitFailed = 255;  // after a failed start-up

// Runs the whole program on the installed backend, from the current drive and directory, and
// returns its exit code. Each program's main installs the backend and calls this.
int program_main();

// The start-up sequence, up to the point where the loop may begin; false when it failed (the
// caller then runs shutdown and ends with kExitFailed).
bool startup();
// Waits for input and dispatches it until the program leaves; returns the exit code.
int main_loop();
// Gives the modules below the program its services: the menus bracket, the dialogs, the
// control panel, the zoom view's buffer for frame buffers, the grid paste. Start-up runs it
// first.
void install_program_hooks();
// Start-up's last step with the flic: the stored current frame on the undo screen and, unless
// the last run parked a picture, on the picture too. A parked picture stays on the screen and
// is taken as the frame's edit when it differs from the stored frame.
void show_frame_at_start();
// Puts the machine back as it was found; safe at any stage of start-up.
void shutdown();

// "Exit Vexmoor Kinetra?": on yes, saves everything for the next run and leaves with 0. When
// the work cannot be saved it asks whether to quit anyway; on no the program runs on.
void quit_prompt();
// The save steps of a confirmed quit, then shutdown: the current frame is written back, the
// seek cache forgotten (its old snapshot file deleted), the temporary flic's header written and
// everything parked. False, with the program still running, when any of it failed; what could
// be saved stays saved.
bool save_and_leave();
// Leaves after a save that failed, keeping what it did save.
void leave_unsaved();
// Brings back what a failed save_and_leave parked, so that the program can run on.
void stay_after_failed_save();
// The program is on its way out; the main loop ends after the current pass.
bool leaving();
// A batch runner answers the text screen's "Hit <enter>" prompt itself instead of the program
// reading standard input; null puts the reading back.
void set_text_prompt_answer(void (*answer)());

// ---- Menus and keys --------------------------------------------------------------------------

// Handles the key of the input state: menu letters, the panel's key equivalents, the table.
void key_dispatch();

using KeyAction = void (*)();
struct KeyEntry {
    uint16_t key;        // a character (lower case) or, in the code table, a whole 16-bit code
    const char* what;    // what the key does, as the user would say it
    KeyAction action;
};
// The entry a key code reaches: by its character first (A to Z taken as a to z), then by the
// whole code; null when the key does nothing.
const KeyEntry* find_key_entry(uint16_t key_code);

// ---- Scratch drive ------------------------------------------------------------------------

inline constexpr uint32_t kScratchSpaceWanted = 200000;

// "Choose drive for temp. files:" over the drives of the list (A: and B: are never offered),
// eight a page; 1 when a drive was chosen (the configuration is then written), 0 otherwise.
int choose_scratch_drive();
int choose_scratch_drive_from(const std::vector<int>& drives);
// Warns and offers the drive choice when the scratch drive has less than 200000 bytes free.
void check_scratch_space();
// Start-up: the side files a killed save left in the scratch folder are deleted, and a folder
// that took the name of a scratch file is moved out of its way.
void tidy_scratch_folder();
// Opens the temporary flic on the scratch drive, offering other drives while that fails;
// false when the user cancels the choice.
bool open_scratch_flic();

}  // namespace kx
