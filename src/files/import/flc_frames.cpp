/*
 * Turns an FLC file into RGBA pictures, one frame at a time. Opening checks the header, pixel
 * depth and size, moves to the first frame and sizes the canvas and picture; each later call reads
 * one record, plays it on the canvas and converts the result through the canvas's colours. The
 * canvas carries over between calls, so frames come only in file order. The file stays open until
 * the FlcFrames is destroyed, even after a failed open.
 */
#include "files/import/flc_frames.h"

#include <array>

#include "base/file_services.h"
#include "flic/flic_source.h"

namespace kx {

FlcFrames::~FlcFrames() {
    file_close_if(handle);
}

namespace {

bool read_header(const std::string& name, int* handle, FlcHeader* header) {
    *handle = file_open(name, kOpenRead);
    // On a later failure the handle stays open and nonzero, which lets flc_frames_open tell a
    // wrong file from one that can't be opened; closing it is left to the caller.
    if (!*handle) return false;
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    if (file_read(*handle, bytes.data(), kFlicHeaderBytes) != kFlicHeaderBytes) return false;
    *header = read_flc_header(bytes.data());
    return header->magic == kFlcMagic;
}

std::string damaged(SourceRead read) {
    switch (read) {
        case SourceRead::bad_magic:
            return "is a damaged FLC file (a record that is no frame)";
        case SourceRead::bad_size:
            return "is a damaged FLC file (a frame of an impossible size)";
        default:
            return "is a damaged FLC file (cut short)";
    }
}

// The canvas as opaque RGBA pixels through its colours.
void canvas_to_picture(const FlcCanvas& canvas, RgbaPicture* picture) {
    uint8_t* out = picture->bytes.data();
    for (size_t i = 0, n = size_t(canvas.width) * canvas.height; i < n; ++i, out += 4) {
        // Colours take three bytes each, so pixel value 5 uses bytes 15 to 17.
        const uint8_t* rgb = &canvas.rgb[size_t(canvas.pixels[i]) * 3];
        out[0] = rgb[0];
        out[1] = rgb[1];
        out[2] = rgb[2];
        out[3] = 255;
    }
}

}  // namespace

bool is_flc_file(const std::string& name) {
    int handle = 0;
    FlcHeader header;
    const bool flc = read_header(name, &handle, &header);
    file_close_if(handle);
    return flc;
}

// Expects a fresh FlcFrames, since it neither closes an earlier handle nor resets the count of
// frames read.
bool flc_frames_open(FlcFrames* flc, const std::string& name, std::string* problem) {
    FlcHeader header;
    if (!read_header(name, &flc->handle, &header)) {
        *problem = flc->handle ? "is not an FLC file" : "can't be opened";
        return false;
    }
    if (header.depth != 8) {
        *problem = "is an FLC file of " + std::to_string(header.depth) + "-bit pixels";
        return false;
    }
    const int64_t pixels = int64_t(header.width) * header.height;
    if (pixels == 0 || pixels > kMostImportPixels) {
        *problem = "is too large to import (" + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + ")";
        if (pixels == 0) *problem = "is an empty picture (0x0)";
        return false;
    }
    const int32_t first = int32_t(std::max(header.frame1_at, kFlicHeaderBytes));
    if (file_seek(flc->handle, first, kSeekStart) != first) {
        *problem = "is a damaged FLC file (cut short)";
        return false;
    }
    fli_block_start(&flc->reader, name, flc->handle);
    flc->frames = header.frames;
    flc->speed = flc_speed_jiffies(header.speed_ms);
    flc->pixels.assign(size_t(pixels), 0);
    // The canvas points into this vector, so it must not be resized while frames are being read.
    flc->canvas.pixels = flc->pixels.data();
    flc->canvas.width = header.width;
    flc->canvas.height = header.height;
    flc->picture.width = header.width;
    flc->picture.height = header.height;
    flc->picture.bytes.assign(size_t(pixels) * 4, 0);
    return true;
}

bool flc_frames_next(FlcFrames* flc, std::string* problem) {
    problem->clear();
    // Stopping at the header's count leaves the ring frame unread; a file that ends sooner is
    // reported as damaged.
    if (flc->read >= flc->frames) return false;
    const uint8_t* record = nullptr;
    uint32_t size = 0;
    const SourceRead read = flic_block_record(&flc->reader, true, &record, &size);
    if (read != SourceRead::frame) {
        *problem = damaged(read);
        return false;
    }
    flc_play_frame(&flc->canvas, record, size);
    canvas_to_picture(flc->canvas, &flc->picture);
    ++flc->read;
    return true;
}

}  // namespace kx
