// The "Macro Recording" menu: each item reaches its command, and "repeat macro" asks how many
// times starting from the frame count less one.
#include "macro_fixture.h"

namespace kx::test {
namespace {

// The handlers capture nothing, so the test hands them a case's answers through these variables
// and reads back from offered_passes and files_menus what the menu did. Each case sets them all
// again.
int chosen_item = 0;
int16_t offered_passes = -1;
bool number_given = false;
int16_t number_answer = 0;
int files_menus = 0;

void answer_menu_questions() {
    MessageHandlers h = text_message_handlers();
    h.continue_box = [](const Lines&) {};
    h.choice_menu = [](const std::string&, const Lines&) { return chosen_item; };
    h.ask_number = [](const std::string&, int16_t* value, int16_t, int16_t) {
        // On entry the value holds the number the menu offers, so it is noted before an answer
        // overwrites it.
        offered_passes = *value;
        if (number_given) *value = number_answer;
        return number_given;
    };
    install_message_handlers(h);
}

TEST_F(MacroTest, EachItemOfTheMenuReachesItsCommand) {
    answer_menu_questions();
    struct Case {
        const char* name;
        int item;
        bool number_given;
        int16_t number;
        bool recording, realtime_header, playing;
        int passes_played;
        int files_menus;
    };
    const Case cases[] = {
        {"start record", 1, false, 0, true, false, false, 0, 0},
        {"use macro", 3, false, 0, false, false, true, 1, 0},
        {"repeat macro 3 times", 4, true, 3, false, false, true, 3, 0},
        {"repeat macro cancelled", 4, false, 0, false, false, false, 0, 0},
        {"realtime record", 5, false, 0, true, true, false, 0, 0},
        {"files...", 6, false, 0, false, false, false, 0, 1},
        {"CANCEL", 0, false, 0, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten for each case, since a recording case leaves its own recording in the scratch
        // file. With one press in the macro, the presses counted below equal the passes played.
        write_macro(scratch(), {kPress, kRelease});
        chosen_item = c.item;
        number_given = c.number_given;
        number_answer = c.number;
        // Reset so that a 4 left by the previous case cannot pass for a fresh offer.
        offered_passes = -1;
        files_menus = 0;
        macro_menu(5, [] { ++files_menus; });
        EXPECT_EQ(macro_recording(), c.recording);
        EXPECT_EQ(macro_playing(), c.playing);
        if (c.item == 4) {
            EXPECT_EQ(offered_passes, 4) << "the frame count less one";
        }
        int presses = 0;
        for (const Seen& s : play_out()) presses += s.buttons == kButtonLeft;
        EXPECT_EQ(presses, c.passes_played);
        EXPECT_EQ(files_menus, c.files_menus);
        if (c.recording) {
            // The recording is ended here so that it is not still running when the next case
            // rewrites the scratch file.
            chosen_item = 2;  // end record
            macro_menu(5, nullptr);
            EXPECT_FALSE(macro_recording());
            const std::vector<uint8_t> bytes = read_dos_file(scratch());
            ASSERT_GE(bytes.size(), kMacroHeaderBytes);
            // Byte 10 of the header is 1 for a realtime recording and 0 for a plain one.
            EXPECT_EQ(bytes[10], c.realtime_header ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace kx::test
