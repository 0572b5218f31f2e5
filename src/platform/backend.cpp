// The installed backend and the process-wide close request.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>

#include "platform/platform.h"

namespace kx {
namespace {

Backend installed{};
bool have_backend = false;

// Written from the signal handler, so it must be a lock-free signal-safe type.
volatile std::sig_atomic_t quit_flag = 0;

std::deque<std::function<void()>> host_requests;

extern "C" void on_termination_signal(int) {
    quit_flag = 1;
}

}  // namespace

void install_backend(const Backend& chosen) {
    installed = chosen;
    have_backend = true;
}

const Backend& backend() {
    if (!have_backend) {
        // Every program installs its backend first thing in main; reaching here is a
        // programming error that would otherwise surface as a null call much later.
        std::fputs("kinetra: no platform backend installed\n", stderr);
        std::abort();
    }
    return installed;
}

void request_quit() {
    quit_flag = 1;
}

bool quit_requested() {
    return quit_flag != 0;
}

void post_host_request(std::function<void()> work) {
    host_requests.push_back(std::move(work));
}

bool host_request_waiting() {
    return !host_requests.empty();
}

void run_host_requests() {
    while (!host_requests.empty()) {
        // Taken off first: the work may post more, which then runs after it.
        std::function<void()> work = std::move(host_requests.front());
        host_requests.pop_front();
        work();
    }
}

void install_termination_handler() {
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    // Restarting interrupted calls keeps blocking reads and sleeps simple; the main loop sees
    // the flag at its next poll anyway.
    action.sa_flags = SA_RESTART;
    // Ctrl+C in the terminal that started the program is a close request like any other.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace kx
