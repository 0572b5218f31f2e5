// GIF files exchanged with other programs: Pillow, ImageMagick and gifsicle read the files a
// save writes to the same pixels and colours, and the GIF87a files they write, plain and
// interlaced, load with the right pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "files/gif.h"
#include "files_fixture.h"
#include "gif_pictures.h"
#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

using Bytes = std::vector<uint8_t>;

// Both the Pillow probe and the Pillow tests run this one interpreter, so a successful probe
// speaks for the Python that the tests use.
const char* const kPython = "/usr/bin/python3";

// The shell's own lookup decides: `command -v` exits with 0 only when it finds the name, and its
// output is thrown away. The name goes to the shell unquoted, so it must be a plain word.
bool have(const std::string& command) {
    return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// A missing interpreter and a missing module both give a non-zero status, so either one skips the
// Pillow tests.
bool have_pillow() {
    return std::system((std::string(kPython) + " -c 'import PIL' >/dev/null 2>&1").c_str()) == 0;
}

// Returns the raw status from system(), which callers compare only with 0. Error output joins
// standard output, so the other program's complaint shows in the test log.
int run(const std::string& command) {
    return std::system((command + " 2>&1").c_str());
}

// Keeps spaces and backslashes away from the shell. The path must not hold a single quote itself,
// as that would end the quoting.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// The stream closes on return, so a program started afterwards finds the whole file.
void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// 256 different colours, each component 0 to 63.
ColorMap distinct_colours() {
    // Entries with equal red lie a multiple of 64 apart, and green then tells them apart: entry 1
    // is (1, 1, 58) and entry 65 is (1, 16, 58). Green peaks at 48 + 12 = 60, within the 0 to 63
    // range.
    ColorMap map;
    for (int i = 0; i < 256; ++i) {
        map.rgb[3 * i] = uint8_t(i % 64);
        map.rgb[3 * i + 1] = uint8_t((i / 64) * 16 + i % 13);
        map.rgb[3 * i + 2] = uint8_t(63 - (i * 5) % 64);
    }
    return map;
}

// Each pixel's colour as 8-bit red, green, blue.
Bytes colours_of(const uint8_t* pixels, const ColorMap& map) {
    // Comparing colours instead of indexes lets a program renumber its colour table. Components
    // are scaled as in a saved file, so 63 becomes 252.
    Bytes rgb;
    rgb.reserve(3 * 64000);
    for (int i = 0; i < 64000; ++i)
        for (int k = 0; k < 3; ++k) rgb.push_back(uint8_t(map.rgb[3 * pixels[i] + k] * 4));
    return rgb;
}

class GifPeers : public testing::Test {
  protected:
    void SetUp() override {
        test::files_setup();
        dir_ = test::make_temp_dir();
    }
    std::string path(const std::string& file) const { return dir_ + "/" + file; }

    // Puts the picture on the display with the distinct colours and saves it as C:\OURS.GIF.
    std::string save_ours(const test::GifPicture& picture) {
        std::memcpy(display_screen.pixels, picture.pixels.data(), 64000);
        *display_screen.cmap = distinct_colours();
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
        // save the path is still returned and the caller carries on.
        EXPECT_TRUE(gif_save("C:\\OURS.GIF", display_screen)) << picture.name;
        return host_path("C:\\OURS.GIF");
    }

    // Copies a file another program wrote onto drive C: and loads it over a scribbled display.
    void load_theirs(const std::string& file, bool interlaced) {
        // A failed ASSERT here leaves only this function, so the calling test still goes on to its
        // pixel comparison. The scribble makes pixels that the load missed show up there.
        const Bytes bytes = test::read_host_bytes(file);
        // The checks below index into the 13 header bytes, so shorter files must stop here.
        ASSERT_GT(bytes.size(), 13u) << file;
        ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a") << file;
        test::write_host_file("C:\\THEIRS.GIF", bytes);
        test::paint_pattern(&display_screen, 5);
        ASSERT_TRUE(gif_load("C:\\THEIRS.GIF", &display_screen)) << file;
        EXPECT_TRUE(message_log().empty()) << file;
        // The first image descriptor tells whether the other program interlaced it.
        const size_t at = 13 + ((bytes[10] & 0x80) ? 3u << ((bytes[10] & 7) + 1) : 0u);
        // Flags of 0xD7 mean a table of 3 << 8 = 768 bytes, putting the comma at 781; without a
        // table it is at 13. An extension block before the image would fail this check.
        ASSERT_EQ(bytes[at], ',') << file;
        // The flags follow the comma and four 16-bit values, hence offset 9; bit 0x40 marks
        // interlacing.
        EXPECT_EQ((bytes[at + 9] & 0x40) != 0, interlaced) << file;
    }

    std::string dir_;
};

TEST_F(GifPeers, PillowReadsOurFiles) {
    if (!have_pillow()) GTEST_SKIP() << "Pillow is not installed";
    const std::string script = path("read.py");
    // The temporary stream is destroyed at the end of this statement, so the script is complete on
    // disk before Python runs. Its assert turns a wrong size or mode into a non-zero exit status.
    std::ofstream(script) << "import sys\n"
                             "from PIL import Image\n"
                             "im = Image.open(sys.argv[1])\n"
                             "assert im.size == (320, 200) and im.mode == 'P', (im.size, im.mode)\n"
                             "open(sys.argv[2], 'wb').write(im.tobytes())\n"
                             "open(sys.argv[3], 'wb').write(bytes(im.getpalette()[:768]))\n";
    for (const test::GifPicture& picture : test::gif_pictures()) {
        const std::string ours = save_ours(picture);
        // The output files are reused for each picture, so a failed run must stop the test before
        // an earlier picture's output is compared.
        ASSERT_EQ(run(std::string(kPython) + " " + quoted(script) + " " + quoted(ours) + " " +
                      quoted(path("pixels")) + " " + quoted(path("palette"))),
                  0)
            << picture.name;
        // Mode P keeps colour indexes, so here the indexes themselves must match, and the palette
        // is checked separately.
        EXPECT_EQ(test::read_host_bytes(path("pixels")), picture.pixels) << picture.name;
        Bytes table;
        for (uint8_t component : distinct_colours().rgb) table.push_back(uint8_t(component * 4));
        EXPECT_EQ(test::read_host_bytes(path("palette")), table) << picture.name;
    }
}

TEST_F(GifPeers, ImageMagickReadsOurFiles) {
    if (!have("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    for (const test::GifPicture& picture : test::gif_pictures()) {
        const std::string ours = save_ours(picture);
        // Raw RGB at depth 8 has no header: three bytes a pixel, 192000 in all, the layout
        // colours_of builds.
        ASSERT_EQ(run("convert " + quoted(ours) + " -depth 8 rgb:" + quoted(path("out.rgb"))), 0)
            << picture.name;
        EXPECT_EQ(test::read_host_bytes(path("out.rgb")),
                  colours_of(picture.pixels.data(), distinct_colours()))
            << picture.name;
    }
}

// gifsicle must decode every row to interlace them, and its interlaced file loads back here.
TEST_F(GifPeers, GifsicleInterlacesOurFiles) {
    if (!have("gifsicle")) GTEST_SKIP() << "gifsicle is not installed";
    for (const test::GifPicture& picture : test::gif_pictures()) {
        const std::string ours = save_ours(picture);
        const std::string theirs = path("interlaced.gif");
        ASSERT_EQ(run("gifsicle --interlace " + quoted(ours) + " -o " + quoted(theirs)), 0);
        load_theirs(theirs, true);
        // Colours are compared because gifsicle may reorder the table or drop unused entries.
        EXPECT_EQ(colours_of(display_screen.pixels, *display_screen.cmap),
                  colours_of(picture.pixels.data(), distinct_colours()))
            << picture.name;
    }
}

TEST_F(GifPeers, PillowFilesLoad) {
    if (!have_pillow()) GTEST_SKIP() << "Pillow is not installed";
    const Bytes pixels = test::noise_pixels(64000, 11);
    write_bytes(path("pixels"), pixels);
    Bytes palette;
    for (uint8_t component : distinct_colours().rgb) palette.push_back(uint8_t(component * 4));
    write_bytes(path("palette"), palette);
    for (bool interlaced : {false, true}) {
        const std::string out = path(interlaced ? "pil_i.gif" : "pil.gif");
        // The code sits inside double quotes on the command line, so it may use only single quotes
        // itself.
        const std::string code =
            "from PIL import Image; import sys; "
            "im = Image.frombytes('P', (320, 200), open(sys.argv[1], 'rb').read()); "
            "im.putpalette(open(sys.argv[2], 'rb').read()); "
            "im.save(sys.argv[3], interlace=" +
            std::string(interlaced ? "True" : "False") + ", optimize=False)";
        ASSERT_EQ(run(std::string(kPython) + " -c \"" + code + "\" " + quoted(path("pixels")) +
                      " " + quoted(path("palette")) + " " + quoted(out)),
                  0);
        load_theirs(out, interlaced);
        EXPECT_EQ(colours_of(display_screen.pixels, *display_screen.cmap),
                  colours_of(pixels.data(), distinct_colours()))
            << "interlaced " << interlaced;
    }
}

TEST_F(GifPeers, ImageMagickFilesLoad) {
    if (!have("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const Bytes pixels = test::noise_pixels(64000, 12);
    const Bytes rgb = colours_of(pixels.data(), distinct_colours());
    // Raw RGB carries no dimensions, so the command below has to give size and depth.
    write_bytes(path("in.rgb"), rgb);
    for (bool interlaced : {false, true}) {
        const std::string out = path(interlaced ? "im_i.gif" : "im.gif");
        // The GIF87: prefix forces the revision that load_theirs insists on. The picture has at
        // most 256 colours, so they all fit in one table.
        ASSERT_EQ(
            run("convert -size 320x200 -depth 8 rgb:" + quoted(path("in.rgb")) +
                (interlaced ? " -interlace GIF" : " -interlace none") + " GIF87:" + quoted(out)),
            0);
        load_theirs(out, interlaced);
        // ImageMagick builds its own table from the RGB data, so indexes mean nothing here. Each
        // component is a multiple of 4 and survives the loader's 6-bit form: 252 loads as 63 and
        // scales back to 252.
        EXPECT_EQ(colours_of(display_screen.pixels, *display_screen.cmap), rgb)
            << "interlaced " << interlaced;
    }
}

}  // namespace
}  // namespace kx
