// Shared set-up for the temporary flic tests: an arena, the screens and the scratch directory,
// flics of distinct pictures built through the streaming writer and loaded into the store, and
// a check of every stored frame's picture. Files on drive C: are read and written with the
// helpers of the picture file tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../files/files_fixture.h"
#include "flic/fli_file.h"
#include "flic/fli_format.h"
#include "flic/temp/temp_flic.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx::test {

// One picture with its colour map, kept outside the allocator.
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000);
    ColorMap map;
    bool operator==(const Picture& other) const {
        return pixels == other.pixels && map.rgb == other.map.rgb;
    }
};

// A picture that differs from every other seed in a band of rows and in a few colours, so that
// delta frames are small but every frame is distinguishable.
inline Picture picture_of(int seed) {
    Picture p;
    for (int i = 0; i < 64000; ++i) p.pixels[i] = uint8_t(i / 320);
    const int band = (seed * 17) % 180;
    for (int y = band; y < band + 20; ++y)
        for (int x = 0; x < 320; ++x) p.pixels[y * 320 + x] = uint8_t(x + seed * 3);
    for (int i = 0; i < 768; ++i) p.map.rgb[i] = uint8_t(i % 64);
    p.map.rgb[(seed % 256) * 3] = uint8_t(63 - seed % 64);
    return p;
}

inline Picture picture_from(const Screen* s) {
    Picture p;
    std::memcpy(p.pixels.data(), s->pixels, 64000);
    p.map = *s->cmap;
    return p;
}

inline void show_picture(const Picture& p, Screen* s) {
    std::memcpy(s->pixels, p.pixels.data(), 64000);
    *s->cmap = p.map;
}

// The temporary flic's file, as the program names it.
inline const std::string& temp_file() {
    return scratch_file(ScratchFile::temp_flic);
}

inline void temp_setup() {
    ensure_arena(32u << 20);
    ASSERT_TRUE(screens_init());
    scratch_files_fill(2);
    clear_message_log();
}

// Writes an FLI of the given pictures (with its ring frame) through the streaming writer.
inline void write_fli(const std::string& name, const std::vector<Picture>& pictures) {
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    ASSERT_TRUE(fli_write_open(buffer.data(), name, pictures[0].pixels.data(), &pictures[0].map, 4));
    for (size_t i = 1; i < pictures.size(); ++i)
        ASSERT_TRUE(fli_write_delta(buffer.data(), pictures[i - 1].pixels.data(),
                                    &pictures[i - 1].map, pictures[i].pixels.data(),
                                    &pictures[i].map));
    ASSERT_TRUE(fli_write_ring(buffer.data(), pictures.back().pixels.data(), &pictures.back().map,
                               pictures[0].pixels.data(), &pictures[0].map));
}

inline std::vector<Picture> pictures_of(int count, int first_seed = 1) {
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(picture_of(first_seed + i));
    return pictures;
}

// A temporary flic holding these pictures, loaded from an FLI file.
inline void load_flic_of(const std::vector<Picture>& pictures) {
    write_fli("C:\\SOURCE.FLI", pictures);
    ASSERT_TRUE(temp_load_fli("C:\\SOURCE.FLI"));
    ASSERT_EQ(temp_frames(), int(pictures.size()));
}

// The pictures of all stored frames, decoded in order on one screen, and the picture the ring
// entry gives after the last frame.
inline std::vector<Picture> stored_pictures(Picture* ring = nullptr) {
    std::vector<Picture> out;
    Screen* s = screen_create_full();
    EXPECT_NE(s, nullptr);
    for (int i = 0; i < temp_frames(); ++i) {
        EXPECT_TRUE(temp_read_frame(s, i, false)) << i;
        out.push_back(picture_from(s));
    }
    if (ring) {
        EXPECT_TRUE(temp_read_frame(s, temp_frames(), false));
        *ring = picture_from(s);
    }
    screen_free(s);
    return out;
}

// Edits frame `frame` to the picture and writes it back the way a frame move does.
inline bool edit_frame(int frame, const Picture& picture) {
    temp_set_current_frame(frame);
    show_picture(picture, render_screen);
    note_picture_changed();
    return temp_flush();
}

}  // namespace kx::test
