// The display store: the rows found changed since the last present, and presenting only those
// rows gives the same true-colour picture as converting the whole display every time.
#include "platform/display_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace kx {
namespace {

// Every row with any pixel different from the shown copy, found pixel by pixel.
std::vector<int> rows_differing(const DisplayStore& store) {
    std::vector<int> rows;
    for (int row = 0; row < kDisplayHeight; ++row) {
        for (int x = 0; x < kDisplayWidth; ++x) {
            int at = row * kDisplayWidth + x;
            if (store.memory[at] != store.shown_memory[at]) {
                rows.push_back(row);
                // One differing pixel is enough, and stopping here lists the row once.
                break;
            }
        }
    }
    return rows;
}

// Spreads the first n runs into single row numbers, to compare with rows_differing. It also holds
// the runs to their rules: none is empty, they ascend, and at least one unchanged row lies between
// neighbours. Runs {0, 2} and {3, 1} pass and give rows 0, 1 and 3; {0, 2} and {2, 1} fail,
// because touching runs should be one.
std::vector<int> rows_in(const RowRuns& runs, int n) {
    std::vector<int> rows;
    for (int i = 0; i < n; ++i) {
        EXPECT_GT(runs[i].count, 0);
        if (i > 0) {
            EXPECT_GT(runs[i].first, runs[i - 1].first + runs[i - 1].count) << "not merged";
        }
        for (int r = 0; r < runs[i].count; ++r) rows.push_back(runs[i].first + r);
    }
    return rows;
}

// One random run of the test below. The name also becomes part of the test's name.
struct Scene {
    const char* name;
    unsigned seed;
    int frames;
    int edits_per_frame;  // single pixels changed between presents
    int palette_every;    // frames between palette changes, 0 for never
    int rows_step;        // besides the edits, every rows_step-th row changes (0 for none)
    int window_width, window_height, picture_height;
};

const Scene kScenes[] = {
    {"cursor sized", 1, 40, 3, 0, 0, 960, 600, 200},
    {"scattered pixels", 2, 30, 200, 0, 0, 960, 600, 200},
    {"palette changes", 3, 30, 20, 4, 0, 960, 600, 200},
    {"alternate rows", 4, 6, 0, 0, 2, 640, 400, 200},
    {"every row", 5, 6, 0, 0, 1, 320, 200, 200},
    {"nothing", 6, 5, 0, 0, 0, 960, 600, 200},
    {"stretched rows", 7, 30, 50, 0, 0, 960, 720, 240},
    {"stretched alternate rows", 8, 6, 0, 0, 2, 1920, 1080, 240},
    {"odd window", 9, 30, 50, 0, 0, 1010, 655, 200},
    {"window smaller than picture", 10, 20, 80, 0, 0, 300, 190, 240},
};

class DisplayStoreScenes : public ::testing::TestWithParam<Scene> {};

// A window's true-colour pixels with the view that the drawing code writes through. The view
// points into pixels, so pixels must be declared first to be built first, and a copied Frame would
// still point at the pixels of the one it was copied from. A row takes four bytes for each pixel.
struct Frame {
    std::vector<uint32_t> pixels;
    WindowFrame view;
    explicit Frame(const Scene& scene)
        : pixels(size_t(scene.window_width) * size_t(scene.window_height)),
          view{reinterpret_cast<uint8_t*>(pixels.data()), scene.window_width, scene.window_height,
               scene.window_width * 4} {}
};

// Presents a run of random frames twice: drawing only the changed rows into a window frame that
// keeps the rows of earlier presents, and drawing the whole display into a cleared frame each
// time.
TEST_P(DisplayStoreScenes, ChangedRowsGiveTheWholePicture) {
    const Scene& scene = GetParam();
    // Seeded from the scene, so a failing frame number fails again on the next run.
    std::mt19937 random(scene.seed);
    auto store = std::make_unique<DisplayStore>();
    for (auto& p : store->memory) p = uint8_t(random());
    std::vector<uint8_t> palette(768);
    for (auto& c : palette) c = uint8_t(random());
    store->set_palette(0, 256, palette.data());

    PictureLayout layout =
        picture_layout(scene.window_width, scene.window_height, scene.picture_height);
    Frame partial(scene), whole(scene);
    std::vector<uint32_t> row;
    bool first = true;
    for (int frame = 0; frame < scene.frames; ++frame) {
        for (int e = 0; e < scene.edits_per_frame; ++e)
            store->memory[random() % kDisplayBytes] = uint8_t(random());
        if (scene.rows_step > 0) {
            // With a step of 2, frame 0 touches rows 0, 2, 4 and so on, and frame 1 the odd rows,
            // so no two changed rows touch and none can be merged. Flipping the top bit changes
            // the pixel for certain, where a random value might repeat the old one.
            for (int r = frame % scene.rows_step; r < kDisplayHeight; r += scene.rows_step)
                store->memory[r * kDisplayWidth + random() % kDisplayWidth] ^= 0x80;
        }
        if (scene.palette_every > 0 && frame % scene.palette_every == 0) {
            uint8_t rgb[3] = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
            store->set_palette(int(random() % 256), 1, rgb);
        }

        RowRuns runs;
        int n;
        // The first present has no earlier rows to keep. A new palette alters the look of pixels
        // whose values stay the same, which a comparison of display memory cannot find, so the
        // whole display is drawn then too.
        if (first || store->palette_changed()) {
            runs[0] = RowRun{0, kDisplayHeight};
            n = 1;
        } else {
            n = store->changed_rows(runs);
            EXPECT_EQ(rows_in(runs, n), rows_differing(*store)) << "frame " << frame;
        }
        auto lookup = true_colour_lookup(store->loaded_palette);
        for (int i = 0; i < n; ++i) {
            WindowRect drawn =
                draw_display_rows(lookup, store->memory.data(), runs[i], layout, partial.view, row);
            // Holds even when the window is smaller than the picture, as in the 300 by 190 scene.
            EXPECT_GE(drawn.x, 0);
            EXPECT_GE(drawn.y, 0);
            EXPECT_LE(drawn.x + drawn.w, scene.window_width);
            EXPECT_LE(drawn.y + drawn.h, scene.window_height);
        }
        // Brings the shown copy up to date for the rows just drawn, so that the next round finds
        // only newer changes.
        store->mark_rows_shown(runs, n);
        first = false;
        std::fill(whole.pixels.begin(), whole.pixels.end(), 0u);
        draw_display_rows(lookup, store->memory.data(), RowRun{0, kDisplayHeight}, layout,
                          whole.view, row);

        // Stops at the first difference, because partial is never cleared and a wrong row could
        // stay wrong in later frames.
        ASSERT_EQ(partial.pixels, whole.pixels) << "frame " << frame;
        ASSERT_FALSE(store->changed()) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DisplayStoreScenes, ::testing::ValuesIn(kScenes),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "cursor sized" becomes "cursor_sized".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// Every window row of the picture shows the display row under its centre: rows repeat evenly
// when stretched, and each display row appears at least once.
TEST(DisplayStoreTest, StretchedRowsShowEveryDisplayRow) {
    for (int height : {200, 240, 480, 720, 1200}) {
        std::vector<int> shown(kDisplayHeight, 0);
        for (int j = 0; j < height; ++j) ++shown[size_t(display_row_at(j, height))];
        for (int r = 0; r < kDisplayHeight; ++r) {
            // The division rounds down, so when the height is no exact multiple some rows appear
            // once more than others, but never twice more.
            ASSERT_GE(shown[size_t(r)], height / kDisplayHeight) << height << " row " << r;
            ASSERT_LE(shown[size_t(r)], height / kDisplayHeight + 1) << height << " row " << r;
            // first_picture_row must be the inverse of display_row_at: the window row it gives
            // shows row r, and the window row before it shows an earlier one.
            int first = first_picture_row(r, height);
            EXPECT_EQ(display_row_at(first, height), r) << height;
            if (first > 0) {
                EXPECT_LT(display_row_at(first - 1, height), r) << height;
            }
        }
    }
}

TEST(DisplayStoreTest, RunsReachTheBottomRow) {
    auto store = std::make_unique<DisplayStore>();
    // Changes the very last pixel, the first pixel of the row above it, and the top row. The
    // bottom two rows must join into one run that ends with the display, with no unchanged row
    // after it to close the run.
    store->memory[kDisplayBytes - 1] = 1;
    store->memory[(kDisplayHeight - 2) * kDisplayWidth] = 1;
    store->memory[0] = 1;
    RowRuns runs;
    ASSERT_EQ(store->changed_rows(runs), 2);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].count, 1);
    EXPECT_EQ(runs[1].first, kDisplayHeight - 2);
    EXPECT_EQ(runs[1].count, 2);
}

TEST(DisplayStoreTest, LookupWidensSixBitsToEight) {
    std::array<uint8_t, 768> palette{};
    // The top bits of each six-bit value are repeated at the bottom: 63 becomes 255, 32 becomes
    // 128 + 2 = 130 (0x82), and 1 becomes 4. Red lands above green and blue, and the highest byte
    // is full even for a black entry.
    palette[0] = 63;
    palette[1] = 32;
    palette[2] = 1;
    auto lookup = true_colour_lookup(palette);
    EXPECT_EQ(lookup[0], 0xFFFF8204u);
    EXPECT_EQ(lookup[1], 0xFF000000u);
}

TEST(DisplayStoreTest, LookupKeepsEachComponentInItsOwnChannel) {
    std::array<uint8_t, 768> palette{};
    palette[0] = 0;
    palette[1] = 255;  // past 63: only its low six bits count
    palette[2] = 64;
    auto lookup = true_colour_lookup(palette);
    EXPECT_EQ(lookup[0], 0xFF00FF00u);
}

}  // namespace
}  // namespace kx
