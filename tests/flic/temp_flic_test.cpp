// The temporary flic: the new flic's layout, write-back, index growth, FLI loading and saving,
// damaged files, the seek cache and re-rendering a run.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/byte_order.h"
#include "flic/codec.h"
#include "files/side_formats.h"
#include "flic/temp/frame_cache.h"
#include "base/settings.h"
#include "temp_fixture.h"

namespace kx {
namespace {

using test::Picture;
using test::picture_of;
using test::pictures_of;
using test::stored_pictures;

using test::temp_file;

TEST(TempCreate, NewFlicIsHeaderSettingsIndexFrameZeroAndRing) {
    test::temp_setup();
    for (int i = 0; i < 768; ++i) render_screen->cmap->rgb[i] = uint8_t(i % 50);
    ASSERT_TRUE(temp_create());
    std::vector<uint8_t> file = test::read_host_file(temp_file());
    ASSERT_EQ(file.size(), 4068u);
    EXPECT_EQ(get16le(&file[4]), 0x971F);
    EXPECT_EQ(get16le(&file[6]), 1);
    EXPECT_EQ(get16le(&file[8]), 320);
    EXPECT_EQ(get16le(&file[10]), 200);
    EXPECT_EQ(get16le(&file[12]), 8);
    EXPECT_EQ(get16le(&file[16]), 5);
    EXPECT_EQ(get32le(&file[22]), 256u);
    EXPECT_EQ(0, std::memcmp(&file[128], settings.bytes.data(), 1076));
    EXPECT_EQ(read_index_entry(&file[1204]), (IndexEntry{3252, 800}));
    EXPECT_EQ(read_index_entry(&file[1212]), (IndexEntry{4052, 16}));
    EXPECT_EQ(read_index_entry(&file[1220]), (IndexEntry{0, 0}));
    // Frame 0: a colour chunk of all 256 entries from the render screen, then a black chunk.
    EXPECT_EQ(get32le(&file[3252]), 800u);
    EXPECT_EQ(get16le(&file[3256]), 0xF1FA);
    EXPECT_EQ(get16le(&file[3258]), 2);
    EXPECT_EQ(get32le(&file[3268]), 778u);
    EXPECT_EQ(get16le(&file[3272]), 11);
    EXPECT_EQ(0, std::memcmp(&file[3278], render_screen->cmap->rgb.data(), 768));
    EXPECT_EQ(get32le(&file[4046]), 6u);
    EXPECT_EQ(get16le(&file[4050]), 13);
    EXPECT_EQ(get32le(&file[4052]), 16u);

    std::memset(undo_screen.pixels, 9, 64000);
    ASSERT_TRUE(temp_goto(&undo_screen, 0));
    EXPECT_EQ(test::picture_from(&undo_screen).pixels, std::vector<uint8_t>(64000, 0));
    EXPECT_EQ(undo_screen.cmap->rgb, render_screen->cmap->rgb);
    EXPECT_FALSE(frame_dirty());
    EXPECT_FALSE(unsaved_changes());
}

TEST(TempFlush, FrameZeroOfAOneFrameFlicLeavesAnEmptyRing) {
    test::temp_setup();
    ASSERT_TRUE(temp_create());
    ASSERT_TRUE(test::edit_frame(0, picture_of(7)));
    EXPECT_FALSE(frame_dirty());
    EXPECT_EQ(temp_entry(1).size, 16u);
    Picture ring;
    EXPECT_EQ(stored_pictures(&ring), std::vector<Picture>{picture_of(7)});
    EXPECT_EQ(ring, picture_of(7));
    // Not dirty: nothing is written.
    const std::vector<uint8_t> before = test::read_host_file(temp_file());
    show_picture(picture_of(8), render_screen);
    EXPECT_TRUE(temp_flush());
    EXPECT_EQ(test::read_host_file(temp_file()), before);
}

TEST(TempFlush, WriteBackChangesOnlyTheEditedFrame) {
    for (int c : {0, 2, 4}) {
        SCOPED_TRACE(c);
        test::temp_setup();
        std::vector<Picture> pictures = pictures_of(5);
        test::load_flic_of(pictures);
        ASSERT_TRUE(test::edit_frame(c, picture_of(50 + c)));
        pictures[c] = picture_of(50 + c);
        Picture ring;
        EXPECT_EQ(stored_pictures(&ring), pictures);
        EXPECT_EQ(ring, pictures[0]);
        // Twice more on the same frame: the old records become gaps that are used again.
        ASSERT_TRUE(test::edit_frame(c, picture_of(60 + c)));
        ASSERT_TRUE(test::edit_frame(c, picture_of(70 + c)));
        pictures[c] = picture_of(70 + c);
        EXPECT_EQ(stored_pictures(&ring), pictures);
        EXPECT_EQ(ring, pictures[0]);
        // The flic on disk says the same after a reopen.
        ASSERT_TRUE(temp_reopen());
        EXPECT_EQ(stored_pictures(&ring), pictures);
        temp_close();
    }
}

TEST(TempCapacity, GrowingMovesTheFrameAreaAndKeepsThePictures) {
    test::temp_setup();
    std::vector<Picture> pictures = pictures_of(6);
    test::load_flic_of(pictures);
    ASSERT_EQ(temp_capacity(), 256u);
    EXPECT_TRUE(temp_ensure_capacity(255));
    EXPECT_EQ(temp_capacity(), 256u);
    EXPECT_TRUE(temp_ensure_capacity(256));
    EXPECT_EQ(temp_capacity(), 356u);
    EXPECT_EQ(frame_area_start(356), frame_area_start(256) + 800);
    for (int i = 0; i <= temp_frames(); ++i) EXPECT_GE(temp_entry(i).offset, 1204u + 8 * 356);
    EXPECT_EQ(stored_pictures(), pictures);
    ASSERT_TRUE(temp_write_header());
    ASSERT_TRUE(temp_reopen());
    EXPECT_EQ(temp_capacity(), 356u);
    Picture ring;
    EXPECT_EQ(stored_pictures(&ring), pictures);
    EXPECT_EQ(ring, pictures[0]);
}

TEST(TempCapacity, MoreThan4000FramesAreRefused) {
    test::temp_setup();
    ASSERT_TRUE(temp_create());
    EXPECT_FALSE(temp_ensure_capacity(4001));
    EXPECT_EQ(test::last_message(), "No more than 4000 frames!");
    EXPECT_EQ(temp_capacity(), 256u);
    // 4000 frames need 4001 entries with the ring frame.
    EXPECT_TRUE(temp_ensure_capacity(4000));
    EXPECT_EQ(temp_capacity(), 4001u);
}

// A damaged FLI keeps the frames before the broken record, less one, with a new ring frame.
TEST(TempLoadFli, BrokenRecordKeepsTheFramesBeforeItLessOne) {
    struct Case {
        const char* what;
        int broken;  // the record cut short (5 is the ring frame)
        int kept;
    };
    for (Case c : {Case{"last frame cut short", 4, 3}, Case{"ring frame cut short", 5, 4},
                   Case{"second frame cut short", 1, 0}}) {
        SCOPED_TRACE(c.what);
        test::temp_setup();
        const std::vector<Picture> pictures = pictures_of(5);
        test::write_fli("C:\\CUT.FLI", pictures);
        std::vector<uint8_t> file = test::read_host_file("C:\\CUT.FLI");
        uint32_t at = 128;
        for (int i = 0; i < c.broken; ++i) at += get32le(&file[at]);
        file.resize(at + 20);
        test::write_host_file("C:\\CUT.FLI", file);
        if (c.kept == 0) {
            EXPECT_FALSE(temp_load_fli("C:\\CUT.FLI"));
            EXPECT_FALSE(temp_is_open());
            continue;
        }
        ASSERT_TRUE(temp_load_fli("C:\\CUT.FLI"));
        EXPECT_EQ(temp_frames(), c.kept);
        EXPECT_EQ(test::last_message(), "C:\\CUT.FLI / File truncated!");
        Picture ring;
        EXPECT_EQ(stored_pictures(&ring),
                  std::vector<Picture>(pictures.begin(), pictures.begin() + c.kept));
        EXPECT_EQ(ring, pictures[0]);
        // What was kept passes the check of the next start.
        temp_close();
        clear_message_log();
        EXPECT_TRUE(temp_reopen());
        EXPECT_TRUE(message_log().empty());
    }
}

// An FLI's records as written, each one's bytes.
std::vector<std::vector<uint8_t>> fli_records(const std::vector<uint8_t>& file) {
    std::vector<std::vector<uint8_t>> records;
    for (size_t at = 128; at + 4 <= file.size(); at += get32le(&file[at]))
        records.emplace_back(file.begin() + long(at), file.begin() + long(at + get32le(&file[at])));
    return records;
}

// An FLI from its header and records.
std::vector<uint8_t> fli_of(const std::vector<uint8_t>& header,
                            const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> file(header.begin(), header.begin() + 128);
    for (const std::vector<uint8_t>& r : records) file.insert(file.end(), r.begin(), r.end());
    return file;
}

// A record with one more chunk at its end: a line-delta chunk of `data`.
void add_line_delta(std::vector<uint8_t>& record, std::vector<uint8_t> data) {
    if (data.size() & 1) data.push_back(0);
    const size_t at = record.size();
    record.resize(at + 6);
    write_chunk_header({uint32_t(6 + data.size()), kChunkLineDelta}, &record[at]);
    record.insert(record.end(), data.begin(), data.end());
    put32le(&record[0], uint32_t(record.size()));
    put16le(&record[6], uint16_t(get16le(&record[6]) + 1));
}

// Records the decoder applies but its strict check refuses, and a ring frame that leads
// elsewhere: the loaded flic shows the pictures the file's records gave and holds records that
// the next start accepts.
TEST(TempLoadFli, RecordsTheCheckRefusesAreStoredAnew) {
    struct Case {
        const char* what;
        int record;  // 0 .. 3 frames, 4 the ring frame
        void (*damage)(std::vector<uint8_t>& record);
    };
    const std::vector<Case> cases = {
        {"frame 0 with a packet running into the next line", 0,
         [](std::vector<uint8_t>& r) { add_line_delta(r, {0x05, 0x00, 0x01, 0x00, 0x01, 0xFF, 0xBE, 9}); }},
        {"frame 2 with an unknown chunk counted", 2,
         [](std::vector<uint8_t>& r) {
             r.insert(r.end(), {8, 0, 0, 0, 77, 0, 1, 2});
             put32le(&r[0], uint32_t(r.size()));
             put16le(&r[6], uint16_t(get16le(&r[6]) + 1));
         }},
        {"frame 3 with a colour above 63", 3,
         [](std::vector<uint8_t>& r) {
             r.insert(r.end(), {14, 0, 0, 0, 11, 0, 1, 0, 7, 1, 70, 0, 0, 0});
             put32le(&r[0], uint32_t(r.size()));
             put16le(&r[6], uint16_t(get16le(&r[6]) + 1));
         }},
        {"a ring frame that leads elsewhere", 4,
         [](std::vector<uint8_t>& r) { add_line_delta(r, {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 1, 2}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::temp_setup();
        test::write_fli("C:\\ODD.FLI", pictures_of(4));
        const std::vector<uint8_t> written = test::read_host_file("C:\\ODD.FLI");
        std::vector<std::vector<uint8_t>> records = fli_records(written);
        ASSERT_EQ(records.size(), 5u);
        c.damage(records[size_t(c.record)]);
        const std::vector<uint8_t>& damaged = records[size_t(c.record)];
        if (c.record < 4) {
            ASSERT_FALSE(flic_frame_sound(damaged.data(), uint32_t(damaged.size())));
        }
        test::write_host_file("C:\\ODD.FLI", fli_of(written, records));
        // What playing the file's records from a black picture shows.
        std::vector<Picture> shown;
        Picture now;
        Screen* s = screen_create_full();
        show_picture(now, s);
        for (int i = 0; i < 4; ++i) {
            flic_play_frame(s, records[size_t(i)].data(), uint32_t(records[size_t(i)].size()), false);
            shown.push_back(test::picture_from(s));
        }
        // A colour above 63 is stored as 63.
        if (c.record == 3) shown[3].map.rgb[21] = 63;
        screen_free(s);

        ASSERT_TRUE(temp_load_fli("C:\\ODD.FLI"));
        Picture ring;
        EXPECT_EQ(stored_pictures(&ring), shown);
        EXPECT_EQ(ring, shown[0]);
        temp_close();
        clear_message_log();
        EXPECT_TRUE(temp_reopen());
        EXPECT_TRUE(message_log().empty());
        temp_close();
    }
}

// Leaves no free block of a frame buffer's size but `spare` bytes for small tables; returns the
// blocks to free afterwards.
std::vector<void*> leave_less_than_a_frame_buffer(uint32_t spare) {
    void* reserve = mem_alloc(spare);
    std::vector<void*> blockers;
    while (mem_largest_free() * 16 >= kFrameBufferBytes + 16) {
        const uint32_t bytes = std::min<uint32_t>(mem_largest_free() * 16 - 1000, 0xFFF00);
        blockers.push_back(mem_alloc(bytes));
        EXPECT_NE(blockers.back(), nullptr);
    }
    mem_free(reserve);
    return blockers;
}

TEST(TempLoadFli, RefusedLoadsLeaveNoFlicAndTheOldFileInPlace) {
    struct Case {
        const char* what;
        bool no_frames;        // the FLI's header claims no frames
        bool no_frame_buffer;  // memory too short for the copying buffer
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no frames", true, false, "File mangled: / C:\\NEXT.FLI"},
        {"no frame buffer", false, true, "Out of Memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::temp_setup();
        test::load_flic_of(pictures_of(2));
        const std::vector<uint8_t> before = test::read_host_file(temp_file());
        test::write_fli("C:\\NEXT.FLI", pictures_of(3, 20));
        if (c.no_frames) {
            std::vector<uint8_t> fli = test::read_host_file("C:\\NEXT.FLI");
            put16le(&fli[6], 0);
            test::write_host_file("C:\\NEXT.FLI", fli);
        }
        std::vector<void*> blockers;
        if (c.no_frame_buffer) blockers = leave_less_than_a_frame_buffer(16384);
        EXPECT_FALSE(temp_load_fli("C:\\NEXT.FLI"));
        for (void* block : blockers) mem_free(block);
        EXPECT_EQ(test::last_message(), c.message);
        EXPECT_FALSE(temp_is_open());
        EXPECT_EQ(test::read_host_file(temp_file()), before);
    }
}

int panel_position = 0;
void store_panel_position() { settings.set(field::panel_y, uint16_t(panel_position)); }

// Every write of the Settings record into the temporary flic carries the panel's position.
TEST(TempHeaderBlock, EveryWriteTakesThePanelPosition) {
    struct Case {
        const char* what;
        bool (*run)();
    };
    const std::vector<Case> cases = {
        {"write-back", [] { return test::edit_frame(1, picture_of(30)); }},
        {"ring", [] { return temp_make_ring(); }},
        {"render run", [] { return temp_render_run({1, 1, 1, 1}, [](int, int) {}); }},
        {"header", [] { return temp_write_header(); }},
        {"load", [] { return temp_load_fli("C:\\SOURCE.FLI"); }},
        {"create", [] { return temp_create(); }},
    };
    test::temp_setup();
    test::load_flic_of(pictures_of(3));
    TempViewHooks hooks;
    hooks.store_panel_y = store_panel_position;
    install_temp_view_hooks(hooks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel_position = 120 + int(&c - cases.data());
        ASSERT_TRUE(c.run());
        const std::vector<uint8_t> file = test::read_host_file(temp_file());
        EXPECT_EQ(get16le(&file[kTempSettingsOffset + 26]), panel_position);
    }
}

TEST(TempSaveFli, SavedFileReloadsWithoutGapsAndTheSamePictures) {
    test::temp_setup();
    std::vector<Picture> pictures = pictures_of(4);
    test::load_flic_of(pictures);
    ASSERT_TRUE(test::edit_frame(1, picture_of(40)));
    ASSERT_TRUE(test::edit_frame(3, picture_of(41)));
    pictures[1] = picture_of(40);
    pictures[3] = picture_of(41);
    temp_set_current_frame(2);
    ASSERT_TRUE(temp_save_fli("C:\\OUT.FLI"));
    EXPECT_EQ(temp_current_frame(), 2);
    EXPECT_FALSE(unsaved_changes());
    // The file on disk names that frame too, so a run that ends now comes back to it.
    temp_close();
    ASSERT_TRUE(temp_reopen());
    EXPECT_EQ(temp_current_frame(), 2);

    const std::vector<uint8_t> fli = test::read_host_file("C:\\OUT.FLI");
    EXPECT_EQ(get16le(&fli[4]), 0xAF11);
    EXPECT_EQ(get16le(&fli[6]), 4);
    EXPECT_EQ(get32le(&fli[0]), fli.size());
    EXPECT_EQ(get16le(&test::read_host_file(temp_file())[4]), 0x971F);
    // Back to back from the frame area, in index order.
    uint32_t at = frame_area_start(temp_capacity());
    for (int i = 0; i <= temp_frames(); ++i) {
        EXPECT_EQ(temp_entry(i).offset, at) << i;
        at += temp_entry(i).size;
    }
    EXPECT_EQ(test::read_host_file(temp_file()).size(), at);
    Picture ring;
    EXPECT_EQ(stored_pictures(&ring), pictures);
    EXPECT_EQ(ring, pictures[0]);
}

TEST(TempSaveFli, UncreatableFileIsReportedAndTheFlicKept) {
    test::temp_setup();
    test::load_flic_of(pictures_of(2));
    EXPECT_FALSE(temp_save_fli("C:\\NODIR\\OUT.FLI"));
    EXPECT_EQ(test::last_message(), "Sorry Vexmoor Kinetra can't create: / C:\\NODIR\\OUT.FLI");
    EXPECT_EQ(stored_pictures(), pictures_of(2));
}

// Damaged temporary flics: none is reopened; each gives its message and does not crash.
TEST(TempReopen, DamagedFilesGiveTheirMessages) {
    test::temp_setup();
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& file);
        const char* message;
    };
    const std::string truncated = temp_file() + " / File truncated!";
    const std::string mangled = "File mangled: / " + temp_file();
    const std::vector<Case> cases = {
        {"wrong magic", [](std::vector<uint8_t>& f) { put16le(&f[4], 0xAF11); }, nullptr},
        {"header cut short", [](std::vector<uint8_t>& f) { f.resize(100); }, nullptr},
        {"settings cut short", [](std::vector<uint8_t>& f) { f.resize(600); }, nullptr},
        {"index cut short", [](std::vector<uint8_t>& f) { f.resize(2000); }, nullptr},
        {"capacity below the frames", [](std::vector<uint8_t>& f) { put32le(&f[22], 2); },
         nullptr},
        {"huge capacity", [](std::vector<uint8_t>& f) { put32le(&f[22], 0x40000000); },
         nullptr},
        {"no frames", [](std::vector<uint8_t>& f) { put16le(&f[6], 0); }, nullptr},
        {"frame size too big", [](std::vector<uint8_t>& f) { put32le(&f[1212 + 4], 65060); },
         nullptr},
        {"frame beyond the end", [](std::vector<uint8_t>& f) { put32le(&f[1212], 900000); },
         nullptr},
        {"frame with bad magic",
         [](std::vector<uint8_t>& f) { put16le(&f[get32le(&f[1212]) + 4], 0x1234); },
         "Bad magic! Not a FLI frame."},
    };
    const std::vector<std::string> expected = {
        temp_file() + " / Isn't a FLI file, sorry", truncated, truncated, truncated, mangled,
        mangled, mangled, mangled, truncated, "Bad magic! Not a FLI frame."};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        test::temp_setup();
        test::load_flic_of(pictures_of(3));
        temp_close();
        std::vector<uint8_t> file = test::read_host_file(temp_file());
        c.damage(file);
        test::write_host_file(temp_file(), file);
        const Settings before = settings;
        EXPECT_FALSE(temp_reopen());
        EXPECT_FALSE(temp_is_open());
        EXPECT_EQ(settings.bytes, before.bytes);
        // The damaged file is then set aside with a message of its own.
        ASSERT_FALSE(message_log().empty());
        EXPECT_EQ(message_log().front(), expected[i]);
        temp_close();
    }
}

TEST(TempSeekCache, SteppingBackUsesTheSnapshotNearTheTarget) {
    test::temp_setup();
    const std::vector<Picture> pictures = pictures_of(101);
    test::load_flic_of(pictures);
    Screen* s = screen_create_full();
    auto snapshot = [&] {
        Picture p;
        Screen snap = *s;
        snap.pixels = p.pixels.data();
        snap.cmap = &p.map;
        EXPECT_TRUE(seek_picture_fits(temp_cache_frame(), snap));
        seek_picture_restore(&snap);
        return p;
    };
    // The snapshot is taken only within the last four frames before the target, and in memory:
    // no snapshot file is written.
    ASSERT_TRUE(temp_goto(s, 100));
    EXPECT_EQ(temp_cache_frame(), 97);
    EXPECT_EQ(snapshot(), pictures[97]);
    EXPECT_FALSE(test::host_file_exists(scratch_file(ScratchFile::snapshot)));
    // One frame back starts from the snapshot of frame 97: spoil frames 0 to 96 to show it.
    frame_cache_clear();
    const IndexEntry frame5 = temp_entry(5);
    temp_set_entry(5, temp_entry(temp_frames()));
    ASSERT_TRUE(temp_goto(s, 99));
    EXPECT_EQ(test::picture_from(s), pictures[99]);
    EXPECT_EQ(temp_cache_frame(), 97);
    temp_set_entry(5, frame5);
    // Going back past the cache forgets it and decodes from the key frame.
    ASSERT_TRUE(temp_goto(s, 50));
    EXPECT_EQ(test::picture_from(s), pictures[50]);
    EXPECT_EQ(temp_cache_frame(), 47);
    // Writing back the cached frame forgets the cache; the write-back's own decoding may
    // snapshot an earlier frame, which it did not change.
    temp_set_current_frame(47);
    show_picture(picture_of(500), render_screen);
    set_frame_dirty(true);
    ASSERT_TRUE(temp_flush());
    EXPECT_LT(temp_cache_frame(), 47);
    ASSERT_TRUE(temp_goto(s, 47));
    EXPECT_EQ(test::picture_from(s), picture_of(500));
    ASSERT_TRUE(temp_goto(s, 48));
    EXPECT_EQ(test::picture_from(s), pictures[48]);
    screen_free(s);
}

// Where the snapshot lies after one move of a Screen showing frame `from` to frame `to`. It is
// refreshed at least four frames after the last one and only within the last four frames
// before the target, so a cold step back from 100 to 99 leaves it at 96.
TEST(TempSeekCache, SnapshotFrameAfterOneMove) {
    struct Case {
        const char* what;
        int warm_at;      // a frame visited first to fill the cache, or -1 for an empty cache
        bool stale_file;  // a snapshot file of another picture lies in the scratch directory
        int from, to;
        int cache;        // the cache frame afterwards
    };
    const std::vector<Case> cases = {
        {"cold, one back", -1, false, 100, 99, 96},
        {"warm, one back decodes from the key frame", 100, false, 100, 99, 97},
        {"warm, forward over the snapshot", 100, false, 0, 99, 97},
        {"back past the cache forgets it", 100, false, 100, 50, 47},
        {"cold, forward two", -1, false, 10, 12, 11},
        {"a snapshot file left by an earlier run is not read", 100, true, 0, 99, 97},
    };
    test::temp_setup();
    const std::vector<Picture> pictures = pictures_of(101);
    test::load_flic_of(pictures);
    Screen* s = screen_create_full();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        temp_forget_cache();
        if (c.warm_at >= 0) {
            ASSERT_TRUE(temp_goto(s, c.warm_at));
        }
        if (c.stale_file) {
            show_picture(picture_of(900), s);
            ASSERT_TRUE(pic_save(scratch_file(ScratchFile::snapshot), *s, false));
        }
        show_picture(pictures[c.from], s);
        clear_message_log();
        ASSERT_TRUE(temp_advance(s, c.from, c.to));
        EXPECT_EQ(test::picture_from(s), pictures[c.to]);
        EXPECT_EQ(temp_cache_frame(), c.cache);
        EXPECT_TRUE(message_log().empty());
    }
    screen_free(s);
}

TEST(TempRenderRun, RunGetsThePaintingAndOtherFramesStay) {
    struct Case { int first, count; };
    for (Case c : {Case{1, 2}, Case{0, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.first);
        test::temp_setup();
        std::vector<Picture> pictures = pictures_of(5);
        test::load_flic_of(pictures);
        temp_set_current_frame(2);
        show_picture(pictures[2], render_screen);
        std::vector<int> positions;
        auto op = [&](int position, int count) {
            positions.push_back(position);
            EXPECT_EQ(count, c.count);
            std::memset(render_screen->pixels + 320 * (190 + position), 255, 320);
        };
        ASSERT_TRUE(temp_render_run({c.first, c.count, 1, 1}, op));
        EXPECT_EQ(positions.size(), size_t(c.count));
        for (int k = 0; k < c.count; ++k) {
            std::memset(pictures[c.first + k].pixels.data() + 320 * (190 + 1 + k), 255, 320);
        }
        Picture ring;
        EXPECT_EQ(stored_pictures(&ring), pictures);
        EXPECT_EQ(ring, pictures[0]);
        EXPECT_EQ(temp_current_frame(), 2);
        EXPECT_EQ(test::picture_from(render_screen), pictures[2]);
    }
}

}  // namespace
}  // namespace kx
