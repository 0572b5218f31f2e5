// A fresh input state with the macro recorder and player in the poll, a program folder on drive
// C: holding the scratch directory, and questions answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "input/macro.h"
#include "input/macro_file.h"
#include "input_fixture.h"
#include "support/test_env.h"

namespace kx::test {

// What one wait left for the program to see.
struct Seen {
    int16_t screen_x, screen_y, x, y;
    uint16_t buttons;
    bool key_hit;
    uint16_t key;
    bool operator==(const Seen&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "(" << s.screen_x << "," << s.screen_y << " at " << s.x << "," << s.y
               << " buttons " << s.buttons << " key " << (s.key_hit ? s.key : 0) << ")";
}
inline Seen seen_now() {
    const InputState& in = input_state();
    return {in.screen_x,
            in.screen_y,
            in.x,
            in.y,
            in.buttons,
            in.key_hit,
            uint16_t(in.key_hit ? in.key : 0)};
}

// A recorded click at (40, 30): the left button's press and its release.
inline constexpr MacroEvent kPress{0, kButtonLeft, 0, 40, 30};
inline constexpr MacroEvent kRelease{0, 0, 0, 40, 30};

// Answers to the yes/no questions, in order; each may run polls of its own first, as a box does.
struct Questions {
    std::deque<bool> answers;
    int polls_inside = 0;
};
inline Questions& questions() {
    static Questions q;
    return q;
}

class MacroTest : public InputTest {
  protected:
    void SetUp() override {
        use_fresh_program_home();
        ensure_arena();
        scratch_files_fill(2);
        InputTest::SetUp();
        install_macro();
        MessageHandlers h = text_message_handlers();
        h.continue_box = [](const Lines&) {};
        h.yes_no_box = [](const Lines&) {
            for (int i = 0; i < questions().polls_inside; ++i) poll_input();
            if (questions().answers.empty()) return false;
            const bool yes = questions().answers.front();
            questions().answers.pop_front();
            return yes;
        };
        install_message_handlers(h);
        clear_message_log();
    }

    static const std::string& scratch() { return scratch_file(ScratchFile::macro); }

    static std::vector<MacroEvent> recorded_events() {
        const std::vector<uint8_t> bytes = read_dos_file(scratch());
        std::vector<MacroEvent> events;
        for (size_t at = kMacroHeaderBytes; at + kMacroEventBytes <= bytes.size();
             at += kMacroEventBytes) {
            MacroEventBytes one{};
            std::copy_n(bytes.begin() + long(at), kMacroEventBytes, one.begin());
            events.push_back(macro_event_from(one));
        }
        return events;
    }

    // Writes a macro file of the events, with the header's count given or their number.
    static void write_macro(const std::string& name, const std::vector<MacroEvent>& events,
                            size_t keep_bytes = SIZE_MAX, int64_t count = -1) {
        MacroHeader header;
        header.count = count < 0 ? uint32_t(events.size()) : uint32_t(count);
        const MacroHeaderBytes head = macro_header_bytes(header);
        std::vector<uint8_t> bytes(head.begin(), head.end());
        for (const MacroEvent& e : events) {
            const MacroEventBytes one = macro_event_bytes(e);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        bytes.resize(std::min(bytes.size(), keep_bytes));
        const int handle = file_create(name);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(file_write(handle, bytes.data(), uint32_t(bytes.size())), bytes.size());
        file_close(handle);
    }

    // Polls until playback stops (at most `limit` polls), noting what each poll saw.
    static std::vector<Seen> play_out(int limit = 1000) {
        std::vector<Seen> seen;
        for (int i = 0; i < limit && macro_playing(); ++i) {
            poll_input();
            if (macro_playing()) seen.push_back(seen_now());
        }
        return seen;
    }
};

}  // namespace kx::test
