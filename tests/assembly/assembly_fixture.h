// Shared set-up for the flic assembly tests: the temporary flic's fixture, flics of distinct
// pictures as FLI files, and the pictures an FLI file shows frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "../flic/temp_fixture.h"
#include "base/file_services.h"

namespace kx::test {

// The flic a JOIN puts beside the temporary one.
inline constexpr char kOther[] = "C:\\OTHER.FLI";

// The pictures of an FLI file's frames in order, and after them the ring frame's picture.
inline std::vector<Picture> fli_pictures(const std::string& name, Picture* ring = nullptr) {
    std::vector<Picture> out;
    FlicHeader header;
    const int handle = fli_open_read(name, &header);
    EXPECT_NE(handle, 0);
    if (!handle) return out;
    Screen* s = screen_create_full();
    for (int i = 0; i < header.frames; ++i) {
        EXPECT_TRUE(fli_read_frame(name, handle, s, false)) << i;
        out.push_back(picture_from(s));
    }
    if (ring) {
        EXPECT_TRUE(fli_read_frame(name, handle, s, false));
        *ring = picture_from(s);
    }
    screen_free(s);
    file_close(handle);
    return out;
}

// An FLI file that is only a header claiming `frames` frames.
inline void write_header_only_fli(const std::string& name, int frames) {
    FlicHeader header;
    header.size = kFlicHeaderBytes;
    header.magic = kFliMagic;
    header.frames = uint16_t(frames);
    header.width = 320;
    header.height = 200;
    header.depth = 8;
    std::vector<uint8_t> bytes(kFlicHeaderBytes);
    write_flic_header(header, bytes.data());
    write_host_file(name, bytes);
}

}  // namespace kx::test
