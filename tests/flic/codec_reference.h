// The frame encoders as they first were, scanning a byte at a time: the model that the
// word-at-a-time encoders and the least sizes are checked against. Each packer stops at
// kPackGiveUpBytes as the encoders do; the line packers give the size of one line in full.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "flic/codec.h"

namespace kx::reference {

// Number of leading bytes, at most n, that are equal in a and b.
inline int equal_prefix(const uint8_t* a, const uint8_t* b, int n) {
    return int(std::mismatch(a, a + n, b).first - a);
}

// Number of leading bytes, at most n, that equal the first one.
inline int run_length(const uint8_t* p, int n) {
    const uint8_t* end = std::find_if(p, p + n, [v = p[0]](uint8_t c) { return c != v; });
    return int(end - p);
}

inline bool lines_equal(const uint8_t* a, const uint8_t* b, int n) {
    return std::memcmp(a, b, n) == 0;
}

inline uint8_t* pad_to_even(uint8_t* data_start, uint8_t* p) {
    if ((p - data_start) & 1) *p++ = 0;
    return p;
}

// One line as byte-run packets: a positive size is a run, a negative size a literal.
inline uint8_t* byte_run_line(const uint8_t* line, int n, uint8_t* out) {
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
            ++pos;  // joins the pending literal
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

inline uint8_t* pack_byte_run(const uint8_t* pixels, uint8_t* out, int width, int height) {
    uint8_t* p = out;
    for (int y = 0; y < height; ++y) {
        p = byte_run_line(pixels + y * width, width, p);
        // A line writes at most a few hundred bytes, so the check after each line keeps the
        // data well inside a frame buffer.
        if (p - out >= int(kPackGiveUpBytes)) return kPackGaveUp;
    }
    return pad_to_even(out, p);
}

// From a pixel that differs, the stretch up to the first place where at least `need`
// consecutive pixels are equal in both lines, within `limit` pixels. Shorter equal stretches
// followed by more differing pixels are absorbed; an equal stretch that runs to the limit ends
// the span whatever its length.
inline int differing_span(const uint8_t* old_line, const uint8_t* new_line, int limit, int need) {
    int i = 0;
    while (i < limit) {
        while (i < limit && old_line[i] != new_line[i]) ++i;
        if (i == limit) return limit;
        const int equal_start = i;
        i += equal_prefix(old_line + i, new_line + i, limit - i);
        if (i - equal_start >= need || i == limit) return equal_start;
    }
    return limit;
}

// Where a literal of at most `span` pixels ends: before the first run of 4 identical pixels
// that lies inside the span, which is cheaper as a run packet of its own.
inline int literal_length(const uint8_t* p, int span) {
    for (int j = 1; j + 4 <= span; ++j) {
        if (p[j] == p[j + 1] && p[j] == p[j + 2] && p[j] == p[j + 3]) return j;
    }
    return span;
}

// One changed line as line-delta packets; literal and run bytes come from the new line.
// A packet never spans two lines, and unchanged pixels at the end of the line make no packet.
inline uint8_t* line_delta_line(const uint8_t* old_line, const uint8_t* new_line, int width,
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
            length = differing_span(old_line + pos, new_line + pos, run, 4);
            *out++ = uint8_t(-length);
            *out++ = new_line[pos];
        } else {
            const int span = differing_span(old_line + pos, new_line + pos, probe, 3);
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

inline uint8_t* pack_line_delta(const uint8_t* old_pixels, const uint8_t* new_pixels, uint8_t* out,
                         int width, int height) {
    int first = 0;
    while (first < height &&
           lines_equal(old_pixels + first * width, new_pixels + first * width, width)) {
        ++first;
    }
    if (first == height) return pack_unchanged_result(out);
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

}  // namespace kx::reference
