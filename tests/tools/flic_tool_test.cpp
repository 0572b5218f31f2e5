// kinetra-flic as a user runs it: building an FLI from PNG frames, reading it back with info and
// extract, and one clear line for every kind of bad input.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "color/default_cmap.h"
#include "flic/codec_pictures.h"
#include "flic/fli_file.h"
#include "flic/fli_format.h"
#include "flic_tool_run.h"
#include "platform/platform.h"

namespace kx {
namespace {

using codec_test::grey_map;
using codec_test::kH;
using codec_test::kW;
using codec_test::painted_picture;
using codec_test::Picture;
using codec_test::rainbow_map;
using codec_test::scrolled;
using codec_test::with_brush_stroke;
using test::Frame;

using test::read_png;
using test::run_tool;
using test::ToolRun;
using test::write_png;

void write_rgb_png(const std::string& path) {
    // libpng's simplified API wants the structure zeroed and its version set before use; the
    // remaining fields describe the pixels handed over.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kW;
    image.height = kH;
    image.format = PNG_FORMAT_RGB;
    // Three bytes a pixel, 320 x 200 x 3 = 192000 in all. The picture is valid but has no palette,
    // which is what the indexed reader has to refuse.
    std::vector<uint8_t> rgb(kW * kH * 3, 100);
    // A row stride of 0 lets libpng work out tightly packed rows, and the colour map is null
    // because the format is plain RGB.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

// The second frame changes the picture but keeps the map, and the third changes both. The tests
// lean on this: info must show a frame without a colour chunk, and the third frame must differ
// from the first to serve as a wrong ring target.
std::vector<Frame> frames_for_build() {
    const Picture painted = painted_picture();
    return {{painted, grey_map()},
            {with_brush_stroke(painted), grey_map()},
            {scrolled(painted, 20), rainbow_map()}};
}

TEST(FlicTool, BuildThenInfoAndExtractGiveTheFramesBack) {
    const std::string dir = test::make_temp_dir();
    const std::vector<Frame> frames = frames_for_build();
    std::string names;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "in" + std::to_string(i) + ".png";
        write_png(dir + "/" + name, frames[i].pixels, frames[i].map);
        names += " " + name;
    }
    ToolRun built = run_tool(dir, "build walk.fli --speed 7" + names);
    ASSERT_EQ(built.code, 0) << built.err;

    ToolRun info = run_tool(dir, "info walk.fli");
    ASSERT_EQ(info.code, 0) << info.err;
    // The line breaks in these strings pin the match: "frames 3\n" cannot match "frames 30", and
    // "\nframe 1: " matches only at the start of a line.
    for (const char* line : {"magic 0xAF11\n", "frames 3\n", "width 320\n", "height 200\n",
                             "depth 8\n", "flags 3\n", "speed 7\n", "\nframe 1: ", "\nframe 3: ",
                             "\nring: "}) {
        EXPECT_NE(info.out.find(line), std::string::npos) << line << " in\n" << info.out;
    }
    // The size that info reports has to equal the length of the file on disk.
    EXPECT_NE(info.out.find("size " + std::to_string(test::read_host_text(dir + "/walk.fli").size()) + "\n"),
              std::string::npos);
    // Frame 2 is the brush stroke alone: a line-delta chunk and no colour chunk.
    EXPECT_NE(info.out.find("frame 2: "), std::string::npos);
    EXPECT_NE(info.out.find(" 1 chunk: 12 ("), std::string::npos) << info.out;

    ToolRun extracted = run_tool(dir, "extract walk.fli out");
    ASSERT_EQ(extracted.code, 0) << extracted.err;
    EXPECT_NE(extracted.out.find("ring frame turns the last picture back into the first"),
              std::string::npos);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Extracted pictures count from 1, so frames[0] is frame0001.png. The fixed "frame000"
        // prefix holds for up to nine frames.
        const IndexedImage image = read_png(dir + "/out/frame000" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(image.width, kW);
        EXPECT_EQ(image.height, kH);
        EXPECT_TRUE(image.pixels == frames[i].pixels);
        EXPECT_TRUE(std::equal(image.palette.begin(), image.palette.end(), frames[i].map.rgb.begin()));
    }
    // The file holds four records for three frames; the ring frame is checked by extract but must
    // not come out as a fourth picture.
    EXPECT_FALSE(std::ifstream(dir + "/out/frame0004.png").good());
}

TEST(FlicTool, ExtractSaysWhenTheRingFrameIsWrong) {
    // This test calls the codec in its own process, since build would write a correct ring. The
    // tool then runs in program_home(), where the codec put ODD.FLI.
    test::ensure_arena();
    const std::vector<Frame> frames = frames_for_build();
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    const std::string host = program_home() + "/odd.fli";
    const std::string name = "ODD.FLI";
    ASSERT_TRUE(fli_write_open(buffer.data(), name, frames[0].pixels.data(), &frames[0].map, 5));
    ASSERT_TRUE(fli_write_delta(buffer.data(), frames[0].pixels.data(), &frames[0].map,
                                frames[1].pixels.data(), &frames[1].map));
    // A ring frame that leads somewhere other than the first picture.
    ASSERT_TRUE(fli_write_ring(buffer.data(), frames[1].pixels.data(), &frames[1].map,
                               frames[2].pixels.data(), &frames[2].map));
    ToolRun r = run_tool(program_home(), "extract ODD.FLI out");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("ring frame does not turn the last picture back into the first"),
              std::string::npos) << r.err;
}

// An FLI of one black frame whose colours come from a default-colours chunk, as other writers
// make them: the frames taken out show the program's default colour map, not black.
TEST(FlicTool, TheDefaultColoursChunkGivesTheDefaultColourMap) {
    // Room for the file header and three frame headers, a little more than needed. With FLI's
    // 16-byte frame and 6-byte chunk headers, the frame takes 16 + 2 x 6 = 28 bytes and the ring
    // 16, so 44 of the 48 are used and the resize below cuts the rest.
    std::vector<uint8_t> file(kFlicHeaderBytes + 3 * kFrameHeaderBytes);
    // Both chunks are bare headers with no data behind them, so the frame's size is made of
    // headers alone.
    const uint32_t frame_bytes = kFrameHeaderBytes + 2 * kChunkHeaderBytes;
    FlicHeader header;
    header.size = uint32_t(kFlicHeaderBytes + frame_bytes + kFrameHeaderBytes);
    header.magic = kFliMagic;
    // The ring frame is not counted here, although header.size includes its bytes.
    header.frames = 1;
    header.width = kW;
    header.height = kH;
    header.depth = 8;
    header.speed = 5;
    write_flic_header(header, file.data());
    uint8_t* frame = file.data() + kFlicHeaderBytes;
    write_frame_header({frame_bytes, kFrameMagic, 2, {}}, frame);
    write_chunk_header({kChunkHeaderBytes, kChunkDefaultColours}, frame + kFrameHeaderBytes);
    write_chunk_header({kChunkHeaderBytes, kChunkBlack},
                       frame + kFrameHeaderBytes + kChunkHeaderBytes);
    // A ring frame with no chunks changes nothing, which is right for a flic of one frame: its
    // last picture already is its first.
    write_frame_header({kFrameHeaderBytes, kFrameMagic, 0, {}}, frame + frame_bytes);
    // The length must match header.size, so the spare bytes go before the file is written.
    file.resize(header.size);
    const std::string dir = test::make_temp_dir();
    std::ofstream(dir + "/DEFAULT.FLI", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    ToolRun r = run_tool(dir, "png DEFAULT.FLI out");
    ASSERT_EQ(r.code, 0) << r.err;
    const IndexedImage image = read_png(dir + "/out/frame0001.png");
    const std::array<uint8_t, 768>& expected = default_cmap().rgb;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.palette.begin()));
}

// Names that climb above the folder the tool runs in, or absolute names, reach the files they
// name. The rows run in order: later ones read what earlier ones built.
TEST(FlicTool, NamesAboveTheCurrentFolderReachTheirFiles) {
    const std::string dir = test::make_temp_dir();
    const Frame frame = frames_for_build()[0];
    write_png(dir + "/in0.png", frame.pixels, frame.map);
    std::filesystem::create_directories(dir + "/sub/deeper");
    // `where` is empty or starts with a slash, because it is appended directly to `dir`, as is
    // `made`.
    struct Case {
        std::string where;  // below dir
        std::string args;
        std::string made;   // a file the run must leave, below dir; "" for none
    } cases[] = {
        {"/sub", "build ../up.fli ../in0.png", "/up.fli"},
        {"/sub/deeper", "build ../../sub/../twice.fli ../../in0.png", "/twice.fli"},
        {"/sub", "build '" + dir + "/abs.fli' ../in0.png", "/abs.fli"},
        {"/sub/deeper", "extract ../../up.fli ../../pictures", "/pictures/frame0001.png"},
        {"/sub", "info ../twice.fli", ""},
        {"", "info sub/../abs.fli", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments resolve from the row's own folder: in /sub/deeper,
        // "../../sub/../twice.fli" climbs to `dir`, enters sub, leaves it again and ends at
        // twice.fli in `dir`. Running a row alone fails if the file it reads comes from an earlier
        // one.
        const ToolRun r = run_tool(dir + c.where, c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (!c.made.empty()) {
            EXPECT_TRUE(std::filesystem::exists(dir + c.made));
        }
    }
}

// Writes the files the bad-input cases use into `dir`.
void write_bad_inputs(const std::string& dir) {
    write_png(dir + "/good.png", painted_picture(), grey_map());
    std::string error;
    // A proper indexed PNG whose only fault is its size, so the size check is what refuses it.
    std::vector<uint8_t> small(10 * 10, 1);
    ASSERT_TRUE(write_indexed_png(dir + "/small.png", small.data(), 10, 10, grey_map().rgb.data(), &error));
    write_rgb_png(dir + "/rgb.png");
    std::ofstream(dir + "/text.png") << "not a picture";
    // 50 bytes are fewer than the 128 of a flic header, so the reader runs out of file within the
    // header.
    std::ofstream(dir + "/short.fli", std::ios::binary) << std::string(50, 'x');
    // A header with the FLI magic, then a frame header with the wrong magic.
    std::string header(128, '\0');
    // FLI numbers are little-endian: the bytes 11 AF at offset 4 read as the magic 0xAF11, and the
    // 1 at offset 6 is the low byte of the frame count.
    header[4] = char(0x11);
    header[5] = char(0xAF);
    header[6] = 1;
    std::string frame(16, '\0');
    // The record claims 16 bytes, just its own header, so its size is plausible and only the magic
    // 0xF1FB, in place of 0xF1FA, is wrong.
    frame[0] = 16;
    frame[4] = char(0xFB);
    frame[5] = char(0xF1);
    std::ofstream(dir + "/badframe.fli", std::ios::binary) << header << frame;
    // A frame that claims 2 MB, more than any record may hold.
    frame[0] = 0;
    // With byte 0 cleared, 0x20 in byte 2 makes the size 0x00200000 = 2097152.
    frame[2] = char(0x20);
    // The correct magic is put back, so the reader gets past the magic check and the size alone is
    // at fault.
    frame[4] = char(0xFA);
    std::ofstream(dir + "/mangled.fli", std::ios::binary) << header << frame;
}

TEST(FlicTool, BadInputGivesOneLineAndAFailingExit) {
    const std::string dir = test::make_temp_dir();
    write_bad_inputs(dir);
    struct Case {
        const char* args;
        int code;
        const char* message;
    } cases[] = {
        {"info missing.fli", 1, "Sorry Vexmoor Kinetra can't find: missing.fli"},
        {"info good.png", 1, "good.png: Isn't a FLI file, sorry"},
        {"info short.fli", 1, "short.fli: File truncated!"},
        {"info badframe.fli", 1, "Bad magic! Not a FLI frame."},
        {"extract mangled.fli out", 1, "File mangled: mangled.fli"},
        {"extract badframe.fli out", 1, "Bad magic! Not a FLI frame."},
        {"build x.fli rgb.png", 1, "is not an indexed-colour PNG"},
        {"build x.fli good.png small.png", 1, "small.png is 10x10, not 320x200"},
        {"build x.fli text.png", 1, "text.png is not a readable PNG file"},
        {"build x.fli missing.png", 1, "missing.png"},
        {"build nodir/x.fli good.png", 1, "Sorry Vexmoor Kinetra can't create: nodir/x.fli"},
        {"decode missing.fli", 1, "can't find: missing.fli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = run_tool(dir, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one line break means the tool printed its one message and nothing after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // This must come after the loop, as several rows try to build x.fli; one of them fails only at
    // its second picture, when good.png has already been accepted.
    EXPECT_FALSE(std::ifstream(dir + "/x.fli").good()) << "a refused build leaves no file";

    // Files are named in the messages as they were given, never by the names the codec uses.
    for (const std::string& given :
         {dir + "/short.fli", std::string("../") + std::filesystem::path(dir).filename().string() +
                                  "/short.fli"}) {
        SCOPED_TRACE(given);
        // The second name leaves the folder and comes back into it through its own name, so it is
        // relative yet not in its shortest form. The comparison is with the whole of stderr, so
        // any rewriting of the name shows.
        const ToolRun r = run_tool(dir, "info '" + given + "'");
        EXPECT_EQ(r.err, "kinetra-flic: " + given + ": File truncated!\n");
    }

    // A wrong command line says what is wrong, then how to use the tool.
    for (const char* args : {"", "bogus", "info", "build x.fli", "build x.fli --speed abc good.png",
                             "extract good.png", "decode x.fli --repeat 0"}) {
        SCOPED_TRACE(args);
        const ToolRun r = run_tool(dir, args);
        // Exit code 2 sets a wrong command line apart from the 1 given for bad files. The
        // arguments are judged before the files: x.fli does not exist here, yet "decode x.fli
        // --repeat 0" must give the usage text and not a missing file.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: kinetra-flic"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace kx
