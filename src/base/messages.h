// Message boxes, reachable from every layer. The boxes themselves are drawn by the dialogs
// module, which sits above the modules that report errors; it installs its handlers here at
// start-up. Until then (and in tools that never install them) the text-only handlers below run:
// lines go to standard error, and a question is answered by the backend's keyboard when a
// person is there, yes otherwise; a number keeps the value it had.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

using Lines = std::vector<std::string>;

struct MessageHandlers {
    void (*continue_box)(const Lines& lines);
    bool (*yes_no_box)(const Lines& lines);
    // 1-based index of the chosen item; 0 for the last item or a cancel.
    int (*choice_menu)(const std::string& title, const Lines& items);
    // True and the answer stored in *value on "ok"; false, *value unchanged, on "cancel".
    // Handlers that leave it out get the text-only one.
    bool (*ask_number)(const std::string& prompt, int16_t* value, int16_t min,
                       int16_t max) = nullptr;
};

void install_message_handlers(const MessageHandlers& handlers);
// The text-only handlers that run until the dialogs install theirs.
const MessageHandlers& text_message_handlers();

void continue_box(const Lines& lines);
void error_box(const std::string& line);
bool yes_no_box(const Lines& lines);
bool yes_no(const std::string& line);
int choice_menu(const std::string& title, const Lines& items);
bool ask_number(const std::string& prompt, int16_t* value, int16_t min, int16_t max);

// A file the user named on the command line, which the program reaches by its DOS name: every
// box that names it by `dos_name` shows it as the user gave it instead.
void name_file_as_given(const std::string& dos_name, const std::string& as_given);

// Every box shown since start, one entry per box with its lines joined by " / "; tests read it
// to check the exact message an operation gave.
const std::vector<std::string>& message_log();
void clear_message_log();

}  // namespace kx
