/*
 * Runs the buffered file layer through create, open, byte and block transfers, flush, seek and
 * close, checking returned counts together with the visible fields of the record. What one record
 * writes is read back through a second record or through the whole-file services. A common helper
 * states what a record must look like after a close or a failed open. The tests that need a buffer
 * set up the arena first; the last one leaves it out, so that allocation fails.
 */
#include "base/buf_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "support/test_env.h"

namespace kx {
namespace {

// The i / 256 term keeps the bytes from repeating every 256: byte 256 is 1 where byte 0 is 0, so a
// piece taken from the wrong offset shows up.
std::vector<uint8_t> pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 13 + i / 256);
    return bytes;
}

bool is_closed(const BufFile& bf) {
    return bf.handle == 0 && bf.count == 0 && bf.buffer == nullptr && bf.position == nullptr &&
           !bf.writing;
}

TEST(BufFile, WritesAndReadsBackAcrossManyBuffers) {
    test::ensure_arena();
    const std::vector<uint8_t> bytes = pattern(5000);
    BufFile out;
    ASSERT_EQ(bf_create("BYTES.BIN", out), 1);
    // While writing, count is the room left in the buffer, so it starts at the full size and
    // returns to it after a flush.
    EXPECT_EQ(out.count, kBufFileBytes);
    EXPECT_TRUE(out.writing);
    for (size_t i = 0; i < 2048; ++i) EXPECT_EQ(bf_putc(out, bytes[i]), 1);
    EXPECT_EQ(out.count, kBufFileBytes);  // a full buffer went out at once
    EXPECT_EQ(bf_write(out, bytes.data() + 2048, 5000 - 2048), 5000u - 2048);
    bf_close(out);
    EXPECT_TRUE(is_closed(out));
    EXPECT_EQ(mem_allocated_blocks(), 0u);

    BufFile in;
    ASSERT_EQ(bf_open_read("BYTES.BIN", in), 1);
    std::vector<uint8_t> back;
    // 3000 single reads leave 2000 of the 5000 bytes, so the block read below asks for more than
    // there is and must return the short count.
    for (int i = 0; i < 3000; ++i) back.push_back(uint8_t(bf_getc(in)));
    std::vector<uint8_t> rest(3000);
    EXPECT_EQ(bf_read(in, rest.data(), 3000), 2000u);
    back.insert(back.end(), rest.begin(), rest.begin() + 2000);
    EXPECT_EQ(back, bytes);
    // The end of the file is a lasting state: a second read past it gives -1 again.
    EXPECT_EQ(bf_getc(in), -1);
    EXPECT_EQ(bf_getc(in), -1);
    bf_close(in);
    EXPECT_TRUE(is_closed(in));
}

TEST(BufFile, FlushWritesOnlyWhatIsBuffered) {
    test::ensure_arena();
    BufFile out;
    ASSERT_EQ(bf_create("FLUSH.BIN", out), 1);
    EXPECT_EQ(bf_flush(out), 1);  // empty: nothing written
    bf_write(out, "abc", 3);
    EXPECT_EQ(bf_flush(out), 1);
    EXPECT_EQ(out.count, kBufFileBytes);
    EXPECT_EQ(out.position, out.buffer);
    bf_write(out, "de", 2);
    // The file holds "abcde" once "de" is out; writing X at offset 1 then replaces only the b.
    EXPECT_EQ(bf_seek(out, 1, kSeekStart), 1);  // the seek writes "de" first
    bf_write(out, "X", 1);
    bf_close(out);
    std::string text(6, 0);
    EXPECT_EQ(file_read_all("FLUSH.BIN", text.data(), 5), 1);
    EXPECT_EQ(text.substr(0, 5), "aXcde");
}

TEST(BufFile, SeekingWhileReading) {
    test::ensure_arena();
    const std::vector<uint8_t> bytes = pattern(3000);
    ASSERT_EQ(file_write_all("SEEK.BIN", bytes.data(), 3000), 1);
    BufFile in;
    ASSERT_EQ(bf_open_read("SEEK.BIN", in), 1);
    EXPECT_EQ(bf_getc(in), bytes[0]);
    EXPECT_EQ(bf_seek(in, 2500, kSeekStart), 2500);
    // This read moves the logical position to 2501, and 2501 - 501 gives the 2000 expected next.
    EXPECT_EQ(bf_getc(in), bytes[2500]);
    // Relative to the byte that would have been read next, not to the buffered piece's end.
    EXPECT_EQ(bf_seek(in, -501, kSeekCurrent), 2000);
    EXPECT_EQ(bf_getc(in), bytes[2000]);
    EXPECT_EQ(bf_seek(in, -1, kSeekEnd), 2999);
    EXPECT_EQ(bf_getc(in), bytes[2999]);
    EXPECT_EQ(bf_getc(in), -1);
    bf_close(in);
}

TEST(BufFile, FailuresLeaveTheRecordClosed) {
    BufFile bf;
    EXPECT_EQ(bf_open_read("MISSING.BIN", bf), 0);
    EXPECT_TRUE(is_closed(bf));
    EXPECT_TRUE(message_log().empty());
    EXPECT_EQ(bf_create("NODIR\\X.BIN", bf), 0);
    EXPECT_TRUE(is_closed(bf));

    // No memory for the buffer: the allocator reports it and the file is not kept open.
    EXPECT_EQ(bf_create("NOMEM.BIN", bf), 0);
    EXPECT_TRUE(is_closed(bf));
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});
}

}  // namespace
}  // namespace kx
