// FLI files: the streaming writer's output read back field by field and frame by frame, and the
// reading routines' answers and messages for damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flic/codec.h"
#include "flic/codec_pictures.h"
#include "flic/fli_file.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "support/test_env.h"

namespace kx {
namespace {

using codec_test::blank_picture;
using codec_test::grey_map;
using codec_test::noise_picture;
using codec_test::painted_picture;
using codec_test::rainbow_map;
using codec_test::screen_over;
using codec_test::scrolled;
using codec_test::with_brush_stroke;
using Bytes = std::vector<uint8_t>;

struct Frame {
    codec_test::Picture pixels;
    ColorMap map;
};

// A key frame, a small edit, a palette change, a scroll, noise, and a frame with no change.
std::vector<Frame> sample_frames() {
    const codec_test::Picture painted = painted_picture();
    const codec_test::Picture stroke = with_brush_stroke(painted);
    // Both calls with seed 21 must give the same pixels, because the last frame is meant to equal
    // the one before it and produce a record without chunks.
    return {{painted, grey_map()},           {stroke, grey_map()},
            {stroke, rainbow_map()},         {scrolled(stroke, 13), rainbow_map()},
            {noise_picture(21), rainbow_map()}, {noise_picture(21), rainbow_map()}};
}

// Opening writes the header and frame 0 as the key frame, each later frame is a delta from the one
// before, and a single closing call ends the file. The same buffer serves as work space for every
// call.
bool write_flic(const std::string& name, const std::vector<Frame>& frames, uint16_t speed,
                bool ring) {
    Bytes buffer(kFrameBufferBytes);
    if (!fli_write_open(buffer.data(), name, frames[0].pixels.data(), &frames[0].map, speed)) {
        return false;
    }
    for (size_t i = 1; i < frames.size(); ++i) {
        if (!fli_write_delta(buffer.data(), frames[i - 1].pixels.data(), &frames[i - 1].map,
                             frames[i].pixels.data(), &frames[i].map)) {
            return false;
        }
    }
    // Exactly one of the two ends the file. The ring call adds a delta from the last frame back to
    // the first and closes as well, so no fli_write_close follows it.
    if (!ring) return fli_write_close();
    return fli_write_ring(buffer.data(), frames.back().pixels.data(), &frames.back().map,
                          frames[0].pixels.data(), &frames[0].map);
}

Bytes file_bytes(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    EXPECT_NE(handle, 0) << name;
    // The array is cut down to the bytes actually read. A file over 200000 bytes would come back
    // short and fail the comparison with the header's size field.
    Bytes bytes(200000);
    bytes.resize(file_read(handle, bytes.data(), uint32_t(bytes.size())));
    file_close(handle);
    return bytes;
}

void put_file(const std::string& name, const Bytes& bytes) {
    const int handle = file_create(name);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_NE(handle, 0);
    ASSERT_EQ(file_write(handle, bytes.data(), uint32_t(bytes.size())), bytes.size());
    file_close(handle);
}

// The sizes of the frame records that follow the header, walked by their size fields.
std::vector<uint32_t> frame_sizes(const Bytes& file) {
    std::vector<uint32_t> sizes;
    // The size field is the only step forward, so this needs records whose size is not 0. It stops
    // when fewer bytes remain than a frame header takes.
    for (size_t at = kFlicHeaderBytes; at + kFrameHeaderBytes <= file.size();) {
        const FrameHeader h = read_frame_header(file.data() + at);
        EXPECT_EQ(h.magic, kFrameMagic);
        sizes.push_back(h.size);
        at += h.size;
    }
    return sizes;
}

TEST(CodecFliFile, StreamingWriterWritesHeaderFramesAndRing) {
    // Both tests that play frames through fli_read_frame set up the arena first; those that only
    // write or check files do not.
    test::ensure_arena();
    const std::vector<Frame> frames = sample_frames();
    ASSERT_TRUE(write_flic("walk.fli", frames, 5, true));
    EXPECT_FALSE(fli_writing());

    const Bytes file = file_bytes("walk.fli");
    const FlicHeader h = read_flic_header(file.data());
    EXPECT_EQ(h.size, file.size());
    EXPECT_EQ(h.magic, kFliMagic);
    EXPECT_EQ(h.frames, frames.size());  // the ring frame is not counted
    EXPECT_EQ(h.width, 320);
    EXPECT_EQ(h.height, 200);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.flags, 3);
    EXPECT_EQ(h.speed, 5);
    EXPECT_EQ(h.index_capacity, 0u);
    // These two ranges of the 128-byte header lie outside the fields checked above and must be
    // written as 0.
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22), Bytes(4, 0));
    EXPECT_EQ(Bytes(file.begin() + 26, file.begin() + 128), Bytes(102, 0));
    const std::vector<uint32_t> sizes = frame_sizes(file);
    ASSERT_EQ(sizes.size(), frames.size() + 1);
    // Index 5 is the repeated noise picture, so its record is the 16-byte header and no chunks.
    EXPECT_EQ(sizes[5], 16u) << "an unchanged frame is a bare header";

    // Reading plays every frame in turn, and the ring frame brings back the first picture.
    FlicHeader read_header;
    const int handle = fli_open_read("walk.fli", &read_header);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(read_header.frames, frames.size());
    codec_test::Picture pixels = blank_picture();
    ColorMap map;
    Screen screen = screen_over(pixels, map);
    // One step more than there are frames: at i = 6 the ring record is played, and 6 % 6 = 0
    // compares it with the first frame.
    for (size_t i = 0; i <= frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Each delta builds on the picture left by the one before, so after a failed read the
        // later comparisons would mean nothing.
        ASSERT_TRUE(fli_read_frame("walk.fli", handle, &screen, false));
        const Frame& want = frames[i % frames.size()];
        EXPECT_TRUE(pixels == want.pixels);
        EXPECT_TRUE(map.rgb == want.map.rgb);
    }
    clear_message_log();
    // The ring record was the last one in the file, so another read finds no header and reports
    // truncation.
    EXPECT_FALSE(fli_read_frame("walk.fli", handle, &screen, false));
    EXPECT_EQ(message_log(), std::vector<std::string>{"walk.fli / File truncated!"});
    file_close(handle);
    // Closing the handle must not add a message of its own.
    EXPECT_TRUE(message_log().size() == 1);
}

TEST(CodecFliFile, ClosingWithoutRingCountsEveryFrame) {
    const std::vector<Frame> frames = sample_frames();
    ASSERT_TRUE(write_flic("open.fli", frames, 9, false));
    const Bytes file = file_bytes("open.fli");
    const FlicHeader h = read_flic_header(file.data());
    EXPECT_EQ(h.size, file.size());
    EXPECT_EQ(h.frames, frames.size());
    // Flags are 0 without a ring and 3 with one. The frame count is the same in both, but here the
    // file holds no extra record.
    EXPECT_EQ(h.flags, 0);
    EXPECT_EQ(frame_sizes(file).size(), frames.size());
}

TEST(CodecFliFile, WriterFailuresAreReportedAndLeaveItIdle) {
    const std::vector<Frame> frames = sample_frames();
    Bytes buffer(kFrameBufferBytes);
    EXPECT_FALSE(fli_write_open(buffer.data(), "NODIR\\X.FLI", frames[0].pixels.data(),
                                &frames[0].map, 5));
    // The whole log is compared, so it has to be empty when the test begins.
    EXPECT_EQ(message_log(), std::vector<std::string>{"Sorry Vexmoor Kinetra can't create: / NODIR\\X.FLI"});
    EXPECT_FALSE(fli_writing());
    // With no file open, both calls simply return false, so a caller that missed the failed open
    // still gets an answer.
    EXPECT_FALSE(fli_write_delta(buffer.data(), frames[0].pixels.data(), &frames[0].map,
                                 frames[1].pixels.data(), &frames[1].map));
    EXPECT_FALSE(fli_write_close());

    // A device that is always full: the header write comes up short, for lack of room.
    clear_message_log();
    EXPECT_FALSE(fli_write_open(buffer.data(), "E:\\DEV\\FULL", frames[0].pixels.data(),
                                &frames[0].map, 5));
    EXPECT_EQ(message_log(), std::vector<std::string>{"E:\\DEV\\FULL / Disk full!"});
    EXPECT_FALSE(fli_writing());
}

// ---- Damaged files ------------------------------------------------------------------------

Bytes header_bytes(uint16_t magic, uint16_t frames = 1) {
    FlicHeader h;
    h.magic = magic;
    h.frames = frames;
    h.width = 320;
    h.height = 200;
    h.depth = 8;
    Bytes b(kFlicHeaderBytes);
    write_flic_header(h, b.data());
    return b;
}

// The size and chunk count are written as given and never compared with the body, which lets a
// case claim more than it holds. A truthful record with one black chunk is 16 + 6 = 22 bytes.
Bytes frame_bytes(uint32_t size, uint16_t magic, uint16_t chunks, const Bytes& body) {
    Bytes b(kFrameHeaderBytes);
    FrameHeader h;
    h.size = size;
    h.magic = magic;
    h.chunks = chunks;
    write_frame_header(h, b.data());
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A chunk of type 13 that is nothing but its header: a 4-byte size of 6 and a 2-byte type, low
// byte first.
Bytes black_chunk() { return {6, 0, 0, 0, 13, 0}; }

TEST(CodecFliFile, CheckAcceptsOnlyFliHeaders) {
    put_file("good.fli", cat({header_bytes(kFliMagic), frame_bytes(16, kFrameMagic, 0, {})}));
    put_file("temp.flx", header_bytes(kTempFlicMagic));
    const Bytes header = header_bytes(kFliMagic);
    put_file("short.fli", Bytes(header.begin(), header.begin() + 100));
    EXPECT_TRUE(fli_check("good.fli"));
    EXPECT_FALSE(fli_check("temp.flx"));
    EXPECT_FALSE(fli_check("short.fli"));
    EXPECT_FALSE(fli_check("missing.fli"));
    // The check is silent: even a missing or short file gives a plain false and no message, unlike
    // fli_open_read.
    EXPECT_TRUE(message_log().empty());
}

struct DamagedCase {
    const char* name;
    Bytes file;              // empty: no file at all
    bool opens;              // fli_open_read succeeds
    // Reading can succeed on a damaged record: what is wrong inside its chunks does not make the
    // read fail.
    bool frame_read;         // the first fli_read_frame succeeds
    std::string message;     // the one message given, "" for none
    bool black = false;      // the frame was applied (its black chunk cleared the picture)
};

// Every damaged file is refused with its message, or read as far as it holds, without a crash.
// The fuzz target's findings are kept as rows here.
TEST(CodecFliFile, DamagedFilesGiveTheirMessages) {
    test::ensure_arena();
    const Bytes fli = header_bytes(kFliMagic);
    const DamagedCase cases[] = {
        {"missing file", {}, false, false, "Sorry Vexmoor Kinetra can't find: / bad.fli"},
        {"short header", Bytes(fli.begin(), fli.begin() + 60), false, false,
         "bad.fli / File truncated!"},
        {"bad header magic", header_bytes(0x1234), false, false, "bad.fli / Isn't a FLI file, sorry"},
        {"temporary flic header", header_bytes(kTempFlicMagic), false, false,
         "bad.fli / Isn't a FLI file, sorry"},
        {"no frames after the header", fli, true, false, "bad.fli / File truncated!"},
        {"short frame header", cat({fli, {0x10, 0, 0, 0, 0xFA}}), true, false,
         "bad.fli / File truncated!"},
        {"bad frame magic", cat({fli, frame_bytes(22, 0xF1FB, 1, black_chunk())}), true, false,
         "Bad magic! Not a FLI frame."},
        {"frame size past the longest record read",
         cat({fli, frame_bytes(kMostFileRecordBytes + 2, kFrameMagic, 1, black_chunk())}), true,
         false, "File mangled: / bad.fli"},
        {"frame size of a frame buffer past the end of the file",
         cat({fli, frame_bytes(65060, kFrameMagic, 1, black_chunk())}), true, false,
         "bad.fli / File truncated!"},
        {"frame size far too large", cat({fli, frame_bytes(0xFFFFFFF0, kFrameMagic, 1, black_chunk())}),
         true, false, "File mangled: / bad.fli"},
        {"frame size below its header", cat({fli, frame_bytes(4, kFrameMagic, 1, black_chunk())}),
         true, false, "File mangled: / bad.fli"},
        {"frame size past the end of the file",
         cat({fli, frame_bytes(65059, kFrameMagic, 1, black_chunk())}), true, false,
         "bad.fli / File truncated!"},
        {"chunk size past the record",
         cat({fli, frame_bytes(22, kFrameMagic, 1, {0xFF, 0xFF, 0, 0, 13, 0})}), true, true, "", true},
        {"chunk count past the record", cat({fli, frame_bytes(22, kFrameMagic, 900, black_chunk())}),
         true, true, "", true},
        {"packet counts that overrun",
         cat({fli, frame_bytes(40, kFrameMagic, 2,
                               cat({black_chunk(), {0x12, 0, 0, 0, 12, 0, 0xC7, 0, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0x80, 0x01, 0xFF, 0x81, 0x02, 0x00}}))}),
         true, true, "", true},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_message_log();
        // The file of the row before must go, or the missing file case would open it.
        file_delete("bad.fli");
        if (!c.file.empty()) put_file("bad.fli", c.file);
        FlicHeader header;
        const int handle = fli_open_read("bad.fli", &header);
        EXPECT_EQ(handle != 0, c.opens);
        // The fill of 0x33 tells an untouched picture from one cleared to 0 by the black chunk.
        codec_test::Picture pixels = blank_picture(0x33);
        ColorMap map = grey_map();
        Screen screen = screen_over(pixels, map);
        // A handle of 0 means the open failed, so there is nothing to read or close.
        if (handle) {
            EXPECT_EQ(fli_read_frame("bad.fli", handle, &screen, false), c.frame_read);
            file_close(handle);
        }
        // Comparing the whole log also catches a second message for the same fault.
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
        EXPECT_EQ(message_log(), expected);
        // A refused record must leave the picture alone, so the first pixel is still 0x33 unless
        // the black chunk was applied.
        EXPECT_EQ(pixels[0], c.black ? 0 : 0x33);
    }
}

}  // namespace
}  // namespace kx
