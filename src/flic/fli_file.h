// Reading FLI files frame by frame, and the streaming writer that writes a whole FLI file frame by
// frame without the temporary flic. Failures are reported to the user here, with the file
// services' messages, and returned as false (or a handle of 0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flic/fli_format.h"
#include "raster/screen.h"

namespace kx {

// True when the file opens and its header reads with the FLI magic; the file is closed again.
// Reports nothing.
bool fli_check(const std::string& name);

// Opens the file and reads its 128-byte header into `header`; returns the open handle, or 0
// after reporting why ("can't find", "File truncated!", "Isn't a FLI file, sorry").
int fli_open_read(const std::string& name, FlicHeader* header);

// Reads the next frame record from the open file into `buffer` (kFrameBufferBytes) without
// applying it; returns its size, or 0 after reporting what was wrong with it.
uint32_t fli_read_record(const std::string& name, int handle, uint8_t* buffer);

// The longest frame record read from a file: far more than any picture of 320 by 200 needs, so
// a longer one is damage. Records of a frame buffer's size and longer come from other writers.
inline constexpr uint32_t kMostFileRecordBytes = 1u << 20;

// Reads the next frame record from the open file into a 65060-byte buffer of its own (or one of
// the record's size, for a record of up to kMostFileRecordBytes) and applies it to `screen`
// (flic_play_frame). `name` is for the messages. Returns success.
bool fli_read_frame(const std::string& name, int handle, Screen* screen, bool show);

// Reads the frame records of an open file through one large block, so playing a whole file costs
// one read per block instead of two per frame. The reports are those of fli_read_record.
struct FliBlockReader {
    std::string name;  // for the messages
    int handle = 0;
    std::vector<uint8_t> block;
    uint32_t at = 0;   // the next record starts here in `block`
    uint32_t end = 0;  // bytes of `block` holding file data
};
inline constexpr uint32_t kFliBlockBytes = 1u << 20;  // the block's size
void fli_block_start(FliBlockReader* reader, const std::string& name, int handle);
// The next record inside the block, its size in *size; nullptr after reporting what was wrong.
const uint8_t* fli_block_next(FliBlockReader* reader, uint32_t* size);
// True when bytes are left after the records read so far (the ring frame).
bool fli_block_more(FliBlockReader* reader);
// The next `wanted` bytes (at most kFliBlockBytes) from the reader's place, read into the block
// as needed; nullptr when the file ends first. Reports nothing.
const uint8_t* fli_block_peek(FliBlockReader* reader, uint32_t wanted);
// Moves the reader's place on by `n` bytes that were peeked.
void fli_block_skip(FliBlockReader* reader, uint32_t n);

// The streaming writer. One file at a time; between calls it keeps the header, the handle and
// the file name. `buffer` is a frame buffer of kFrameBufferBytes.
//
// Creates the file, writes the header and frame 0 as a key frame of `pixels` and `map`.
bool fli_write_open(uint8_t* buffer, const std::string& name, const uint8_t* pixels,
                    const ColorMap* map, uint16_t speed);
// The same, but the file is written beside `name` and replaces it only when it is finished, so a
// build given up half way leaves `name` as it was.
bool fli_write_open_replacing(uint8_t* buffer, const std::string& name, const uint8_t* pixels,
                              const ColorMap* map, uint16_t speed);
// Appends one delta frame from the previous picture to the current one.
bool fli_write_delta(uint8_t* buffer, const uint8_t* prev_pixels, const ColorMap* prev_map,
                     const uint8_t* pixels, const ColorMap* map);
// Appends the ring frame (last picture back to the first) and finishes the file.
bool fli_write_ring(uint8_t* buffer, const uint8_t* last_pixels, const ColorMap* last_map,
                    const uint8_t* first_pixels, const ColorMap* first_map);
// Finishes the file without a ring frame.
bool fli_write_close();
// Gives up the file being written: a replacing write leaves its target as it was, another closes
// the file with the frames written so far.
void fli_write_abandon();
// True between a successful fli_write_open and the end of that file.
bool fli_writing();

}  // namespace kx
