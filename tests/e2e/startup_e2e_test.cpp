// Start-up, quitting and the script runner, seen from outside: each case runs kinetra-script
// on a fresh program folder and checks the files, the output and the exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script_run.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

using test::count_of;
using test::kDismissNotice;
using test::Outcome;
using test::run_script;

const char kNotice1[] = "Kinetra isn't configured.";
const char kNotice2[] = "Assuming defaults.";

// A valid configuration: the magic, scratch drive C:, everything else zero.
std::vector<uint8_t> valid_config(size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    bytes[0] = 0x91;
    bytes[1] = 0x28;
    if (length > 2) bytes[2] = 2;
    return bytes;
}

TEST(StartupE2E, FirstStartConfiguresOnceAndTheSecondStartIsQuiet) {
    std::string home = test::make_temp_dir();
    Outcome first = run_script(home, "wait 3\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(count_of(first.err, kNotice1), 1) << first.err;
    EXPECT_EQ(count_of(first.err, kNotice2), 1) << first.err;

    std::vector<uint8_t> config = test::read_host_bytes(home + "/kx.cfg");
    ASSERT_EQ(config.size(), 84u);
    EXPECT_EQ(config[0] | config[1] << 8, 0x2891);
    EXPECT_EQ(config[2], 2) << "the scratch drive is the drive current at start, C:";
    EXPECT_TRUE(fs::is_directory(home + "/KXT"));
    EXPECT_TRUE(fs::exists(home + "/KXT/KXTEMP.FLX")) << "a new temporary flic is begun";

    Outcome second = run_script(home, "wait 3\n");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(count_of(second.err, kNotice1), 0) << second.err;
    EXPECT_EQ(test::read_host_bytes(home + "/kx.cfg"), config);
}

TEST(StartupE2E, ConfigurationFileMustHoldAWholeValidRecord) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool accepted;
    };
    std::vector<uint8_t> foreign = valid_config(84);
    foreign[0] = 0x92;
    const Case cases[] = {
        {"83 bytes", valid_config(83), false},
        {"84 bytes", valid_config(84), true},
        {"85 bytes, only 84 read", valid_config(85), true},
        {"wrong magic", foreign, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        std::string home = test::make_temp_dir();
        write_bytes(home + "/kx.cfg", c.file);
        Outcome run = run_script(home, "wait 1\n");
        EXPECT_EQ(run.code, 0) << c.what << "\n" << run.err;
        EXPECT_EQ(count_of(run.err, kNotice1), c.accepted ? 0 : 1) << c.what;
        std::vector<uint8_t> after = test::read_host_bytes(home + "/kx.cfg");
        if (c.accepted) {
            EXPECT_EQ(after, c.file) << c.what << ": an accepted file is left alone";
        } else {
            EXPECT_EQ(after, valid_config(84)) << c.what << ": replaced by the defaults";
        }
    }
}

TEST(StartupE2E, QuitKeyAsksAndLeavesWithZero) {
    for (const char* script : {"key q\nkey y\n", "key Q\nkey y\n"}) {
        std::string home = test::make_temp_dir();
        Outcome run = run_script(home, kDismissNotice + std::string(script));
        EXPECT_EQ(run.code, 0) << script << run.err;
        EXPECT_EQ(count_of(run.err, "Exit Vexmoor Kinetra?"), 1) << script << run.err;
        EXPECT_EQ(count_of(run.err, "(You have unsaved changes.)"), 0) << run.err;
    }
}

TEST(StartupE2E, EndOfScriptClosesLikeTheWindowWithoutAsking) {
    std::string home = test::make_temp_dir();
    Outcome run = run_script(home, "move 10 10\nclick 100 100\nkey b\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Exit Vexmoor Kinetra?"), 0) << run.err;
}

TEST(StartupE2E, DisplayWithoutTheModeEndsWith255) {
    std::string home = test::make_temp_dir();
    Outcome run = run_script(home, "key q\n", "--no-vga");
    EXPECT_EQ(run.code, 255);
    EXPECT_EQ(run.out, "Not a VGA/MCGA display, sorry\n");
    EXPECT_FALSE(fs::exists(home + "/kx.cfg")) << "the display is checked before anything else";
}

TEST(StartupE2E, TooLittleMemoryEndsWith255InTextMode) {
    std::string home = test::make_temp_dir();
    // 9000 paragraphs plus the 256 left to the system are needed; offer less.
    Outcome run = run_script(home, "wait 1\n", "--memory " + std::to_string((9000 + 255) * 16));
    EXPECT_EQ(run.code, 255);
    EXPECT_EQ(run.out, "Not enough memory, sorry\nHit <enter> to continue\n");
}

TEST(StartupE2E, JustEnoughMemoryStarts) {
    std::string home = test::make_temp_dir();
    Outcome run = run_script(home, "wait 1\n", "--memory " + std::to_string((9000 + 256) * 16));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}

TEST(StartupE2E, LittleScratchSpaceWarnsAndOffersTheDrives) {
    struct Case {
        long free;
        bool warned;
    };
    for (const Case& c : {Case{199999, true}, Case{200000, false}}) {
        std::string home = test::make_temp_dir();
        Outcome run = run_script(home, "wait 1\n", "--scratch-free " + std::to_string(c.free));
        EXPECT_EQ(run.code, 0) << run.err;
        std::string warning = "Scratch drive C: only has / " + std::to_string(c.free) +
                              " bytes free.";
        EXPECT_EQ(count_of(run.err, warning), c.warned ? 1 : 0) << c.free << "\n" << run.err;
        EXPECT_EQ(count_of(run.err, "Choose drive for temp. files:"), c.warned ? 1 : 0);
    }
}

TEST(StartupE2E, WithoutAMouseTheProgramSaysSoAndRuns) {
    std::string home = test::make_temp_dir();
    // Both boxes, the mouse's and the notice, wait for a key before the quit key counts; between
    // them start-up polls the input once.
    Outcome run =
        run_script(home, "key Enter\nwait 1\nkey Enter\nkey q\nkey y\n", "--no-mouse");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Mouse not installed."), 1) << run.err;
    EXPECT_EQ(count_of(run.err, "Exit Vexmoor Kinetra?"), 1) << run.err;
}

// The cursor's outer cross has a pixel 4 rows above the hot spot; the hot spot itself is never
// drawn. A shot shows the cursor where the script moved it at that point of the script.
TEST(StartupE2E, ShotWritesTheDisplayAsShownAtThatPoint) {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    Outcome run = run_script(home, kDismissNotice + ("shot " + dir + "/a.png\nmove 50 60\nshot " +
                                                     dir + "/b.png\n"));
    ASSERT_EQ(run.code, 0) << run.err;

    IndexedImage a, b;
    std::string error;
    ASSERT_TRUE(read_indexed_png(dir + "/a.png", &a, &error)) << error;
    ASSERT_TRUE(read_indexed_png(dir + "/b.png", &b, &error)) << error;
    ASSERT_EQ(a.width, 320);
    ASSERT_EQ(a.height, 200);
    ASSERT_EQ(a.pixels.size(), 64000u);
    ASSERT_EQ(a.palette.size(), 768u);
    auto at = [](const IndexedImage& image, int x, int y) { return image.pixels[y * 320 + x]; };

    EXPECT_NE(at(a, 160, 96), 0) << "cursor at the start position";
    EXPECT_EQ(at(b, 160, 96), 0) << "cursor gone from the start position";
    EXPECT_NE(at(b, 50, 56), 0) << "cursor at the new position";
    EXPECT_EQ(at(b, 50, 60), at(a, 50, 60)) << "the hot spot itself is left alone";
    EXPECT_EQ(a.palette, b.palette);
}

// A scratch folder that cannot be made (a file has its name) leaves no way to keep the flic:
// the program says so, offers the drives, and a cancelled choice ends the start-up.
TEST(StartupE2E, UnusableScratchDriveAndCancelledChoiceEndWith255) {
    std::string home = test::make_temp_dir();
    std::ofstream(home + "/KXT") << "not a folder";
    Outcome run = run_script(home, "key q\n");
    EXPECT_EQ(run.code, 255) << run.err;
    EXPECT_EQ(count_of(run.err, "Having trouble using drive C:"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, "Choose drive for temp. files:"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, "Exit Vexmoor Kinetra?"), 0) << run.err;
}

// The picture is parked in the scratch folder on the way out and comes back at the next start,
// whether the program was quit or closed.
TEST(StartupE2E, ThePictureSurvivesQuitAndClose) {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    ASSERT_EQ(run_script(home, kDismissNotice + std::string("key q\nkey y\n")).code, 0);
    std::string parked = home + "/KXT/KXTEMP2.PIC";
    std::vector<uint8_t> picture = test::read_host_bytes(parked);
    ASSERT_EQ(picture.size(), 64800u);
    const size_t pixel_at = 32 + 768 + 20 * 320 + 300;  // header, colour map, then (300, 20)
    picture[pixel_at] = 5;
    write_bytes(parked, picture);

    Outcome run = run_script(home, "shot " + dir + "/back.png\n");
    ASSERT_EQ(run.code, 0) << run.err;
    IndexedImage back;
    std::string error;
    ASSERT_TRUE(read_indexed_png(dir + "/back.png", &back, &error)) << error;
    EXPECT_EQ(back.pixels[20 * 320 + 300], 5);
    std::vector<uint8_t> parked_again = test::read_host_bytes(parked);
    ASSERT_EQ(parked_again.size(), 64800u) << "closing parks the picture as quitting does";
    EXPECT_EQ(parked_again[pixel_at], 5);
}

// A close writes the current frame back into the temporary flic, so a line drawn and closed on
// comes back from the flic itself when the parked picture is gone, and from a "DEFAULT.FLX"
// copied from that flic into a fresh folder without a temporary flic. The frame snapshot is
// deleted on the way out.
TEST(StartupE2E, TheFrameIsWrittenBackOnCloseAndDefaultFlxStartsANewFolder) {
    std::string drawn_home = test::make_temp_dir();
    ASSERT_EQ(run_script(drawn_home, kDismissNotice + std::string("drag 100 100 200 100\n")).code, 0);
    const std::string kxt = drawn_home + "/KXT/";
    EXPECT_FALSE(fs::exists(kxt + "KXTEMP3.PIC"));
    std::vector<uint8_t> flic = test::read_host_bytes(kxt + "KXTEMP.FLX");
    ASSERT_FALSE(flic.empty());

    struct Case {
        const char* what;
        std::string home;
        std::string flic_at;  // where the flic drawn above is put before the start
        std::string first;    // what the script does before its shot
    };
    std::string fresh = test::make_temp_dir();
    const Case cases[] = {
        {"temporary flic", drawn_home, kxt + "KXTEMP.FLX", ""},
        {"DEFAULT.FLX", fresh, fresh + "/DEFAULT.FLX", kDismissNotice},
    };
    fs::remove(kxt + "KXTEMP2.PIC");  // the picture must come from the flic
    write_bytes(kxt + "KXTEMP3.PIC", {1, 2, 3});
    for (const Case& c : cases) {
        write_bytes(c.flic_at, flic);
        std::string dir = test::make_temp_dir();
        Outcome run = run_script(c.home, c.first + "move 5 5\nshot " + dir + "/back.png\n");
        ASSERT_EQ(run.code, 0) << c.what << "\n" << run.err;
        IndexedImage back;
        std::string error;
        ASSERT_TRUE(read_indexed_png(dir + "/back.png", &back, &error)) << error;
        for (int x : {100, 150, 200}) {
            EXPECT_EQ(back.pixels[100 * 320 + x], 250) << c.what << " x " << x;
        }
        EXPECT_EQ(back.pixels[101 * 320 + 150], back.pixels[99 * 320 + 150]) << c.what;
        EXPECT_FALSE(fs::exists(kxt + "KXTEMP3.PIC")) << c.what;
        EXPECT_TRUE(fs::exists(c.home + "/KXT/KXTEMP.FLX")) << c.what;
    }
}

TEST(StartupE2E, BadScriptLineIsReportedWithItsNumber) {
    std::string home = test::make_temp_dir();
    Outcome run = run_script(home, "wait 1\n# fine\nmove 1\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(count_of(run.err, "\n"), 1) << run.err;
    EXPECT_NE(run.err.find("line 3: "), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(home + "/kx.cfg")) << "a bad script does not start the program";
}

// A folder that took the name of one of the program's files is moved aside, with a message, so
// that the quit saves everything and the next start is as quiet as any other.
TEST(StartupE2E, AFolderInTheWayOfTheProgramsFilesIsMovedAside) {
    struct Case {
        const char* file;
        std::string dismiss;  // the boxes the first start shows
    };
    const std::vector<Case> cases = {
        {"kx.cfg", "key Enter\nkey Enter\n"},
        {"KXT/KXTEMP2.PIC", "key Enter\n"},
        {"KXT/KXTEMP.FLX", "key Enter\n"},
        {"KXT/KXTEMP.CEL", "key Enter\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string home = test::make_temp_dir();
        ASSERT_EQ(run_script(home, std::string(kDismissNotice) + "drag 10 100 60 100\n").code, 0);
        const std::string path = home + "/" + c.file;
        fs::remove(path);
        fs::create_directories(path + "/inside");
        const Outcome first = run_script(home, c.dismiss + "drag 10 120 60 120\nkey q\nkey y\n");
        EXPECT_EQ(first.code, 0) << first.err;
        EXPECT_EQ(count_of(first.err, "A folder in the way was moved to"), 1) << first.err;
        EXPECT_EQ(count_of(first.err, "could not be saved"), 0) << first.err;
        EXPECT_TRUE(fs::is_directory(path + ".BAD/inside")) << "the folder is kept as it was";

        const Outcome next = run_script(home, "wait 3\n");
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(next.err, "") << "a start like any other";
    }
}

// The side files that saves killed half way left in the scratch folder go at the next start.
TEST(StartupE2E, StaleSideFilesInTheScratchFolderGoAtStart) {
    const std::string home = test::make_temp_dir();
    ASSERT_EQ(run_script(home, std::string(kDismissNotice)).code, 0);
    const std::vector<std::string> stale = {"KXT/.KXTEMP.FLX.NEW", "KXT/.KXTEMP2.PIC.NEW",
                                            "KXT/KXTEMP.CEL.NEW", "KXT/KXTEMP.NEW"};
    for (const std::string& name : stale)
        write_bytes(home + "/" + name, std::vector<uint8_t>(99, 7));
    const Outcome run = run_script(home, "wait 3\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(home + "/" + name)) << name;
}

// A picture or cel file as the program writes it: the header (magic, width, height, place 0, 0,
// depth 8, pixel bytes), the colour map, the pixels.
std::vector<uint8_t> pic_file(int width, int height) {
    const uint32_t pixels = uint32_t(width) * uint32_t(height);
    std::vector<uint8_t> bytes(32 + 768 + pixels, 0x11);
    std::fill(bytes.begin(), bytes.begin() + 32, 0);
    auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, 0x9119, 2);
    put(2, uint32_t(width), 2);
    put(4, uint32_t(height), 2);
    bytes[10] = 8;
    put(12, pixels, 4);
    return bytes;
}

// Memory that holds the flic but not also the swap screen, a whole-screen cel and the mask the
// last run parked: the flic opens first, what does not fit waits in its file, and the start is
// not taken for trouble with the drive.
TEST(StartupE2E, MemoryTooShortForEverythingParkedStillOpensTheFlic) {
    const std::string home = test::make_temp_dir();
    ASSERT_EQ(run_script(home, kDismissNotice).code, 0);
    write_bytes(home + "/KXT/KXTEMP.PIC", pic_file(320, 200));
    write_bytes(home + "/KXT/KXTEMP.CEL", pic_file(320, 200));
    write_bytes(home + "/KXT/KXTEMP.MSK", std::vector<uint8_t>(8000, 0x3C));
    for (const int memory : {200000, 201000}) {
        SCOPED_TRACE(memory);
        const Outcome run = run_script(home, "wait 3\n", "--memory " + std::to_string(memory));
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(count_of(run.err, "Having trouble"), 0) << run.err;
        for (const char* name : {"KXTEMP.PIC", "KXTEMP.CEL", "KXTEMP.MSK"})
            EXPECT_TRUE(fs::exists(home + "/KXT/" + name)) << name << " waits for the next start";
    }
}

}  // namespace
}  // namespace kx
