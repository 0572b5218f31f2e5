#include "flic/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "flic/pack_bounds.h"
#include "raster/byte_words.h"

namespace kx {

// ---- Block scans shared by the encoders -----------------------------------------------------

namespace {

// The first of `places` places that `marks` marks, or `places` when it marks none.
// marks(i) looks at the eight places from i at once: byte k of the word it gives is nonzero
// when place i + k is marked. Past the last whole eight, the last eight are looked at again:
// the places among them already seen were unmarked, so only a new one can be found there.
// Fewer than eight places are looked at one by one with marked(i). Inlined into every scan,
// as run_length is into the packers: left to itself the compiler keeps them apart and the
// packers slow by a tenth.
template <class Marks, class Marked>
[[gnu::always_inline]] inline int first_marked(int places, Marks marks, Marked marked) {
    int i = 0;
    for (; i + 8 <= places; i += 8) {
        if (const uint64_t m = marks(i)) return i + std::countr_zero(m) / 8;
    }
    if (i == places) return places;
    if (places >= 8) {
        const uint64_t m = marks(places - 8);
        return m ? places - 8 + std::countr_zero(m) / 8 : places;
    }
    while (i < places && !marked(i)) ++i;
    return i;
}

// Number of leading bytes, at most n, that are equal in a and b.
int equal_prefix(const uint8_t* a, const uint8_t* b, int n) {
    return first_marked(
        n, [&](int i) { return load_word(a + i) ^ load_word(b + i); },
        [&](int i) { return a[i] != b[i]; });
}

// Number of leading bytes, at most n, that equal the first one.
[[gnu::always_inline]] inline int run_length(const uint8_t* p, int n) {
    const uint64_t same = p[0] * 0x0101010101010101ull;
    return first_marked(
        n, [&](int i) { return load_word(p + i) ^ same; }, [&](int i) { return p[i] != p[0]; });
}

// The first j with j + K <= n at which the K bytes from a + j equal those from b + j; n when
// there is none. Eight places without a single equal byte are passed over at once.
template <int K>
int first_equal_window(const uint8_t* a, const uint8_t* b, int n) {
    const int places = n - K + 1;
    if (places <= 0) return n;
    const int j = first_marked(
        places,
        [&](int i) {
            uint64_t diff = load_word(a + i) ^ load_word(b + i);
            if (!zero_byte_bits(diff)) return uint64_t(0);
            for (int t = 1; t < K; ++t) diff |= load_word(a + i + t) ^ load_word(b + i + t);
            return zero_byte_bits(diff);
        },
        [&](int i) { return std::memcmp(a + i, b + i, K) == 0; });
    return j < places ? j : n;
}

// The first j with j + K <= n at which K equal bytes start; n when there is none. Eight
// places where no byte equals the one K - 1 further on, as in detail or noise, are passed
// over at once.
template <int K>
int first_run(const uint8_t* p, int n) {
    const int places = n - K + 1;
    if (places <= 0) return n;
    const int j = first_marked(
        places,
        [&](int i) {
            if (!zero_byte_bits(load_word(p + i) ^ load_word(p + i + K - 1))) return uint64_t(0);
            uint64_t word = load_word(p + i), unequal = 0;
            for (int t = 1; t < K; ++t) {
                const uint64_t next = load_word(p + i + t);
                unequal |= word ^ next;
                word = next;
            }
            return zero_byte_bits(unequal);
        },
        [&](int i) { return run_length(p + i, K) == K; });
    return j < places ? j : n;
}

bool lines_equal(const uint8_t* a, const uint8_t* b, int n) {
    return std::memcmp(a, b, n) == 0;
}

uint8_t* pad_to_even(uint8_t* data_start, uint8_t* p) {
    if ((p - data_start) & 1) *p++ = 0;
    return p;
}

}  // namespace

// ---- Colour chunk ---------------------------------------------------------------------------

uint8_t* pack_colour_delta(const uint8_t* old_map, const uint8_t* new_map, uint8_t* out,
                           int entries) {
    const int bytes = entries * 3;
    if (std::memcmp(old_map, new_map, bytes) == 0) return pack_unchanged_result(out);
    auto entry_differs = [&](int i) {
        return std::memcmp(old_map + 3 * i, new_map + 3 * i, 3) != 0;
    };
    uint8_t* p = out + 2;  // the packet count goes here at the end
    uint16_t packets = 0;
    int pos = 0;
    while (pos < entries) {
        // Only whole entries equal in all three components are skipped.
        const int skip = equal_prefix(old_map + 3 * pos, new_map + 3 * pos, bytes - 3 * pos) / 3;
        if (pos + skip >= entries) break;
        *p++ = uint8_t(skip);
        pos += skip;
        int count = 0;
        while (pos + count < entries && entry_differs(pos + count)) ++count;
        *p++ = uint8_t(count);  // 256 entries are written as 0
        std::memcpy(p, new_map + 3 * pos, 3 * count);
        p += 3 * count;
        pos += count;
        ++packets;
    }
    put16le(out, packets);
    return pad_to_even(out, p);
}

// ---- Byte-run chunk -------------------------------------------------------------------------

namespace {

// One line as byte-run packets: a positive size is a run, a negative size a literal.
uint8_t* byte_run_line(const uint8_t* line, int n, uint8_t* out) {
    uint8_t* count_at = out++;
    int packets = 0;
    int literal_start = 0;
    auto flush_literal = [&](int literal_end) {
        int left = literal_end - literal_start;
        while (left > 0) {
            const int k = std::min(left, 127);
            *out++ = uint8_t(-k);
            std::memcpy(out, line + literal_start, k);
            out += k;
            literal_start += k;
            left -= k;
            ++packets;
        }
    };
    int pos = 0;
    while (n - pos > 2) {
        const int run = run_length(line + pos, std::min(n - pos, 127));
        if (run < 3) {
            // The pixels up to the next three equal ones join the pending literal.
            pos += 1 + first_run<3>(line + pos + 1, n - pos - 1);
            continue;
        }
        flush_literal(pos);
        *out++ = uint8_t(run);
        *out++ = line[pos];
        ++packets;
        pos += run;
        literal_start = pos;
    }
    flush_literal(n);  // the last 0 to 2 bytes join the literal
    *count_at = uint8_t(packets);
    return out;
}

}  // namespace

uint8_t* pack_byte_run(const uint8_t* pixels, uint8_t* out, int width, int height) {
    if (byte_run_surely_reaches(pixels, width, height, kPackGiveUpBytes)) return kPackGaveUp;
    uint8_t* p = out;
    uint8_t* line_start = out;  // where the packets of the line above begin
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = pixels + y * width;
        // A line like the one above, common in painted pictures, packs to the same bytes.
        if (y > 0 && lines_equal(line - width, line, width)) {
            const size_t bytes = size_t(p - line_start);
            std::memcpy(p, line_start, bytes);
            line_start = p;
            p += bytes;
        } else {
            line_start = p;
            p = byte_run_line(line, width, p);
        }
        // A line writes at most a few hundred bytes, so the check after each line keeps the
        // data well inside a frame buffer.
        if (p - out >= int(kPackGiveUpBytes)) return kPackGaveUp;
    }
    return pad_to_even(out, p);
}

// ---- Line-delta chunk -----------------------------------------------------------------------

namespace {

// From a pixel that differs, the stretch up to the first place where at least `Need`
// consecutive pixels are equal in both lines, within `limit` pixels. Shorter equal stretches
// followed by more differing pixels are absorbed; an equal stretch that runs to the limit ends
// the span whatever its length.
template <int Need>
int differing_span(const uint8_t* old_line, const uint8_t* new_line, int limit) {
    const int window = first_equal_window<Need>(old_line, new_line, limit);
    if (window < limit) return window;
    // Without such a stretch, the equal pixels at the end are fewer than Need.
    int end = limit;
    while (end > 0 && old_line[end - 1] == new_line[end - 1]) --end;
    return end;
}

// Where a literal of at most `span` pixels ends: before the first run of 4 identical pixels
// that lies inside the span, which is cheaper as a run packet of its own.
int literal_length(const uint8_t* p, int span) {
    const int j = first_run<4>(p + 1, span - 1);
    return j < span - 1 ? j + 1 : span;
}

// One changed line as line-delta packets; literal and run bytes come from the new line.
// A packet never spans two lines, and unchanged pixels at the end of the line make no packet.
uint8_t* line_delta_line(const uint8_t* old_line, const uint8_t* new_line, int width,
                         uint8_t* out) {
    uint8_t* count_at = out++;
    int packets = 0;
    int pos = 0;
    int remaining = width;
    for (;;) {
        int skip = equal_prefix(old_line + pos, new_line + pos, remaining);
        remaining -= skip;
        if (remaining == 0) break;
        // A skip byte reaches only 255: longer skips are bridged by packets of one literal pixel
        // (equal to the old one), each covering 256 pixels.
        while (skip > 255) {
            *out++ = 255;
            *out++ = 1;
            *out++ = new_line[pos + 255];
            skip -= 256;
            pos += 256;
            ++packets;
        }
        *out++ = uint8_t(skip);
        pos += skip;
        ++packets;
        if (remaining <= 4) {
            *out++ = uint8_t(remaining);
            std::memcpy(out, new_line + pos, remaining);
            out += remaining;
            break;
        }
        const int probe = std::min(remaining, 127);
        const int run = run_length(new_line + pos, probe);
        int length;
        if (run >= 4) {
            length = differing_span<4>(old_line + pos, new_line + pos, run);
            *out++ = uint8_t(-length);
            *out++ = new_line[pos];
        } else {
            const int span = differing_span<3>(old_line + pos, new_line + pos, probe);
            length = literal_length(new_line + pos, span);
            *out++ = uint8_t(length);
            std::memcpy(out, new_line + pos, length);
            out += length;
        }
        pos += length;
        remaining -= length;
    }
    *count_at = uint8_t(packets);
    return out;
}

}  // namespace

uint8_t* pack_line_delta(const uint8_t* old_pixels, const uint8_t* new_pixels, uint8_t* out,
                         int width, int height) {
    int first = 0;
    while (first < height &&
           lines_equal(old_pixels + first * width, new_pixels + first * width, width)) {
        ++first;
    }
    if (first == height) return pack_unchanged_result(out);
    // Most noise-like changes are known to need the copy chunk before a line is packed; the
    // rest still give up below if they reach the limit.
    if (line_delta_surely_reaches(old_pixels, new_pixels, first, width, height, kPackGiveUpBytes))
        return kPackGaveUp;
    put16le(out, uint16_t(first));
    uint8_t* const lines_start = out + 4;
    uint8_t* p = lines_start;
    uint8_t* end_of_last_changed = p;
    int last_changed = first;
    for (int y = first; y < height; ++y) {
        const uint8_t* old_line = old_pixels + y * width;
        const uint8_t* new_line = new_pixels + y * width;
        if (lines_equal(old_line, new_line, width)) {
            *p++ = 0;
        } else {
            p = line_delta_line(old_line, new_line, width, p);
            last_changed = y;
            end_of_last_changed = p;
        }
        if (p - lines_start >= int(kPackGiveUpBytes)) return kPackGaveUp;
    }
    // Unchanged lines at the bottom are not described.
    put16le(out + 2, uint16_t(last_changed - first + 1));
    return pad_to_even(out, end_of_last_changed);
}

// ---- Frame records --------------------------------------------------------------------------

namespace {

uint8_t* write_key_colours(const ColorMap* map, uint8_t* out) {
    put16le(out, 1);  // one packet: skip 0, count 0 (256 entries), the whole map
    out[2] = 0;
    out[3] = 0;
    std::memcpy(out + 4, map->rgb.data(), kColorMapBytes);
    return out + 4 + kColorMapBytes;
}

// Finishes the chunk at `chunk` whose data ends at `data_end`; returns its size.
uint32_t close_chunk(uint8_t* chunk, uint8_t* data_end, uint16_t type) {
    uint32_t size = uint32_t(data_end - chunk);
    if (size & 1) ++size;
    write_chunk_header(ChunkHeader{size, type}, chunk);
    return size;
}

// The unchanged result of an encoder leaves a chunk of this size, which is dropped.
constexpr uint32_t kDroppedChunkBytes = 8;

}  // namespace

uint32_t flic_make_frame(uint8_t* buffer, const uint8_t* prev_pixels, const ColorMap* prev_map,
                         const uint8_t* pixels, const ColorMap* map, FrameKind kind) {
    FrameHeader frame;
    uint8_t* chunk = buffer + kFrameHeaderBytes;
    uint8_t* data = chunk + kChunkHeaderBytes;

    uint8_t* data_end = kind == FrameKind::key
                            ? write_key_colours(map, data)
                            : pack_colour_delta(prev_map->rgb.data(), map->rgb.data(), data, 256);
    uint32_t size = close_chunk(chunk, data_end, kChunkColour);
    if (size != kDroppedChunkBytes) {
        frame.chunks = 1;
        chunk += size;
        data = chunk + kChunkHeaderBytes;
    }

    data_end = kind == FrameKind::key
                   ? pack_byte_run(pixels, data, kPictureWidth, kPictureHeight)
                   : pack_line_delta(prev_pixels, pixels, data, kPictureWidth, kPictureHeight);
    if (data_end == kPackGaveUp) {
        std::memcpy(data, pixels, kPictureBytes);
        size = close_chunk(chunk, data + kPictureBytes, kChunkCopy);
    } else {
        size =
            close_chunk(chunk, data_end, kind == FrameKind::key ? kChunkByteRun : kChunkLineDelta);
    }
    if (size != kDroppedChunkBytes) {
        ++frame.chunks;
        chunk += size;
    }

    frame.magic = kFrameMagic;
    frame.size = uint32_t(chunk - buffer);
    write_frame_header(frame, buffer);
    return frame.size;
}

}  // namespace kx
