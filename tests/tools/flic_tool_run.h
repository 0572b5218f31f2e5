// Running kinetra-flic as a user does, in a folder of its own, the indexed PNG files it reads
// and writes, and the FLI files the tests hand it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flic/codec_pictures.h"
#include "flic/fli_file.h"
#include "flic/fli_format.h"
#include "support/png_io.h"
#include "support/test_env.h"

namespace kx::test {

// One frame of a flic: its picture and its colour map.
struct Frame {
    codec_test::Picture pixels;
    ColorMap map;
};

// Writes the frames as an FLI file through the program's own streaming writer.
inline void write_flic(const std::string& name, const std::vector<Frame>& frames) {
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    ASSERT_TRUE(fli_write_open(buffer.data(), name, frames[0].pixels.data(), &frames[0].map, 4));
    for (size_t i = 1; i < frames.size(); ++i) {
        ASSERT_TRUE(fli_write_delta(buffer.data(), frames[i - 1].pixels.data(), &frames[i - 1].map,
                                    frames[i].pixels.data(), &frames[i].map));
    }
    ASSERT_TRUE(fli_write_ring(buffer.data(), frames.back().pixels.data(), &frames.back().map,
                               frames[0].pixels.data(), &frames[0].map));
}

struct ToolRun {
    int code;
    std::string out, err;
};

// Runs kinetra-flic in `dir` with the arguments (already quoted where needed). A run that would
// block is ended, so a fault shows as a failure instead of a test that never ends.
inline ToolRun run_tool(const std::string& dir, const std::string& args) {
    const std::string command = "cd '" + dir + "' && timeout 60 '" + tool_path("kinetra-flic") +
                                "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
    const int code = run_shell(command);
    return {code, read_host_text(dir + "/stdout.txt"), read_host_text(dir + "/stderr.txt")};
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
