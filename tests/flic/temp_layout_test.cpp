// First-fit placement and index growth arithmetic of the temporary flic.
#include <gtest/gtest.h>

#include <vector>

#include "flic/temp/temp_layout.h"

namespace kx {
namespace {

constexpr uint32_t kArea = frame_area_start(kNewFlicCapacity);  // 3252

struct FitCase {
    const char* what;
    std::vector<IndexEntry> live;
    // A second group of entries handed to first_fit; they block space just as the live ones do.
    std::vector<IndexEntry> extra;
    uint32_t size;
    uint32_t expected;
};

// The answer is the lowest offset from the frame area on with `size` free bytes, or the end of the
// data when no gap is wide enough. With a record at kArea + 99, the 99 bytes before it can't hold
// 100, so the result is 3252 + 99 + 10 = 3361.
TEST(TempFirstFit, PlacesRecordsInTheLowestGapThatHoldsThem) {
    const std::vector<FitCase> cases = {
        {"empty flic starts at the frame area", {}, {}, 800, kArea},
        {"unused entries are ignored", {{0, 500}, {0, 9}}, {}, 100, kArea},
        {"after the only record", {{kArea, 800}}, {}, 16, kArea + 800},
        {"gap exactly the size", {{kArea + 100, 10}}, {}, 100, kArea},
        {"gap one too small", {{kArea + 99, 10}}, {}, 100, kArea + 109},
        {"entries out of order are sorted",
         {{kArea + 1000, 50}, {kArea, 100}, {kArea + 300, 100}}, {}, 200, kArea + 100},
        {"gap between two records", {{kArea, 100}, {kArea + 400, 10}}, {}, 300, kArea + 100},
        {"no gap fits: end of the data", {{kArea, 100}, {kArea + 150, 10}}, {}, 60,
         kArea + 160},
        {"further entries are occupied too", {{kArea, 100}}, {{kArea + 100, 50}}, 40,
         kArea + 150},
        {"a record named twice counts once", {{kArea, 100}}, {{kArea, 100}}, 40, kArea + 100},
        {"a record below the frame area only pushes the start",
         {{kArea - 400, 800}}, {}, 10, kArea + 400},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(first_fit(kNewFlicCapacity, c.size, {c.live, c.extra}), c.expected) << c.what;
}

TEST(TempFirstFit, FrameAreaFollowsTheCapacity) {
    EXPECT_EQ(first_fit(356, 10, {}), 1204u + 8 * 356);
    EXPECT_EQ(frame_area_start(356) - frame_area_start(256), 800u);
}

TEST(TempCapacity, GrowthAndLoadArithmetic) {
    struct Case { uint32_t wanted, grown; };
    // Growth adds 100 spare entries but stops at 4001, so 3950 gives 4001 and not 4050.
    for (Case c : {Case{256, 356}, Case{1000, 1100}, Case{3900, 4000}, Case{3950, 4001},
                   Case{4000, 4001}})
        EXPECT_EQ(grown_capacity(c.wanted), c.grown) << c.wanted;
    struct Load { uint32_t frames, capacity; };
    // These figures equal the frames plus 101, rounded up to a multiple of 256: 155 makes exactly
    // 256, while 156 makes 257 and so needs 512.
    for (Load c : {Load{1, 256}, Load{155, 256}, Load{156, 512}, Load{1000, 1280}})
        EXPECT_EQ(loaded_capacity(c.frames), c.capacity) << c.frames;
}

TEST(TempIndexEntry, EightBytesLittleEndian) {
    uint8_t bytes[8];
    write_index_entry({0x01020304, 0x0A0B0C0D}, bytes);
    const uint8_t expected[8] = {4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_EQ(0, memcmp(bytes, expected, 8));
    EXPECT_EQ(read_index_entry(bytes), (IndexEntry{0x01020304, 0x0A0B0C0D}));
}

// An offset of 0 marks an unused entry, so the size 99999 doesn't count. The end is 4000 + 2000,
// even though the entry at 5000 starts later.
TEST(TempDataEnd, LargestEndOverLiveEntries) {
    std::vector<IndexEntry> entries = {{5000, 16}, {0, 99999}, {4000, 2000}};
    EXPECT_EQ(data_end(entries), 6000u);
}

}  // namespace
}  // namespace kx
