/*
 * Drives the one shared text buffer through loading, saving, setting, inserting and erasing, then
 * compares its characters, the files in the program folder and the logged messages. The buffer,
 * the message log and the folder outlive a single call, so the fixture renews the folder and the
 * log before a test and frees the buffer after it. Most tests first fill the buffer with text_set
 * or text_load; two begin with none, to show what a save and an insert then do. The short-write
 * test runs in a child process because it lowers a limit of the whole process.
 */
#include "ui/text/text_buffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

class TextBuffer : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        test::use_fresh_program_home();
        clear_message_log();
    }
    // Without this a text would carry over into the next test, and those that expect no buffer at
    // the start would fail.
    void TearDown() override { text_buffer_free(); }
};

// A failed ASSERT_EQ returns from this helper only: the failure is recorded, but the calling test
// runs on.
void write_file(const std::string& name, const std::string& bytes) {
    ASSERT_EQ(file_write_all(name, bytes.data(), uint32_t(bytes.size())), 1);
}

std::string file_text(const std::string& name) {
    const std::vector<uint8_t> bytes = test::read_dos_file(name);
    return {bytes.begin(), bytes.end()};
}

// Needs a buffer, since text_chars() is null without one. The length comes from text_length(), so
// the tests check the closing zero separately.
std::string text() {
    return std::string(text_chars(), size_t(text_length()));
}

// The names in the program's folder: a save leaves nothing of its own beside the file.
std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(program_home())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(TextBuffer, LoadDropsCarriageReturnsAndSaveWritesTheTextBack) {
    write_file("NOTE.TXT", "one\r\ntwo\r\n\r\nend\r");
    ASSERT_EQ(text_load("NOTE.TXT"), 1);
    EXPECT_EQ(text(), "one\ntwo\n\nend");
    EXPECT_EQ(text_chars()[text_length()], 0);
    write_file("COPY.TXT", std::string(500, 'z'));  // a longer old file is replaced whole
    ASSERT_EQ(text_save("COPY.TXT"), 1);
    EXPECT_EQ(file_text("COPY.TXT"), "one\ntwo\n\nend");
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"COPY.TXT", "NOTE.TXT"}));
    // With the buffer gone, the text compared below can only have come from COPY.TXT.
    text_buffer_free();
    ASSERT_EQ(text_load("COPY.TXT"), 1);
    EXPECT_EQ(text(), "one\ntwo\n\nend");
    EXPECT_TRUE(message_log().empty());
}

TEST_F(TextBuffer, ALoadKeepsAtMost15999Bytes) {
    std::string big(20000, 'q');
    // Marks the last byte that fits: index 15998 is kept and the closing zero goes to index 15999.
    big[15998] = 'L';
    write_file("BIG.TXT", big);
    ASSERT_EQ(text_load("BIG.TXT"), 1);
    EXPECT_EQ(text_length(), 15999);
    EXPECT_EQ(text_chars()[15998], 'L');
    EXPECT_EQ(text_chars()[15999], 0);
}

TEST_F(TextBuffer, AFailedLoadKeepsTheOldText) {
    ASSERT_EQ(text_set("kept"), 1);
    EXPECT_EQ(text_load("MISSING.TXT"), 0);
    EXPECT_EQ(text(), "kept");
    EXPECT_TRUE(message_log().empty());

    write_file("NOTE.TXT", "new");
    std::vector<void*> taken;  // every block of memory there is
    // Each size is requested until it is refused, so the smaller ones fill the gaps the larger
    // leave.
    for (uint32_t size : {60000u, 1000u, 16u}) {
        while (void* p = mem_alloc(size)) taken.push_back(p);
    }
    EXPECT_EQ(text_load("NOTE.TXT"), 0);
    EXPECT_EQ(text(), "kept");
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});
    for (void* p : taken) mem_free(p);
    EXPECT_EQ(text_load("NOTE.TXT"), 1);
    EXPECT_EQ(text(), "new");
}

TEST_F(TextBuffer, SavingWithoutATextWritesNothing) {
    EXPECT_EQ(text_chars(), nullptr);
    EXPECT_EQ(text_save("NONE.TXT"), 1);
    EXPECT_FALSE(file_exists("NONE.TXT"));
}

TEST_F(TextBuffer, ASaveThatCannotReplaceTheFileLeavesItAndSaysSo) {
    ASSERT_TRUE(host_make_dir("FOLDER"));
    ASSERT_EQ(text_set("text"), 1);
    EXPECT_EQ(text_save("FOLDER"), 0);
    EXPECT_EQ(message_log(),
              std::vector<std::string>{"Sorry Vexmoor Kinetra can't create: / FOLDER"});
    EXPECT_EQ(folder_names(), std::vector<std::string>{"FOLDER"});
}

// From here on files may grow to 1000 bytes only. Only for the child of a death test, which
// ends with _exit so that the parent's folders are removed once.
void limit_file_size() {
    // By default this signal ends the process; ignored, a write past the limit fails with an error
    // that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The old file must be written before the limit is set. The result is a bool because the parent
// sees the child's exit code, not its failed expectations.
bool short_save_keeps_the_old_file() {
    write_file("OLD.TXT", "old text");
    text_set(std::string(5000, 'n'));
    limit_file_size();
    return text_save("OLD.TXT") == 0 && file_text("OLD.TXT") == "old text" &&
           folder_names() == std::vector<std::string>{"OLD.TXT"} &&
           message_log() == std::vector<std::string>{"OLD.TXT / File truncated!"};
}

TEST_F(TextBuffer, AShortWriteIsReportedAndLeavesTheOldFile) {
    EXPECT_EXIT(_exit(short_save_keeps_the_old_file() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(TextBuffer, TheTextNeverPasses15999Characters) {
    ASSERT_EQ(text_set(std::string(20000, 'x')), 1);
    EXPECT_EQ(text_length(), 15999);
    EXPECT_EQ(text_chars()[15999], 0);

    ASSERT_EQ(text_set(std::string(15996, 'x')), 1);
    // 15996 + 4 is 16000, one too many, and nothing is inserted; the three characters below fit
    // exactly.
    EXPECT_EQ(text_insert(100, "    "), 0);  // a tab's four spaces would pass the limit
    EXPECT_EQ(text_length(), 15996);
    EXPECT_EQ(text_insert(100, "abc"), 1);
    EXPECT_EQ(text_length(), 15999);
    EXPECT_EQ(text_insert(0, "y"), 0);
    EXPECT_EQ(text().substr(99, 5), "xabcx");
}

TEST_F(TextBuffer, InsertAndEraseKeepTheTextAndItsLength) {
    EXPECT_EQ(text_insert(0, "a"), 0);  // no buffer yet
    ASSERT_EQ(text_buffer_make(), 1);
    EXPECT_EQ(text(), "");
    // The steps share one buffer, so each result is the text the next step starts from. Inserts
    // ignore count and erases ignore chars.
    struct Step {
        bool insert;
        int position, count;
        const char* chars;
        const char* result;
    };
    // clang-format off
    const Step steps[] = {
        {true, 0, 0, "held", "held"},
        {true, 4, 0, "\n", "held\n"},
        {true, 0, 0, "up", "upheld\n"},
        {true, 8, 0, "x", "upheld\n"},  // past the end
        {true, -1, 0, "x", "upheld\n"},
        {false, 2, 2, "", "upld\n"},
        {false, 3, 9, "", "upl"},        // as many as there are
        {false, 3, 1, "", "upl"},        // at the end: nothing
        {false, -1, 1, "", "upl"},
        {false, 0, 0, "", "upl"},
    };
    // clang-format on
    for (const Step& s : steps) {
        const std::string before = text();
        if (s.insert) {
            // An insert should return 1 just when the text changes, which holds as no step inserts
            // an empty string.
            EXPECT_EQ(text_insert(s.position, s.chars), before != s.result ? 1 : 0);
        } else {
            text_erase(s.position, s.count);
        }
        EXPECT_EQ(text(), s.result);
        EXPECT_EQ(text_chars()[text_length()], 0);
    }
}

}  // namespace
}  // namespace kx
