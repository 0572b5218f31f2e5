/*
 * Checks how the time mode, the two marks and the current frame turn into a run of frames, and how
 * marks outside the flic are clamped. Each test writes the settings through marks and reads the
 * result of one call.
 */
#include "time/time_range.h"

#include <gtest/gtest.h>

#include "flic/temp_fixture.h"
#include "time/time_fields.h"

namespace kx {
namespace {

class TimeRange : public ::testing::Test {
  protected:
    // The expected runs depend on these numbers: ten frames, 0 to 9, with frame 6 current.
    void SetUp() override {
        test::temp_setup();
        test::load_flic_of(test::pictures_of(10));
        temp_set_current_frame(6);
    }
    // Negative marks are stored as their 16-bit pattern, -3 as 0xFFFD, and mean -3 again only when
    // read as signed.
    void marks(int start, int end) {
        settings.set(field::segment_start, uint16_t(start));
        settings.set(field::segment_end, uint16_t(end));
    }
};

TEST_F(TimeRange, EachModeGivesItsRun) {
    struct Case {
        const char* what;
        int mode, start, end;
        TimeRun run;  // first, last, direction, position, count
    };
    // first and last stay in rising order even for reversed marks. 7 and 3 give frames 3 to 7, a
    // count of 7 - 3 + 1 = 5, and frame 3 starts at position 4 with direction -1. Marks 5 and 30
    // are cut to 5 and 9, again five frames.
    const Case cases[] = {
        {"to frame: the current frame at position 1", 0, 2, 8, {6, 6, 1, 1, 1}},
        {"to segment, forwards", 1, 2, 8, {2, 8, 1, 0, 7}},
        {"to segment, marks 7 and 3: positions 4 down to 0", 1, 7, 3, {3, 7, -1, 4, 5}},
        {"to segment, equal marks", 1, 4, 4, {4, 4, 1, 0, 1}},
        {"to segment past the end of the flic: clamped", 1, 5, 30, {5, 9, 1, 0, 5}},
        {"to segment below the start: clamped", 1, -3, 2, {0, 2, 1, 0, 3}},
        {"to all", 2, 2, 8, {0, 9, 1, 0, 10}},
        {"a damaged mode counts as to frame", 9, 2, 8, {6, 6, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.set(field::time_mode, uint16_t(c.mode));
        marks(c.start, c.end);
        const TimeRun run = time_range();
        EXPECT_EQ(run.first, c.run.first);
        EXPECT_EQ(run.last, c.run.last);
        EXPECT_EQ(run.direction, c.run.direction);
        EXPECT_EQ(run.position, c.run.position);
        EXPECT_EQ(run.count, c.run.count);
    }
}

TEST_F(TimeRange, ClampMarksKeepsBothWithinTheFlic) {
    marks(-5, 12);
    clamp_marks();
    EXPECT_EQ(settings.get_signed(field::segment_start), 0);
    EXPECT_EQ(settings.get_signed(field::segment_end), 9);
    // Marks already inside the flic must come through unchanged.
    marks(3, 7);
    clamp_marks();
    EXPECT_EQ(settings.get_signed(field::segment_start), 3);
    EXPECT_EQ(settings.get_signed(field::segment_end), 7);
}

}  // namespace
}  // namespace kx
