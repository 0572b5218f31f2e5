// Files made elsewhere brought in as a user does, run by kinetra-script: a GIF89a and a PNG
// through PIC FILES (the GIF reader's refusal, then the question, the import, Backspace), an FLC
// and an animated GIF opened from the command line and through FLIC FILES, and the question
// before a picture replaces a frame that is not empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "e2e/script_run.h"
#include "support/flc_writer.h"

namespace kx {
namespace {

using test::colour_at;
using test::count_of;
using test::kDoubleClickFirst;
using test::kDriveD;
using test::kFilesExit;
using test::kFilesLoad;
using test::kFirstEntry;
using test::kNameField;
using test::read_shot;

constexpr char kWildcard[] = "click 170 146\n";
constexpr char kImportQuestion[] = "Import it, scaled to fit in 256 colours?";

// Pixels of a shot that differ from a picture; the pointer covers fewer than kCursorPixels.
constexpr int kCursorPixels = 200;
int pixels_off(const IndexedImage& shot, const std::vector<uint8_t>& picture) {
    int off = 0;
    for (size_t i = 0; i < picture.size(); ++i) off += shot.pixels[i] != picture[i];
    return off;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The number of frames of the flic the run left, from the temporary flic's header.
int frames_left(const std::string& home) {
    const std::vector<uint8_t> temp = test::read_host_bytes(home + "/KXT/KXTEMP.FLX");
    return temp.size() >= 8 ? get16le(&temp[6]) : -1;
}

bool have_tools() {
    return std::system("command -v convert >/dev/null 2>&1") == 0 &&
           std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

// Drive D: is a home folder of the test's own, with the files in D:\PICS.
struct ImportSession {
    std::string home = test::make_temp_dir();
    std::string user = test::make_temp_dir();
    std::string shots = test::make_temp_dir();
    std::string pics = user + "/PICS";
    std::string script = test::kDismissNotice;
    ImportSession() {
        std::filesystem::create_directories(pics);
        setenv("HOME", user.c_str(), 1);
    }
    void add(const std::string& steps) { script += steps; }
    void shot(const std::string& name) {
        add("move 150 60\nwait 2\nkey Space\nshot " + shots + "/" + name + ".png\nkey Space\n");
    }
    IndexedImage picture(const std::string& name) const {
        return read_shot(shots + "/" + name + ".png");
    }
};

TEST(ImportE2E, PictureFilesBringInAGif89aAndAPngThroughTheImport) {
    if (!have_tools()) GTEST_SKIP() << "no ImageMagick or Pillow";
    ImportSession s;
    ASSERT_EQ(std::system(("cd '" + s.pics +
                           "' && convert -size 100x100 xc:magenta ball.gif && "
                           "convert -size 400x200 xc:yellow photo.png")
                              .c_str()),
              0);
    // A GIF89a typed into the name field: the reader refuses it, the import is offered.
    s.add(std::string("key P\nkey F\n") + kFilesLoad + kDriveD + kFirstEntry + kNameField +
          "key Esc\ntype BALL.GIF\nkey Enter\nkey Enter\nkey y\n" + kFilesExit);
    s.shot("gif");
    s.add("key Backspace\n");
    s.shot("undone");
    // The PNG picked from the list under the typed wildcard.
    s.add(std::string("key P\nkey F\n") + kFilesLoad + kWildcard +
          "key Esc\ntype *.PNG\nkey Enter\n" + kDoubleClickFirst + "key y\n" + kFilesExit);
    s.shot("png");
    const test::Outcome run = test::run_script(s.home, s.script);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Unknown GIF revision, sorry"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, kImportQuestion), 2) << run.err;
    const IndexedImage gif = s.picture("gif");
    EXPECT_EQ(colour_at(gif, 160, 100), (std::array<uint8_t, 3>{63, 0, 63}));
    EXPECT_EQ(colour_at(gif, 20, 100), (std::array<uint8_t, 3>{0, 0, 0}));  // square: bars
    EXPECT_EQ(gif.pixels[20 * 320 + 20], 0) << "the bars are the key colour";
    EXPECT_EQ(colour_at(s.picture("undone"), 160, 100), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(colour_at(s.picture("png"), 160, 100), (std::array<uint8_t, 3>{63, 63, 0}));
}

TEST(ImportE2E, OpeningAPictureOverAFrameThatIsNotEmptyAsksFirst) {
    if (!have_tools()) GTEST_SKIP() << "no ImageMagick or Pillow";
    ImportSession s;
    ASSERT_EQ(
        std::system(("cd '" + s.pics + "' && convert -size 100x100 xc:magenta ball.gif").c_str()),
        0);
    const std::string ball = s.pics + "/ball.gif";
    test::Outcome run = test::run_script(s.home, s.script + "drag 40 40 200 120\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // No keeps the frame; yes brings the picture in.
    run = test::run_script(s.home, "key n\nkey Space\nshot " + s.shots + "/kept.png\n",
                           "--open '" + ball + "'");
    EXPECT_EQ(count_of(run.err, "Open " + ball + "? / (It replaces the picture in frame 1.)"), 1)
        << run.err;
    EXPECT_NE(colour_at(s.picture("kept"), 160, 100), (std::array<uint8_t, 3>{63, 0, 63}));
    run = test::run_script(s.home, "key y\nkey Space\nshot " + s.shots + "/opened.png\n",
                           "--open '" + ball + "'");
    EXPECT_EQ(count_of(run.err, "(It replaces the picture in frame 1.)"), 1) << run.err;
    EXPECT_EQ(colour_at(s.picture("opened"), 160, 100), (std::array<uint8_t, 3>{63, 0, 63}));
}

TEST(ImportE2E, FlcsAndAnAnimatedGifOpenAsTheFlic) {
    if (!have_tools()) GTEST_SKIP() << "no ImageMagick or Pillow";
    ImportSession s;
    const flc_test::Animation screen = flc_test::every_chunk_animation(320, 200);
    write_file(s.pics + "/screen.flc", flc_test::flc_file(320, 200, 50, screen.records, true));
    const flc_test::Animation big = flc_test::every_chunk_animation(640, 480);
    write_file(s.pics + "/big.flc", flc_test::flc_file(640, 480, 50, big.records, false));
    ASSERT_EQ(std::system(("/usr/bin/python3 '" +
                           test::source_path("tests/files/import/pillow_animation.py") + "' '" +
                           s.pics + "'")
                              .c_str()),
              0);

    // An FLC of the screen's size is read as the flic it is: the first frame's pixels.
    s.shot("flc");
    test::Outcome run = test::run_script(s.home, s.script, "--open '" + s.pics + "/screen.flc'");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(frames_left(s.home), 5);
    EXPECT_LT(pixels_off(s.picture("flc"), screen.shown[0].pixels), kCursorPixels);
    // Another size comes through the import, after asking, since a flic is open.
    run = test::run_script(s.home, "key y\n", "--open '" + s.pics + "/big.flc'");
    EXPECT_EQ(count_of(run.err, "(It replaces the flic you were working on.)"), 1) << run.err;
    EXPECT_EQ(frames_left(s.home), 5);
    // So does an animated GIF, its frame shown twice as long repeated.
    run = test::run_script(s.home, "key y\n", "--open '" + s.pics + "/anim.gif'");
    EXPECT_EQ(count_of(run.err, "Open " + s.pics + "/anim.gif?"), 1) << run.err;
    EXPECT_EQ(frames_left(s.home), 5);

    // FLIC FILES: a typed FLC of 320 by 200 loads as it is; one of another size is refused by the
    // flic reader, then imported after asking.
    s.script =
        "key l\n" + std::string(kNameField) + "key Esc\ntype D:\\PICS\\SCREEN.FLC\nkey Enter\n";
    s.shot("loaded");
    run = test::run_script(s.home, s.script);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_LT(pixels_off(s.picture("loaded"), screen.shown[0].pixels), kCursorPixels) << run.err;
    run = test::run_script(s.home,
                           "key l\n" + std::string(kNameField) +
                               "key Esc\ntype D:\\PICS\\BIG.FLC\nkey Enter\nkey Enter\nkey y\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "Isn't a FLI file, sorry"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, kImportQuestion), 1) << run.err;
    EXPECT_EQ(frames_left(s.home), 5);
}

}  // namespace
}  // namespace kx
