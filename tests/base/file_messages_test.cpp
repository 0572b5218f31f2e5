/*
 * Checks the wording of the file message boxes and questions, and the cases in which no question
 * is put. The handlers installed here either record the lines of a box or answer yes or no from a
 * shared variable, which has to be set before the question. The message log keeps each message as
 * one string with its lines joined by " / ", and the question tests compare that log.
 */
#include "base/file_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"

namespace kx {
namespace {

bool answer = true;
bool answer_yes_no(const Lines&) {
    return answer;
}
void ignore_box(const Lines&) {}
int no_choice(const std::string&, const Lines&) {
    return 0;
}

// Sets the reply and installs all three handlers again. The message log is kept, so messages from
// before and after a change of reply can be compared together.
void answer_with(bool yes) {
    answer = yes;
    install_message_handlers({ignore_box, answer_yes_no, no_choice});
}

std::vector<Lines> boxes_shown;
void record_box(const Lines& lines) {
    boxes_shown.push_back(lines);
}

TEST(FileMessages, TextsOfTheMessages) {
    install_message_handlers({record_box, answer_yes_no, no_choice});
    msg_cant_create("A.FLI");
    msg_cant_find("B.FLI");
    msg_truncated("C.FLI");
    // An empty name is not dropped: the box still has an empty first line.
    msg_truncated("");
    msg_mangled("D.FLI");
    msg_no_scratch_space();
    EXPECT_EQ(boxes_shown, (std::vector<Lines>{
                               {"Sorry Vexmoor Kinetra can't create:", "A.FLI"},
                               {"Sorry Vexmoor Kinetra can't find:", "B.FLI"},
                               {"C.FLI", "File truncated!"},
                               {"", "File truncated!"},
                               {"File mangled:", "D.FLI"},
                               {"Not enough space on scratch drive"},
                           }));
}

// The hook overwrites this with the log size it sees. Left at 99, it would mean the hook never
// ran.
size_t boxes_when_palette_loaded = 99;
void note_palette_load() {
    boxes_when_palette_loaded = message_log().size();
}

TEST(FileMessages, TruncationLoadsTheScreenPaletteBeforeTheBox) {
    install_file_message_hooks({note_palette_load, nullptr});
    msg_truncated("E.FLI");
    // A log size of 0 inside the hook means the palette was loaded before the box was logged; the
    // count of 1 afterwards shows that the box did follow.
    EXPECT_EQ(boxes_when_palette_loaded, 0u);
    EXPECT_EQ(message_log().size(), 1u);
}

TEST(FileMessages, OverwriteAsksOnlyAboutExistingFilesAndShowsTheEndOfLongNames) {
    // The reply is no, so a result of 1 for a new name can only mean that nothing was asked.
    answer_with(false);
    EXPECT_EQ(ask_overwrite("NEW.FLI"), 1);
    EXPECT_TRUE(message_log().empty());

    const std::string name = std::string(56, 'L') + ".FLI";  // 60 characters
    ASSERT_EQ(file_write_all(name, "x", 1), 1);
    ASSERT_EQ(file_write_all("OLD.FLI", "x", 1), 1);
    EXPECT_EQ(ask_overwrite(name), 0);
    answer_with(true);
    EXPECT_EQ(ask_overwrite("OLD.FLI"), 1);
    // With the question mark the 60-character name makes 61, so the first 21 are dropped and 35
    // letters plus ".FLI?" remain.
    const std::string last_40 = std::string(35, 'L') + ".FLI?";
    EXPECT_EQ(message_log(),
              (std::vector<std::string>{"Overwrite old / " + last_40, "Overwrite old / OLD.FLI?"}));

    // A question of exactly 40 characters is shown whole.
    clear_message_log();
    // 39 characters and the question mark make exactly 40, the longest text that is not cut.
    const std::string name_39 = std::string(35, 'M') + ".FLI";
    ASSERT_EQ(file_write_all(name_39, "x", 1), 1);
    ask_overwrite(name_39);
    EXPECT_EQ(message_log(), std::vector<std::string>{"Overwrite old / " + name_39 + "?"});
}

TEST(FileMessages, DeleteQuestion) {
    // The file need not exist for this question: no WALK.FLI is created here, and it is still
    // asked both times.
    answer_with(false);
    EXPECT_EQ(ask_delete("WALK.FLI"), 0);
    answer_with(true);
    EXPECT_EQ(ask_delete("WALK.FLI"), 1);
    EXPECT_EQ(message_log(), (std::vector<std::string>{
                                 "WALK.FLI / Really delete file permanently?",
                                 "WALK.FLI / Really delete file permanently?",
                             }));
}

bool interrupted = false;
bool poll_interrupt() {
    return interrupted;
}

TEST(FileMessages, RenderAbortIsAskedOnlyAfterAnInterruption) {
    answer_with(true);
    // The handler would answer yes, so the 0 shows that the question is not reached without a poll
    // hook, nor below while the hook reports no interruption.
    EXPECT_EQ(ask_abort_render(3, 10), 0);  // no input layer: nothing can interrupt
    install_file_message_hooks({nullptr, poll_interrupt});
    EXPECT_EQ(ask_abort_render(3, 10), 0);
    EXPECT_TRUE(message_log().empty());
    interrupted = true;
    EXPECT_EQ(ask_abort_render(3, 10), 1);
    answer_with(false);
    // The largest 16-bit frame numbers must print as 65535 and not as -1. The 0 comes from the
    // answer no, as the interruption is still on.
    EXPECT_EQ(ask_abort_render(65535, 65535), 0);
    EXPECT_EQ(message_log(), (std::vector<std::string>{
                                 "Abort multiple-frame rendering / on frame 3 of 10?",
                                 "Abort multiple-frame rendering / on frame 65535 of 65535?",
                             }));
}

}  // namespace
}  // namespace kx
