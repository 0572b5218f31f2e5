#include "base/file_services.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <string>
#include <vector>

#include "base/buf_file.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/memory.h"
#include "base/messages.h"
#include "support/test_env.h"

namespace kx {
namespace {

std::vector<uint8_t> seeded_pattern(size_t size, uint8_t seed = 0) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 251 + seed);
    return bytes;
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but goes on.
void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(file_write_all(name, bytes.data(), uint32_t(bytes.size())), 1);
}

// A stand-in for the host call that records every piece asked for and moves at most `limit`
// bytes in total.
struct Recorder {
    std::vector<std::pair<size_t, uint32_t>> calls;  // buffer offset, count
    uint8_t* base = nullptr;
    // A budget shared by all calls, reduced by each one, and not a limit per call.
    int64_t limit = 1 << 30;
    bool fail = false;
};
Recorder recorder;
int64_t record_piece(int, void* buffer, uint32_t count) {
    recorder.calls.emplace_back(static_cast<uint8_t*>(buffer) - recorder.base, count);
    // The call is recorded before it fails, so the list shows whether more pieces were asked for
    // after an error.
    if (recorder.fail) return -1;
    // With a limit of 50000 the first piece moves 49152 and leaves 848. The second asks for 49152,
    // gets 848, and that short result has to end the transfer at 50000.
    const int64_t moved = std::min<int64_t>(count, recorder.limit);
    recorder.limit -= moved;
    return moved;
}

TEST(FileTransfer, LargeTransfersGoInPiecesAndStopAtTheFirstShortOne) {
    struct Case {
        const char* what;
        uint32_t length;
        int64_t limit;
        bool fail;
        uint32_t total;
        std::vector<std::pair<size_t, uint32_t>> calls;
    };
    // Pieces are at most 49152 bytes: 64000 leaves 14848 for a second call, and 100000 leaves 1696
    // for a third. A length of exactly one piece makes no extra empty call, a length of zero makes
    // none at all, and a -1 adds nothing to the total.
    const std::vector<Case> cases = {
        {"a screen in two calls", 64000, 1 << 30, false, 64000, {{0, 49152}, {49152, 14848}}},
        {"nothing to move", 0, 1 << 30, false, 0, {}},
        {"exactly one piece", 49152, 1 << 30, false, 49152, {{0, 49152}}},
        {"three pieces",
         100000,
         1 << 30,
         false,
         100000,
         {{0, 49152}, {49152, 49152}, {98304, 1696}}},
        {"the file ends early", 100000, 50000, false, 50000, {{0, 49152}, {49152, 49152}}},
        {"the file ends in the first piece", 64000, 10, false, 10, {{0, 49152}}},
        {"an error", 64000, 1 << 30, true, 0, {{0, 49152}}},
    };
    std::vector<uint8_t> buffer(100000);
    for (const Case& c : cases) {
        // The buffer address is stored so that pieces can be recorded as offsets. No bytes are
        // really moved, and the handle 7 used below is ignored.
        recorder = Recorder{{}, buffer.data(), c.limit, c.fail};
        EXPECT_EQ(file_transfer(7, buffer.data(), c.length, record_piece), c.total) << c.what;
        EXPECT_EQ(recorder.calls, c.calls) << c.what;
    }
}

TEST(FileServices, PlainOperationsReportFailureQuietly) {
    EXPECT_EQ(file_exists("NOFILE.BIN"), 0);
    EXPECT_EQ(file_open("NOFILE.BIN", kOpenRead), 0);
    EXPECT_EQ(file_delete("NOFILE.BIN"), 0);
    EXPECT_EQ(file_rename("NOFILE.BIN", "OTHER.BIN"), 0);
    EXPECT_EQ(file_create("NODIR\\X.BIN"), 0);
    file_close_if(0);

    const int handle = file_create("ONE.BIN");
    ASSERT_NE(handle, 0);
    const std::vector<uint8_t> bytes = seeded_pattern(300);
    EXPECT_EQ(file_write(handle, bytes.data(), 300), 300u);
    EXPECT_EQ(file_seek(handle, 0, kSeekEnd), 300);
    EXPECT_EQ(file_seek(handle, -100, kSeekCurrent), 200);
    EXPECT_EQ(file_seek(handle, -1, kSeekStart), -1);
    file_close(handle);
    EXPECT_EQ(file_exists("one.bin"), 1);
    EXPECT_EQ(file_rename("ONE.BIN", "TWO.BIN"), 1);
    EXPECT_EQ(file_exists("ONE.BIN"), 0);
    EXPECT_EQ(test::read_dos_file("TWO.BIN"), bytes);
    EXPECT_EQ(file_delete("TWO.BIN"), 1);
    EXPECT_EQ(file_exists("TWO.BIN"), 0);
    EXPECT_TRUE(message_log().empty());
}

TEST(FileServices, WholeFileReadsAndWritesWithTheirMessages) {
    const std::vector<uint8_t> screen = seeded_pattern(64000);
    write_file("SCREEN.BIN", screen);
    std::vector<uint8_t> back(64000);
    EXPECT_EQ(file_read_all("SCREEN.BIN", back.data(), 64000), 1);
    EXPECT_EQ(back, screen);
    EXPECT_EQ(file_read_all("SCREEN.BIN", back.data(), 1000), 1);  // more in the file is fine
    EXPECT_TRUE(message_log().empty());

    back.resize(64001);
    EXPECT_EQ(file_read_all("SCREEN.BIN", back.data(), 64001), 0);
    EXPECT_EQ(file_read_all("MISSING.BIN", back.data(), 10), 0);
    EXPECT_EQ(file_write_all("NODIR\\X.BIN", back.data(), 10), 0);
    EXPECT_EQ(message_log(), (std::vector<std::string>{
                                 "SCREEN.BIN / File truncated!",
                                 "Sorry Vexmoor Kinetra can't find: / MISSING.BIN",
                                 "Sorry Vexmoor Kinetra can't create: / NODIR\\X.BIN",
                             }));
}

// Each case moves a region of a 6000-byte file and compares the file with a memory move of the
// same region.
struct MoveCase {
    const char* what;
    uint32_t length, source, destination;
};
// In each row source and destination plus length stay within the 6000 bytes, so the file keeps its
// size. The overlapping rows need opposite orders: moving up by 100 from the front would overwrite
// source bytes before they are read, and moving down from the back would do the same.
const std::vector<MoveCase> kMoveCases = {
    {"up by 100, overlapping", 5000, 0, 100}, {"down by 100, overlapping", 5000, 100, 0},
    {"up, far apart", 1500, 10, 4000},        {"down by one", 5999, 1, 0},
    {"onto itself", 3000, 500, 500},          {"nothing", 0, 10, 20},
};

void check_moves() {
    for (const MoveCase& c : kMoveCases) {
        std::vector<uint8_t> expected = seeded_pattern(6000);
        write_file("MOVE.BIN", expected);
        std::memmove(expected.data() + c.destination, expected.data() + c.source, c.length);
        const int handle = file_open("MOVE.BIN", kOpenReadWrite);
        EXPECT_EQ(file_move_block(handle, c.length, c.source, c.destination), 1) << c.what;
        file_close(handle);
        EXPECT_EQ(test::read_dos_file("MOVE.BIN"), expected) << c.what;
    }
}

TEST(FileServices, MovingBlocksInsideAFileActsLikeAMemoryMove) {
    test::ensure_arena();
    check_moves();
    // The buffer taken for the move must have been given back.
    EXPECT_EQ(mem_allocated_blocks(), 0u);
}

TEST(FileServices, MovingBlocksWithoutMemoryUsesTheSmallBuffer) {
    // The arena is not set up here, so no large buffer can be had and the same moves must succeed
    // without one.
    check_moves();
}

TEST(FileServices, MovingFromBeyondTheEndFails) {
    write_file("MOVE.BIN", seeded_pattern(1000));
    const int handle = file_open("MOVE.BIN", kOpenReadWrite);
    EXPECT_EQ(file_move_block(handle, 500, 800, 0), 0);
    file_close(handle);
}

void check_copies() {
    for (size_t size : {size_t(0), size_t(255), size_t(32768), size_t(65536), size_t(70000)}) {
        const std::vector<uint8_t> bytes = seeded_pattern(size, uint8_t(size));
        write_file("SOURCE.BIN", bytes);
        EXPECT_EQ(file_copy("SOURCE.BIN", "COPY.BIN"), 1) << size;
        EXPECT_EQ(test::read_dos_file("COPY.BIN"), bytes) << size;
    }
    EXPECT_EQ(file_copy("MISSING.BIN", "COPY2.BIN"), 0);
    EXPECT_EQ(file_exists("COPY2.BIN"), 0);
    EXPECT_EQ(file_copy("SOURCE.BIN", "NODIR\\COPY.BIN"), 0);
    EXPECT_TRUE(message_log().empty());

    // A file copied onto itself, under any spelling of its name, keeps its bytes.
    const std::vector<uint8_t> kept = seeded_pattern(300, 9);
    write_file("SELF.BIN", kept);
    make_dir("SUB");
    for (const char* same : {"SELF.BIN", "self.bin", "C:\\SELF.BIN", "SUB\\..\\Self.Bin"}) {
        EXPECT_EQ(file_copy("SELF.BIN", same), 1) << same;
        EXPECT_EQ(test::read_dos_file("SELF.BIN"), kept) << same;
    }
    EXPECT_EQ(file_copy("GONE.BIN", "gone.bin"), 0);
    EXPECT_EQ(file_exists("GONE.BIN"), 0);
}

TEST(FileServices, CopyingFiles) {
    test::ensure_arena();
    check_copies();
    EXPECT_EQ(mem_allocated_blocks(), 0u);
}

TEST(FileServices, CopyingFilesWithoutMemory) {
    check_copies();
}

// Both ways of finishing a replacement put the new contents under the name in one step and
// leave no side file; abandoning one leaves the old contents.
TEST(FileServices, ReplacingAFileLeavesItOldOrWholeNew) {
    test::ensure_arena();
    using Finish = bool (*)(int, const std::string&);
    for (Finish finish : {Finish(file_replace_finish), Finish(file_replace_finish_unflushed)}) {
        write_file("TARGET.BIN", seeded_pattern(300, 1));
        int handle = file_replace_begin("TARGET.BIN");
        ASSERT_NE(handle, 0);
        const std::vector<uint8_t> fresh = seeded_pattern(700, 2);
        ASSERT_EQ(file_write(handle, fresh.data(), 700), 700u);
        EXPECT_EQ(test::read_dos_file("TARGET.BIN"), seeded_pattern(300, 1));  // not replaced yet
        ASSERT_TRUE(finish(handle, "TARGET.BIN"));
        EXPECT_EQ(test::read_dos_file("TARGET.BIN"), fresh);
        EXPECT_FALSE(file_exists(file_side_name("TARGET.BIN")));

        handle = file_replace_begin("TARGET.BIN");
        ASSERT_NE(handle, 0);
        ASSERT_EQ(file_write(handle, "x", 1), 1u);
        file_replace_abandon(handle, "TARGET.BIN");
        EXPECT_EQ(test::read_dos_file("TARGET.BIN"), fresh);
        EXPECT_FALSE(file_exists(file_side_name("TARGET.BIN")));
    }
}

// A side file has a hidden name beside its target, so that no file list shows it.
TEST(FileServices, SideFilesAreHiddenBesideTheirTarget) {
    EXPECT_EQ(file_side_name("C:\\KXT\\KXTEMP.FLX"), "C:\\KXT\\.KXTEMP.FLX.NEW");
    EXPECT_EQ(file_side_name("D:WALK.FLI"), "D:.WALK.FLI.NEW");
    EXPECT_EQ(file_side_name("dir/walk.fli"), "dir/.walk.fli.NEW");
    EXPECT_EQ(file_side_name("kx.cfg"), ".kx.cfg.NEW");
}

// On a full disk the write that does not fit says so, and what was there stays; a stale side file
// left by a killed save gives its room to the next save of that file; a short read after a full
// disk still says the file is truncated.
TEST(FileServices, AFullDiskSaysSoAndKeepsTheOldFile) {
    test::ensure_arena();
    const std::vector<uint8_t> old = seeded_pattern(200, 9);
    write_file("KEPT.BIN", old);
    const std::vector<uint8_t> fresh = seeded_pattern(600, 3);
    set_disk_room(500);
    EXPECT_EQ(file_write_all("KEPT.BIN", fresh.data(), 600), 0);
    EXPECT_EQ(test::read_dos_file("KEPT.BIN"), old);
    EXPECT_FALSE(file_exists(file_side_name("KEPT.BIN")));

    write_file(file_side_name("KEPT.BIN"), seeded_pattern(300, 4));  // outside the limit
    set_disk_room(400);
    EXPECT_EQ(file_write_all("KEPT.BIN", fresh.data(), 600), 1);
    EXPECT_EQ(test::read_dos_file("KEPT.BIN"), fresh);
    set_disk_room(-1);

    std::vector<uint8_t> back(601);
    EXPECT_EQ(file_read_all("KEPT.BIN", back.data(), 601), 0);
    EXPECT_EQ(message_log(),
              (std::vector<std::string>{"KEPT.BIN / Disk full!", "KEPT.BIN / File truncated!"}));
}

// A disk that fills up: from this call on, files may grow to 1000 bytes only, so every longer
// write comes back short. Only for the child process of a death test, which ends with _exit so
// that the exit handlers of the test program (which remove its folders) do not run twice.
void limit_file_size() {
    // By default this signal ends the process when a file passes the limit; once it is ignored,
    // the write returns short or fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // The hard limit is lowered as well, so an ordinary process cannot raise it again.
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
}

bool whole_file_write_on_full_disk() {
    const std::vector<uint8_t> old = seeded_pattern(200, 9);
    if (!file_write_all("KEPT.BIN", old.data(), 200)) return false;
    limit_file_size();
    const std::vector<uint8_t> data = seeded_pattern(5000);
    // A new file is not left half written, and an old one is kept as it was.
    return file_write_all("PART.BIN", data.data(), 5000) == 0 && !file_exists("PART.BIN") &&
           file_write_all("KEPT.BIN", data.data(), 5000) == 0 &&
           test::read_dos_file("KEPT.BIN") == old && !file_exists(file_side_name("KEPT.BIN")) &&
           message_log() ==
               std::vector<std::string>{"PART.BIN / File truncated!", "KEPT.BIN / File truncated!"};
}

bool copy_on_full_disk() {
    const std::vector<uint8_t> data = seeded_pattern(5000);
    if (!file_write_all("BIG.BIN", data.data(), 5000)) return false;
    limit_file_size();
    return file_copy("BIG.BIN", "COPY.BIN") == 0 &&
           message_log() == std::vector<std::string>{"COPY.BIN / File truncated!"};
}

bool buffered_write_on_full_disk() {
    limit_file_size();
    BufFile bf;
    if (!bf_create("BUF.BIN", bf)) return false;
    int result = 1;
    // Single bytes return 1 while they only fill the buffer. The put that fills it starts a write
    // that passes 1000 bytes, comes back short and gives -1, which ends the loop.
    for (int i = 0; i < 2048 && result == 1; ++i) result = bf_putc(bf, 1);
    const uint32_t stored = bf_write(bf, "abc", 3);  // the emptied buffer takes bytes again
    bf_close(bf);
    return result == -1 && stored == 3;
}

TEST(FileServicesDeathTest, ShortWritesAreReportedAndLeaveNoPartialFile) {
    test::ensure_arena();
    // The check runs inside the child and its result becomes the exit status, 0 for success. Each
    // of the three statements has its own child, so the limit set in one does not reach the next.
    EXPECT_EXIT(_exit(whole_file_write_on_full_disk() ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(_exit(copy_on_full_disk() ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(_exit(buffered_write_on_full_disk() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kx
