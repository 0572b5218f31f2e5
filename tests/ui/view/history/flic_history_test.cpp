// Operations over the frame list in the undo history: a delete, an insert, a multiply and a new
// frame count each taken back and done again whole, an edit left unwritten before one of them kept as its own step, a record written
// again by another encoder serving the step before it, and an operation whose records find no
// memory clearing the history with its notice.
#include "history_fixture.h"
#include "ui/view/undo_hooks.h"

namespace kx::test {
namespace {

TEST_F(HistoryTest, FrameListOperationsAreOneStepEach) {
    struct Case {
        const char* name;
        bool (*operation)();
        std::vector<int> frames;  // the pictures after it, by their frame before
    };
    const Case cases[] = {
        {"delete two", [] { return frames_delete(2); }, {0, 3}},
        {"insert two", [] { return frames_insert_here(2); }, {0, 1, 1, 1, 2, 3}},
        {"multiply by two", [] { return frames_multiply(2); }, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"set the count to three", [] { return frames_set_count(3); }, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(4, 1));
        const std::vector<Picture> original = expected;
        ASSERT_TRUE(c.operation());
        std::vector<Picture> after;
        for (int f : c.frames) after.push_back(original[size_t(f)]);
        expected = after;
        ASSERT_NO_FATAL_FAILURE(expect_stored());

        history_undo();
        EXPECT_EQ(history_notice(), "Undo 1 of 1");
        expected = original;
        ASSERT_NO_FATAL_FAILURE(expect_stored());
        ASSERT_NO_FATAL_FAILURE(expect_showing(1));
        history_redo();
        expected = after;
        ASSERT_NO_FATAL_FAILURE(expect_stored());
        temp_close();
        clear_undo_history();
    }
}

TEST_F(HistoryTest, AnEditBeforeAFrameOperationIsAStepOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(start(3, 0));
    paint_box(30, 30, 100, 60, 201);
    const Picture painted = now();
    ASSERT_TRUE(frames_insert_here(1));
    EXPECT_EQ(standing().count, 2);

    history_undo();
    EXPECT_EQ(temp_frames(), 3);
    EXPECT_TRUE(now() == painted) << "taking the insert back keeps the edit before it";
    history_undo();
    EXPECT_TRUE(now() == expected[0]);
    ASSERT_TRUE(temp_flush());
    ASSERT_NO_FATAL_FAILURE(expect_stored());
}

// A new flic's first record is not the one a write-back makes of the same picture; the step
// over the frame count still takes it from the index when the edit after it was taken back.
TEST_F(HistoryTest, AFrameRecordWrittenAgainServesTheStepBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(temp_setup());
    ASSERT_TRUE(temp_create());
    ASSERT_TRUE(temp_goto(render_screen, 0));
    copy_screen(render_screen, &undo_screen);
    install_undo_history();
    const Picture empty = now();
    ASSERT_TRUE(frames_set_count(2));
    paint_box(30, 30, 100, 60, 201);
    const Picture painted = now();
    history_undo();
    history_undo();
    EXPECT_EQ(history_notice(), "Undo 1 of 2");
    EXPECT_EQ(temp_frames(), 1);
    history_redo();
    history_redo();
    EXPECT_EQ(temp_frames(), 2);
    EXPECT_TRUE(now() == painted);
    ASSERT_TRUE(frame_next());
    EXPECT_TRUE(now() == empty);
}

TEST_F(HistoryTest, AFrameOperationThatCannotBeKeptClearsTheHistory) {
    ASSERT_NO_FATAL_FAILURE(start(3, 0));
    paint_box(30, 30, 100, 60, 201);
    save_undo();
    // Room for the operation itself, none for the history.
    std::vector<void*> blocks;
    while (mem_free_total() * 16 > (512u << 10)) blocks.push_back(mem_alloc(64u << 10));
    ASSERT_TRUE(frames_insert_here(1));
    give_back(blocks);
    EXPECT_EQ(temp_frames(), 4);
    EXPECT_EQ(standing().count, 0);
    EXPECT_EQ(history_notice(), "Undo history cleared");
    history_undo();
    EXPECT_EQ(history_notice(), "Nothing to undo");
    EXPECT_EQ(temp_frames(), 4);
}

}  // namespace
}  // namespace kx::test
