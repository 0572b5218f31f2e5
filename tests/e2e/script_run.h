// Running the whole program through kinetra-script on a program folder, as a user's session:
// the exit code, what it printed, the texts of the boxes it showed (on standard error) and the
// shots the script took.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "support/png_io.h"
#include "support/test_env.h"

namespace kx::test {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the script in `home` (drive C:) with the options given; standard input is empty, so a
// "Hit <enter>" prompt reads end of file at once.
inline Outcome run_script(const std::string& home, const std::string& script,
                          const std::string& options = "") {
    std::string work = make_temp_dir();
    std::ofstream(work + "/run.txt") << script;
    std::string command = tool_path("kinetra-script") + " --home '" + home + "' " + options + " '" +
                          work + "/run.txt' >'" + work + "/out' 2>'" + work + "/err' </dev/null";
    Outcome run;
    run.code = run_shell(command);
    run.out = read_host_text(work + "/out");
    run.err = read_host_text(work + "/err");
    return run;
}

inline int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

inline IndexedImage read_shot(const std::string& path) {
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(read_indexed_png(path, &image, &error)) << path << ": " << error;
    if (image.pixels.size() != 64000) image.pixels.assign(64000, 0);
    return image;
}

// A first start in a fresh folder shows "Kinetra isn't configured." and waits for a key.
inline constexpr char kDismissNotice[] = "key Enter\n";

// Colours of the default settings, as the shots show them.
inline constexpr uint8_t kDrawn = 250;   // the current colour, which the tools draw with
inline constexpr uint8_t kGuide1 = 138;  // the second swatch
inline constexpr uint8_t kEmpty = 0;     // the key colour, which a new flic shows

// The file selector's controls, as a script clicks them.
inline constexpr char kFilesLoad[] = "click 20 168\n";
inline constexpr char kFilesExit[] = "click 290 154\n";
inline constexpr char kDriveD[] = "click 127 161\n";  // the second drive button
inline constexpr char kFirstEntry[] = "click 40 120\n";
inline constexpr char kDoubleClickFirst[] = "click 40 120\nclick 40 120\n";
inline constexpr char kNameField[] = "click 220 121\n";

// The colour index of a shot's pixel.
inline uint8_t at(const IndexedImage& shot, int x, int y) {
    return shot.pixels[size_t(y * 320 + x)];
}

// The colour a shot shows at a pixel, 6 bits a channel.
inline std::array<uint8_t, 3> colour_at(const IndexedImage& shot, int x, int y) {
    const uint8_t index = shot.pixels[size_t(y * 320 + x)];
    return {shot.palette[index * 3u], shot.palette[index * 3u + 1], shot.palette[index * 3u + 2]};
}

// The five menu colours of the default picture: the palette entries nearest to the ideal menu
// colours black, dark grey, grey, light grey and red (lowest index first on a tie).
inline std::array<uint8_t, 5> menu_colors_of(const IndexedImage& shot) {
    constexpr std::array<std::array<int, 3>, 5> kIdeal{
        {{0, 0, 0}, {22, 22, 22}, {38, 38, 38}, {52, 52, 52}, {63, 0, 0}}};
    std::array<uint8_t, 5> colors{};
    for (size_t i = 0; i < kIdeal.size(); ++i) {
        int best = 1 << 30;
        for (int c = 0; c < 256; ++c) {
            int d = 0;
            for (int k = 0; k < 3; ++k) {
                const int diff = shot.palette[size_t(c * 3 + k)] - kIdeal[i][size_t(k)];
                d += diff * diff;
            }
            if (d < best) {
                best = d;
                colors[i] = uint8_t(c);
            }
        }
    }
    return colors;
}

// Shots taken with the pointer resting at the left edge of the picture (5, 100), clear of the
// menus, include the cursor's 16 by 16 block there, which comparisons leave out.
inline bool under_resting_cursor(int x, int y) {
    return x < 16 && y >= 92 && y < 108;
}

}  // namespace kx::test
