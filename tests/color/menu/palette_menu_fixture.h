// A headless world for the palette commands: the standing screens, default settings, a colour
// map whose entries all differ, a picture of vertical stripes (pixel x of every row has colour
// x mod 256), scripted answers to the questions and a record of every question asked.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "color/clusters.h"
#include "color/color_fixture.h"
#include "color/palette_math.h"
#include "paint/paint_fields.h"
#include "platform/headless/headless.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

struct Asked {
    std::string prompt;
    int shown, min, max;
};

inline std::deque<bool>& yes_no_answers() {
    static std::deque<bool> answers;
    return answers;
}
inline std::deque<int>& number_answers() {
    static std::deque<int> answers;
    return answers;
}
inline std::vector<Asked>& numbers_asked() {
    static std::vector<Asked> asked;
    return asked;
}

// Yes unless the test queued another answer.
inline bool scripted_yes_no(const Lines&) {
    if (yes_no_answers().empty()) return true;
    const bool answer = yes_no_answers().front();
    yes_no_answers().pop_front();
    return answer;
}
// "ok" with the next queued number; "cancel" when none is queued.
inline bool scripted_number(const std::string& prompt, int16_t* value, int16_t min, int16_t max) {
    numbers_asked().push_back({prompt, *value, min, max});
    if (number_answers().empty()) return false;
    *value = int16_t(number_answers().front());
    number_answers().pop_front();
    return true;
}

class PaletteMenuTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(200));
        scratch_files_fill(2);
        settings.set(field::key_mode, 0);
        *display_screen.cmap = spread_map();
        for (int i = 0; i < 64000; ++i) display_screen.pixels[i] = uint8_t(i % 320);
        show_palette();
        install_message_handlers({ignore_box, scripted_yes_no, no_choice, scripted_number});
        clear_message_log();
    }

    static ColorMap& map() { return *display_screen.cmap; }
    static uint8_t pixel(int x, int y) { return display_screen.pixels[y * 320 + x]; }
    static RgbTriple look(int i) { return rgb_at(map(), display_screen.pixels[i]); }
    // The RGB every pixel shows.
    static std::vector<RgbTriple> looks() {
        std::vector<RgbTriple> out;
        for (int i = 0; i < 64000; ++i) out.push_back(look(i));
        return out;
    }
    static std::vector<uint8_t> pixels() {
        return std::vector<uint8_t>(display_screen.pixels, display_screen.pixels + 64000);
    }
    static std::vector<int> cluster_entries() {
        const Cluster c = read_current_cluster();
        return std::vector<int>(c.entries.begin(), c.entries.begin() + c.count);
    }
    static void set_cluster(std::vector<int> entries) {
        Cluster c;
        for (int e : entries) c.entries[c.count++] = uint8_t(e);
        write_current_cluster(c);
    }
    // A pick: the pointer goes to the pixel and the button is pressed and let go.
    static void queue_pick(int x, int y, int button = kMouseLeft) {
        headless::queue_move(x, y);
        headless::queue_buttons(button);
        headless::queue_buttons(0);
    }
    static std::string last_message() { return message_log().empty() ? "" : message_log().back(); }
};

}  // namespace kx::test
