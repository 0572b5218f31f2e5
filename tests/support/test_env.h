// Shared set-up for tests: a fresh program folder, an allocator arena, paths of built tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx::test {

// A new empty temporary folder that drive C: maps to; returns its host path.
std::string use_fresh_program_home();
// Gives the allocator an arena of this many bytes (once per process).
void ensure_arena(uint32_t bytes = 16u << 20);
// A new empty temporary folder.
std::string make_temp_dir();
// Host path of a built command-line tool ("kinetra-script").
std::string tool_path(const std::string& name);
// Host path of the windowed program, which is not built without SDL (empty then).
std::string program_path();
// Runs a command through the shell; its exit code, or -1 when a signal ended it.
int run_shell(const std::string& command);
// Host path of a file under the source tree ("tests/data/x.fli").
std::string source_path(const std::string& relative);
// The whole of a host file; empty when it cannot be read.
std::string read_host_text(const std::string& path);
std::vector<uint8_t> read_host_bytes(const std::string& path);
// The whole of a file named as the program names it, read through the file services; empty
// when it cannot be opened.
std::vector<uint8_t> read_dos_file(const std::string& dos_name);

}  // namespace kx::test
