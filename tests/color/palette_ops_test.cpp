// The arithmetic of every palette operation on a small map: each case sets a few entries, runs
// one operation on some targets and lists the entries it must leave behind.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "color/default_cmap.h"
#include "color/palette_arrange.h"
#include "color/palette_values.h"
#include "color_fixture.h"

namespace kx {
namespace {

using test::cluster_of;
using test::targets_of;

using Entries = std::vector<std::pair<int, RgbTriple>>;

// One row of the table. The operation changes the map in place, starting from the spread map with
// the before entries laid over it.
struct OpCase {
    std::string name;
    Entries before;
    std::function<void(ColorMap&)> op;
    Entries after;  // entries checked afterwards; every other entry must be unchanged
};

const RgbTriple kBlack{0, 0, 0}, kWhite{63, 63, 63};

// The entries of the spread map all differ, so an operation that moves a colour it should not
// touch leaves a visible mismatch.
ColorMap with(const Entries& entries) {
    ColorMap map = test::spread_map();
    for (const auto& [i, c] : entries) set_rgb(map, i, c);
    return map;
}

const std::vector<OpCase>& op_cases() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<OpCase> cases{
        {"luma sort puts the brightest first",
         {{1, {1, 1, 1}}, {2, {10, 10, 10}}, {3, {5, 6, 5}}},
         [](ColorMap& m) {
             // The sorted colours go back into the targets in target order: the brightest into
             // entry 1, and {5, 6, 5} between the two greys.
             luma_sort(m, targets_of({1, 2, 3}));
         },
         {{1, {10, 10, 10}}, {2, {5, 6, 5}}, {3, {1, 1, 1}}}},
        {"gradients chains each colour to the nearest one left",
         {{1, kBlack}, {2, {60, 60, 60}}, {3, {10, 0, 0}}, {4, {30, 0, 0}}},
         [](ColorMap& m) {
             // The first target keeps its colour and starts the chain. From black, {10, 0, 0} is
             // nearest; from there {30, 0, 0}, at 20 away, comes well before {60, 60, 60}.
             gradients(m, targets_of({1, 2, 3, 4}));
         },
         {{1, kBlack}, {2, {10, 0, 0}}, {3, {30, 0, 0}}, {4, {60, 60, 60}}}},
        // From 22 both 18 and 26 lie 4 away: gradients takes the first found, spectrums looks
        // on from 22 in the direction it came (23) and takes 26.
        {"gradients takes the first of two equally near colours",
         {{1, {20, 0, 0}}, {2, {22, 0, 0}}, {3, {18, 0, 0}}, {4, {26, 0, 0}}},
         [](ColorMap& m) {
             // There is a tie at the first step too: 22 and 18 both lie 2 from 20, and 22 is found
             // first. The order therefore ends as it began.
             gradients(m, targets_of({1, 2, 3, 4}));
         },
         {{1, {20, 0, 0}}, {2, {22, 0, 0}}, {3, {18, 0, 0}}, {4, {26, 0, 0}}}},
        {"spectrums keeps the chain's direction",
         {{1, {20, 0, 0}}, {2, {22, 0, 0}}, {3, {18, 0, 0}}, {4, {26, 0, 0}}},
         [](ColorMap& m) {
             // Measured from 23, 26 is 3 away and 18 is 5 away, so the tie is broken in favour of
             // 26.
             spectrums(m, targets_of({1, 2, 3, 4}));
         },
         {{1, {20, 0, 0}}, {2, {22, 0, 0}}, {3, {26, 0, 0}}, {4, {18, 0, 0}}}},
        {"cycle moves each colour one position on",
         {{1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}},
         [](ColorMap& m) {
             // The last colour wraps round to the first target.
             cycle_targets(m, targets_of({1, 2, 3}), 1);
         },
         {{1, {3, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}}},
        {"cycle of no targets changes nothing",
         {},
         [](ColorMap& m) { cycle_targets(m, targets_of({}), 1); },
         {}},
        {"trade clusters exchanges as far as the shorter cluster goes",
         {{1, {1, 0, 0}}, {2, {2, 0, 0}}, {5, {5, 0, 0}}, {6, {6, 0, 0}}, {7, {7, 0, 0}}},
         [](ColorMap& m) {
             // Only two pairs exist, so entry 7 of the longer cluster keeps its colour.
             trade_cluster_colors(m, cluster_of({1, 2}), cluster_of({5, 6, 7}));
         },
         {{1, {5, 0, 0}}, {2, {6, 0, 0}}, {5, {1, 0, 0}}, {6, {2, 0, 0}}, {7, {7, 0, 0}}}},
        {"ramp interpolates from start to stop over the cluster",
         {},
         [](ColorMap& m) {
             // Eight entries make seven steps. Red rises by 63 / 7 = 9 a step, green falls by 9
             // and blue rises by 1, and both ends are hit exactly.
             ramp_colors(m, cluster_of({8, 9, 10, 11, 12, 13, 14, 15}), {0, 63, 0}, {63, 0, 7});
         },
         {{8, {0, 63, 0}},
          {9, {9, 54, 1}},
          {10, {18, 45, 2}},
          {11, {27, 36, 3}},
          {12, {36, 27, 4}},
          {13, {45, 18, 5}},
          {14, {54, 9, 6}},
          {15, {63, 0, 7}}}},
        {"tint blends each distinct target once toward the source",
         {{1, kBlack}, {2, {50, 50, 50}}},
         [](ColorMap& m) {
             // Entry 1 is listed twice but must be blended once: 31.5 rounds to 32, while a second
             // pass would take it on to 48.
             tint_colors(m, targets_of({1, 2, 1}), kWhite, 50);
         },
         {{1, {32, 32, 32}}, {2, {57, 57, 57}}}},
        {"tint by 0 percent changes nothing",
         {{1, {10, 20, 30}}},
         [](ColorMap& m) { tint_colors(m, targets_of({1}), kWhite, 0); },
         {{1, {10, 20, 30}}}},
        {"negative at full strength inverts each component",
         {{1, {10, 20, 30}}, {2, kBlack}},
         [](ColorMap& m) {
             // The repeated target matters here: inverting entry 2 twice would bring it back to
             // black.
             negative_colors(m, targets_of({1, 2, 2}), 100);
         },
         {{1, {53, 43, 33}}, {2, kWhite}}},
        {"negative at half strength meets the middle, rounded",
         {{1, {10, 20, 63}}},
         [](ColorMap& m) { negative_colors(m, targets_of({1}), 50); },
         {{1, {32, 32, 32}}}},
        {"default takes the default map's entry of each target",
         {{5, kWhite}, {250, kBlack}},
         [](ColorMap& m) {
             // Each target takes the entry of the same number from the other map, whatever its
             // position in the list.
             copy_colors_from(m, targets_of({5, 250}), default_cmap());
         },
         {{5, {10, 10, 10}}, {250, {36, 36, 63}}}},
        {"paste goes as far as both the targets and the colours go",
         {},
         [](ColorMap& m) {
             // Two colours for three targets: entry 5 gets nothing and must stay unchanged.
             paste_colors(m, targets_of({3, 4, 5}), {kWhite, kBlack});
         },
         {{3, kWhite}, {4, kBlack}}},
        {"blend moves the targets with a clipboard colour toward it",
         {{3, kBlack}, {4, kBlack}},
         [](ColorMap& m) {
             // A quarter of the way from black to {40, 20, 60} is {10, 5, 15}.
             blend_colors(m, targets_of({3, 4}), {{40, 20, 60}}, 25);
         },
         {{3, {10, 5, 15}}, {4, kBlack}}},
    };
    return cases;
}

TEST(PaletteOps, EachOperationLeavesExactlyTheEntriesOfItsCase) {
    for (const OpCase& c : op_cases()) {
        SCOPED_TRACE(c.name);
        ColorMap map = with(c.before);
        c.op(map);
        ColorMap expected = with(c.before);
        // The expected map starts from the same entries as the tested one, so entries not listed
        // in the case are held to their old values.
        for (const auto& [i, rgb] : c.after) set_rgb(expected, i, rgb);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(rgb_at(map, i), rgb_at(expected, i)) << "entry " << i;
    }
}

TEST(PaletteOps, CycleOverARunOfFourFramesShiftsByThePosition) {
    const Targets t = targets_of({1, 2, 3, 4});
    const Entries before{{1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}, {4, {4, 0, 0}}};
    for (int position = 0; position < 4; ++position) {
        // A fresh map for each position, since shifts applied to one map would add up.
        ColorMap map = with(before);
        const int k = cycle_shift(position, 4);
        EXPECT_EQ(k, position);
        cycle_targets(map, t, k);
        // The colour with red i + 1 started in entry 1 + i. At position 3 the first colour reaches
        // entry 4, and the second wraps round to entry 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rgb_at(map, 1 + (i + position) % 4)[0], i + 1) << position;
    }
    EXPECT_EQ(cycle_shift(1, 1), 1);  // once on one frame: one step
}

TEST(PaletteOps, ShareOfAStrength) {
    struct Case {
        int16_t s, percent, expected;
    };
    // 0x4000 acts as a factor of one, so 0x2000 halves the percentage. A quarter of 50 is 12.5 and
    // comes out as 12: the fraction is dropped, unlike in the blends.
    const Case cases[] = {{0x4000, 50, 50}, {0x2000, 50, 25}, {0x1000, 50, 12}, {0, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(fmul(c.s, c.percent), c.expected) << c.s;
}

TEST(PaletteOps, BlendTowardRoundsEachComponent) {
    struct Case {
        RgbTriple c, t;
        int p;
        RgbTriple expected;
    };
    // In the last case 33 percent gives 13.3, 6.7 and 27.49, which round to 13, 7 and 27; the
    // middle component moves downward.
    const Case cases[] = {
        {{0, 0, 0}, {63, 63, 63}, 0, {0, 0, 0}},
        {{0, 0, 0}, {63, 63, 63}, 100, {63, 63, 63}},
        {{0, 1, 2}, {63, 2, 3}, 50, {32, 2, 3}},  // 31.5 -> 32, 1.5 -> 2, 2.5 -> 3
        {{10, 10, 10}, {20, 0, 63}, 33, {13, 7, 27}},
    };
    for (const Case& c : cases) EXPECT_EQ(blend_toward(c.c, c.t, c.p), c.expected) << c.p;
}

}  // namespace
}  // namespace kx
