// BROWSE FLICS as a user reaches it, run by kinetra-script on a folder of flics built with
// kinetra-flic: the thumbnails in the colour cube, one flic viewed from disk, its statistics,
// one loaded with a double click, one deleted (once), and thirteen flics scrolled by a row.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "paint/ink.h"
#include "script_run.h"
#include "support/png_io.h"

namespace kx {
namespace {

using test::count_of;
using test::read_shot;

// Each flic's first frame is a box of its own colour (entry 1) on black: x 20..119, y 40..159.
struct FlicSpec {
    const char* name;
    Rgb colour;
    uint8_t cube;  // the cube entry the colour maps to
};
constexpr std::array<FlicSpec, 5> kFlics{{{"ANT", {63, 0, 0}, 180},
                                          {"BEE", {0, 63, 0}, 30},
                                          {"CAT", {0, 0, 63}, 5},
                                          {"DOG", {63, 63, 0}, 210},
                                          {"EEL", {63, 0, 63}, 185}}};

constexpr char kBrowse[] = "key k\nkey b\nwait 3\n";
constexpr char kBrowseDriveD[] = "click 270 168\nwait 3\n";  // the home folder
constexpr char kView[] = "click 26 175\n";
constexpr char kInfo[] = "click 26 184\n";
constexpr char kDelete[] = "click 26 193\n";
constexpr char kOk[] = "click 74 169\n";
constexpr char kCancel[] = "click 74 189\n";
constexpr char kScrollDown[] = "click 5 141\nwait 3\n";

int cell_x(int cell) {
    return 20 + 77 * (cell % 4);
}
int cell_y(int cell) {
    return 50 * (cell / 4);
}
std::string click_cell(int cell) {
    return "click " + std::to_string(cell_x(cell) + 33) + " " + std::to_string(cell_y(cell) + 20) +
           "\n";
}

// The pixel of the picture's (x, y) in a cell's thumbnail.
size_t thumb_at(int cell, int x, int y) {
    return size_t((cell_y(cell) + 1 + y / 5) * 320 + cell_x(cell) + 1 + x / 5);
}

void write_frame(const std::string& path, Rgb colour, int box_x) {
    std::vector<uint8_t> pixels(64000, 0);
    for (int y = 40; y < 160; ++y)
        for (int x = box_x; x < box_x + 100; ++x) pixels[size_t(y * 320 + x)] = 1;
    std::vector<uint8_t> palette(768, 0);
    palette[3] = colour.r;
    palette[4] = colour.g;
    palette[5] = colour.b;
    std::string error;
    ASSERT_TRUE(write_indexed_png(path, pixels.data(), 320, 200, palette.data(), &error)) << error;
}

// A two-frame flic: the box, then the box moved right.
void make_box_flic(const std::string& dir, const std::string& name, Rgb colour, int speed) {
    const std::string work = test::make_temp_dir();
    write_frame(work + "/0.png", colour, 20);
    write_frame(work + "/1.png", colour, 120);
    const std::string command = test::tool_path("kinetra-flic") + " build '" + dir + "/" + name +
                                ".FLI' --speed " + std::to_string(speed) + " '" + work +
                                "/0.png' '" + work + "/1.png' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Drive D: is the home folder, which holds the flics and nothing else.
struct BrowseSession {
    std::string home = test::make_temp_dir();
    std::string user = test::make_temp_dir();
    std::string shots = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    BrowseSession() { setenv("HOME", user.c_str(), 1); }
    void add(const std::string& steps) { script += steps; }
    // The pointer goes below the grid first, so that the cursor is not in the rows compared.
    void shot(const std::string& name) {
        script += "move 160 190\nwait 2\nshot " + shots + "/" + name + ".png\n";
    }
    IndexedImage image(const std::string& name) const {
        return read_shot(shots + "/" + name + ".png");
    }
    test::Outcome run() { return test::run_script(home, script + "key q\nkey y\n"); }
};

Rgb palette_entry(const IndexedImage& image, uint8_t index) {
    return {image.palette[3u * index], image.palette[3u * index + 1],
            image.palette[3u * index + 2]};
}

// Rows 0 to 149: the grid and the scroll bar.
std::vector<uint8_t> grid_rows(const IndexedImage& image) {
    return std::vector<uint8_t>(image.pixels.begin(), image.pixels.begin() + 150 * 320);
}

TEST(BrowseE2E, FiveFlicsBrowsedOneViewedOneShownOneLoaded) {
    BrowseSession s;
    for (const FlicSpec& f : kFlics) make_box_flic(s.user, f.name, f.colour, 20);
    const auto bee_size = std::filesystem::file_size(s.user + "/BEE.FLI");
    s.add(std::string(kBrowse) + kBrowseDriveD);
    s.shot("grid");
    s.add(click_cell(1) + "wait 40\n" + kView + kOk + "wait 5\n");
    s.shot("viewing");
    s.add("wait 80\n");
    s.shot("viewed");
    s.add(std::string(kInfo) + kOk + "key Enter\n");
    s.add("click 26 166\n" + click_cell(2) + click_cell(2) + "wait 3\n");
    s.shot("loaded");
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;

    const IndexedImage grid = s.image("grid");
    for (int cell = 0; cell < 5; ++cell) {
        const FlicSpec& f = kFlics[size_t(cell)];
        EXPECT_EQ(grid.pixels[thumb_at(cell, 50, 100)], f.cube) << f.name;
        EXPECT_EQ(grid.pixels[thumb_at(cell, 200, 100)], 0) << f.name << ": black beside the box";
        EXPECT_EQ(grid.pixels[thumb_at(cell, 50, 20)], 0) << f.name << ": black above it";
    }
    const Rgb red = palette_entry(grid, 180);
    EXPECT_EQ(red.r, 53);
    EXPECT_EQ(red.g, 0);
    const Rgb grey = palette_entry(grid, 3 * 36 + 2 * 6 + 1);
    EXPECT_EQ(grey.r, 32);
    EXPECT_EQ(grey.g, 21);
    EXPECT_EQ(grey.b, 10);
    for (int cell = 5; cell < 12; ++cell)
        EXPECT_EQ(grid.pixels[thumb_at(cell, 50, 100)], grid.pixels[thumb_at(cell, 200, 20)])
            << "cell " << cell << " is empty";

    // The first frame of BEE at full size in its own colours, then the browser again.
    const IndexedImage viewing = s.image("viewing");
    const uint8_t bee = viewing.pixels[100 * 320 + 50];
    EXPECT_EQ(palette_entry(viewing, bee).g, 63);
    EXPECT_EQ(viewing.pixels[100 * 320 + 150], viewing.pixels[10 * 320 + 10]);
    const IndexedImage viewed = s.image("viewed");
    EXPECT_EQ(grid_rows(viewed), grid_rows(grid));
    EXPECT_EQ(palette_entry(viewed, 30).g, 53) << "the cube is back";

    EXPECT_NE(run.err.find("D:\\BEE.FLI / "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 frames in " + std::to_string(bee_size) + " bytes"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Average frame size " + std::to_string(bee_size / 3)), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Speed 20 jiffies/frame"), std::string::npos) << run.err;

    // CAT is the flic being edited now: its first frame under the menus, in its own colours.
    const IndexedImage loaded = s.image("loaded");
    EXPECT_EQ(palette_entry(loaded, loaded.pixels[100 * 320 + 50]).b, 63);
    EXPECT_EQ(palette_entry(loaded, loaded.pixels[100 * 320 + 150]).b, 0);
}

TEST(BrowseE2E, DeleteHappensOnceAndLeavesTheOtherCells) {
    BrowseSession s;
    for (const FlicSpec& f : kFlics) make_box_flic(s.user, f.name, f.colour, 2);
    s.add(std::string(kBrowse) + kBrowseDriveD);
    s.shot("before");
    s.add(click_cell(3) + "wait 40\n" + kDelete + kOk + "key y\n");
    // Again "ok", and a double click on the emptied cell: nothing is left to delete.
    s.add(std::string(kOk) + click_cell(3) + click_cell(3) + "wait 40\n");
    s.shot("after");
    s.add(kCancel);
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Really delete file permanently?"), 1) << run.err;
    for (const FlicSpec& f : kFlics)
        EXPECT_EQ(std::filesystem::exists(s.user + "/" + f.name + ".FLI"),
                  std::string(f.name) != "DOG")
            << f.name;

    const IndexedImage before = s.image("before");
    const IndexedImage after = s.image("after");
    EXPECT_EQ(before.pixels[thumb_at(3, 50, 100)], 210);
    EXPECT_EQ(after.pixels[thumb_at(3, 50, 100)], after.pixels[thumb_at(3, 200, 20)])
        << "DOG's cell is empty";
    for (int cell : {0, 1, 2, 4})
        EXPECT_EQ(after.pixels[thumb_at(cell, 50, 100)], before.pixels[thumb_at(cell, 50, 100)])
            << "cell " << cell << " keeps its flic";
}

TEST(BrowseE2E, ThirteenFlicsScrollByOneRowAndTheBrowserOpensWhereItWasLeft) {
    BrowseSession s;
    for (int i = 0; i < 13; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d", i + 1);
        make_box_flic(s.user, name, kFlics[size_t(i % 5)].colour, 2);
    }
    s.add(std::string(kBrowse) + kBrowseDriveD);
    s.shot("top");
    s.add(kScrollDown);
    s.shot("scrolled");
    s.add(std::string(kCancel) + kBrowse);
    s.shot("reopened");
    s.add(kCancel);
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;

    const IndexedImage top = s.image("top");
    const IndexedImage scrolled = s.image("scrolled");
    // Files 1 to 12, then files 5 to 13 and three empty cells.
    for (int cell = 0; cell < 12; ++cell)
        EXPECT_EQ(top.pixels[thumb_at(cell, 50, 100)], kFlics[size_t(cell % 5)].cube) << cell;
    for (int cell = 0; cell < 9; ++cell)
        EXPECT_EQ(scrolled.pixels[thumb_at(cell, 50, 100)], kFlics[size_t((cell + 4) % 5)].cube)
            << cell;
    for (int cell = 9; cell < 12; ++cell)
        EXPECT_EQ(scrolled.pixels[thumb_at(cell, 50, 100)],
                  scrolled.pixels[thumb_at(cell, 200, 20)])
            << "cell " << cell << " is empty";
    // The moved rows are the rows drawn before, names and outlines included.
    for (int y = 0; y < 100; ++y)
        for (int x = 12; x < 320; ++x)
            ASSERT_EQ(scrolled.pixels[size_t(y * 320 + x)], top.pixels[size_t((y + 50) * 320 + x)])
                << x << "," << y;
    EXPECT_EQ(grid_rows(s.image("reopened")), grid_rows(scrolled));
}

TEST(BrowseE2E, FolderEnteredAndLeftAndADamagedFlicReportedWithAnEmptyCell) {
    BrowseSession s;
    std::filesystem::create_directories(s.user + "/SUB");
    make_box_flic(s.user + "/SUB", "ANT", kFlics[0].colour, 2);
    make_box_flic(s.user, "EEL", kFlics[4].colour, 2);
    std::ofstream(s.user + "/BAD.FLI", std::ios::binary) << std::string(128, 'x');
    // BAD.FLI, EEL.FLI and \SUB; the damaged flic is reported each time its cell is drawn.
    s.add(std::string(kBrowse) + kBrowseDriveD + "key Enter\n");
    s.shot("folder");
    s.add(click_cell(2) + "wait 3\n");
    s.shot("sub");
    s.add("click 180 177\nwait 3\nkey Enter\n");
    s.shot("back");
    s.add(kCancel);
    const test::Outcome run = s.run();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Isn't a FLI file, sorry"), 2) << run.err;

    const IndexedImage folder = s.image("folder");
    EXPECT_EQ(folder.pixels[thumb_at(0, 50, 100)], folder.pixels[thumb_at(0, 200, 20)])
        << "no picture for the damaged flic";
    EXPECT_EQ(folder.pixels[thumb_at(1, 50, 100)], kFlics[4].cube);
    const IndexedImage sub = s.image("sub");
    EXPECT_EQ(sub.pixels[thumb_at(0, 50, 100)], kFlics[0].cube);
    EXPECT_EQ(sub.pixels[thumb_at(1, 50, 100)], sub.pixels[thumb_at(1, 200, 20)]) << "one flic";
    EXPECT_EQ(grid_rows(s.image("back")), grid_rows(folder));
}

}  // namespace
}  // namespace kx
