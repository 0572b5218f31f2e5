// Shared set-up for the picture, cel, mask and parking tests: an allocator arena, the screens and
// the scratch directory on drive C:.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/program_state.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx::test {

inline void files_setup() {
    ensure_arena();
    ASSERT_TRUE(screens_init());
    scratch_files_fill(2);
    clear_message_log();
}

inline std::vector<uint8_t> read_host_file(const std::string& dos_name) {
    std::ifstream in(host_path(dos_name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_host_file(const std::string& dos_name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(host_path(dos_name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline bool host_file_exists(const std::string& dos_name) {
    return std::filesystem::exists(host_path(dos_name));
}

inline std::string last_message() {
    return message_log().empty() ? std::string() : message_log().back();
}

// A picture whose every pixel and colour depends on `seed`.
inline void paint_pattern(Screen* screen, int seed) {
    for (int i = 0; i < screen->width * screen->height; ++i)
        screen->pixels[i] = uint8_t(i * 7 + seed * 13 + i / 320);
    for (int i = 0; i < 768; ++i) screen->cmap->rgb[i] = uint8_t((i + seed) % 64);
}

}  // namespace kx::test
