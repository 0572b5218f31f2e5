// `kinetra FILE` as a file manager starts it: the file opened once the program is up, by its
// kind, run through kinetra-script's --open, which takes the same path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/script_run.h"
#include "files/side_formats.h"
#include "raster/screen.h"
#include "support/gif_writer.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::colour_at;
using test::count_of;
using test::read_shot;
using test::run_script;

// Two pictures of another size (ImageMagick's "xc:red", "gradient:red-blue") made into a
// two-frame FLI by kinetra-flic import.
std::string import_two_picture_flic(const std::string& dir, const char* first, const char* second) {
    const std::string command = "cd '" + dir + "' && convert -size 64x40 " + first +
                                " a.png && convert -size 64x40 " + second + " b.png && '" +
                                test::tool_path("kinetra-flic") +
                                "' import a.png b.png walk.fli >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return dir + "/walk.fli";
}

class OpenFile : public testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
        home = test::make_temp_dir();
        work = test::make_temp_dir();
    }
    std::string home, work;
};

TEST_F(OpenFile, AnFliBecomesTheFlicAndReplacingWorkAsksFirst) {
    const std::string fli = import_two_picture_flic(work, "gradient:red-blue", "xc:blue");
    // With the menus put away the whole picture shows, the rows they covered included: red at
    // the top, blue at the foot.
    auto run = run_script(home, std::string(test::kDismissNotice) + "key Space\nshot " + work +
                                    "/0.png\nkey Right\nshot " + work + "/1.png\n",
                          "--open '" + fli + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const IndexedImage first = read_shot(work + "/0.png");
    EXPECT_GT(colour_at(first, 160, 1)[0], 55);
    EXPECT_LT(colour_at(first, 160, 1)[2], 8);
    EXPECT_LT(colour_at(first, 160, 198)[0], 8);
    EXPECT_GT(colour_at(first, 160, 198)[2], 55);
    for (int y : {1, 100, 198})
        EXPECT_EQ(colour_at(read_shot(work + "/1.png"), 160, y), (std::array<uint8_t, 3>{0, 0, 63}));

    // The next run continues that flic, so opening another one asks; "no" keeps it.
    const std::string other = import_two_picture_flic(test::make_temp_dir(), "xc:lime", "xc:lime");
    run = run_script(home, "key n\nshot " + work + "/kept.png\n", "--open '" + other + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "(It replaces the flic you were working on.)"), 1) << run.err;
    EXPECT_EQ(colour_at(read_shot(work + "/kept.png"), 160, 100), (std::array<uint8_t, 3>{0, 0, 63}));
    run = run_script(home, "key y\nshot " + work + "/new.png\n", "--open '" + other + "'");
    EXPECT_EQ(colour_at(read_shot(work + "/new.png"), 160, 100), (std::array<uint8_t, 3>{0, 63, 0}));
}

TEST_F(OpenFile, PicturesGoIntoTheCurrentFrame) {
    // A PNG of another size is scaled to fit, with black bars at the sides.
    ASSERT_EQ(std::system(("cd '" + work + "' && convert -size 400x200 xc:yellow wide.png && "
                           "convert -size 100x100 xc:magenta tall.gif").c_str()),
              0);
    auto run = run_script(home, std::string(test::kDismissNotice) + "shot " + work + "/wide.png\n",
                          "--open '" + work + "/wide.png'");
    ASSERT_EQ(run.code, 0) << run.err;
    IndexedImage shot = read_shot(work + "/wide.png");
    EXPECT_EQ(colour_at(shot, 160, 100), (std::array<uint8_t, 3>{63, 63, 0}));
    EXPECT_EQ(colour_at(shot, 160, 10), (std::array<uint8_t, 3>{0, 0, 0}));  // 160 high, centred

    // A GIF89a from another program goes through the same path, after the question that the
    // picture now in the frame asks for.
    run = run_script(home, "key y\nshot " + work + "/tall.png\n", "--open '" + work + "/tall.gif'");
    shot = read_shot(work + "/tall.png");
    EXPECT_EQ(colour_at(shot, 160, 100), (std::array<uint8_t, 3>{63, 0, 63}));
    EXPECT_EQ(colour_at(shot, 20, 100), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(OpenFile, AFileThatCannotBeReadSaysSoAndTheProgramStarts) {
    std::system(("echo junk > '" + work + "/junk.png' && echo junk > '" + work + "/junk.fli'").c_str());
    // A GIF whose only image has no pixels, which once crashed the import at start.
    test::GifBytes zero = test::gif_start(0, 0);
    test::gif_add_image(zero, 0, 0, 0, 0, test::gif_short_data());
    zero.push_back(';');
    std::ofstream(work + "/zero.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(zero.data()), std::streamsize(zero.size()));
    // The flic worked on is not empty, so an FLI would ask before replacing it.
    run_script(home, std::string(test::kDismissNotice),
               "--open '" + import_two_picture_flic(work, "xc:red", "xc:blue") + "'");
    for (const std::string& name :
         {work + "/missing.fli", work + "/junk.png", work + "/junk.fli", work + "/zero.gif"}) {
        const auto run = run_script(home, std::string(test::kDismissNotice) + "key Enter\nshot " +
                                              work + "/after.png\n",
                                    "--open '" + name + "'");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(count_of(run.err, name), 1) << run.err;
        EXPECT_EQ(count_of(run.err, "No such file.") + count_of(run.err, "is not a PNG or GIF") +
                      count_of(run.err, "Isn't a FLI file, sorry") +
                      count_of(run.err, "is a damaged GIF file"),
                  1)
            << run.err;
        EXPECT_EQ(count_of(run.err, "replaces the flic"), 0) << "nothing asked: " << run.err;
    }
}

}  // namespace
}  // namespace kx
