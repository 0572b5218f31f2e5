// Damaged temporary flics: whether the damage is found when the flic is reopened or only when a
// frame is read later, the flic is never used: it is kept byte for byte as "KXTEMP.BAD", the
// user is told where it went, and a usable new flic takes its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/byte_order.h"
#include "temp_fixture.h"

namespace kx {
namespace {

using test::Picture;
using test::pictures_of;

using test::temp_file;
const std::string kMoved = "Damaged flic moved to / C:\\KXT\\KXTEMP.BAD";

constexpr size_t kEntry0 = 1204;  // index entry i at kEntry0 + 8 * i: offset, then size
size_t entry_at(int i) { return kEntry0 + 8 * size_t(i); }

// A closed three-frame flic in "KXTEMP.FLX" (capacity 256, frame area at 3252); its bytes.
std::vector<uint8_t> three_frame_flic() {
    test::temp_setup();
    test::load_flic_of(pictures_of(3));
    temp_close();
    return test::read_host_file(temp_file());
}

// Where the first chunk of `type` starts in the record of entry `i`.
size_t chunk_of(const std::vector<uint8_t>& f, int i, uint16_t type) {
    size_t at = get32le(&f[entry_at(i)]) + 16;
    while (get16le(&f[at + 4]) != type) at += get32le(&f[at]);
    return at;
}

// Adds `delta` to the 16-bit field at `at`.
void add16(std::vector<uint8_t>& f, size_t at, int delta) {
    put16le(&f[at], uint16_t(get16le(&f[at]) + delta));
}

constexpr size_t kSettings = 128;
constexpr size_t kCurrentFrame = kSettings + 6;

bool contains(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// The new flic works: one frame, readable, and a write-back of it reads back.
void expect_usable_new_flic(int frames) {
    ASSERT_TRUE(temp_is_open());
    EXPECT_EQ(temp_frames(), frames);
    EXPECT_EQ(temp_current_frame(), 0);
    const Picture edited = test::picture_of(77);
    EXPECT_TRUE(test::edit_frame(0, edited));
    EXPECT_EQ(test::stored_pictures()[0], edited);
}

TEST(TempDamage, DamagedFlicIsSetAsideAtStartAndANewOneBegins) {
    test::temp_setup();
    const std::string truncated = temp_file() + " / File truncated!";
    const std::string mangled = "File mangled: / " + temp_file();
    const std::string bad_magic = "Bad magic! Not a FLI frame.";
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& f);
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"empty file", [](std::vector<uint8_t>& f) { f.clear(); }, truncated},
        {"wrong flic magic", [](std::vector<uint8_t>& f) { put16le(&f[4], 0xAF11); },
         temp_file() + " / Isn't a FLI file, sorry"},
        {"cut at the frame area", [](std::vector<uint8_t>& f) { f.resize(3252); }, truncated},
        {"cut inside frame 0", [](std::vector<uint8_t>& f) { f.resize(3252 + 100); }, truncated},
        {"cut inside the ring record",
         [](std::vector<uint8_t>& f) { f.resize(get32le(&f[entry_at(3)]) + 5); }, truncated},
        {"ring entry past the end",
         [](std::vector<uint8_t>& f) { put32le(&f[entry_at(3)], uint32_t(f.size())); },
         truncated},
        {"entry 0 at 2^31", [](std::vector<uint8_t>& f) { put32le(&f[entry_at(0)], 1u << 31); },
         truncated},
        {"entry in the index", [](std::vector<uint8_t>& f) { put32le(&f[entry_at(1)], 1300); },
         mangled},
        {"size below a frame header",
         [](std::vector<uint8_t>& f) { put32le(&f[entry_at(1) + 4], 15); }, mangled},
        {"size of a whole buffer",
         [](std::vector<uint8_t>& f) { put32le(&f[entry_at(1) + 4], 65060); }, mangled},
        {"two entries on one record",
         [](std::vector<uint8_t>& f) { put32le(&f[entry_at(2)], get32le(&f[entry_at(1)])); },
         mangled},
        {"record size differs from its entry",
         [](std::vector<uint8_t>& f) { put32le(&f[get32le(&f[entry_at(2)])], 17); }, mangled},
        {"frame with bad magic",
         [](std::vector<uint8_t>& f) { put16le(&f[get32le(&f[entry_at(2)]) + 4], 0x1234); },
         bad_magic},
        // Damage inside a record, which a decode would cut off or step over.
        {"chunk size far past its record",
         [](std::vector<uint8_t>& f) { put32le(&f[chunk_of(f, 1, kChunkColour)], 60000); },
         mangled},
        {"chunk size short of its data",
         [](std::vector<uint8_t>& f) { put32le(&f[chunk_of(f, 1, kChunkColour)], 8); }, mangled},
        {"bad chunk type",
         [](std::vector<uint8_t>& f) { put16le(&f[chunk_of(f, 2, kChunkLineDelta) + 4], 0x120C); },
         mangled},
        {"chunk count made larger",
         [](std::vector<uint8_t>& f) { add16(f, get32le(&f[entry_at(1)]) + 6, 1); }, mangled},
        {"chunk count made smaller",
         [](std::vector<uint8_t>& f) { add16(f, get32le(&f[entry_at(1)]) + 6, -1); }, mangled},
        {"line-delta skip past its line",
         [](std::vector<uint8_t>& f) { f[chunk_of(f, 1, kChunkLineDelta) + 11] = 255; }, mangled},
        {"line-delta lines past the picture",
         [](std::vector<uint8_t>& f) { add16(f, chunk_of(f, 2, kChunkLineDelta) + 6, 150); },
         mangled},
        {"byte-run packet count made larger",
         [](std::vector<uint8_t>& f) { f[chunk_of(f, 0, kChunkByteRun) + 6] += 1; }, mangled},
        {"colour above 63 in frame 0",
         [](std::vector<uint8_t>& f) { f[chunk_of(f, 0, kChunkColour) + 10] = 64; }, mangled},
        {"ring frame leading elsewhere",
         [](std::vector<uint8_t>& f) {
             uint8_t& red = f[chunk_of(f, 3, kChunkColour) + 10];
             red = uint8_t((red + 1) % 64);
         },
         mangled},
        // Header damage.
        {"frame count made smaller", [](std::vector<uint8_t>& f) { put16le(&f[6], 2); }, mangled},
        {"frame count made smaller, its ring entry cleared",
         [](std::vector<uint8_t>& f) {
             put16le(&f[6], 2);
             put32le(&f[entry_at(3)], 0);
             put32le(&f[entry_at(3) + 4], 0);
         },
         mangled},
        {"frame count made larger", [](std::vector<uint8_t>& f) { put16le(&f[6], 4); }, mangled},
        {"current frame past the end", [](std::vector<uint8_t>& f) { put16le(&f[kCurrentFrame], 3); },
         mangled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = three_frame_flic();
        c.damage(file);
        test::write_host_file(temp_file(), file);
        // An older flic set aside is replaced.
        test::write_host_file(temp_set_aside_name(), {1, 2, 3});
        clear_message_log();

        EXPECT_TRUE(temp_open_or_start());
        EXPECT_EQ(message_log(), (std::vector<std::string>{c.reason, kMoved}));
        EXPECT_EQ(test::read_host_file(temp_set_aside_name()), file);
        expect_usable_new_flic(1);
        temp_close();
    }
}

// A flic that reopens whole is used as it is, with nothing set aside.
TEST(TempDamage, SoundFlicReopensWithoutMessages) {
    three_frame_flic();
    clear_message_log();
    EXPECT_TRUE(temp_open_or_start());
    EXPECT_TRUE(message_log().empty());
    EXPECT_EQ(test::stored_pictures(), pictures_of(3));
    EXPECT_FALSE(test::host_file_exists(temp_set_aside_name()));
}

// The new flic is a copy of "DEFAULT.FLX" when there is one; a damaged default flic is not set
// aside over the user's flic, and a one-frame flic begins instead.
TEST(TempDamage, NewFlicComesFromTheDefaultFlicWhenItIsSound) {
    for (bool default_damaged : {false, true}) {
        SCOPED_TRACE(default_damaged);
        std::vector<uint8_t> standard = three_frame_flic();
        if (default_damaged) standard.resize(3300);
        test::write_host_file("DEFAULT.FLX", standard);
        std::vector<uint8_t> file = test::read_host_file(temp_file());
        put16le(&file[get32le(&file[entry_at(0)]) + 4], 0);
        test::write_host_file(temp_file(), file);
        clear_message_log();

        EXPECT_TRUE(temp_open_or_start());
        EXPECT_TRUE(contains(message_log(), kMoved));
        EXPECT_EQ(test::read_host_file(temp_set_aside_name()), file);
        EXPECT_EQ(test::read_host_file("DEFAULT.FLX"), standard);
        if (default_damaged) {
            expect_usable_new_flic(1);
        } else {
            EXPECT_EQ(test::stored_pictures(), pictures_of(3));
            expect_usable_new_flic(3);
        }
        temp_close();
        std::filesystem::remove(host_path("DEFAULT.FLX"));
    }
}

// When the damaged flic cannot be renamed aside it is left untouched and not replaced.
TEST(TempDamage, FlicThatCannotBeSetAsideIsLeftAlone) {
    std::vector<uint8_t> file = three_frame_flic();
    file.resize(3300);
    test::write_host_file(temp_file(), file);
    std::filesystem::create_directory(host_path(temp_set_aside_name()));
    clear_message_log();

    EXPECT_FALSE(temp_open_or_start());
    EXPECT_FALSE(temp_is_open());
    EXPECT_EQ(test::last_message(), "Can't move the damaged flic / " + temp_file());
    EXPECT_EQ(test::read_host_file(temp_file()), file);
}

int replaced_calls = 0;

// Damage that appears after the reopen, found when a frame is read: the flic is set aside and a
// new one begins, showing its frame 0, whatever the read was for.
TEST(TempDamage, DamageFoundByALaterReadReplacesTheFlic) {
    test::temp_setup();
    struct Damage {
        const char* what;
        void (*apply)(const std::string& host, const std::vector<uint8_t>& f);
        std::string reason;
    };
    const std::vector<Damage> damages = {
        {"frame 2 loses its magic",
         [](const std::string& host, const std::vector<uint8_t>& f) {
             std::fstream out(host, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(std::streamoff(get32le(&f[entry_at(2)]) + 4));
             out.write("\0\0", 2);
         },
         "Bad magic! Not a FLI frame."},
        {"the file is cut inside frame 1",
         [](const std::string& host, const std::vector<uint8_t>& f) {
             std::filesystem::resize_file(host, get32le(&f[entry_at(1)]) + 20);
         },
         temp_file() + " / File truncated!"},
    };
    struct Read {
        const char* what;
        bool (*run)();
    };
    const std::vector<Read> reads = {
        {"goto", [] { return temp_goto(&undo_screen, 2); }},
        {"write-back of frame 2", [] { return test::edit_frame(2, test::picture_of(50)); }},
        {"save", [] { return temp_save_fli("C:\\OUT.FLI"); }},
    };
    for (const Damage& d : damages) {
        for (const Read& r : reads) {
            SCOPED_TRACE(std::string(d.what) + ", " + r.what);
            three_frame_flic();
            replaced_calls = 0;
            TempViewHooks hooks;
            hooks.flic_replaced = [] { ++replaced_calls; };
            install_temp_view_hooks(hooks);
            ASSERT_TRUE(temp_reopen());
            temp_set_current_frame(2);
            // On disk as the save's own header write will leave it.
            ASSERT_TRUE(temp_write_header());
            const std::vector<uint8_t> reopened = test::read_host_file(temp_file());
            d.apply(host_path(temp_file()), reopened);
            const std::vector<uint8_t> damaged = test::read_host_file(temp_file());
            clear_message_log();

            EXPECT_FALSE(r.run());
            EXPECT_TRUE(contains(message_log(), d.reason));
            EXPECT_TRUE(contains(message_log(), kMoved));
            // Kept as it was found; a write-back may have placed a record past its end first.
            std::vector<uint8_t> kept = test::read_host_file(temp_set_aside_name());
            ASSERT_GE(kept.size(), damaged.size());
            kept.resize(damaged.size());
            EXPECT_EQ(kept, damaged);
            EXPECT_EQ(replaced_calls, 1);
            EXPECT_FALSE(frame_dirty());
            // Both screens show the new flic's black frame 0.
            EXPECT_TRUE(std::all_of(undo_screen.pixels, undo_screen.pixels + 64000,
                                    [](uint8_t p) { return p == 0; }));
            EXPECT_EQ(test::picture_from(render_screen), test::picture_from(&undo_screen));
            expect_usable_new_flic(1);
            install_temp_view_hooks({});
            temp_close();
        }
    }
}

// A flic whose damage is found by a read but which cannot be set aside stays open and in use.
TEST(TempDamage, FlicDamagedLaterThatCannotBeSetAsideStaysOpen) {
    three_frame_flic();
    ASSERT_TRUE(temp_reopen());
    std::filesystem::create_directory(host_path(temp_set_aside_name()));
    const std::vector<uint8_t> f = test::read_host_file(temp_file());
    std::filesystem::resize_file(host_path(temp_file()), get32le(&f[entry_at(2)]) + 4);
    clear_message_log();

    Screen* s = screen_create_full();
    EXPECT_FALSE(temp_goto(s, 2));
    screen_free(s);
    EXPECT_EQ(test::last_message(), "Can't move the damaged flic / " + temp_file());
    EXPECT_TRUE(temp_is_open());
    EXPECT_EQ(temp_frames(), 3);
}

}  // namespace
}  // namespace kx
