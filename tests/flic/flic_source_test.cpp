// Flics from other writers loaded as the flic: an FLC of 320 by 200 frame by frame, an FLI whose
// records are longer than a frame buffer, each stored as records the program's own encoder made,
// and damaged or foreign files refused with their messages.
#include "flic/flic_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/file_services.h"
#include "long_record_flic.h"
#include "support/flc_writer.h"
#include "temp_fixture.h"

namespace kx {
namespace {

using flc_test::Bytes;

test::Picture picture_of_frame(const flc_test::Frame& f) {
    test::Picture p;
    p.pixels = f.pixels;
    for (size_t i = 0; i < p.map.rgb.size(); ++i) p.map.rgb[i] = uint8_t(f.rgb[i] >> 2);
    return p;
}

// Every stored record is one the program's encoder could have written.
void expect_records_within_the_encoders_limit() {
    for (int i = 0; i <= temp_frames(); ++i) {
        EXPECT_LE(temp_entry(i).size, kLargestFrameBytes) << "record " << i;
    }
}

TEST(FlicSource, AnFlcOfTheScreensSizeLoadsAsTheFlicFrameByFrame) {
    test::temp_setup();
    const flc_test::Animation a = flc_test::every_chunk_animation(320, 200);
    test::write_host_file("C:\\ANIM.FLC", flc_test::flc_file(320, 200, 50, a.records, true));
    ASSERT_TRUE(flic_source_check("C:\\ANIM.FLC"));
    ASSERT_TRUE(temp_load_fli("C:\\ANIM.FLC"));
    EXPECT_EQ(test::last_message(), "");
    ASSERT_EQ(temp_frames(), int(a.records.size()) - 1);
    EXPECT_EQ(temp_speed(), 4);  // 50 ms is 3.5 jiffies
    test::Picture ring;
    const std::vector<test::Picture> stored = test::stored_pictures(&ring);
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_TRUE(stored[i] == picture_of_frame(a.shown[i])) << "frame " << i;
    }
    EXPECT_TRUE(ring == picture_of_frame(a.shown[0]));
    expect_records_within_the_encoders_limit();
}

// Noise pictures, which another writer stores as all-literal lines in records longer than a
// frame buffer.
TEST(FlicSource, RecordsLongerThanAFrameBufferAreReadAndStoredEncodedAgain) {
    test::temp_setup();
    const test::LongRecordFlic busy = test::long_record_flic();
    test::write_host_file("C:\\BUSY.FLI", busy.file);
    const test::Picture& first = busy.first;
    const test::Picture& second = busy.second;

    // Read as it is to be shown, as COMPOSITE and the browser's view do.
    FlicHeader header;
    const int handle = fli_open_read("C:\\BUSY.FLI", &header);
    ASSERT_NE(handle, 0);
    test::Picture shown;
    Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = shown.pixels.data();
    screen.cmap = &shown.map;
    EXPECT_TRUE(fli_read_frame("C:\\BUSY.FLI", handle, &screen, false));
    EXPECT_TRUE(shown == first);
    EXPECT_TRUE(fli_read_frame("C:\\BUSY.FLI", handle, &screen, false));
    EXPECT_TRUE(shown == second);
    file_close(handle);

    ASSERT_TRUE(temp_load_fli("C:\\BUSY.FLI"));
    EXPECT_EQ(test::last_message(), "");
    EXPECT_EQ(temp_speed(), 6);
    test::Picture ring_picture;
    EXPECT_EQ(test::stored_pictures(&ring_picture), (std::vector<test::Picture>{first, second}));
    EXPECT_TRUE(ring_picture == first);
    expect_records_within_the_encoders_limit();
}

TEST(FlicSource, ForeignAndDamagedFilesAreRefusedWithTheirMessages) {
    const flc_test::Animation screen = flc_test::every_chunk_animation(320, 200);
    const Bytes whole = flc_test::flc_file(320, 200, 50, screen.records, false);
    const flc_test::Animation small = flc_test::every_chunk_animation(64, 40);
    Bytes deep = whole;
    put16le(&deep[12], 16);  // 16 bits a pixel
    Bytes bad_magic = whole;
    put16le(&bad_magic[128 + 4], 0xF1FB);
    Bytes cut(whole.begin(), whole.begin() + 128 + 20);
    struct Case {
        const char* what;
        Bytes file;
        bool checks;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an FLC of another size", flc_test::flc_file(64, 40, 50, small.records, false), false,
         "C:\\X.FLC / Isn't a FLI file, sorry"},
        {"an FLC of 16-bit pixels", deep, false, "C:\\X.FLC / Isn't a FLI file, sorry"},
        {"a first record that is not a frame", bad_magic, true, "File mangled: / C:\\X.FLC"},
        {"a first record cut short", cut, true, "C:\\X.FLC / File truncated!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::temp_setup();
        test::write_host_file("C:\\X.FLC", c.file);
        EXPECT_EQ(flic_source_check("C:\\X.FLC"), c.checks);
        EXPECT_FALSE(temp_load_fli("C:\\X.FLC"));
        EXPECT_EQ(test::last_message(), c.message);
    }
}

}  // namespace
}  // namespace kx
