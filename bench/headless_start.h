// Start-up for the benchmark and fuzz programs, which run without the test main that does it for
// the tests: the headless backend, an allocator arena, and drive C: in a folder of its own for
// the programs that write files.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/memory.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace kx::harness {

// Installs the headless backend and gives the allocator an arena of `arena_bytes` (a multiple
// of 16). The arena is never freed: like the program's, it lives as long as the process.
inline void start_headless(uint32_t arena_bytes) {
    install_backend(headless::backend());
    mem_add_block(std::aligned_alloc(16, arena_bytes), arena_bytes / 16);
}

// Maps drive C: to a new empty folder under /tmp, so that runs never share scratch files. The
// folder goes when the program ends normally; with KX_KEEP_HARNESS_HOME set it is left behind
// for a look at what the run wrote.
inline void use_temp_home() {
    struct TempHome {
        std::string path;
        ~TempHome() {
            std::error_code ignored;
            if (!std::getenv("KX_KEEP_HARNESS_HOME")) std::filesystem::remove_all(path, ignored);
        }
    };
    static TempHome home;
    char pattern[] = "/tmp/kinetra-harness-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    home.path = pattern;
    set_program_home(home.path);
}

// Puts a fuzz target's input into the file the program will read, replacing the one before.
inline void write_input(const std::string& dos_name, const uint8_t* data, size_t size) {
    std::ofstream out(host_path(dos_name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace kx::harness
