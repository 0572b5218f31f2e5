// The transitions step by step: how much of the second picture each step uncovers, in which
// order, and how the colour map moves from the first flic's to the second's.
#include <gtest/gtest.h>

#include <set>

#include "assembly/assembly.h"
#include "assembly_fixture.h"

namespace kx {
namespace {

// A first picture of colour 0 and a second of colour 1, so every uncovered pixel shows.
struct Pair {
    // Both screens are allocated as soon as a Pair is built, so the tests call ensure_arena first.
    // The Pair owns them and frees them at its end; a copy would free them twice.
    Screen* picture = screen_create_full();
    Screen* target = screen_create_full();
    ColorMap from_map;
    Pair() {
        clear_screen(picture, 0);
        clear_screen(target, 1);
        for (int i = 0; i < 768; ++i) {
            // Every component is 60 in the first map and 20 in the second, so one expected number
            // holds for the whole blended map. The first map is also kept aside in from_map,
            // because a step rewrites the picture's own.
            from_map.rgb[i] = 60;
            target->cmap->rgb[i] = 20;
        }
        *picture->cmap = from_map;
    }
    ~Pair() {
        screen_free(picture);
        screen_free(target);
    }
    int uncovered() const {
        int n = 0;
        // Pixels are 0 or 1 here, so their sum is the number uncovered.
        for (int i = 0; i < 64000; ++i) n += picture->pixels[i];
        return n;
    }
    std::set<int> uncovered_lines() const {
        std::set<int> lines;
        for (int i = 0; i < 64000; ++i)
            if (picture->pixels[i]) lines.insert(i / 320);
        return lines;
    }
};

struct Uncovering {
    const char* what;
    int type;
    int n;
    std::vector<int> pixels;  // uncovered after each step
};

class TransitionPixels : public ::testing::TestWithParam<Uncovering> {};

// One Pair goes through all the steps, each drawing on what the last one left, so the expected
// counts are running totals and not the gain of a single step.
TEST_P(TransitionPixels, EachStepUncoversItsShare) {
    test::ensure_arena(32u << 20);
    const Uncovering& c = GetParam();
    Pair p;
    for (int i = 1; i <= c.n; ++i) {
        transition_step(c.type, c.n, i, p.from_map, *p.target, p.picture);
        EXPECT_EQ(p.uncovered(), c.pixels[size_t(i - 1)]) << "step " << i;
    }
}

std::vector<int> lines(std::initializer_list<int> counts) {
    std::vector<int> out;
    for (int c : counts) out.push_back(c * 320);
    return out;
}

// Step i of n uncovers i / (n + 1) of the picture: dissolve 1 of 4 gives 64000 / 5 = 12800 pixels,
// and the last step still stops short of the whole. The fade-out instead swaps all the pixels at
// its darkest step, 2 of 4, and with a single step never swaps them.
INSTANTIATE_TEST_SUITE_P(
    Types, TransitionPixels,
    ::testing::Values(
        Uncovering{"dissolve_of_4", kTransitionDissolve, 4, {12800, 25600, 38400, 51200}},
        Uncovering{"wipe_of_9", kTransitionWipe, 9,
                   lines({20, 40, 60, 80, 100, 120, 140, 160, 180})},
        Uncovering{"venetian_of_3", kTransitionVenetian, 3, lines({50, 100, 150})},
        Uncovering{"fade_out_of_1", kTransitionFadeOut, 1, {0}},
        Uncovering{"fade_out_of_4", kTransitionFadeOut, 4, {0, 64000, 64000, 64000}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Transition, VenetianTakesEverySixteenthLineBandByBand) {
    test::ensure_arena(32u << 20);
    // With 199 steps every step uncovers one line more: the order itself.
    struct Step {
        int i;
        int new_line;
    };
    for (const Step& step : {Step{1, 0}, Step{2, 16}, Step{13, 192}, Step{14, 1}, Step{26, 193},
                             Step{105, 8}, Step{117, 9}, Step{199, 175}}) {
        // A fresh Pair for each case, drawn at the step before and then at the step itself, so the
        // difference is the one line that step adds.
        Pair p;
        transition_step(kTransitionVenetian, 199, step.i - 1, p.from_map, *p.target, p.picture);
        const std::set<int> before = p.uncovered_lines();
        transition_step(kTransitionVenetian, 199, step.i, p.from_map, *p.target, p.picture);
        std::set<int> added = p.uncovered_lines();
        for (int line : before) added.erase(line);
        EXPECT_EQ(added, std::set<int>{step.new_line}) << "step " << step.i;
    }
}

TEST(Transition, CircleWipeCoversTheDiscOfItsRadius) {
    test::ensure_arena(32u << 20);
    Pair p;
    // The radius is (1 * 193 + 1) / 2 = 97, and the pixel at exactly that distance from the centre
    // (160, 100) still belongs to the disc.
    transition_step(kTransitionCircleWipe, 1, 1, p.from_map, *p.target, p.picture);
    auto at = [&](int x, int y) { return p.picture->pixels[y * 320 + x]; };
    EXPECT_EQ(at(160, 100), 1);
    EXPECT_EQ(at(160 + 97, 100), 1);
    EXPECT_EQ(at(160 + 98, 100), 0);
    EXPECT_EQ(at(160, 100 - 97), 1);
    EXPECT_EQ(at(160, 100 - 98), 0);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(319, 199), 0);
    // Radius (9 * 193 + 5) / 10 = 174 reaches past the top, bottom and sides: clipped there.
    transition_step(kTransitionCircleWipe, 9, 9, p.from_map, *p.target, p.picture);
    EXPECT_EQ(at(160, 0), 1);
    EXPECT_EQ(at(0, 100), 1);
    EXPECT_EQ(at(160, 199), 1);
    // The corners lie about 189 and 187 pixels from the centre, beyond the radius of 174.
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(319, 199), 0);
}

TEST(Transition, ColourMapsBlendWithRounding) {
    test::ensure_arena(32u << 20);
    struct MapCase {
        int type, n, i;
        int component;  // from 60 toward 20
    };
    for (const MapCase& c : {
             MapCase{kTransitionDissolve, 4, 1, 52},  // (20 + 60 * 4 + 2) / 5
             MapCase{kTransitionDissolve, 4, 4, 28},  // (80 + 60 + 2) / 5
             MapCase{kTransitionWipe, 2, 1, 47},      // (20 + 120 + 1) / 3
             MapCase{kTransitionFadeOut, 4, 1, 30},   // 60 * 1 / 2
             MapCase{kTransitionFadeOut, 4, 2, 0},    // black at the darkest point
             MapCase{kTransitionFadeOut, 4, 3, 10},   // 20 * 1 / 2
             MapCase{kTransitionFadeOut, 4, 4, 20}, MapCase{kTransitionFadeOut, 3, 1, 0},  // h = 1
             MapCase{kTransitionFadeOut, 3, 2, 10},  // (20 * 1 + 1) / 2
             MapCase{kTransitionFadeOut, 1, 1, 20},  // no fading down with h = 0
         }) {
        // Each case starts again from the unblended map.
        Pair p;
        transition_step(c.type, c.n, c.i, p.from_map, *p.target, p.picture);
        EXPECT_EQ(p.picture->cmap->rgb[0], c.component) << c.type << " " << c.n << " " << c.i;
        // The last of the 768 components is checked too, so a blend that stops early shows.
        EXPECT_EQ(p.picture->cmap->rgb[767], c.component);
    }
}

}  // namespace
}  // namespace kx
