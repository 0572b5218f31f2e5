// "one palette" over a temporary flic whose frames use different colour maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings_defaults.h"
#include "color/color_fixture.h"
#include "color/menu/palette_commands.h"
#include "color/palette_math.h"
#include "flic/temp_fixture.h"
#include "paint/paint_fields.h"

namespace kx {
namespace {

bool answer = true;
bool answer_yes_no(const Lines&) {
    return answer;
}

// Flics whose frames use different colour maps, each frame with its own colours.
class OnePalette : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::temp_setup());
        fill_default_settings(settings);
        settings.set(field::key_mode, 0);
        install_message_handlers({test::ignore_box, answer_yes_no, test::no_choice});
    }
    // Builds frames that share no colour. Red is the frame number modulo 64, and once it wraps,
    // blue moves up by 4: frames 18 and 82 both have red 18, but their blues run 0 to 3 and 4 to
    // 7. Pixels cycle through the first colours_each entries, shifted by one per frame.
    static std::vector<test::Picture> frames_of(int count, int colours_each) {
        std::vector<test::Picture> frames;
        for (int f = 0; f < count; ++f) {
            test::Picture p;
            for (int i = 0; i < 64000; ++i) p.pixels[size_t(i)] = uint8_t((i + f) % colours_each);
            for (int i = 0; i < 256; ++i)
                set_rgb(p.map, i,
                        {uint8_t(f % 64), uint8_t(i % 64), uint8_t(i / 64 + 4 * (f / 64))});
            frames.push_back(p);
        }
        return frames;
    }
    // Resolves each pixel through its map, so two pictures compare equal when they look the same,
    // even if their pixel values and map entries differ.
    static std::vector<RgbTriple> looks_of(const test::Picture& p) {
        std::vector<RgbTriple> out;
        for (uint8_t v : p.pixels) out.push_back(rgb_at(p.map, v));
        return out;
    }
};

// Three frames of 20 colours use 60 distinct colours, which fit in one map of 256, so every look
// can be kept exactly.
TEST_F(OnePalette, EveryFrameGetsOneMapAndKeepsItsLook) {
    const std::vector<test::Picture> frames = frames_of(3, 20);
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(frames));
    ASSERT_TRUE(temp_goto(render_screen, 0));
    palette_one_palette();
    EXPECT_EQ(message_log().front(), "Make all frames use one color map? / Takes a while....");
    const std::vector<test::Picture> stored = test::stored_pictures();
    // The sizes must match before the loop, which indexes both lists by the same frame number.
    ASSERT_EQ(stored.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(stored[f].map.rgb, stored[0].map.rgb) << f;
        EXPECT_EQ(looks_of(stored[f]), looks_of(frames[f])) << f;
    }
}

TEST_F(OnePalette, NoChangesOnNo) {
    const std::vector<test::Picture> frames = frames_of(2, 20);
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(frames));
    answer = false;
    palette_one_palette();
    EXPECT_EQ(test::stored_pictures(), frames);
}

TEST_F(OnePalette, TooManyColoursEndsTheOperation) {
    // 83 frames of 256 colours each, none shared: more than 21000 in all.
    const std::vector<test::Picture> frames = frames_of(83, 256);
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(frames));
    palette_one_palette();
    EXPECT_EQ(message_log().back(), "Too many colors, try less frames.");
    // The first and last frames are compared whole, pixels as well as map, to show that giving up
    // leaves them as they were loaded.
    const std::vector<test::Picture> stored = test::stored_pictures();
    EXPECT_EQ(stored.front(), frames.front());
    EXPECT_EQ(stored.back(), frames.back());
}

}  // namespace
}  // namespace kx
