// Pictures brought from elsewhere: decoded whatever their colour type, scaled onto the screen by
// area, reduced to 256 colours close to the original, and refused with a reason when damaged.
#include "files/picture_import.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "base/file_messages.h"
#include "raster/screen.h"
#include "support/gif_writer.h"
#include "support/test_env.h"

namespace kx {
namespace {

using import_detail::Rgba;

// Appends width x height pixels of four bytes in R, G, B, A order, so the byte of channel c at (x,
// y) is at (y * width + x) * 4 + c. Alpha defaults to opaque; the transparency checks pass their
// own.
Rgba solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Rgba picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) picture.bytes.insert(picture.bytes.end(), {r, g, b, a});
    return picture;
}

// The box of screen pixels that are not black.
struct Box {
    // Starts inside out: left and top lie beyond the last pixel and right and bottom before the
    // first, so the min and max in lit_box take the first lit pixel as it is. A black picture
    // leaves these values, which is why Box{} stands for "nothing lit".
    int left = 320, top = 200, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};
// Expects a full screen of 320 x 200 pixels at three bytes each; a shorter vector would be read
// past its end.
Box lit_box(const std::vector<uint8_t>& rgb) {
    Box box;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (rgb[size_t(y * 320 + x) * 3] | rgb[size_t(y * 320 + x) * 3 + 1]) {
                // The four new edges are worked out from the old box before the assignment
                // replaces it, so the box only grows.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
    return box;
}

TEST(PictureImport, FittingShowsAllOfThePictureAndCroppingFillsTheScreen) {
    struct Case {
        int width, height;
        ImportFit fit;
        Box lit;
    };
    // Fit takes the smaller of the two scales. For 640x480 that is 200/480, giving 266.7, rounded
    // to 267 columns; (320 - 267) / 2 leaves 26 on the left, and 26 + 267 - 1 = 292 is the last
    // lit column. 1000x100 scales by 0.32 to 32 lines, from (200 - 32) / 2 = 84 to 115. A single
    // pixel grows to 200x200, columns 60 to 259. Crop takes the larger scale, so no border is
    // left.
    constexpr std::array cases{
        Case{640, 480, ImportFit::fit, {26, 0, 292, 199}},  // 267 wide, centred
        Case{640, 480, ImportFit::crop, {0, 0, 319, 199}},
        Case{160, 100, ImportFit::fit, {0, 0, 319, 199}},  // doubled exactly
        Case{1000, 100, ImportFit::fit, {0, 84, 319, 115}},  // 32 high
        Case{1000, 100, ImportFit::crop, {0, 0, 319, 199}},
        Case{1, 1, ImportFit::fit, {60, 0, 259, 199}},
    };
    for (const Case& c : cases) {
        // A white source lights each screen pixel it covers, so the lit box is the placed picture
        // and what lies outside it is the black border.
        const Box lit = lit_box(import_detail::scale_to_screen(solid(c.width, c.height, 255, 255, 255), c.fit));
        EXPECT_EQ(lit, c.lit) << c.width << "x" << c.height << " fit " << int(c.fit);
    }
}

TEST(PictureImport, ScalingAveragesTheAreaAndLaysTransparencyOverBlack) {
    // Black and white columns halved give grey everywhere; half-transparent white is half grey.
    Rgba stripes = solid(640, 400, 0, 0, 0);
    // Odd columns turn white. The loop stops at three channels, leaving the alpha of 255 from
    // solid() alone.
    for (int y = 0; y < 400; ++y)
        for (int x = 1; x < 640; x += 2)
            for (int c = 0; c < 3; ++c) stripes.bytes[size_t(y * 640 + x) * 4 + size_t(c)] = 255;
    const std::vector<uint8_t> grey = import_detail::scale_to_screen(stripes, ImportFit::fit);
    // One screen pixel covers 2x2 source pixels, two black and two white: 510 / 4 = 127.5, which
    // must round up to 128. Taking a single source pixel instead of the average would give 0 or
    // 255.
    EXPECT_EQ(grey[0], 128);
    // Byte 191999, the blue of the bottom right pixel and the last one of the screen, shows that
    // the averaging holds up to the far corner.
    EXPECT_EQ(grey[(199 * 320 + 319) * 3 + 2], 128);

    const std::vector<uint8_t> faint =
        import_detail::scale_to_screen(solid(320, 200, 255, 255, 255, 0), ImportFit::fit);
    // White with an alpha of 0 must come out black: the colour stored under full transparency may
    // not show through.
    EXPECT_EQ(lit_box(faint), Box{});
    const std::vector<uint8_t> half =
        import_detail::scale_to_screen(solid(320, 200, 200, 100, 50, 128), ImportFit::fit);
    // The source is already 320x200, so no neighbours are mixed in and only the alpha counts: 200
    // * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2 and 50 * 128 / 255 = 25.1, each rounded to the
    // nearest.
    EXPECT_EQ(half[0], 100);
    EXPECT_EQ(half[1], 50);
    EXPECT_EQ(half[2], 25);
}

// Needs width * height * 3 bytes without padding between rows. The ASSERT inside returns from this
// helper alone, so after a failed write the calling test carries on and fails later for want of
// the file.
void write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    png_image image{};
    // libpng's simplified API checks the version field, so it has to be set before the write call;
    // the other fields start at zero.
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, the second lets libpng work out the row length
    // from the width and format, and the null pointer means no colour map.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

// A smooth picture with a few hard edges, as a photograph or a painting brings.
std::vector<uint8_t> test_picture(int width, int height) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The disc has a radius of a quarter of the height: in an 800x500 picture, 125 pixels
            // around (400, 250).
            const bool disc = std::hypot(x - width / 2.0, y - height / 2.0) < height / 4.0;
            // Outside the disc red rises from left to right while blue falls, and green rises
            // downwards. At x = 799 of 800, red is 254 and blue 1, so the values stay within a
            // byte.
            rgb.push_back(uint8_t(disc ? 250 : x * 255 / width));
            rgb.push_back(uint8_t(disc ? 220 : y * 255 / height));
            rgb.push_back(uint8_t(disc ? 30 : 255 - x * 255 / width));
        }
    return rgb;
}

TEST(PictureImport, AnRgbPngOfAnotherSizeBecomesAScreenOfCloseColours) {
    const std::string home = test::use_fresh_program_home();
    test::ensure_arena();
    write_rgb_png(home + "/photo.png", 800, 500, test_picture(800, 500));
    const std::vector<uint8_t> rgb = test_picture(800, 500);
    Rgba original{800, 500, {}};
    for (size_t i = 0; i < rgb.size(); i += 3)
        original.bytes.insert(original.bytes.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    const std::vector<uint8_t> scaled = import_detail::scale_to_screen(original, ImportFit::fit);

    HeldPicture held;
    std::string problem;
    ASSERT_TRUE(import_picture("PHOTO.PNG", ImportFit::fit, &held.screen, &problem)) << problem;
    // Every pixel's colour on the display (6 bits a channel, widened) against the scaled picture:
    // on average within 4 of 255, and all but one channel value in a hundred within 16. Only the
    // few blended pixels on the disc's rim, whose colours are rare, may be further off.
    double total = 0;
    int far_off = 0;
    for (int i = 0; i < 64000; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int v = held.map.rgb[size_t(held.pixels[size_t(i)]) * 3 + size_t(c)];
            const int shown = (v << 2) | (v >> 4);
            const int error = std::abs(shown - scaled[size_t(i) * 3 + size_t(c)]);
            total += error;
            far_off += error > 16;
        }
    }
    EXPECT_LE(total / (64000 * 3), 4.0);
    EXPECT_LE(far_off, 64000 * 3 / 100);
}

test::GifBytes cat(test::GifBytes a, const test::GifBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The GIF with one image of the box given, its data cut short, and the trailer.
test::GifBytes with_image(test::GifBytes gif, uint16_t left, uint16_t top, uint16_t width,
                          uint16_t height) {
    test::gif_add_image(gif, left, top, width, height, test::gif_short_data());
    gif.push_back(';');
    return gif;
}

// A whole PNG whose header claims another size: its data then ends far too soon (or the size is
// one the format refuses).
std::vector<uint8_t> png_claiming(uint32_t width, uint32_t height, std::vector<uint8_t> png) {
    const size_t ihdr = 8 + 8;  // signature, then the chunk's length and type
    for (int i = 0; i < 4; ++i) {
        png[ihdr + size_t(i)] = uint8_t(width >> (24 - 8 * i));
        png[ihdr + 4 + size_t(i)] = uint8_t(height >> (24 - 8 * i));
    }
    // The chunk's CRC over its type and data, so that only the size is wrong.
    const uLong crc = crc32(crc32(0, nullptr, 0), &png[12], 4 + 13);
    for (int i = 0; i < 4; ++i) png[ihdr + 13 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Colour 0 is the key colour: an import puts black there, and the black bars and black parts
// of the picture, and what lies within the quantiser's reach of black, become colour 0.
TEST(PictureImport, BlackBarsAndNearBlackBecomeColourZeroWhichIsBlack) {
    const std::string home = test::use_fresh_program_home();
    test::ensure_arena();
    // White with a dark grey disc and a black box; 640 by 400 is shown 320 by 200.
    std::vector<uint8_t> rgb(640 * 480 * 3, 255);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t* p = &rgb[size_t(y * 640 + x) * 3];
            if (std::hypot(x - 200, y - 240) < 80) p[0] = p[1] = p[2] = 2;
            if (x > 400 && x < 500 && y > 100 && y < 200) p[0] = p[1] = p[2] = 0;
        }
    write_rgb_png(home + "/bars.png", 640, 480, rgb);
    HeldPicture held;
    std::fill(held.pixels.begin(), held.pixels.end(), 0xEE);
    std::string problem;
    ASSERT_TRUE(import_picture("BARS.PNG", ImportFit::fit, &held.screen, &problem)) << problem;
    EXPECT_EQ(held.map.rgb[0], 0);
    EXPECT_EQ(held.map.rgb[1], 0);
    EXPECT_EQ(held.map.rgb[2], 0);
    // 640 by 480 fits as 267 by 200 from x = 26.
    for (const auto& [x, y, zero] : {std::tuple{5, 100, true}, {300, 100, true}, {100, 100, true},
                                    {225, 75, true}, {160, 20, false}, {40, 190, false}}) {
        EXPECT_EQ(held.pixels[size_t(y * 320 + x)] == 0, zero) << x << ", " << y;
    }
}

TEST(PictureImport, DamagedOrForeignFilesAreRefusedWithAReason) {
    const std::string home = test::use_fresh_program_home();
    test::ensure_arena();
    write_rgb_png(home + "/whole.png", 40, 30, test_picture(40, 30));
    const std::vector<uint8_t> whole = test::read_host_bytes(home + "/whole.png");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem_starts;
    };
    const std::array cases{
        Case{"EMPTY.PNG", {}, "is not a PNG or GIF picture"},
        Case{"TEXT.PNG", {'h', 'e', 'l', 'l', 'o'}, "is not a PNG or GIF picture"},
        Case{"SHORT.PNG", std::vector<uint8_t>(whole.begin(), whole.begin() + 60),
             "is a damaged PNG file"},
        Case{"CUT.PNG", std::vector<uint8_t>(whole.begin(), whole.end() - 30),
             "is a damaged PNG file"},
        Case{"SHORT.GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0}, "is a damaged GIF file"},
        Case{"NOIMAGE.GIF", cat(test::gif_start(10, 10), {';'}), "is a GIF file without a picture"},
        Case{"EMPTY.GIF", with_image(test::gif_start(0, 0), 0, 0, 0, 0), "is a damaged GIF file"},
        Case{"ZERO.GIF", with_image(test::gif_start(10, 10), 0, 0, 0, 0), "is a damaged GIF file"},
        Case{"WIDE.GIF", with_image(test::gif_start(65535, 65535), 0, 0, 65535, 65535),
             "is too large to import (65535x65535)"},
        Case{"TALL.GIF", with_image(test::gif_start(10, 10), 0, 0, 10, 65535),
             "is a damaged GIF file"},
        Case{"HUGE.GIF", with_image(test::gif_start(10, 10), 0, 0, 65535, 65535),
             "is too large to import (65535x65535)"},
        Case{"FAR.GIF", with_image(test::gif_start(10, 10), 65000, 65000, 4000, 4000),
             "is too large to import"},
        Case{"HUGE.PNG", png_claiming(65535, 65535, whole), "is too large to import (65535x65535)"},
        Case{"LARGE.PNG", png_claiming(8000, 8000, whole), "is a damaged PNG file"},
        Case{"NONE.PNG", png_claiming(0, 0, whole), "is a damaged PNG file"},
    };
    HeldPicture held;
    for (const Case& c : cases) {
        ASSERT_EQ(file_write_all(c.name, c.bytes.data(), uint32_t(c.bytes.size())), 1);
        std::string problem;
        EXPECT_FALSE(import_picture(c.name, ImportFit::fit, &held.screen, &problem)) << c.name;
        EXPECT_EQ(problem.rfind(c.problem_starts, 0), 0u) << c.name << ": " << problem;
    }
    std::string problem;
    EXPECT_FALSE(import_picture("MISSING.PNG", ImportFit::fit, &held.screen, &problem));
    EXPECT_EQ(problem, "can't be opened");
}

// GIFs written by another program, interlaced and with a transparent colour, decode to their
// pixels.
TEST(PictureImport, GifsFromAnotherProgramDecode) {
    // The shell exits with 0 when the program is found; without it the test is skipped rather than
    // failed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
    const std::string home = test::use_fresh_program_home();
    test::ensure_arena();
    // The first GIF is red with a lime band on rows 10 to 19. The second is transparent with blue
    // in columns 0 to 9.
    const std::string command =
        "cd '" + home + "' && convert -size 40x30 xc:red -fill lime -draw 'rectangle 0,10 39,19' "
                        "-interlace GIF striped.gif && convert -size 20x20 xc:none -fill blue "
                        "-draw 'rectangle 0,0 9,19' half.gif";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Failures in here are reported without ending the test, so the size checks that follow must
    // be ASSERTs: they guard the indexing into the decoded bytes.
    auto decode = [&](const char* name, Rgba* picture) {
        const std::vector<uint8_t> bytes = test::read_host_bytes(home + "/" + name);
        std::string problem;
        EXPECT_TRUE(import_detail::decode_picture(bytes.data(), bytes.size(), picture, &problem))
            << name << ": " << problem;
    };
    Rgba striped;
    decode("striped.gif", &striped);
    ASSERT_EQ(striped.width, 40);
    ASSERT_EQ(striped.height, 30);
    // These rows lie on both sides of the band's edges and come from different interlace passes. A
    // 30-line GIF stores rows 0, 8, 16, 24, then 4, 12, 20, 28 and so on; a decoder that kept the
    // stored order would show row 12, which is lime, at row 5.
    for (int y : {0, 5, 9, 10, 15, 19, 20, 29}) {
        const uint8_t* p = &striped.bytes[size_t(y * 40 + 7) * 4];
        const bool band = y >= 10 && y < 20;
        EXPECT_EQ(p[0], band ? 0 : 255) << "row " << y;
        EXPECT_EQ(p[1], band ? 255 : 0) << "row " << y;
        EXPECT_EQ(p[3], 255);
    }
    Rgba half;
    decode("half.gif", &half);
    ASSERT_EQ(half.width, 20);
    EXPECT_EQ(half.bytes[size_t(5 * 20 + 3) * 4 + 2], 255);  // blue
    EXPECT_EQ(half.bytes[size_t(5 * 20 + 3) * 4 + 3], 255);
    // Column 15 lies outside the blue part. Its alpha alone is checked, since the colour under a
    // transparent pixel has no meaning.
    EXPECT_EQ(half.bytes[size_t(5 * 20 + 15) * 4 + 3], 0);  // transparent
}

}  // namespace
}  // namespace kx
