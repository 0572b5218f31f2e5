// The effects run as commands over a small temporary flic, their questions answered by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "flic/temp_fixture.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "time/effects/effect_fields.h"
#include "time/effects/effects.h"
#include "time/time_fields.h"

namespace kx::test {
namespace {

std::deque<int> choices;         // answers of the choice menus, in order
std::deque<int16_t> numbers;     // answers of the number dialogs
std::vector<std::string> asked;  // the titles and prompts shown
Lines last_items;                // the items of the last choice menu

// Replaces two of the text handlers with ones that record each question and take the next queued
// answer. Menu answers count from 1, and an empty queue gives 0, the answer the cancel test uses.
void answer_questions() {
    MessageHandlers h = text_message_handlers();
    h.choice_menu = [](const std::string& title, const Lines& items) {
        asked.push_back(title);
        last_items = items;
        if (choices.empty()) return 0;
        const int c = choices.front();
        choices.pop_front();
        return c;
    };
    // The offered value is recorded with the prompt, so tests can check what a dialog starts from.
    // The limits are ignored, which lets 0 and -5 through to the effect; with no answer queued the
    // value stays as it was.
    h.ask_number = [](const std::string& prompt, int16_t* value, int16_t, int16_t) {
        asked.push_back(prompt + " " + std::to_string(*value));
        if (numbers.empty()) return false;
        *value = numbers.front();
        numbers.pop_front();
        return true;
    };
    install_message_handlers(h);
}

// Differs from both backgrounds in use, 0 and 9, so a dot can be told from a cleared pixel.
constexpr uint8_t kDot = 77;

// Frame i: one dot at (10 i, 50) on the background colour.
std::vector<Picture> moving_dot(int frames, uint8_t background) {
    // The dots of different frames never overlap, so each pixel at 10 i tells whether frame i's
    // dot is present. Map values wrap at 64 to stay within 0 to 63.
    std::vector<Picture> pictures;
    for (int i = 0; i < frames; ++i) {
        Picture p;
        p.pixels.assign(64000, background);
        for (int c = 0; c < 768; ++c) p.map.rgb[size_t(c)] = uint8_t(c % 64);
        p.pixels[size_t(50 * 320 + 10 * i)] = kDot;
        pictures.push_back(p);
    }
    return pictures;
}

class EffectsFlicTest : public testing::Test {
  protected:
    // Loads the flic and shows frame 0, with the undo screen holding the same picture. The default
    // settings are filled in here, so a test must set its own fields after this call. A fatal
    // failure only returns from this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void start(const std::vector<Picture>& pictures) {
        ASSERT_NO_FATAL_FAILURE(temp_setup());
        fill_default_settings(settings);
        set_time_flag(field::time_select, false);
        answer_questions();
        asked.clear();
        ASSERT_NO_FATAL_FAILURE(load_flic_of(pictures));
        temp_set_current_frame(0);
        ASSERT_TRUE(temp_goto(render_screen, 0));
        copy_screen(render_screen, &undo_screen);
    }
};

struct TrailCase {
    const char* name;
    int choice;
    uint8_t background;
};

// Three ways of telling clear pixels apart have to give the same trail. In the last two cases the
// background is the key colour 9.
TEST_F(EffectsFlicTest, TrailsLeaveTheDotsWholePathOnEveryLaterFrame) {
    const TrailCase cases[] = {
        {"zero clear", 2, 0},
        {"key color clear", 3, 9},
        {"transparent through Opaque, key pixels clear", 1, 9},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(moving_dot(4, c.background)));
        settings.set(field::key_color, 9);
        settings.set(field::ink, kInkOpaque);
        choices = {c.choice};
        trails_effect();
        const std::vector<Picture> stored = stored_pictures();
        ASSERT_EQ(stored.size(), 4u);
        for (int f = 0; f < 4; ++f) {
            for (int dot = 0; dot < 4; ++dot) {
                const uint8_t got = stored[size_t(f)].pixels[size_t(50 * 320 + 10 * dot)];
                // Frame 2 has dots at x 0, 10 and 20, while x 30 is still background.
                EXPECT_EQ(got, dot <= f ? kDot : c.background) << "frame " << f << " dot " << dot;
            }
        }
        // The next case loads a flic of its own.
        temp_close();
    }
}

TEST_F(EffectsFlicTest, TrailsCancelledChangeNothing) {
    const std::vector<Picture> pictures = moving_dot(3, 0);
    ASSERT_NO_FATAL_FAILURE(start(pictures));
    // 0 cancels, although the cancel entry is the fourth item of the menu.
    choices = {0};
    trails_effect();
    EXPECT_EQ(asked, std::vector<std::string>{"Type of trail effect"});
    EXPECT_EQ(last_items, (Lines{"transparent", "zero clear", "key color clear", "cancel"}));
    EXPECT_TRUE(stored_pictures() == pictures);
}

TEST_F(EffectsFlicTest, BlueNumbersNumberEveryFrame) {
    ASSERT_NO_FATAL_FAILURE(start(moving_dot(3, 0)));
    // Blue Numbers is the ninth item, counting from 1.
    choices = {9};
    effects_menu();
    EXPECT_EQ(asked, std::vector<std::string>{"Special Effects"});
    EXPECT_EQ(last_items, (Lines{"Shrink x2", "Expand x2", "Crop", "Trails", "Pixelate", "Engrave",
                                 "Lace", "Greys Only", "Blue Numbers", "CANCEL"}));
    const std::vector<Picture> stored = stored_pictures();
    const uint8_t colour = settings.get(field::trace_color1);
    std::vector<std::vector<uint8_t>> digits;
    for (const Picture& p : stored) {
        // The 6 by 6 pixels at the top right, where the number's last digit is expected. The dots
        // are all on row 50, so they cannot make two cells differ.
        std::vector<uint8_t> cell;
        for (int y = 1; y <= 6; ++y)
            for (int x = 314; x < 320; ++x) cell.push_back(p.pixels[size_t(y * 320 + x)]);
        EXPECT_NE(std::count(cell.begin(), cell.end(), colour), 0);
        digits.push_back(cell);
    }
    // Some pixels in the trace colour are not enough: neighbouring frames must also show different
    // digits.
    EXPECT_NE(digits[0], digits[1]);
    EXPECT_NE(digits[1], digits[2]);
}

TEST_F(EffectsFlicTest, PixelateAsksForTheUnitStartingFromTheLastOne) {
    struct PixelateCase {
        const char* name;
        int16_t w, h;
        int kept_w, kept_h;
        bool changes;
    };
    const PixelateCase cases[] = {
        {"2 by 2", 2, 2, 2, 2, true},
        {"1 by 1 changes nothing", 1, 1, 1, 1, false},
        {"below 1 is 1", 0, -5, 1, 1, false},
    };
    // Each start brings back the default settings, so the prompts offer 4 every time and not the
    // size kept by the case before.
    for (const PixelateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Picture> pictures = moving_dot(2, 0);
        ASSERT_NO_FATAL_FAILURE(start(pictures));
        // Taken in the order of the questions, width first.
        numbers = {c.w, c.h};
        pixelate_effect();
        EXPECT_EQ(asked, (std::vector<std::string>{"Width of quantization unit? 4",
                                                   "Height of quantization unit? 4"}));
        // The settings keep the size after it is raised to at least 1, so answers of 0 and -5 are
        // stored as 1 and 1.
        EXPECT_EQ(settings.get(field::quant_w), c.kept_w);
        EXPECT_EQ(settings.get(field::quant_h), c.kept_h);
        // The dot at (0, 50) is spread over its block or stays alone.
        const uint8_t beside = render_screen->pixels[50 * 320 + 1];
        // In frame 0 the dot is at x 0, so a block 2 wide also covers x 1, while a block 1 wide
        // leaves x 1 at background 0.
        EXPECT_EQ(beside != 0, c.changes);
        temp_close();
    }
}

}  // namespace
}  // namespace kx::test
