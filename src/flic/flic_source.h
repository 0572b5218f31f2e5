// Flic files read frame by frame as the frame records the program stores, whoever wrote them: an
// FLI's records as they are, except one too long for a frame buffer, which is encoded again by
// the program's own encoder; and an FLC of 320 by 200, whose frames are decoded and encoded
// again. Loading a flic, JOIN and the flic tool read through here, so every record they pass on
// keeps the limits of the records the program writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "flic/fli_file.h"
#include "flic/fli_format.h"
#include "raster/screen.h"

namespace kx {

enum class SourceRead : uint8_t {
    frame,      // a frame was read
    ended,      // the file ends before the next record's header
    bad_magic,  // the record is not a frame record
    bad_size,   // its size is below its header's or above kMostFileRecordBytes
    cut_short,  // the file ends inside the record
};

// Takes the next frame record from the reader's block, stepping over an FLC's prefix records
// when `flc` is set; *record points into the block. Reports nothing.
SourceRead flic_block_record(FliBlockReader* reader, bool flc, const uint8_t** record,
                             uint32_t* size);

struct FlicSourceState;

struct FlicSource {
    std::string name;   // for the messages
    FlicHeader header;  // as an FLI's: 320 by 200, 8 bits, the speed in jiffies
    bool flc = false;   // the file is an FLC
    std::unique_ptr<FlicSourceState> state;

    FlicSource();
    ~FlicSource();
};

// True when the file opens as a flic the source reads: an FLI, or an FLC of 320 by 200 pixels
// of 8 bits. Reports nothing.
bool flic_source_check(const std::string& name);

// Opens the file; false after reporting why ("can't find", "File truncated!", "Isn't a FLI file,
// sorry"), with the source closed.
bool flic_source_open(FlicSource* source, const std::string& name);
void flic_source_close(FlicSource* source);

// Reads the next frame. On `frame` it stands in `buffer` (kFrameBufferBytes) as a record of *size
// bytes, and the picture after it is flic_source_picture. Reports nothing: each caller gives its
// own messages.
SourceRead flic_source_next(FlicSource* source, uint8_t* buffer, uint32_t* size);
// Reports a read that was not a frame as the FLI reader does: "Bad magic! Not a FLI frame.",
// "File mangled:" or "File truncated!".
void flic_source_report(const FlicSource& source, SourceRead read);

// The last frame read as the file holds it, which may be longer than a frame buffer; valid until
// the next call on the source.
const uint8_t* flic_source_file_record(const FlicSource& source, uint32_t* size);
// The picture and colours after the frames read so far.
const Screen& flic_source_picture(const FlicSource& source);
// True when bytes are left after the frames read so far (the ring frame).
bool flic_source_more(FlicSource* source);
// Opens the flic and decodes its first frame onto `screen`; false after reporting why not.
bool flic_first_picture(const std::string& name, Screen* screen);

// Goes back to before the first frame, with a black picture of black colours; false after
// reporting when the file cannot be read from there.
bool flic_source_rewind(FlicSource* source);

}  // namespace kx
