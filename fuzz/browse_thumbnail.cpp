// Frame records of any content decoded into a thumbnail strip: nothing may be read outside the
// record or written outside the strip and its colour map, the kept lines must be those a full
// decode of the same record gives (its line-delta chunks left out), and every pixel must come
// out inside the colour cube.
#include "files/menus/browse_thumbnail.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/byte_order.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "quiet_messages.h"

namespace {

kx::Screen screen_of(std::vector<uint8_t>& pixels, kx::ColorMap& map, uint16_t height) {
    kx::Screen s;
    s.width = 320;
    s.height = height;
    s.row_bytes = 320;
    s.pixels = pixels.data();
    s.cmap = &map;
    return s;
}

// The record with its line-delta chunks, which a thumbnail steps over, turned into chunks of
// an unknown type, which the full decode steps over too; the chunks are walked as both
// decoders walk them.
std::vector<uint8_t> without_line_deltas(std::vector<uint8_t> record) {
    if (record.size() < kx::kFrameHeaderBytes) return record;
    const kx::FrameHeader frame = kx::read_frame_header(record.data());
    const uint32_t end = std::min<uint32_t>(frame.size, uint32_t(record.size()));
    uint32_t at = kx::kFrameHeaderBytes;
    for (uint16_t k = 0; k < frame.chunks; ++k) {
        if (end < at || end - at < kx::kChunkHeaderBytes) break;
        const kx::ChunkHeader chunk = kx::read_chunk_header(&record[at]);
        if (chunk.size < kx::kChunkHeaderBytes) break;
        if (chunk.type == kx::kChunkLineDelta) kx::put16le(&record[at + 4], 0xFFFF);
        if (chunk.size >= end - at) break;
        at += chunk.size;
    }
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::install_backend(kx::headless::backend());
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    // The record and the strip get buffers of exactly their own length, so any stray access is
    // seen.
    const std::vector<uint8_t> record(data, data + size);
    const uint32_t available = uint32_t(record.size());

    std::vector<uint8_t> strip_pixels(320 * 40, 0xAA);
    kx::ColorMap strip_map;
    strip_map.rgb.fill(0x55);
    kx::Screen strip = screen_of(strip_pixels, strip_map, 40);
    kx::thumbnail_decode(record.data(), available, &strip);

    std::vector<uint8_t> full_pixels(64000, 0);
    kx::ColorMap full_map;
    kx::Screen full = screen_of(full_pixels, full_map, 200);
    const std::vector<uint8_t> stepped = without_line_deltas(record);
    kx::flic_play_frame(&full, stepped.data(), available, false);
    for (int line = 0; line < 40; ++line) {
        if (std::memcmp(&strip_pixels[size_t(line) * 320], &full_pixels[size_t(line) * 5 * 320],
                        320) != 0) {
            std::abort();
        }
    }
    if (strip_map.rgb != full_map.rgb) std::abort();

    kx::thumbnail_to_cube(&strip);
    for (uint8_t p : strip_pixels)
        if (p >= kx::kCubeColors) std::abort();
    std::vector<uint8_t> display(64000);
    kx::ColorMap display_map;
    kx::display_screen = screen_of(display, display_map, 200);
    // Placed anywhere, partly off the display too.
    const int x = size > 0 ? int(data[0] % 64) * 5 - 20 : 0;
    const int y = size > 1 ? int(data[1] % 64) * 3 - 10 : 0;
    kx::thumbnail_show(&strip, x, y);
    return 0;
}
