// What the browser does with one file: the statistics box's lines, and playing a file from disk
// that stops at its first damaged frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "files/menus/browse_flics.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

// Checks the text and the playback a flic gives, with no real display. The first test runs rows of
// header fields through flic_info_lines and compares all five lines at once. The second packs
// solid pictures into key-frame records, lays them behind a header, writes the result to disk and
// plays it, then judges by the picture left on the display and by the message log.
struct InfoCase {
    uint16_t frames;
    uint32_t size;
    uint16_t speed;
    const char* counts;
    const char* average;
    const char* speed_line;
};

TEST(FlicInfo, LinesCountTheRingFrameInTheAverageAndShowLargeCountsUnsigned) {
    // The average divides by frames + 1 and rounds down: 20128 / 11 gives 1829, and with no frames
    // 128 / 1 gives 128. The last row has counts above the signed 16-bit and 32-bit limits, which
    // would print as negative numbers if they passed through signed types.
    const InfoCase cases[] = {
        {10, 20128, 5, "10 frames in 20128 bytes", "Average frame size 1829",
         "Speed 5 jiffies/frame"},
        {0, 128, 0, "0 frames in 128 bytes", "Average frame size 128", "Speed 0 jiffies/frame"},
        {40000, 3000000000u, 65535, "40000 frames in 3000000000 bytes", "Average frame size 74998",
         "Speed 65535 jiffies/frame"},
    };
    for (const InfoCase& c : cases) {
        FlicHeader header;
        header.frames = c.frames;
        header.size = c.size;
        header.speed = c.speed;
        const Lines lines = flic_info_lines("C:\\A.FLI", header);
        EXPECT_EQ(lines, (Lines{"C:\\A.FLI", "", c.counts, c.average, c.speed_line}));
    }
}

std::vector<uint8_t> frame_record(const std::vector<uint8_t>& pixels, const ColorMap& map) {
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    const uint32_t size =
        flic_make_frame(buffer.data(), nullptr, nullptr, pixels.data(), &map, FrameKind::key);
    // The buffer is allocated for the largest record and then cut to the size returned, so that
    // records can be laid end to end.
    buffer.resize(size);
    return buffer;
}

TEST(FlicView, PlaysFromDiskAndStopsAtTheFirstDamagedFrame) {
    headless::configure({.quit_at_end_of_script = false});
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    clear_message_log();
    ColorMap map;
    // Each picture is one solid value, so a single pixel tells which frame was drawn last.
    std::vector<uint8_t> first(kPictureBytes, 7), second(kPictureBytes, 9),
        third(kPictureBytes, 11);
    std::vector<uint8_t> body;
    for (const auto* pixels : {&first, &second}) {
        const std::vector<uint8_t> r = frame_record(*pixels, map);
        body.insert(body.end(), r.begin(), r.end());
    }
    std::vector<uint8_t> damaged = frame_record(third, map);
    damaged[4] = 0;  // not a frame's magic
    body.insert(body.end(), damaged.begin(), damaged.end());

    std::vector<uint8_t> file(kFlicHeaderBytes);
    FlicHeader header;
    header.magic = kFliMagic;
    // The header states four frames though only three records follow; play ends at the third, so
    // the fourth is not looked for.
    header.frames = 4;
    header.speed = 1;
    header.size = uint32_t(file.size() + body.size());
    write_flic_header(header, file.data());
    file.insert(file.end(), body.begin(), body.end());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // flic_view opens the file.
    std::ofstream(host_path("C:\\PLAY.FLI"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    EXPECT_TRUE(flic_view("C:\\PLAY.FLI"));
    EXPECT_EQ(display_screen.pixels[0], 9) << "the last frame that could be read";
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_EQ(message_log()[0], "Bad magic! Not a FLI frame.");
}

}  // namespace
}  // namespace kx
