// Running kinetra-flic as a user does, in a folder of its own, and the indexed PNG files it
// reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "flic/codec_pictures.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx::test {

struct ToolRun {
    int code;
    std::string out, err;
};

// Runs kinetra-flic in `dir` with the arguments (already quoted where needed). A run that would
// block is ended, so a fault shows as a failure instead of a test that never ends.
inline ToolRun run_tool(const std::string& dir, const std::string& args) {
    const std::string command = "cd '" + dir + "' && timeout 60 '" + tool_path("kinetra-flic") +
                                "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_host_text(dir + "/stdout.txt"),
            read_host_text(dir + "/stderr.txt")};
}

inline void write_png(const std::string& path, const codec_test::Picture& pixels,
                      const ColorMap& map) {
    std::string error;
    ASSERT_TRUE(write_indexed_png(path, pixels.data(), codec_test::kW, codec_test::kH,
                                  map.rgb.data(), &error))
        << error;
}

inline IndexedImage read_png(const std::string& path) {
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(read_indexed_png(path, &image, &error)) << error;
    return image;
}

}  // namespace kx::test
