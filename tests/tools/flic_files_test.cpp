// The files kinetra-flic is given: an output is never one of its inputs and never takes the place
// of a device, a FIFO or a folder; a symbolic link is written where it points; an input that is
// not a regular file is refused before anything reads it; a png that stops part way says how far
// it came.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "flic/codec_pictures.h"
#include "flic/fli_format.h"
#include "flic_tool_run.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using codec_test::grey_map;
using codec_test::kW;
using codec_test::painted_picture;
using codec_test::with_brush_stroke;

// Two pictures and a four-frame flic of them, a FIFO, a folder, a link to a picture and a loop
// of links.
std::string make_inputs() {
    const std::string dir = test::make_temp_dir();
    test::write_png(dir + "/a.png", painted_picture(), grey_map());
    test::write_png(dir + "/b.png", with_brush_stroke(painted_picture()), grey_map());
    // The two names are given twice so that the flic has four frames, the total that the "of 4
    // frames" messages in the last test count on.
    const test::ToolRun built = test::run_tool(dir, "build walk.fli a.png b.png a.png b.png");
    EXPECT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir + "/sub");
    // A relative target is resolved from the folder that holds the link, so this reaches a.png
    // beside it whatever the current folder is.
    fs::create_symlink("a.png", dir + "/to-a.png");
    // A link can be made before its target exists, so loop1 may name loop2 first. The two then
    // point at each other, and following either one never reaches a file.
    fs::create_symlink("loop2", dir + "/loop1");
    fs::create_symlink("loop1", dir + "/loop2");
    return dir;
}

// Each row is a command line that must fail: code 1 where a file is refused, code 2 where the
// command line itself is wrong. All rows share one folder, and since no row may change it, their
// order does not matter.
TEST(FlicFiles, RefusesOutputsThatAreInputsOrNoPlainFilesAndInputsThatAreNoFiles) {
    const std::string dir = make_inputs();
    const std::vector<std::string> kept = {"a.png", "b.png", "walk.fli"};
    std::vector<std::string> before;
    // The contents are taken before the first run, so the comparison after the loop covers the
    // effect of all the cases together.
    for (const std::string& name : kept) before.push_back(test::read_host_text(dir + "/" + name));
    struct Case {
        const char* args;
        int code;
        const char* message;
    } cases[] = {
        {"gif walk.fli walk.fli", 1, "walk.fli would write over the input walk.fli"},
        {"sheet walk.fli ./walk.fli", 1, "./walk.fli would write over the input walk.fli"},
        {"build a.png a.png", 1, "a.png would write over the input a.png"},
        {"build b.png a.png b.png", 1, "b.png would write over the input b.png"},
        {"import a.png a.png", 1, "a.png would write over the input a.png"},
        {"import b.png a.png to-a.png", 1, "to-a.png would write over the input a.png"},
        {"gif walk.fli /dev/null", 1, "/dev/null is not a regular file"},
        {"gif walk.fli fifo", 1, "fifo is not a regular file"},
        {"build sub a.png", 1, "sub is not a regular file"},
        {"gif walk.fli loop1", 1, "loop1 is a symbolic link that leads nowhere"},
        {"info fifo", 1, "fifo is not a regular file"},
        {"decode fifo", 1, "fifo is not a regular file"},
        {"png fifo frames", 1, "fifo is not a regular file"},
        {"gif fifo out.gif", 1, "fifo is not a regular file"},
        {"sheet fifo out.png", 1, "fifo is not a regular file"},
        {"build out.fli a.png fifo", 1, "fifo is not a regular file"},
        {"import fifo out.fli", 1, "fifo is not a regular file"},
        {"import sub out.fli", 1, "sub is not a regular file"},
        {"import --bogus a.png out.fli", 2, "unknown option --bogus"},
        {"gif walk.fli out.gif --scale 9", 2, "--scale needs a scale from 1 to 8"},
        {"png walk.fli frames --scale 0", 2, "--scale needs a scale from 1 to 8"},
        {"sheet walk.fli out.png --columns 0", 2, "--columns needs a number of columns from 1"},
        {"build out.fli --speed 65536 a.png", 2, "--speed needs a number of jiffies from 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Opening a FIFO for reading normally waits for a writer, and none comes here. A tool that
        // opened one before looking at its type would hang at this call instead of failing a
        // check.
        const test::ToolRun r = test::run_tool(dir, c.args);
        EXPECT_EQ(r.code, c.code);
        // The message is searched for, not compared whole, so more text may follow it, as the
        // usage text does for code 2.
        EXPECT_NE(r.err.find("kinetra-flic: " + std::string(c.message)), std::string::npos)
            << r.err;
        if (c.code == 2) {
            EXPECT_NE(r.err.find("usage: kinetra-flic"), std::string::npos);
        }
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(test::read_host_text(dir + "/" + kept[i]), before[i]) << kept[i];
    }
    // An output put in place by a rename would leave a regular file under these names, so the kind
    // of each one is checked as well as the exit code.
    EXPECT_TRUE(fs::is_fifo(dir + "/fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(dir + "/to-a.png"));
    // is_symlink looks at the link itself and does not follow it, which is why it can answer for a
    // loop.
    EXPECT_TRUE(fs::is_symlink(dir + "/loop1"));
    // These are the output names of the refused commands, plus the unknown option, which must not
    // have been taken for a file name.
    for (const char* made : {"out.gif", "out.png", "out.fli", "frames", "--bogus"}) {
        EXPECT_FALSE(fs::exists(dir + "/" + made)) << made;
    }
}

TEST(FlicFiles, ASymbolicLinkIsWrittenWhereItPoints) {
    const std::string dir = make_inputs();
    // A link to a file not there yet, and a chain of two links, one of them absolute.
    fs::create_symlink("sub/target.gif", dir + "/link.gif");
    // The absolute link sits in the middle of the chain: chain.fli names middle.fli relative to
    // its folder, and middle.fli gives the full path of sub/last.fli.
    fs::create_symlink(dir + "/sub/last.fli", dir + "/middle.fli");
    fs::create_symlink("middle.fli", dir + "/chain.fli");
    struct Case {
        const char* args;
        const char* link;
        const char* target;
        const char* starts;  // the first bytes the target must hold
    } cases[] = {
        {"gif walk.fli link.gif", "link.gif", "sub/target.gif", "GIF89a"},
        {"gif walk.fli link.gif --scale 2", "link.gif", "sub/target.gif", "GIF89a\x80\x02"},
        {"build chain.fli a.png b.png", "chain.fli", "sub/last.fli", ""},
        {"import a.png chain.fli", "chain.fli", "sub/last.fli", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::ToolRun r = test::run_tool(dir, c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        // The link must still be a link afterwards; an output renamed over it would have replaced
        // it.
        EXPECT_TRUE(fs::is_symlink(dir + "/" + c.link));
        // symlink_status does not follow links, so the target itself has to be a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/" + c.target)));
        const std::string bytes = test::read_host_text(dir + "/" + c.target);
        EXPECT_EQ(bytes.substr(0, std::string(c.starts).size()), c.starts);
    }
    EXPECT_TRUE(fs::is_symlink(dir + "/middle.fli"));
    // Reading goes through both links too, to the flic that the last row wrote.
    EXPECT_EQ(test::run_tool(dir, "info chain.fli").code, 0);
    // Names that start with "-" are files after "--".
    fs::copy_file(dir + "/a.png", dir + "/-a.png");
    const test::ToolRun dashed = test::run_tool(dir, "build -- -a.fli -a.png");
    EXPECT_EQ(dashed.code, 0) << dashed.err;
    EXPECT_TRUE(fs::is_regular_file(dir + "/-a.fli"));
}

// Spoils the magic number of frame `index` (from 0) of an FLI file.
void spoil_frame(const std::string& path, int index) {
    // Opening for both reading and writing keeps the existing contents; opening for output alone
    // would empty the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    uint32_t at = kFlicHeaderBytes;
    for (int i = 0; i < index; ++i) {
        uint8_t size[4];
        file.seekg(at);
        file.read(reinterpret_cast<char*>(size), 4);
        // A record begins with its own size in four bytes, low byte first, and the size counts the
        // whole record, so adding it gives the start of the next. For index 2 the loop makes two
        // such steps from the end of the file header.
        at += get32le(size);
    }
    // The magic number comes right after the four size bytes. The size is left as it is, so only
    // this frame's mark is wrong.
    file.seekp(at + 4);
    file.write("\0\0", 2);
    // A failed read or write leaves the stream in a failed state, so one check at the end covers
    // every step. In a helper, ASSERT leaves only the helper, and the calling test goes on.
    ASSERT_TRUE(file.good());
}

TEST(FlicFiles, PngStoppedPartWaySaysHowManyFramesItWrote) {
    const std::string dir = make_inputs();
    fs::copy_file(dir + "/walk.fli", dir + "/bad.fli");
    // Index 2 is the third frame, so two good frames come before the stop.
    spoil_frame(dir + "/bad.fli", 2);
    fs::create_directory(dir + "/blocked");
    // The FIFO has the name of the second output, so the tool can write frame 1 and must then
    // stop.
    ASSERT_EQ(mkfifo((dir + "/blocked/frame0002.png").c_str(), 0600), 0);
    struct Case {
        const char* args;
        const char* folder;
        const char* problem;
        const char* stop;
        int written;
    } cases[] = {
        {"png bad.fli frames", "frames", "Bad magic! Not a FLI frame.",
         "wrote 2 of 4 frames into frames", 2},
        {"png walk.fli blocked", "blocked", "blocked/frame0002.png is not a regular file",
         "wrote 1 of 4 frames into blocked", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::ToolRun r = test::run_tool(dir, c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        // The newline in the search text makes the folder name the end of the line.
        EXPECT_NE(r.err.find("kinetra-flic: " + std::string(c.stop) + "\n"), std::string::npos)
            << r.err;
        // The frames counted as written must be whole pictures that can be read back, not just
        // names in the folder. The fixed "000" holds for single digits only.
        for (int i = 1; i <= c.written; ++i) {
            const std::string frame =
                std::string(c.folder) + "/frame000" + std::to_string(i) + ".png";
            EXPECT_EQ(test::read_png(dir + "/" + frame).width, kW) << frame;
        }
    }
    EXPECT_FALSE(fs::exists(dir + "/frames/frame0003.png"));
    EXPECT_TRUE(fs::is_fifo(dir + "/blocked/frame0002.png"));
}

}  // namespace
}  // namespace kx
