// Pictures for the GIF tests: each one reaches a different part of the coder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx::test {

// Pixels from a xorshift generator: nearly every pixel starts a new string.
inline std::vector<uint8_t> noise_pixels(uint32_t count, uint32_t seed) {
    std::vector<uint8_t> pixels(count);
    uint32_t x = 2463534242u ^ (seed * 0x9E3779B9u);
    for (uint8_t& p : pixels) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        p = uint8_t(x >> 24);
    }
    return pixels;
}

struct GifPicture {
    std::string name;
    std::vector<uint8_t> pixels;  // 320 x 200
};

inline std::vector<GifPicture> gif_pictures() {
    std::vector<GifPicture> pictures;
    pictures.push_back({"flat", std::vector<uint8_t>(64000, 7)});
    pictures.push_back({"noise", noise_pixels(64000, 1)});
    // Bands of sixteen colours that shift each row: strings grow slowly, the table fills well
    // into the picture and is cleared once.
    std::vector<uint8_t> bands(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) bands[y * 320 + x] = uint8_t((x / 5 + y * 3) % 16 + y % 7);
    pictures.push_back({"bands", bands});
    // Every colour in rows of 256 runs on, so each appears 250 times.
    std::vector<uint8_t> all(64000);
    for (int i = 0; i < 64000; ++i) all[i] = uint8_t(i);
    pictures.push_back({"all 256 colours", all});
    return pictures;
}

}  // namespace kx::test
