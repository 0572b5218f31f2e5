// Edits of one picture in the undo history: stepped back and forward with their notices, a new
// edit ending the steps that were taken back, Backspace's exchange beside it, edits on two
// frames, colours, the two bounds, and an edit that finds no memory for its entry.
#include <random>

#include "history_fixture.h"

namespace kx::test {
namespace {

TEST_F(HistoryTest, EditsAreTakenBackAndDoneAgainInOrder) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<Picture> after{now()};
    for (int k = 0; k < 3; ++k) {
        paint_box(20 + 40 * k, 30, 30, 10 + 20 * k, uint8_t(200 + k));
        after.push_back(now());
    }
    for (int k = 3; k >= 1; --k) {
        history_undo();
        EXPECT_TRUE(now() == after[size_t(k - 1)]) << k;
        EXPECT_EQ(history_notice(), "Undo " + std::to_string(k) + " of 3");
    }
    history_undo();
    EXPECT_TRUE(now() == after[0]);
    EXPECT_EQ(history_notice(), "Nothing to undo");

    history_redo();
    history_redo();
    EXPECT_TRUE(now() == after[2]);
    EXPECT_EQ(history_notice(), "Redo 2 of 3");

    // A new edit ends the step that was still to be done again.
    paint_box(0, 150, 320, 10, 9);
    const Picture fourth = now();
    history_redo();
    EXPECT_EQ(history_notice(), "Nothing to redo");
    EXPECT_TRUE(now() == fourth);
    EXPECT_EQ(standing().count, 3);
    history_undo();
    EXPECT_TRUE(now() == after[2]);
    EXPECT_EQ(history_notice(), "Undo 3 of 3");
}

TEST_F(HistoryTest, BackspaceExchangesAsBeforeAndItsExchangesAreSteps) {
    ASSERT_NO_FATAL_FAILURE(start());
    const Picture none = now();
    paint_box(10, 10, 50, 50, 201);
    const Picture a = now();
    paint_box(100, 60, 50, 50, 202);
    const Picture b = now();

    swap_undo();
    EXPECT_TRUE(now() == a);
    EXPECT_TRUE(picture_from(&undo_screen) == b);
    swap_undo();
    EXPECT_TRUE(now() == b);
    EXPECT_TRUE(picture_from(&undo_screen) == a);

    const std::vector<Picture> back{a, b, a, none};
    for (const Picture& expected : back) {
        history_undo();
        EXPECT_TRUE(now() == expected);
    }
    EXPECT_EQ(history_notice(), "Undo 1 of 4");
    const std::vector<Picture> forward{a, b, a, b};
    for (const Picture& expected : forward) {
        history_redo();
        EXPECT_TRUE(now() == expected);
    }
    // After a step the undo screen holds the picture before it, so Backspace takes it back.
    history_undo();
    EXPECT_TRUE(now() == a);
    swap_undo();
    EXPECT_TRUE(now() == b);
}

TEST_F(HistoryTest, EditsOnTwoFramesAreTakenBackOnTheirFrames) {
    ASSERT_NO_FATAL_FAILURE(start(2, 0));
    paint_box(10, 10, 80, 20, 201);
    const Picture frame0 = now();
    ASSERT_TRUE(frame_next());
    paint_box(150, 100, 60, 40, 202);
    const Picture frame1 = now();

    history_undo();
    EXPECT_EQ(temp_current_frame(), 1);
    EXPECT_TRUE(now() == expected[1]);
    history_undo();
    EXPECT_EQ(temp_current_frame(), 0) << "the step goes to its frame";
    EXPECT_TRUE(now() == expected[0]);
    ASSERT_TRUE(temp_flush());
    ASSERT_NO_FATAL_FAILURE(expect_stored());

    history_redo();
    EXPECT_EQ(temp_current_frame(), 0);
    EXPECT_TRUE(now() == frame0);
    history_redo();
    EXPECT_EQ(temp_current_frame(), 1);
    EXPECT_TRUE(now() == frame1);
    ASSERT_TRUE(temp_flush());
    expected = {frame0, frame1};
    ASSERT_NO_FATAL_FAILURE(expect_stored());
}

TEST_F(HistoryTest, AColourChangeIsTakenBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    const ColorMap before = *render_screen->cmap;
    save_undo();
    for (int c = 40; c < 48; ++c) render_screen->cmap->rgb[size_t(c * 3)] = 63;
    const ColorMap changed = *render_screen->cmap;
    history_undo();
    EXPECT_EQ(render_screen->cmap->rgb, before.rgb);
    EXPECT_LT(standing().bytes, 200u) << "a colour change keeps its colours, not the picture";
    history_redo();
    EXPECT_EQ(render_screen->cmap->rgb, changed.rgb);
}

TEST_F(HistoryTest, TheEntryPastTheCountDropsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(start());
    const Picture none = now();
    // One dot each along row 100, which holds colour 100 before.
    for (int k = 0; k <= kMaxHistoryEntries; ++k) paint_box(k, 100, 1, 1, 200);
    save_undo();  // ends the last edit
    EXPECT_EQ(standing().count, kMaxHistoryEntries);
    for (int k = 0; k < kMaxHistoryEntries; ++k) history_undo();
    EXPECT_EQ(history_notice(), "Undo 1 of 256");
    Picture first = none;
    first.pixels[100 * 320] = 200;
    EXPECT_TRUE(now() == first) << "the first edit cannot be taken back any more";
}

TEST_F(HistoryTest, PastSixteenMegabytesTheOldestEntriesGo) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Noise over the whole picture: each entry holds two whole pictures' worth of rows.
    std::mt19937 noise(7);
    std::vector<Picture> after{now()};
    constexpr int kEdits = 150;
    for (int k = 0; k < kEdits; ++k) {
        save_undo();
        for (int i = 0; i < 64000; ++i) render_screen->pixels[i] = uint8_t(noise());
        after.push_back(now());
    }
    save_undo();
    const HistoryStanding kept = standing();
    EXPECT_LE(kept.bytes, kMaxHistoryBytes);
    EXPECT_GT(kept.bytes, kMaxHistoryBytes - 2 * 64100);
    ASSERT_LT(kept.count, kEdits);
    for (int k = 0; k < kept.count; ++k) history_undo();
    EXPECT_TRUE(now() == after[size_t(kEdits - kept.count)]) << "the oldest entries went";
}

TEST_F(HistoryTest, AnEditWithoutMemoryForItsEntryStaysAndTheOlderEntriesToo) {
    ASSERT_NO_FATAL_FAILURE(start());
    const Picture none = now();
    paint_box(10, 10, 40, 40, 201);
    paint_box(60, 10, 40, 40, 202);
    history_undo();
    history_redo();  // both entries kept, the second ended
    std::vector<void*> blocks = exhaust_memory();
    paint_box(200, 100, 40, 40, 203);
    const Picture third = now();
    save_undo();  // ends the third edit, which finds no memory for its entry
    give_back(blocks);
    EXPECT_EQ(standing().count, 2);
    EXPECT_TRUE(now() == third);

    history_undo();
    history_undo();
    Picture only_third = none;
    for (int y = 100; y < 140; ++y) {
        for (int x = 200; x < 240; ++x) only_third.pixels[size_t(y * 320 + x)] = 203;
    }
    EXPECT_TRUE(now() == only_third);
}

}  // namespace
}  // namespace kx::test
