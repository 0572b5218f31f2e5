// A temporary flic of distinct pictures with its current frame shown, the pictures each frame
// should hold, and helpers that script the questions and fill the scratch disk.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <string>
#include <vector>

#include "../temp_fixture.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "platform/platform.h"
#include "raster/screen.h"

namespace kx::test {

class FramesTest : public testing::Test {
  protected:
    // A flic of `count` distinct pictures at frame `current`, shown and in the undo screen.
    void start_flic(int count, int current = 0) {
        ASSERT_NO_FATAL_FAILURE(temp_setup());
        expected = pictures_of(count);
        ASSERT_NO_FATAL_FAILURE(load_flic_of(expected));
        temp_set_current_frame(current);
        ASSERT_TRUE(temp_goto(render_screen, current));
        copy_screen(render_screen, &undo_screen);
        clear_message_log();
    }

    // Every stored frame holds the expected picture and the ring entry turns the last frame
    // back into frame 0.
    void expect_stored() {
        Picture ring;
        const std::vector<Picture> stored = stored_pictures(&ring);
        ASSERT_EQ(stored.size(), expected.size());
        for (size_t i = 0; i < stored.size(); ++i) EXPECT_TRUE(stored[i] == expected[i]) << i;
        EXPECT_TRUE(ring == expected[0]);
    }

    // The current frame is shown and held by the undo screen.
    void expect_showing(int frame) {
        EXPECT_EQ(temp_current_frame(), frame);
        ASSERT_LT(size_t(frame), expected.size());
        EXPECT_TRUE(picture_from(render_screen) == expected[size_t(frame)]);
        EXPECT_TRUE(picture_from(&undo_screen) == expected[size_t(frame)]);
    }

    std::vector<Picture> expected;
};

// The answers the next questions get, in order; a question without an answer is cancelled.
struct ScriptedAnswers {
    std::deque<int> numbers;
    std::deque<bool> yes;
    std::vector<std::string> asked;
};
inline ScriptedAnswers& answers() {
    static ScriptedAnswers a;
    return a;
}
inline void script_questions() {
    MessageHandlers h = text_message_handlers();
    h.yes_no_box = [](const Lines& lines) {
        answers().asked.push_back(lines.empty() ? "" : lines[0]);
        if (answers().yes.empty()) return false;
        bool y = answers().yes.front();
        answers().yes.pop_front();
        return y;
    };
    h.ask_number = [](const std::string& prompt, int16_t* value, int16_t, int16_t) {
        answers().asked.push_back(prompt);
        if (answers().numbers.empty()) return false;
        *value = int16_t(answers().numbers.front());
        answers().numbers.pop_front();
        return true;
    };
    install_message_handlers(h);
}

// Files stop growing past their present size, as on a full disk: writes that would make the
// temporary flic longer come up short.
inline void fill_scratch_disk() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat st {};
    ASSERT_EQ(stat(host_path(scratch_file(ScratchFile::temp_flic)).c_str(), &st), 0);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = rlim_t(st.st_size);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}
inline void free_scratch_disk() {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

inline int count_in_log(const std::string& text) {
    const auto& log = message_log();
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace kx::test
