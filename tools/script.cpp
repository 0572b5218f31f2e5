// kinetra-script: runs the program on the headless backend, fed by a script of pointer, button
// and key changes, and exits with the program's exit code.
//
//   kinetra-script [--home DIR] [--no-vga] [--no-mouse] [--memory BYTES]
//                  [--scratch-free BYTES] [--disk-room BYTES] [--open FILE] SCRIPT
//   kinetra-script --help | --version
//
// --open FILE opens the file once the program has started, as `kinetra FILE` does.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "program/open_at_start.h"
#include "program/program.h"
#include "program/script_input.h"
#include "support/png_io.h"

namespace {

constexpr int kExitUsage = 2;
// What parse_options returns when the script is to run.
constexpr int kRunScript = -1;

const char kUsage[] =
    "usage: kinetra-script [--home DIR] [--no-vga] [--no-mouse] [--memory BYTES] "
    "[--scratch-free BYTES] [--disk-room BYTES] [--open FILE] SCRIPT\n";

const char kHelp[] =
    "Runs Kinetra without a window, fed by SCRIPT: pointer, button and key changes, one a line.\n"
    "\n"
    "  --home DIR             use DIR as drive C: (created when missing)\n"
    "  --no-vga               the display refuses the 320 by 200, 256-colour mode\n"
    "  --no-mouse             no mouse driver answers (keyboard-only mode)\n"
    "  --memory BYTES         the system offers only this much memory\n"
    "  --scratch-free BYTES   drives report only this many free bytes\n"
    "  --disk-room BYTES      the files may grow by only this many more bytes in all\n"
    "  --open FILE            open FILE once the program has started, as kinetra FILE does\n"
    "  -h, --help             print this help and exit\n"
    "      --version          print the version and exit\n"
    "\n"
    "Exits with the program's exit code; 2 for a wrong command line or script. See\n"
    "kinetra-script(1).\n";

struct RunOptions {
    std::string home;
    std::string script;
    std::string open;
    bool no_vga = false;
    bool no_mouse = false;
    long long memory = -1;
    long long scratch_free = -1;
    long long disk_room = -1;
};

int usage(const std::string& problem) {
    std::fprintf(stderr, "kinetra-script: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
}

// The most memory the runner offers: far beyond what the program can use, and still a block
// the host can give under the sanitizers.
constexpr long long kMostMemory = 1LL << 30;
// Free space is reported as a signed 32-bit count.
constexpr long long kMostScratchFree = 0x7FFFFFFF;

// A refusal: one line, exit code 2.
int refuse(const std::string& problem) {
    std::fprintf(stderr, "kinetra-script: %s\n", problem.c_str());
    return kExitUsage;
}

// A decimal count from 0 to `most`; anything else (signs, blanks, digits beyond the range,
// however many) is refused rather than cut down to a value that fits.
bool byte_count(const char* text, long long most, long long* out) {
    const char* end = text + std::strlen(text);
    unsigned long long value = 0;
    auto [stop, ec] = std::from_chars(text, end, value);
    if (text == end || ec != std::errc() || stop != end || value > (unsigned long long)most) {
        return false;
    }
    *out = (long long)value;
    return true;
}

// Returns kRunScript when the options were good, else the exit code after the message (0 after
// the help or the version).
int parse_options(int argc, char** argv, RunOptions* run) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (arg == "--version") {
            std::printf("kinetra-script %s\n", KX_VERSION);
            return 0;
        } else if (arg == "--home") {
            if (!has_value) return usage("--home needs a folder");
            run->home = argv[++i];
        } else if (arg == "--open") {
            if (!has_value) return usage("--open needs a file");
            run->open = argv[++i];
        } else if (arg == "--no-vga") {
            run->no_vga = true;
        } else if (arg == "--no-mouse") {
            run->no_mouse = true;
        } else if (arg == "--memory" || arg == "--scratch-free" || arg == "--disk-room") {
            const bool memory = arg == "--memory";
            long long* target = memory                 ? &run->memory
                                : arg == "--disk-room" ? &run->disk_room
                                                       : &run->scratch_free;
            const long long most = memory ? kMostMemory : kMostScratchFree;
            if (!has_value) return usage(arg + " needs a byte count");
            if (!byte_count(argv[++i], most, target)) {
                return refuse(arg + " must be a byte count from 0 to " + std::to_string(most) +
                              ", not \"" + argv[i] + "\"");
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else if (run->script.empty()) {
            run->script = arg;
        } else {
            return usage("only one script can run");
        }
    }
    if (run->script.empty()) return usage("no script given");
    return kRunScript;
}

// The script is fed to the program one step at a time: the next step is queued only when the
// program's polls have used up the one before, so that a shot sees the display exactly as the
// program left it after the preceding changes, cursor and menus included.
//
// The script begins when the program first waits for input (in the main loop, or in a box
// shown at start-up): the single poll start-up makes to find the pointer must not swallow the
// script's first key.
std::vector<kx::ScriptStep> steps;
size_t next_step = 0;
bool script_started = false;
bool keyboard_only = false;
kx::Backend fed_backend;

void take_shot(const kx::ScriptStep& step) {
    std::string error;
    if (!kx::write_indexed_png(step.file, kx::headless::display(), kx::kDisplayWidth,
                               kx::kDisplayHeight, kx::headless::palette(), &error)) {
        std::fprintf(stderr, "kinetra-script: line %d: %s\n", step.line, error.c_str());
    }
}

// Without a mouse the shift keys are the buttons, so presses and releases go there.
void queue_buttons(int held) {
    if (keyboard_only) {
        int shift = (held & kx::kMouseLeft ? kx::kShiftLeft : 0) |
                    (held & kx::kMouseRight ? kx::kShiftRight : 0);
        kx::headless::queue_shift(shift);
    } else {
        kx::headless::queue_buttons(held);
    }
}

// Queues the next change (taking any shots on the way); at the end of the script the program
// is asked to close, as closing its window does.
void feed_next_change() {
    using Kind = kx::ScriptStep::Kind;
    while (next_step < steps.size()) {
        const kx::ScriptStep& step = steps[next_step++];
        switch (step.kind) {
            case Kind::shot:
                take_shot(step);
                continue;
            case Kind::move:
                kx::headless::queue_move(step.a, step.b);
                return;
            case Kind::buttons:
                queue_buttons(step.a);
                return;
            case Kind::key:
                kx::headless::queue_key(step.a);
                return;
            case Kind::wait:
                kx::headless::queue_wait(step.a);
                return;
        }
    }
    kx::request_quit();
}

void poll_fed_devices() {
    if (!kx::input_state().outside_wait) script_started = true;
    if (script_started && kx::headless::pending_changes() == 0) feed_next_change();
    kx::headless::backend().poll_devices();
}

// The runner answers the text screen's "Hit <enter>" itself, as the end of a script would:
// standard input is never read.
void answer_text_prompt() {}

bool read_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions run;
    if (const int done = parse_options(argc, argv, &run); done != kRunScript) return done;

    std::error_code error_code;
    const auto status = std::filesystem::status(run.script, error_code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return refuse(run.script + " is not a regular file");
    }
    std::string text;
    if (!read_file(run.script, &text)) return usage("cannot read " + run.script);
    std::string error;
    if (!kx::parse_script(text, &steps, &error)) {
        std::fprintf(stderr, "kinetra-script: %s: %s\n", run.script.c_str(), error.c_str());
        return kExitUsage;
    }

    kx::headless::Options options;
    options.refuse_video_mode = run.no_vga;
    options.no_mouse = run.no_mouse;
    // The feeder asks for the close itself once the last step has been used up.
    options.quit_at_end_of_script = false;
    kx::headless::configure(options);
    keyboard_only = run.no_mouse;

    fed_backend = kx::headless::backend();
    fed_backend.poll_devices = poll_fed_devices;
    kx::install_backend(fed_backend);
    kx::install_termination_handler();
    kx::set_text_prompt_answer(answer_text_prompt);

    kx::set_program_home(run.home.empty() ? kx::default_program_home() : run.home);
    if (run.memory >= 0) kx::set_dos_memory_bytes(uint64_t(run.memory));
    if (run.scratch_free >= 0) kx::set_disk_free_override(run.scratch_free);
    if (run.disk_room >= 0) kx::set_disk_room(run.disk_room);

    kx::set_file_to_open(run.open);
    int code = kx::program_main();
    std::fflush(stdout);
    // The boxes were drawn on the display; their texts go to standard error so that a run can
    // be checked for the messages it gave.
    for (const std::string& box : kx::message_log()) std::fprintf(stderr, "%s\n", box.c_str());
    return code;
}
