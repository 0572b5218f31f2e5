/*
 * Passes each box and question to a replaceable table of handlers, which starts as the text-only
 * set. Continue boxes, yes/no questions and menu titles first have DOS names swapped for the names
 * the user gave; number prompts go through unchanged. Each call adds its log entry before the
 * handler runs, so the entry is there even while the handler waits for an answer.
 */
#include "base/messages.h"

#include <cstdio>

#include "platform/platform.h"

namespace kx {
namespace {

std::vector<std::string> log_of_boxes;

struct GivenName {
    std::string dos_name, as_given;
};
std::vector<GivenName> given_names;

// The line with every DOS name of a file the user named replaced by the name as the user gave it.
std::string as_the_user_named(std::string line) {
    // Pairs apply in the order they were registered, so a later pair also sees text an earlier one
    // put in.
    for (const GivenName& name : given_names) {
        // The search resumes behind the inserted name, since that name may contain the DOS name:
        // with "A.FLI" given as "my/A.FLI", a match at 0 continues from 8 instead of matching
        // again at 3.
        for (size_t at = line.find(name.dos_name); at != std::string::npos;
             at = line.find(name.dos_name, at + name.as_given.size())) {
            line.replace(at, name.dos_name.size(), name.as_given);
        }
    }
    return line;
}

Lines as_the_user_named(Lines lines) {
    for (std::string& line : lines) line = as_the_user_named(line);
    return lines;
}

std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The test is on the text so far, so leading empty lines leave no separator: {"", "File
        // truncated!"} is logged as "File truncated!".
        if (!text.empty()) text += " / ";
        text += line;
    }
    return text;
}

void print_lines(const Lines& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

void text_continue_box(const Lines& lines) { print_lines(lines); }

// A person at the keyboard answers y or Enter for yes, n or Esc for no; a script always says yes
// so that batch runs never stall on a question.
bool text_yes_no_box(const Lines& lines) {
    print_lines(lines);
    if (!backend().interactive) return true;
    std::fprintf(stderr, "(y/n)\n");
    for (;;) {
        // A quit request counts as no and ends the wait without a key.
        if (quit_requested()) return false;
        backend().poll_devices();
        if (!backend().key_waiting()) {
            backend().idle();
            continue;
        }
        int ch = backend().read_key() & 0xFF;
        if (ch == 'y' || ch == 'Y' || ch == '\r') return true;
        if (ch == 'n' || ch == 'N' || ch == 27) return false;
    }
}

int text_choice_menu(const std::string& title, const Lines& items) {
    print_lines({title});
    print_lines(items);
    // 0 is also the result for the last item or a cancel.
    return 0;
}

bool text_ask_number(const std::string& prompt, int16_t* value, int16_t, int16_t) {
    print_lines({prompt + " " + std::to_string(*value)});
    return true;
}

constexpr MessageHandlers kTextHandlers{text_continue_box, text_yes_no_box, text_choice_menu,
                                        text_ask_number};
MessageHandlers handlers = kTextHandlers;

}  // namespace

void install_message_handlers(const MessageHandlers& h) {
    handlers = h;
    // Only this handler may be null; the other three are called without a check.
    if (!handlers.ask_number) handlers.ask_number = text_ask_number;
}
const MessageHandlers& text_message_handlers() { return kTextHandlers; }

void name_file_as_given(const std::string& dos_name, const std::string& as_given) {
    // An empty DOS name would match at every position and keep the replacing loop from ending.
    if (dos_name.empty() || dos_name == as_given) return;
    given_names.push_back({dos_name, as_given});
}

void continue_box(const Lines& given) {
    const Lines lines = as_the_user_named(given);
    log_of_boxes.push_back(joined(lines));
    handlers.continue_box(lines);
}
void error_box(const std::string& line) { continue_box({line}); }
bool yes_no_box(const Lines& given) {
    const Lines lines = as_the_user_named(given);
    log_of_boxes.push_back(joined(lines));
    return handlers.yes_no_box(lines);
}
bool yes_no(const std::string& line) { return yes_no_box({line}); }
int choice_menu(const std::string& given_title, const Lines& items) {
    // Only the title is renamed; the items are logged and shown as given.
    const std::string title = as_the_user_named(given_title);
    Lines all{title};
    all.insert(all.end(), items.begin(), items.end());
    log_of_boxes.push_back(joined(all));
    return handlers.choice_menu(title, items);
}

bool ask_number(const std::string& prompt, int16_t* value, int16_t min, int16_t max) {
    log_of_boxes.push_back(prompt);
    return handlers.ask_number(prompt, value, min, max);
}

const std::vector<std::string>& message_log() { return log_of_boxes; }
void clear_message_log() { log_of_boxes.clear(); }

}  // namespace kx
