// Macros as a user makes them, run by kinetra-script: strokes recorded through EXTRA, Record...
// and played back over a cleared picture give the same screen, pixel for pixel, in a plain and
// a realtime recording; a click after a flic play stopped by a key plays back too; a damaged
// scratch file gives its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "input/macro_file.h"
#include "script_run.h"

namespace kx {
namespace {

using test::kDismissNotice;
using test::read_shot;
using test::run_script;

// "e" drops EXTRA down, "r" chooses "Record...", and the digit chooses in "Macro Recording":
// 1 start record, 2 end record, 3 use macro, 5 realtime record.
std::string macro_menu(char item) {
    return std::string("key e\nkey r\nkey ") + item + "\nwait 3\n";
}

struct MacroSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    test::Outcome run;

    // The pointer rests at the same place for every shot, so that the cursor matches too.
    std::string shot(const std::string& name) const {
        return "move 5 100\nwait 3\nshot " + dir + "/" + name + ".png\n";
    }
    IndexedImage image(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png");
    }
    void play(const std::string& steps) { run = run_script(home, kDismissNotice + steps); }
};

int differing(const IndexedImage& a, const IndexedImage& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        n += a.pixels[i] != b.pixels[i];
    }
    return n;
}

TEST(MacroE2E, StrokesRecordedThroughTheMenusPlayBackToTheSameScreen) {
    struct Case {
        const char* name;
        char start_item;
    };
    for (const Case& c : {Case{"plain", '1'}, Case{"realtime", '5'}}) {
        SCOPED_TRACE(c.name);
        MacroSession s;
        s.play(macro_menu(c.start_item) +
               "drag 100 100 200 150\n"
               "click 60 50\n"
               "drag 50 150 250 60 4\n" +
               macro_menu('2') + s.shot("recorded") + "key x\n" + s.shot("cleared") +
               macro_menu('3') + "wait 300\n" + s.shot("played"));
        ASSERT_EQ(s.run.code, 0) << s.run.err;
        EXPECT_EQ(test::count_of(s.run.err, "Macro Recording /"), 4)
            << "three menus chosen by hand, the end record played back";
        const IndexedImage recorded = s.image("recorded");
        EXPECT_GT(differing(recorded, s.image("cleared")), 200) << "the strokes were cleared";
        EXPECT_EQ(differing(recorded, s.image("played")), 0);
    }
}

// Quitting while a recording runs keeps it: its header counts the events recorded.
TEST(MacroE2E, QuittingWhileRecordingKeepsTheRecording) {
    MacroSession s;
    s.play(macro_menu('1') + "drag 100 100 200 150\nclick 60 50\nkey q\nkey y\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    const std::vector<uint8_t> file = test::read_host_bytes(s.home + "/KXT/KXTEMP.REC");
    ASSERT_GE(file.size(), size_t(kMacroHeaderBytes));
    MacroHeaderBytes header{};
    std::copy(file.begin(), file.begin() + kMacroHeaderBytes, header.begin());
    const MacroHeader read = macro_header_from(header);
    EXPECT_GT(read.count, 10u) << "the drag, the click and the quit's keys";
    EXPECT_EQ(file.size(), kMacroHeaderBytes + size_t(read.count) * kMacroEventBytes);
}

// The flic plays in timed waits; the key that stops it and the click right after it both come
// back in playback, the click included.
TEST(MacroE2E, AClickAfterAFlicPlayStoppedByAKeyPlaysBack) {
    MacroSession s;
    s.play("move 120 80\n" + macro_menu('1') +
           "key Down\nwait 20\nkey Space\nwait 3\n"
           "click 120 80\n" +
           macro_menu('2') + s.shot("recorded") + "key x\n" + s.shot("cleared") + macro_menu('3') +
           "wait 300\n" + s.shot("played"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    const IndexedImage recorded = s.image("recorded");
    ASSERT_NE(recorded.pixels[80 * 320 + 120], s.image("cleared").pixels[80 * 320 + 120])
        << "the click painted a dot";
    EXPECT_EQ(differing(recorded, s.image("played")), 0);
}

TEST(MacroE2E, ADamagedRecordingGivesItsMessage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The header: magic 0x0713, the event count, 0, the realtime flag, 0.
    const std::vector<uint8_t> header{0x13, 0x07, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> one_and_a_half = header;
    for (uint8_t b : {0, 1, 0, 0, 20, 0, 20, 0, 0, 0, 0}) one_and_a_half.push_back(b);
    std::vector<uint8_t> wrong_magic = header;
    wrong_magic[1] = 0x08;
    const Case cases[] = {
        {"header cut short", {0x13, 0x07, 2}, "C:\\KXT\\KXTEMP.REC / File truncated!"},
        {"wrong magic", wrong_magic, "Not a good macro file."},
        {"second event cut short", one_and_a_half, "Macro truncated, aborting..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroSession s;
        s.play("");  // the first start makes the scratch directory
        std::ofstream(s.home + "/KXT/KXTEMP.REC", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        s.run = run_script(s.home, macro_menu('3') + "key Enter\nwait 3\n");
        ASSERT_EQ(s.run.code, 0) << s.run.err;
        EXPECT_EQ(test::count_of(s.run.err, c.message), 1) << s.run.err;
    }
}

}  // namespace
}  // namespace kx
