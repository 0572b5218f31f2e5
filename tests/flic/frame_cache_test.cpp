// Frames reached through the memory cache of key pictures against frames decoded from frame 0,
// on flics edited in between, and the snapshot file's frame kept as without the cache.
#include "flic/temp/frame_cache.h"

#include <gtest/gtest.h>

#include <random>

#include "base/program_state.h"
#include "temp_fixture.h"

namespace kx {
namespace {

using test::Picture;

struct CacheCase {
    int frames;
    unsigned seed;
};

// Pictures with bands of random rows and a random colour, so neighbouring frames differ.
std::vector<Picture> random_pictures(int count, std::mt19937& rng) {
    std::vector<Picture> out;
    for (int i = 0; i < count; ++i) {
        Picture p = test::picture_of(int(rng() % 1000));
        const int band = int(rng() % 190);
        for (int x = 0; x < 3200; ++x) p.pixels[band * 320 + x] = uint8_t(rng());
        p.map.rgb[rng() % 768] = uint8_t(rng() % 64);
        out.push_back(p);
    }
    return out;
}

// Deletes frame `at` the way the frame operations do: entries shifted down, ring rebuilt.
void delete_frame(int at) {
    const int n = temp_frames();
    for (int i = at; i < n; ++i) temp_set_entry(i, temp_entry(i + 1));
    temp_set_entry(n, {});
    temp_set_frames(n - 1);
    ASSERT_TRUE(temp_make_ring());
}

// One random change to the stored frames.
void random_edit(std::mt19937& rng) {
    const int n = temp_frames();
    switch (rng() % 4) {
        case 0:
        case 1:
            ASSERT_TRUE(test::edit_frame(int(rng() % n), random_pictures(1, rng)[0]));
            break;
        case 2:
            if (n > 2) delete_frame(int(rng() % n));
            break;
        default:
            ASSERT_TRUE(temp_ensure_capacity(int(temp_capacity())));
            break;
    }
}

// The frames a user reaches: jumps, steps back and steps forward.
std::vector<int> random_visits(std::mt19937& rng, int frames) {
    std::vector<int> visits;
    int at = int(rng() % frames);
    for (int k = 0; k < 12; ++k) {
        switch (rng() % 3) {
            case 0:
                at = int(rng() % frames);
                break;
            case 1:
                at = at > 0 ? at - 1 : frames - 1;
                break;
            default:
                at = (at + 1) % frames;
                break;
        }
        visits.push_back(at);
    }
    return visits;
}

class FrameCache : public ::testing::TestWithParam<CacheCase> {};

TEST_P(FrameCache, EveryFrameReachedEqualsTheFrameDecodedFromFrameZero) {
    test::temp_setup();
    std::mt19937 rng(GetParam().seed);
    test::load_flic_of(random_pictures(GetParam().frames, rng));
    Screen* s = screen_create_full();
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < 6; ++round) {
        const std::vector<Picture> expected = test::stored_pictures();
        const int n = temp_frames();
        // Stepping one Screen from frame to frame, and jumping with a fresh decode of frame 0.
        int shown = 0;
        ASSERT_TRUE(temp_goto(s, 0));
        for (int to : random_visits(rng, n)) {
            ASSERT_TRUE(temp_advance(s, shown, to));
            ASSERT_EQ(test::picture_from(s), expected[to]) << "advance to " << to;
            shown = to;
            const int jump = int(rng() % n);
            ASSERT_TRUE(temp_goto(s, jump));
            ASSERT_EQ(test::picture_from(s), expected[jump]) << "goto " << jump;
            shown = jump;
        }
        EXPECT_GT(frame_cache_count(), 0);
        random_edit(rng);
    }
    screen_free(s);
}

// The snapshot file is saved at the same frames with and without key pictures in memory.
TEST_P(FrameCache, SnapshotFrameFollowsTheSameCourse) {
    test::temp_setup();
    std::mt19937 rng(GetParam().seed);
    test::load_flic_of(random_pictures(GetParam().frames, rng));
    Screen* s = screen_create_full();
    ASSERT_NE(s, nullptr);
    const std::vector<int> visits = random_visits(rng, temp_frames());
    auto course = [&](bool with_keys) {
        std::vector<int> snapshot_frames;
        temp_forget_cache();
        frame_cache_clear();
        for (int to : visits) {
            if (!with_keys) frame_cache_clear();
            EXPECT_TRUE(temp_goto(s, to));
            snapshot_frames.push_back(temp_cache_frame());
        }
        return snapshot_frames;
    };
    const std::vector<int> without = course(false);
    course(true);  // fills the keys
    EXPECT_EQ(course(true), without);
    screen_free(s);
}

// Keys at 0, 16 and 32 of a 40-frame index; a changed entry or a write over a record drops the
// keys of that frame and after, and nothing before it.
TEST(FrameCacheKeys, ChangesDropTheKeysFromTheFrameTheyTouch) {
    struct Change {
        bool write;  // a write over a record, else a changed entry
        int frame;   // the entry changed or written over
        int keys_left;
    };
    constexpr Change kChanges[] = {{false, 0, 0},  {false, 5, 1}, {false, 16, 1}, {false, 17, 2},
                                   {false, 40, 3}, {true, 0, 0},  {true, 20, 2},  {true, 33, 3}};
    for (const Change& change : kChanges) {
        test::temp_setup();
        frame_cache_clear();
        std::vector<IndexEntry> index;
        for (uint32_t i = 0; i <= 40; ++i) index.push_back({10000 + i * 100, 100});
        frame_cache_sync(index);
        Screen* s = screen_create_full();
        for (int frame : {0, 16, 32}) {
            s->pixels[0] = uint8_t(frame);
            frame_cache_offer(*s, frame, 40);
        }
        ASSERT_EQ(frame_cache_count(), 3);
        if (change.write) {
            frame_cache_note_write(index[size_t(change.frame)].offset + 50, 10);
        } else {
            index[size_t(change.frame)].size += 1;
            frame_cache_sync(index);
        }
        EXPECT_EQ(frame_cache_count(), change.keys_left) << change.frame;
        const int latest = change.keys_left == 0 ? -1 : (change.keys_left - 1) * 16;
        s->pixels[0] = 99;
        EXPECT_EQ(frame_cache_restore(s, 0, 39), latest);
        EXPECT_EQ(s->pixels[0], latest < 0 ? 99 : latest);
        screen_free(s);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndSeeds, FrameCache,
                         ::testing::Values(CacheCase{3, 1}, CacheCase{40, 2}, CacheCase{40, 3},
                                           CacheCase{150, 4}, CacheCase{300, 5}));

}  // namespace
}  // namespace kx
