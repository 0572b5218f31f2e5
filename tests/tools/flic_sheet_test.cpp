// Sharing pixel art enlarged: kinetra-flic png --scale and sheet, checked pixel for pixel against
// the frames the flic was built from.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flic/codec_pictures.h"
#include "flic_tool_run.h"

namespace kx {
namespace {

using codec_test::grey_map;
using codec_test::kH;
using codec_test::kW;
using codec_test::noise_picture;
using codec_test::painted_picture;
using codec_test::Picture;
using codec_test::rainbow_map;
using codec_test::scrolled;
using codec_test::with_brush_stroke;
using test::Frame;

// Five frames, so that no sheet of two or three columns is full.
std::vector<Frame> five_frames(const ColorMap& later_map) {
    // The first frame keeps the grey map whatever is passed. Passing grey_map() therefore gives
    // one map for all frames, and any other map gives a flic whose colours change after frame 1.
    const Picture painted = painted_picture();
    return {{painted, grey_map()},
            {with_brush_stroke(painted), later_map},
            {scrolled(painted, 20), later_map},
            {scrolled(painted, 75), later_map},
            {noise_picture(3), later_map}};
}

// Builds walk.fli of the frames in a new folder; returns the folder.
std::string build_flic(const std::vector<Frame>& frames) {
    const std::string dir = test::make_temp_dir();
    std::string names;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "in" + std::to_string(i) + ".png";
        test::write_png(dir + "/" + name, frames[i].pixels, frames[i].map);
        names += " " + name;
    }
    // The order of the names on the command line is the order of the frames, so frame i of the
    // flic can be compared with frames[i].
    const test::ToolRun built = test::run_tool(dir, "build walk.fli" + names);
    EXPECT_EQ(built.code, 0) << built.err;
    return dir;
}

// What pixel (x, y) of an enlarged picture or sheet shows: the frame and its pixel, or -1 for
// the frame past the last one.
struct SheetGeometry {
    int columns, scale, frames;
    std::pair<int, int> at(int x, int y) const {
        const int cell_w = kW * scale, cell_h = kH * scale;
        // Cells fill row by row. With 2 columns at scale 2 a cell is 640 by 400, so (700, 410)
        // lies in frame 1 * 2 + 1 = 3, at pixel 10 / 2 * 320 + 60 / 2 = 1630. With five frames,
        // (700, 900) gives 2 * 2 + 1 = 5 and is empty.
        const int frame = (y / cell_h) * columns + x / cell_w;
        if (frame >= frames) return {-1, 0};
        return {frame, (y % cell_h) / scale * kW + (x % cell_w) / scale};
    }
};

TEST(FlicSheet, PngScaleEnlargesEveryPixelToASquare) {
    const std::vector<Frame> frames = five_frames(rainbow_map());
    const std::string dir = build_flic(frames);
    const test::ToolRun r = test::run_tool(dir, "png walk.fli big --scale 3");
    ASSERT_EQ(r.code, 0) << r.err;
    // A single enlarged frame is a sheet of one cell, so only the pixel part of the answer is used
    // below.
    const SheetGeometry one{1, 3, 1};
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        const IndexedImage image =
            test::read_png(dir + "/big/frame000" + std::to_string(f + 1) + ".png");
        // The size is asserted first because the loops index the pixels with a fixed row length of
        // 960.
        ASSERT_EQ(image.width, 960);
        ASSERT_EQ(image.height, 600);
        // Differences are counted and checked once, so a bad picture gives one failure instead of
        // up to 576000.
        int wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 960; ++x)
                wrong += image.pixels[size_t(y * 960 + x)] !=
                         frames[f].pixels[size_t(one.at(x, y).second)];
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(
            std::equal(image.palette.begin(), image.palette.end(), frames[f].map.rgb.begin()));
    }
}

TEST(FlicSheet, FramesOfOneColourMapMakeAnIndexedSheet) {
    const std::vector<Frame> frames = five_frames(grey_map());
    const std::string dir = build_flic(frames);
    struct Case {
        const char* options;
        SheetGeometry geometry;
        int width, height;
    } cases[] = {
        {"", {3, 1, 5}, 960, 400},  // as near square as five frames go
        {" --columns 2 --scale 2", {2, 2, 5}, 1280, 1200},
        {" --columns 7", {7, 1, 5}, 2240, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Every case writes the same sheet.png, so the size check also shows that the sheet of the
        // case before was replaced.
        const test::ToolRun r =
            test::run_tool(dir, std::string("sheet walk.fli sheet.png") + c.options);
        ASSERT_EQ(r.code, 0) << r.err;
        const IndexedImage sheet = test::read_png(dir + "/sheet.png");
        ASSERT_EQ(sheet.width, c.width);
        ASSERT_EQ(sheet.height, c.height);
        EXPECT_TRUE(std::equal(sheet.palette.begin(), sheet.palette.end(), grey_map().rgb.begin()));
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const auto [frame, pixel] = c.geometry.at(x, y);
                // Cells past the last frame must be filled with index 0.
                const uint8_t want = frame < 0 ? 0 : frames[size_t(frame)].pixels[size_t(pixel)];
                wrong += sheet.pixels[size_t(y) * size_t(c.width) + size_t(x)] != want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FlicSheet, FramesOfOtherColoursMakeAnRgbSheet) {
    const std::vector<Frame> frames = five_frames(rainbow_map());
    const std::string dir = build_flic(frames);
    const test::ToolRun r = test::run_tool(dir, "sheet walk.fli sheet.png --columns 2");
    ASSERT_EQ(r.code, 0) << r.err;
    png_image image{};
    // libpng's simplified reader needs a zeroed structure with the version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir + "/sheet.png").c_str()));
    // Until it is overwritten below, format describes the file itself, so this is the place to see
    // that the sheet has no palette.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 600u);
    // The format asked for must be set before PNG_IMAGE_SIZE, which works out the buffer from it:
    // 640 * 600 * 3 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    const SheetGeometry geometry{2, 1, 5};
    int wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 640; ++x) {
            const auto [frame, pixel] = geometry.at(x, y);
            // The empty cell is colour 0 of the first frame.
            const Frame& shown = frames[size_t(frame < 0 ? 0 : frame)];
            // Each pixel is looked up in the map of its own frame. The same index may stand for
            // different colours in two cells, which one palette could not show.
            const uint8_t index = frame < 0 ? 0 : shown.pixels[size_t(pixel)];
            for (int k = 0; k < 3; ++k)
                wrong +=
                    rgb[size_t((y * 640 + x) * 3 + k)] != widen_component(shown.map.rgb[index * 3u + k]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(FlicSheet, ASheetTooLargeIsRefusedAndNothingIsWritten) {
    const std::string dir = build_flic(five_frames(grey_map()));
    // 30 columns * 320 * 7 = 67200 is over the limit, while the five frames fill one row of 200 *
    // 7 = 1400. Only the width is too large.
    const test::ToolRun r = test::run_tool(dir, "sheet walk.fli sheet.png --columns 30 --scale 7");
    EXPECT_EQ(r.code, 1);
    // The whole error text is compared, so an extra line would fail as well.
    EXPECT_EQ(r.err,
              "kinetra-flic: the sheet would be 67200 by 1400 pixels, more than 65535 a "
              "side; give other --columns or a smaller --scale\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/sheet.png"));
}

}  // namespace
}  // namespace kx
