/*
 * Runs the text menu's file actions on real files: loading into the scratch text, saving from it,
 * and loading a font by its full path. The scratch text is itself a file, so the tests compare
 * bytes on disk before and after a call. Questions to the user go to scripted handlers, which
 * return a preset answer and count how often they were asked.
 */
#include "paint/text/text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "font_builder.h"
#include "paint/text/font_file.h"
#include "support/test_env.h"
#include "ui/text/text_buffer.h"

namespace kx {
namespace {

// At file scope because the handlers are plain functions without a context. SetUp resets only the
// count, so a test that expects a question sets the answer first.
bool answer = false;
int questions = 0;
void quiet_box(const Lines&) {}
bool scripted_yes_no(const Lines&) {
    ++questions;
    return answer;
}
int no_choice(const std::string&, const Lines&) {
    return 0;
}

class TextFiles : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        test::use_fresh_program_home();
        scratch_files_fill(2);
        install_message_handlers({quiet_box, scripted_yes_no, no_choice});
        questions = 0;
    }
    void TearDown() override { font_release(); }

    static void write(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(file_write_all(name, bytes.data(), uint32_t(bytes.size())), 1);
    }
    // Built from a byte range, so zero bytes inside the file are kept and compared too.
    static std::string contents(const std::string& name) {
        const std::vector<uint8_t> bytes = test::read_dos_file(name);
        return {bytes.begin(), bytes.end()};
    }
    static const std::string& scratch() { return scratch_file(ScratchFile::text); }
};

// LOAD copies the file byte for byte, carriage returns and all, however long; only the
// editor's buffer drops the returns and holds 15999 characters.
TEST_F(TextFiles, LoadCopiesATextFileToTheScratchTextAsItIs) {
    std::string text;
    for (int i = 0; text.size() < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
    // The length 7 is given because the text begins with a zero byte, where a plain C string would
    // end. 0x1A is the DOS end-of-text mark, at which a text-mode copy could stop.
    text += std::string("\0\x1A\xFF end", 7);
    write("C:\\NOTE.TXT", text);
    EXPECT_TRUE(text_load_file("C:\\NOTE.TXT"));
    EXPECT_EQ(contents(scratch()), text);
    // A failed load must leave the earlier scratch text whole, not emptied.
    EXPECT_FALSE(text_load_file("C:\\ABSENT.TXT"));
    EXPECT_EQ(contents(scratch()), text);

    ASSERT_EQ(text_load(scratch()), 1);
    // The cut comes before the returns are dropped, so returns count towards the limit and the
    // buffer ends up shorter than it. Dropping them first would expect too much text.
    std::string read = text.substr(0, size_t(kTextMaxLength));
    read.erase(std::remove(read.begin(), read.end(), '\r'), read.end());
    EXPECT_EQ(std::string(text_chars(), size_t(text_length())), read);
    text_buffer_free();
}

TEST_F(TextFiles, SaveAsksBeforeReplacingAFile) {
    write(scratch(), "new text");
    write("C:\\OLD.TXT", "old text");
    answer = false;
    EXPECT_FALSE(text_save_file("C:\\OLD.TXT"));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(contents("C:\\OLD.TXT"), "old text");
    answer = true;
    EXPECT_TRUE(text_save_file("C:\\OLD.TXT"));
    EXPECT_EQ(contents("C:\\OLD.TXT"), "new text");
    // A new file is written without a question.
    EXPECT_TRUE(text_save_file("C:\\FRESH.TXT"));
    // Still 2: one question for the refusal and one for the consent, both about OLD.TXT.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(contents("C:\\FRESH.TXT"), "new text");
}

TEST_F(TextFiles, SaveWithoutAScratchTextWritesNothing) {
    EXPECT_FALSE(text_save_file("C:\\OUT.TXT"));
    // The save must not leave even an empty file behind when there is nothing to copy.
    EXPECT_EQ(file_exists("C:\\OUT.TXT"), 0);
}

TEST_F(TextFiles, AFontLoadedFromElsewhereNamesTheFontAndItsDirectory) {
    // Set to another directory first, so that the change to C:\MINE below can only come from
    // font_load_file.
    set_config_font_dir(config(), "C:\\");
    ASSERT_EQ(make_dir("C:\\MINE"), 1);
    const std::vector<uint8_t> font = test::build_font({});
    write("C:\\MINE\\TINY.FNT", std::string(font.begin(), font.end()));
    EXPECT_TRUE(font_load_file("C:\\MINE\\TINY.FNT"));
    EXPECT_EQ(settings.get(field::font_name), "TINY");
    EXPECT_EQ(config_font_dir(config()), "C:\\MINE");
    // A damaged font leaves the built-in font, and its name for the user to see.
    write("C:\\MINE\\BAD.FNT", "short");
    // The result is false although the setting takes the new name, so callers cannot judge success
    // by the name.
    EXPECT_FALSE(font_load_file("C:\\MINE\\BAD.FNT"));
    EXPECT_EQ(settings.get(field::font_name), "BAD");
    EXPECT_EQ(&current_font(), &system_font());
    // Only a font file that is not there is "SYSTEM".
    EXPECT_FALSE(font_load_file("C:\\MINE\\GONE.FNT"));
    EXPECT_EQ(settings.get(field::font_name), kSystemFontName);
    EXPECT_EQ(config_font_dir(config()), "C:\\MINE");
}

}  // namespace
}  // namespace kx
