// The text tool and titling as a user reaches them: text typed, edited and reused in the
// built-in font and in a shipped font, and titles scrolled up and typed on over ten frames. Each
// shot is compared with the text drawn here by the same font in the current colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/config.h"
#include "e2e/script_run.h"
#include "paint/text/font_file.h"
#include "support/test_env.h"
#include "ui/text/font.h"
#include "ui/text/text_layout.h"

namespace kx {
namespace {

using test::kDrawn;
using test::read_shot;

// The DRAW TOOLS panel scrolled to its end, TEXT chosen and the panel closed.
constexpr char kChooseText[] =
    "key k\nkey d\nwait 5\ndrag 108 125 108 199\nclick 15 190\nwait 3\nclick 296 106\nwait 3\n";
// A text box from (40, 40) to (200, 100).
constexpr char kTextBox[] = "click 40 40\nmove 200 100\nclick 200 100\n";
// The editor ends on a right click; the text is then painted.
constexpr char kEndEditor[] = "click 250 150 right\nwait 3\n";

struct TextSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    void add(const std::string& steps) { script += steps; }
    void shot(const std::string& name) {
        script += "move 300 120\nwait 2\nshot " + dir + "/" + name + ".png\n";
    }
    std::vector<uint8_t> pixels(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png").pixels;
    }
    test::Outcome run() { return test::run_script(home, script); }
};

struct Box {
    int x, y, w, h;
};

// The text as the program lays it out in the box, skipping lines, on a clear picture.
std::vector<uint8_t> expected_text(const Font& font, const std::string& text, Box b,
                                   int skip_lines = 0) {
    std::vector<uint8_t> pixels(64000, 0);
    Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = pixels.data();
    draw_text_box(screen, font, text.c_str(), b.x, b.y, b.w, b.h, kDrawn, plot_on_screen,
                  skip_lines, kJustifyLeft);
    return pixels;
}

// The pixels of the picture's rows 10 .. 159 (clear of the menus and the resting cursor's
// column) that differ from the expected ones.
int differences(const std::vector<uint8_t>& shot, const std::vector<uint8_t>& expected,
                Box region) {
    int count = 0;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            if ((shot[size_t(y * 320 + x)] == kDrawn) != (expected[size_t(y * 320 + x)] == kDrawn))
                ++count;
        }
    }
    return count;
}

int drawn_count(const std::vector<uint8_t>& pixels, Box region) {
    int count = 0;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x)
            count += pixels[size_t(y * 320 + x)] == kDrawn;
    }
    return count;
}

constexpr Box kPicture{0, 10, 280, 150};
constexpr Box kTextBoxArea{40, 40, 161, 61};

LoadedFont shipped_font(const char* name) {
    const std::vector<uint8_t> bytes =
        test::read_host_bytes(test::source_path("data/fonts/") + name);
    LoadedFont f;
    EXPECT_TRUE(font_parse(bytes.data(), bytes.size(), &f)) << name;
    return f;
}

TEST(TextE2E, TextTypedEditedPaintedAndReusedInTheBuiltInFont) {
    TextSession s;
    s.add(kChooseText);
    s.add(kTextBox);
    // "Helo", a letter put in after moving left, a second line typed and mended at its start.
    s.add(
        "type Helo\nkey Left\ntype l\nkey End\nkey Enter\ntype wrld\nkey Home\nkey Right\n"
        "type o\n");
    s.add(kEndEditor);
    s.shot("painted");
    // The picture cleared, REUSE brings the same text back in the same box.
    s.add("key x\nkey k\nkey d\nwait 5\nclick 137 165\nwait 3\nkey Up\nkey Home\ntype X\n");
    s.add(kEndEditor);
    s.shot("reused");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<uint8_t> painted = s.pixels("painted");
    EXPECT_GT(drawn_count(painted, kPicture), 40);
    EXPECT_EQ(
        differences(painted, expected_text(system_font(), "Hello\nworld", kTextBoxArea), kPicture),
        0);
    EXPECT_EQ(differences(s.pixels("reused"),
                          expected_text(system_font(), "XHello\nworld", kTextBoxArea), kPicture),
              0);
}

// EDIT shows the scratch text alone on a cleared screen; what is typed there is kept, and the
// picture comes back as it was, nothing painted.
TEST(TextE2E, EditChangesTheTextOnABlankScreenAndPaintsNothing) {
    TextSession s;
    s.add(kChooseText);
    s.add(kTextBox);
    s.add("type Hello\n");
    s.add(kEndEditor);
    s.add("key k\nkey d\nwait 5\nclick 170 165\nwait 3\nkey End\ntype  again\n");
    s.shot("editing");
    s.add(kEndEditor);
    s.shot("after");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(drawn_count(s.pixels("editing"), kPicture), 0);
    EXPECT_EQ(differences(s.pixels("after"), expected_text(system_font(), "Hello", kTextBoxArea),
                          kPicture),
              0);
    EXPECT_EQ(test::read_host_text(s.home + "/KXT/KXTEMP.TXT"), "Hello again");
}

TEST(TextE2E, TextTypedInAShippedFontChosenWithFont) {
    TextSession s;
    s.add("key k\nkey d\nwait 5\ndrag 108 125 108 199\nclick 15 190\nwait 3\n");
    // FONT opens the selector in the shipped fonts; 6X13.FNT is the list's third entry.
    s.add("click 268 165\nwait 5\nclick 40 136\nclick 245 175\nwait 3\nclick 296 106\nwait 3\n");
    s.add(kTextBox);
    s.add("type Big Hi\n");
    s.add(kEndEditor);
    s.shot("painted");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    const LoadedFont font = shipped_font("6X13.FNT");
    const std::vector<uint8_t> painted = s.pixels("painted");
    EXPECT_GT(drawn_count(painted, kPicture), 40);
    EXPECT_EQ(differences(painted, expected_text(font.font, "Big Hi", kTextBoxArea), kPicture), 0);
    EXPECT_NE(differences(painted, expected_text(system_font(), "Big Hi", kTextBoxArea), kPicture),
              0);
}

// A program folder whose configuration names C:\FONTS as the font directory, holding one
// font file: a first start there shows no notice.
std::string home_with_font(const std::vector<uint8_t>& font) {
    const std::string home = test::make_temp_dir();
    Config c;
    set_config_font_dir(c, "C:\\FONTS");
    const auto record = encode_config(c);
    std::ofstream(home + "/kx.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    std::filesystem::create_directories(home + "/FONTS");
    std::ofstream(home + "/FONTS/BAD.FNT", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    return home;
}

struct FontDamage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

// A damaged font chosen with FONT is refused with its message, and again when the TEXT tool
// starts in it (its name stays for the user to see); the text is typed in the built-in font as
// if no font had been chosen.
TEST(TextE2E, DamagedFontsAreRefusedAndTheTextStaysInSystem) {
    const std::vector<FontDamage> cases = {
        {"first and last code equal", [](auto& b) { put16le(&b[38], get16le(&b[36])); },
         "Bad font file format"},
        {"offsets running backwards", [](auto& b) { put16le(&b[88 + 4], 1); },
         "Bad font file format"},
        {"a strip without rows", [](auto& b) { put16le(&b[82], 0); }, "Bad font file format"},
        {"more than 300 glyphs", [](auto& b) { put16le(&b[38], 400); }, "Bad font file format"},
        {"cut short", [](auto& b) { b.resize(200); }, "File truncated"},
    };
    const std::vector<uint8_t> good =
        test::read_host_bytes(test::source_path("data/fonts/5X7.FNT"));
    for (const FontDamage& d : cases) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        TextSession s;
        s.home = home_with_font(bytes);
        s.script = "";
        s.add("key k\nkey d\nwait 5\ndrag 108 125 108 199\nclick 15 190\nwait 3\n");
        // The selector lists BAD.FNT first; the box is answered with Enter.
        s.add(
            "click 268 165\nwait 5\nclick 40 120\nclick 245 175\nwait 3\nkey Enter\nwait 3\n"
            "click 296 106\nwait 3\n");
        s.add(kTextBox);
        s.add("key Enter\nwait 3\ntype Still here\n");
        s.add(kEndEditor);
        s.shot("painted");
        const test::Outcome run = s.run();
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(test::count_of(run.err, d.message), 2) << run.err;
        EXPECT_EQ(differences(s.pixels("painted"),
                              expected_text(system_font(), "Still here", kTextBoxArea), kPicture),
                  0);
    }
}

// Ten frames, a text made with "new text" at (40, 30) in the default window (220 by 140), then
// "do titling" and "render" to all frames; the frames are shot one by one.
struct TitleRun {
    TextSession s;
    std::string text;

    TitleRun(const std::vector<std::string>& lines, const std::string& panel_clicks,
             const std::string& time_panel_clicks) {
        s.add("click 160 192\nclick 300 144\nkey Esc\ntype 10\nkey Enter\nkey space\n");
        s.add("key k\nkey t\nwait 3\nclick 280 154\nclick 40 30\n");
        for (size_t i = 0; i < lines.size(); ++i) {
            s.add((i ? "key Enter\n" : "") + std::string("type ") + lines[i] + "\n");
            text += (i ? "\n" : "") + lines[i];
        }
        s.add("click 300 100 right\nwait 3\n" + panel_clicks);
        s.add("click 280 144\nwait 3\n" + time_panel_clicks + "click 40 167\nwait 40\n");
        for (int k = 0; k < 10; ++k) {
            s.shot("frame" + std::to_string(k));
            s.add("key Right\n");
        }
    }
};

constexpr Box kWindow{40, 30, 220, 140};
constexpr Box kWindowShown{40, 30, 220, 130};  // above the control panel

TEST(TitlingE2E, ScrollUpByCharacterMovesOneLineAFrame) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i) lines.push_back(std::string(size_t(i), 'H'));
    // "by character"; in the time panel "complete" goes off, so that ten frames share ten lines.
    TitleRun t(lines, "click 120 164\n", "click 200 187\n");
    const test::Outcome run = t.s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const std::vector<uint8_t> shot = t.s.pixels("frame" + std::to_string(k));
        EXPECT_GT(drawn_count(shot, kWindowShown), 0);
        EXPECT_EQ(differences(shot, expected_text(system_font(), t.text, kWindow, k), kWindowShown),
                  0);
    }
}

TEST(TitlingE2E, TypeOnEndsWithTheWholeText) {
    TitleRun t({"TYPED ON"}, "click 40 174\n", "");
    const test::Outcome run = t.s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    int before = 0;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const std::vector<uint8_t> shot = t.s.pixels("frame" + std::to_string(k));
        const int drawn = drawn_count(shot, kWindowShown);
        EXPECT_GE(drawn, before);
        before = drawn;
    }
    EXPECT_EQ(differences(t.s.pixels("frame9"), expected_text(system_font(), t.text, kWindow),
                          kWindowShown),
              0);
    EXPECT_EQ(
        differences(t.s.pixels("frame0"), expected_text(system_font(), "T", kWindow), kWindowShown),
        0);
}

// Scroll across, with "complete" on: the whole line at the window's left on the first frame,
// moved out of the window, which is one line high, by the last.
TEST(TitlingE2E, ScrollAcrossMovesTheLineOutOfTheWindow) {
    TitleRun t({"ACROSS THE", "WINDOW"}, "click 40 164\n", "");
    const test::Outcome run = t.s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(differences(t.s.pixels("frame0"),
                          expected_text(system_font(), "ACROSS THE WINDOW", {40, 30, 220, 6}),
                          kWindowShown),
              0);
    EXPECT_GT(drawn_count(t.s.pixels("frame4"), kWindowShown), 0);
    EXPECT_EQ(drawn_count(t.s.pixels("frame9"), kWindowShown), 0);
}

}  // namespace
}  // namespace kx
