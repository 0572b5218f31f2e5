// Building flics out of flics in the whole program, run by kinetra-script as a user would: a
// flic opened at start, the FLIC menu's JOIN..., COMPOSITE... and BACKWARDS... answered through
// their choice menus, the file selector and the number dialog, then the flic the program left
// (or the file it wrote) read back frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "script_run.h"

namespace kx {
namespace {

using test::count_of;

// One picture with its colour map, compared by value. The pixel vector has its 64000 bytes from
// the start, so the helpers can copy into it without sizing it.
struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000);
    ColorMap map;
    bool operator==(const Frame& o) const { return pixels == o.pixels && map.rgb == o.map.rgb; }
};

// A grey ramp that repeats every 64 entries: entry 10 is grey 10 and so is entry 74. Inverted,
// entry 10 is grey 53, which tells a flic with this map from one with the plain ramp.
ColorMap grey_map(bool inverted) {
    ColorMap map;
    for (int i = 0; i < 768; ++i) {
        const int g = (i / 3) % 64;
        map.rgb[size_t(i)] = uint8_t(inverted ? 63 - g : g);
    }
    return map;
}
Frame solid(uint8_t colour, bool inverted = false) {
    Frame f;
    std::fill(f.pixels.begin(), f.pixels.end(), colour);
    f.map = grey_map(inverted);
    return f;
}
// Frame k of a flic: colour `base` with rows 5k to 5k + 4 in colour base + 1 + k.
Frame banded(uint8_t base, int k, bool inverted) {
    // The band has to stay inside the 200 rows, so k may go up to 39; k = 19 fills rows 95 to 99.
    Frame f = solid(base, inverted);
    std::fill(f.pixels.begin() + 5 * k * 320, f.pixels.begin() + (5 * k + 5) * 320,
              uint8_t(base + 1 + k));
    return f;
}

// The program folder (drive C:) with the flics the run works on.
struct AssemblySession {
    std::string home = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    // The test process needs the program's memory, screens and home folder as well, because it
    // writes the input flics and reads the results with the program's own flic code. run() has
    // kinetra-script work in the same folder.
    AssemblySession() {
        test::ensure_arena(32u << 20);
        EXPECT_TRUE(screens_init());
        set_program_home(home);
        scratch_files_fill(2);
    }
    // Writes the first frame whole, each later one as changes from the one before, and last the
    // ring, the changes from the last frame back to the first. A single frame skips the loop and
    // its ring leads to itself.
    void write_flic(const std::string& name, const std::vector<Frame>& frames) {
        std::vector<uint8_t> buffer(kFrameBufferBytes);
        const std::string dos = "C:\\" + name;
        ASSERT_TRUE(fli_write_open(buffer.data(), dos, frames[0].pixels.data(), &frames[0].map, 5));
        for (size_t i = 1; i < frames.size(); ++i)
            ASSERT_TRUE(fli_write_delta(buffer.data(), frames[i - 1].pixels.data(),
                                        &frames[i - 1].map, frames[i].pixels.data(),
                                        &frames[i].map));
        ASSERT_TRUE(fli_write_ring(buffer.data(), frames.back().pixels.data(), &frames.back().map,
                                   frames[0].pixels.data(), &frames[0].map));
    }
    void add(const std::string& steps) { script += steps; }
    // FLIC menu items by their row in the box.
    void flic_item(int row) {
        // The first click opens the menu and the second lands on the item, 11 below its row:
        // kJoin, 25, is clicked at y 36.
        add("click 80 3\nwait 2\nclick 90 " + std::to_string(row + 11) + "\nwait 2\n");
    }
    void choose_file(const std::string& name) {
        add("click 220 121\nkey Esc\ntype " + name + "\nkey Enter\nwait 2\n");
    }
    // Appends the keys that quit, then runs the collected script, so it is called once per session
    // and after all steps are added. The argument is a bare file name, as given to write_flic().
    test::Outcome run(const std::string& opened) {
        add("key q\nkey y\n");
        return test::run_script(home, script, "--open '" + home + "/" + opened + "'");
    }
};

constexpr int kComposite = 17;
constexpr int kJoin = 25;
constexpr int kBackwards = 41;

Frame frame_from(const Screen* s) {
    Frame f;
    std::copy(s->pixels, s->pixels + 64000, f.pixels.begin());
    f.map = *s->cmap;
    return f;
}

// The flic the run left in its temporary file, and the ring frame's picture.
std::vector<Frame> stored_frames(Frame* ring) {
    std::vector<Frame> frames;
    EXPECT_TRUE(temp_reopen());
    Screen* s = screen_create_full();
    // The loop goes one past the frame count: index temp_frames() is the ring, which is not added
    // to the list but is left on the screen for the copy into *ring afterwards.
    for (int i = 0; i <= temp_frames(); ++i) {
        EXPECT_TRUE(temp_read_frame(s, i, false)) << i;
        if (i < temp_frames()) frames.push_back(frame_from(s));
    }
    *ring = frame_from(s);
    screen_free(s);
    temp_close();
    return frames;
}

std::vector<Frame> fli_frames(const std::string& dos_name, Frame* ring) {
    std::vector<Frame> frames;
    FlicHeader header;
    const int handle = fli_open_read(dos_name, &header);
    EXPECT_NE(handle, 0);
    if (!handle) return frames;
    Screen* s = screen_create_full();
    // One screen takes all reads in file order, because a later FLIC frame holds changes to the
    // picture before it. The read at header.frames is the ring.
    for (int i = 0; i <= header.frames; ++i) {
        EXPECT_TRUE(fli_read_frame(dos_name, handle, s, false)) << i;
        if (i < header.frames) frames.push_back(frame_from(s));
    }
    *ring = frame_from(s);
    screen_free(s);
    file_close(handle);
    return frames;
}

int pixels_of(const Frame& f, uint8_t colour) {
    return int(std::count(f.pixels.begin(), f.pixels.end(), colour));
}

TEST(AssemblyE2E, TenFramesJoinedByCutToTheEndOfTwenty) {
    AssemblySession s;
    std::vector<Frame> ours, theirs;
    for (int k = 0; k < 20; ++k) ours.push_back(banded(10, k, false));
    for (int k = 0; k < 10; ++k) theirs.push_back(banded(100, k, true));
    s.write_flic("TWENTY.FLI", ours);
    s.write_flic("TEN.FLI", theirs);
    s.flic_item(kJoin);
    s.add("key 1\n");  // to end
    s.choose_file("TEN.FLI");
    s.add("key 1\n");  // Cut
    s.add("move 5 100\nwait 2\nshot " + s.home + "/joined.png\n");
    const test::Outcome run = s.run("TWENTY.FLI");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "How to join the ends?"), 1) << run.err;

    Frame ring;
    const std::vector<Frame> got = stored_frames(&ring);
    ASSERT_EQ(got.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(got[size_t(i)] == (i < 20 ? ours[size_t(i)] : theirs[size_t(i - 20)]))
            << "frame " << i;
    EXPECT_TRUE(ring == ours[0]) << "the ring leads from frame 29 to frame 0";
    // The screen shows the joined flic's last frame between the menus and the panel.
    const IndexedImage shot = test::read_shot(s.home + "/joined.png");
    // The last frame's band is in rows 45 to 49, so these rows are all colour 100, which no frame
    // of the first flic uses.
    for (int y = 50; y < 150; ++y)
        EXPECT_EQ(shot.pixels[size_t(y * 320 + 160)], theirs[9].pixels[size_t(y * 320 + 160)]);
}

TEST(AssemblyE2E, AJoinGivenUpLeavesTheFlicAndAnUnstoredStroke) {
    struct GivenUp {
        const char* what;
        const char* steps;  // after JOIN...
        bool at_end;        // the last frame is shown afterwards
    };
    // The first case answers 0 at the first menu. The second gets through it and the file selector
    // and answers 0 at the question about the ends, by which time the join has moved to the last
    // frame.
    for (const GivenUp& g :
         {GivenUp{"join flic", "key 0\n", false}, GivenUp{"how to join", "key 1\n", true}}) {
        SCOPED_TRACE(g.what);
        AssemblySession s;
        std::vector<Frame> ours;
        for (int k = 0; k < 3; ++k) ours.push_back(banded(10, k, false));
        s.write_flic("THREE.FLI", ours);
        s.write_flic("OTHER.FLI", {solid(20, true)});
        s.add("drag 40 150 200 150\n");  // on frame 0, not stored yet
        s.flic_item(kJoin);
        s.add(g.steps);
        if (g.at_end) {
            s.choose_file("OTHER.FLI");
            s.add("key 0\n");
        }
        s.add("move 5 100\nwait 2\nshot " + s.home + "/after.png\n");
        const test::Outcome run = s.run("THREE.FLI");
        ASSERT_EQ(run.code, 0) << run.err;
        Frame ring;
        const std::vector<Frame> got = stored_frames(&ring);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_TRUE(got[1] == ours[1]);
        EXPECT_TRUE(got[2] == ours[2]);
        // The stroke stays with frame 0, and the screen shows the frame the join left current.
        EXPECT_NE(got[0].pixels[150 * 320 + 100], ours[0].pixels[150 * 320 + 100]);
        const IndexedImage shot = test::read_shot(s.home + "/after.png");
        const Frame& shown = g.at_end ? got[2] : got[0];
        EXPECT_EQ(shot.pixels[150 * 320 + 100], shown.pixels[150 * 320 + 100]);
        // Row 12 is inside frame 2's band but plain in frame 0, so this pixel tells the two frames
        // apart, while the one above tells whether the stroke shows.
        EXPECT_EQ(shot.pixels[12 * 320 + 160], shown.pixels[12 * 320 + 160]);
    }
}

// One kind of transition. The list of pixel counts needs one entry per transition frame, as the
// test reads it by frame number.
struct TransitionCase {
    const char* what;
    char type_key;
    int length;
    // The pixels of the second flic's colour on each transition frame, or -1 to leave unchecked.
    std::vector<int> uncovered;
};

class TransitionE2E : public testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionE2E, EachFrameOfTheTransitionShowsItsShareOfTheSecondFlic) {
    const TransitionCase& c = GetParam();
    AssemblySession s;
    const std::vector<Frame> ours = {solid(10), solid(11)};
    const std::vector<Frame> theirs = {solid(20, true), solid(21, true)};
    s.write_flic("FIRST.FLI", ours);
    s.write_flic("SECOND.FLI", theirs);
    s.flic_item(kJoin);
    s.add("key 1\n");
    s.choose_file("SECOND.FLI");
    // Key 2 asks for a transition instead of a cut, the next key picks its type, and the last
    // steps answer the number dialog.
    s.add(std::string("key 2\nkey ") + c.type_key + "\nkey Esc\ntype " + std::to_string(c.length) +
          "\nkey Enter\n");
    const test::Outcome run = s.run("FIRST.FLI");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Frames in transition"), 1) << run.err;

    Frame ring;
    const std::vector<Frame> got = stored_frames(&ring);
    ASSERT_EQ(got.size(), size_t(4 + c.length));
    EXPECT_TRUE(got[1] == ours[1]);
    for (int i = 0; i < c.length; ++i) {
        const Frame& f = got[size_t(2 + i)];
        // Each pixel is either the first flic's last colour or the second's first, with no third
        // colour mixed in.
        EXPECT_EQ(pixels_of(f, 20) + pixels_of(f, 11), 64000) << "transition frame " << i;
        if (c.uncovered[size_t(i)] >= 0) {
            EXPECT_EQ(pixels_of(f, 20), c.uncovered[size_t(i)]) << "transition frame " << i;
        }
    }
    EXPECT_TRUE(got[size_t(2 + c.length)] == theirs[0]) << "the junction frame";
    EXPECT_TRUE(got.back() == theirs[1]);
    EXPECT_TRUE(ring == ours[0]);
    if (c.type_key == '1' && c.length == 1) {
        // A fade of one frame keeps the first picture and takes the second flic's colours.
        EXPECT_EQ(got[2].map.rgb, theirs[0].map.rgb);
    }
    if (c.type_key == '3') {
        // Venetian: the first 50 lines of 0, 16, ..., 192, 1, 17, ..., 2, ..., 3, 19, ..., 163.
        for (int line : {0, 192, 1, 193, 2, 3, 163})
            EXPECT_EQ(got[2].pixels[size_t(line * 320)], 20) << "line " << line;
        for (int line : {179, 4, 199})
            EXPECT_EQ(got[2].pixels[size_t(line * 320)], 11) << "line " << line;
    }
}

// For dissolve, wipe and venetian, frame i of n, counted from 0, uncovers (i + 1) / (n + 1) of the
// picture: 64000 / 5 = 12800 on the first of 4. The whole is left for the junction frame. The
// longer fade swaps the picture at once after its first frame. The names must be unique and made
// of letters, digits and underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(
    Types, TransitionE2E,
    testing::Values(TransitionCase{"dissolve_of_4", '4', 4, {12800, 25600, 38400, 51200}},
                    TransitionCase{"wipe_of_9",
                                   '2',
                                   9,
                                   {6400, 12800, 19200, 25600, 32000, 38400, 44800, 51200, 57600}},
                    TransitionCase{"venetian_of_3", '3', 3, {16000, 32000, 48000}},
                    TransitionCase{"fade_out_of_1", '1', 1, {0}},
                    TransitionCase{"fade_out_of_4", '1', 4, {0, 64000, 64000, 64000}},
                    TransitionCase{"circle_wipe_of_3", '5', 3, {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(AssemblyE2E, TransitionLengthsTypedOutsideOneToAHundred) {
    struct Typed {
        const char* typed;
        int frames;  // in the flic afterwards
        int refused;  // times the join was refused as too long
    };
    // A length typed past the slider's 100 is kept; one that would pass the frame limit is
    // refused with its message and the flic stays as it was.
    for (const Typed& t : {Typed{"150", 154, 0}, Typed{"3950", 2, 1}, Typed{"0", 2, 0},
                           Typed{"-3", 2, 0}}) {
        SCOPED_TRACE(t.typed);
        AssemblySession s;
        s.write_flic("FIRST.FLI", {solid(10), solid(11)});
        s.write_flic("SECOND.FLI", {solid(20, true), solid(21, true)});
        s.flic_item(kJoin);
        s.add("key 1\n");
        s.choose_file("SECOND.FLI");
        s.add(std::string("key 2\nkey 2\nkey Esc\ntype ") + t.typed + "\nkey Enter\n");
        const test::Outcome run = s.run("FIRST.FLI");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(count_of(run.err, "Too many frames, sorry."), t.refused) << run.err;
        Frame ring;
        const std::vector<Frame> got = stored_frames(&ring);
        ASSERT_EQ(got.size(), size_t(t.frames));
        EXPECT_TRUE(got.back() == (t.frames > 2 ? solid(21, true) : solid(11)));
    }
}

// Placing the first frame with "Use incoming colors" of a flic whose colours hold no greys: the
// status line over the picture shows its coordinates in the menu colours (reserved in 251 to
// 255 then), not in what the old colours' places hold in the new map.
TEST(AssemblyE2E, PlacingTheFirstFrameShowsTheStatusLineInTheMenuColours) {
    AssemblySession s;
    s.write_flic("GREYS.FLI", {solid(30)});
    Frame no_greys = solid(1);
    no_greys.map.rgb.fill(0);
    no_greys.map.rgb[3] = 63;  // colour 1 is red, all others black
    s.write_flic("RED.FLI", {no_greys});
    s.flic_item(kComposite);
    s.add("key 1\n");  // Overlay Opaque
    s.choose_file("RED.FLI");
    s.add("key 3\nwait 2\n");  // Use incoming colors
    s.add("click 100 100\nmove 120 110\nwait 2\nshot " + s.home + "/moving.png\n");
    s.add("click 120 110\nwait 2\nkey n\nwait 2\n");
    const test::Outcome run = s.run("GREYS.FLI");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Composite flic starting this frame?"), 1) << run.err;
    const IndexedImage shot = test::read_shot(s.home + "/moving.png");
    // Row 0 under the status text is the menus' face: the grey (38, 38, 38).
    for (int x : {0, 20, 40}) {
        const uint8_t c = shot.pixels[size_t(x)];
        EXPECT_EQ(
            std::vector<uint8_t>(shot.palette.begin() + 3 * c, shot.palette.begin() + 3 * c + 3),
            (std::vector<uint8_t>{38, 38, 38}))
            << "column " << x << " colour " << int(c);
    }
}

TEST(AssemblyE2E, CrossFadeOverElevenFramesRisesInTenPercentSteps) {
    AssemblySession s;
    // Eleven frames have ten steps between the first and the last, so the share goes from 0 to 100
    // percent. Both flics use the plain ramp, where colours 1 and 63 are the greys 1 and 63.
    s.write_flic("BLACK.FLI", std::vector<Frame>(11, solid(1)));
    s.write_flic("WHITE.FLI", std::vector<Frame>(11, solid(63)));
    s.flic_item(kComposite);
    s.add("key 3\n");  // Cross-fade
    s.choose_file("WHITE.FLI");
    // The render polls for an interruption between frames: the quit keys wait until it ends.
    s.add("click 100 100\nwait 2\nclick 100 100\nwait 2\nkey y\nwait 200\n");
    const test::Outcome run = s.run("BLACK.FLI");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Composite flic starting this frame?"), 1) << run.err;

    Frame ring;
    const std::vector<Frame> got = stored_frames(&ring);
    ASSERT_EQ(got.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        // Glass at p percent of grey 63 over grey 1, rounded, is the grey of that level.
        const int p = i * 10;
        // The 50 rounds to the nearest: at 30 percent 1960 becomes 2010 and gives 20, where plain
        // division would give 19.
        const int grey = (1 * (100 - p) + 63 * p + 50) / 100;
        EXPECT_EQ(got[size_t(i)].pixels[32160], grey) << p << " percent";
        EXPECT_EQ(pixels_of(got[size_t(i)], uint8_t(grey)), 64000) << p << " percent";
    }
}

// The undo history keeps a join and a composite as one step each: Ctrl+Z gives back the flic
// as it was opened, and Ctrl+Y the flic the operation made.
TEST(AssemblyE2E, AJoinAndACompositeAreEachOneStepBackAndForward) {
    struct Case {
        const char* name;
        int menu_item;
        const char* choice;   // "to end", "Cross-fade"
        const char* answers;  // after the file: "Cut"; the cel placed and the frame confirmed
    };
    const Case cases[] = {
        {"join", kJoin, "key 1\n", "key 1\n"},
        {"composite", kComposite, "key 3\n",
         "click 100 100\nwait 2\nclick 100 100\nwait 2\nkey y\nwait 100\n"},
    };
    std::vector<Frame> ours;
    for (int k = 0; k < 6; ++k) ours.push_back(banded(10, k, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flic a run leaves when the keys follow the operation.
        auto flic_after = [&](const std::string& keys) {
            AssemblySession s;
            s.write_flic("OURS.FLI", ours);
            s.write_flic("OTHER.FLI", std::vector<Frame>(4, solid(63)));
            s.flic_item(c.menu_item);
            s.add(c.choice);
            s.choose_file("OTHER.FLI");
            s.add(std::string(c.answers) + keys + "wait 80\n");
            const test::Outcome run = s.run("OURS.FLI");
            EXPECT_EQ(run.code, 0) << run.err;
            Frame ring;
            return stored_frames(&ring);
        };
        const std::vector<Frame> made = flic_after("");
        EXPECT_FALSE(made == ours) << "the operation changed the flic";
        EXPECT_TRUE(flic_after("key Ctrl+Z\n") == ours);
        EXPECT_TRUE(flic_after("key Ctrl+Z\nkey Ctrl+Y\n") == made);
    }
}

// Decodes a flic with ffmpeg, so the file is judged by a reader other than the program's own.
// Returns the pixel indices of each picture without its palette.
std::vector<std::vector<uint8_t>> ffmpeg_pictures(const std::string& path) {
    const std::string raw = path + ".raw";
    // pal8 keeps the colour indices, and passthrough stops ffmpeg from repeating or dropping
    // frames to suit a frame rate.
    const std::string command = "ffmpeg -v error -y -i '" + path +
                                "' -f rawvideo -pix_fmt pal8 -fps_mode passthrough '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t kFrameBytes = 64000 + 1024;  // pal8: pixels, then the palette
    std::vector<std::vector<uint8_t>> frames;
    for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes)
        frames.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at) + 64000);
    return frames;
}

TEST(AssemblyE2E, ThreeFramesSavedBackwards) {
    AssemblySession s;
    // The maps alternate, so going backwards has to change the colours at each step as well as the
    // bands.
    const std::vector<Frame> frames = {banded(30, 0, false), banded(30, 1, true),
                                       banded(30, 2, false)};
    s.write_flic("THREE.FLI", frames);
    s.flic_item(kBackwards);
    s.choose_file("BACK.FLI");
    const test::Outcome run = s.run("THREE.FLI");
    ASSERT_EQ(run.code, 0) << run.err;

    Frame ring;
    const std::vector<Frame> got = fli_frames("C:\\BACK.FLI", &ring);
    ASSERT_EQ(got.size(), 3u);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(got[size_t(j)] == frames[size_t(2 - j)]) << j;
    EXPECT_TRUE(ring == frames[2]) << "the ring shows frame 2 again";
    Frame left_ring;
    EXPECT_EQ(stored_frames(&left_ring), frames) << "the flic itself is unchanged";

    // The checks with the program's own reader are done by now, so a machine without ffmpeg skips
    // only the outside check.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
    const std::vector<std::vector<uint8_t>> decoded = ffmpeg_pictures(s.home + "/BACK.FLI");
    // More than three is accepted, as a decoder may return the ring frame as a picture too.
    ASSERT_GE(decoded.size(), 3u);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(decoded[size_t(j)], frames[size_t(2 - j)].pixels) << "ffmpeg frame " << j;
}

// A join with a transition on a nearly full scratch drive, at rooms from none to enough: the run
// says the disk is full rather than that a file is truncated, and the flic is either the whole
// joined one or the one the user had, which the next start opens without a word.
TEST(AssemblyE2E, AJoinOnANearlyFullDriveLeavesTheFlicWhole) {
    std::vector<Frame> ours, theirs;
    for (int k = 0; k < 4; ++k) ours.push_back(banded(10, k, false));
    for (int k = 0; k < 3; ++k) theirs.push_back(banded(100, k, true));
    int failed = 0;
    for (const int room : {0, 30000, 60000, 90000, 120000, 150000, 1000000}) {
        SCOPED_TRACE(room);
        AssemblySession s;
        s.write_flic("FOUR.FLI", ours);
        s.write_flic("OTHER.FLI", theirs);
        ASSERT_EQ(s.run("FOUR.FLI").code, 0);
        // The start warns of the scratch space left and offers the drives; both are put away.
        s.script = room < 200000 ? "key Enter\nkey 0\n" : "";
        s.flic_item(kJoin);
        s.add("key 1\n");
        s.choose_file("OTHER.FLI");
        s.add("key 2\nkey 4\nkey Esc\ntype 3\nkey Enter\nwait 5\n");
        const test::Outcome run =
            test::run_script(s.home, s.script, "--disk-room " + std::to_string(room));
        EXPECT_EQ(count_of(run.err, "truncated"), 0) << run.err;
        EXPECT_EQ(run.code == 1, count_of(run.err, "Your work could not be saved.") > 0) << run.err;
        Frame ring;
        const std::vector<Frame> got = stored_frames(&ring);
        if (got.size() == ours.size()) {
            ++failed;
            EXPECT_GE(count_of(run.err, "Disk full!"), 1) << run.err;
            EXPECT_TRUE(got == ours);
            EXPECT_TRUE(ring == ours[0]);
        } else {
            ASSERT_EQ(got.size(), ours.size() + theirs.size() + 3) << run.err;
            EXPECT_TRUE(got.back() == theirs.back());
        }
        const test::Outcome next = test::run_script(s.home, "wait 3\n");
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(next.err, "") << "the start after is clean";
    }
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, 7);
}

}  // namespace
}  // namespace kx
