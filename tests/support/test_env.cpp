#include "support/test_env.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/file_services.h"
#include "base/memory.h"
#include "platform/platform.h"

namespace kx::test {
namespace {

// Temporary folders are removed when the test process ends, unless KX_KEEP_TEST_DIRS is set.
// Only the process that made them removes them: a forked child (a death test, a crash test)
// that exits must not delete its parent's folders.
struct TempDirs {
    std::vector<std::string> paths;
    pid_t owner = getpid();
    ~TempDirs() {
        if (std::getenv("KX_KEEP_TEST_DIRS") || getpid() != owner) return;
        std::error_code ignored;
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
};
TempDirs temp_dirs;

}  // namespace

std::string make_temp_dir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kinetra-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    temp_dirs.paths.push_back(pattern);
    return pattern;
}

std::string use_fresh_program_home() {
    std::string home = make_temp_dir();
    set_program_home(home);
    return home;
}

void ensure_arena(uint32_t bytes) {
    static bool done = false;
    if (done) return;
    done = true;
    uint32_t paragraphs = bytes / 16;
    // Deliberately never freed: the arena lives as long as the test process, as in the program.
    void* block = std::aligned_alloc(16, size_t(paragraphs) * 16);
    mem_add_block(block, paragraphs);
}

std::string tool_path(const std::string& name) { return std::string(KX_TOOLS_DIR) + "/" + name; }
std::string program_path() { return KX_PROGRAM_PATH; }
int run_shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string source_path(const std::string& relative) {
    return std::string(KX_SOURCE_DIR) + "/" + relative;
}

std::string read_host_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<uint8_t> read_host_bytes(const std::string& path) {
    const std::string text = read_host_text(path);
    return {text.begin(), text.end()};
}

std::vector<uint8_t> read_dos_file(const std::string& dos_name) {
    std::vector<uint8_t> bytes;
    const int handle = file_open(dos_name, kOpenRead);
    if (!handle) return bytes;
    uint8_t piece[4096];
    while (uint32_t got = file_read(handle, piece, sizeof piece)) {
        bytes.insert(bytes.end(), piece, piece + got);
        if (got < sizeof piece) break;
    }
    file_close(handle);
    return bytes;
}

}  // namespace kx::test
