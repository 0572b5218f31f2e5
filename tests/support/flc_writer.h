// A small FLC writer for the tests, written from the format's description and independent of the
// program's encoder: a header, an optional prefix record, and frames built from the chunk kinds
// an FLC holds (8-bit and 6-bit colours, byte runs, word deltas, line deltas, copies, black, a
// postage stamp and a chunk no reader knows). Its files are checked against ffmpeg's decoder
// before the reader is checked against them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kx::flc_test {

using Bytes = std::vector<uint8_t>;

// One picture of the animation: indices, and colours of 8 bits a component.
struct Frame {
    int width = 0, height = 0;
    Bytes pixels;  // width × height
    std::array<uint8_t, 768> rgb{};
};

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A chunk of `type` around its data, padded to even length.
inline Bytes chunk(uint16_t type, const Bytes& data) {
    Bytes c;
    const uint32_t size = uint32_t(6 + data.size() + (data.size() & 1));
    put32(c, size);
    put16(c, type);
    c.insert(c.end(), data.begin(), data.end());
    if (data.size() & 1) c.push_back(0);
    return c;
}

// A record of `magic` (0xF1FA for a frame) holding the chunks.
inline Bytes record(const std::vector<Bytes>& chunks, uint16_t magic = 0xF1FA) {
    Bytes r;
    size_t size = 16;
    for (const Bytes& c : chunks) size += c.size();
    put32(r, uint32_t(size));
    put16(r, magic);
    put16(r, uint16_t(chunks.size()));
    r.resize(16, 0);
    for (const Bytes& c : chunks) r.insert(r.end(), c.begin(), c.end());
    return r;
}

// Colour chunk data of every entry, as one packet: 8-bit components (type 4) or, shifted down,
// 6-bit ones (type 11).
inline Bytes all_colours(const std::array<uint8_t, 768>& rgb, int shift) {
    Bytes d;
    put16(d, 1);
    d.push_back(0);
    d.push_back(0);  // 256 entries
    for (uint8_t v : rgb) d.push_back(uint8_t(v >> shift));
    return d;
}

// Byte-run data: per line a packet count byte, then runs (positive) and literals (negative).
inline Bytes byte_run(const Frame& f) {
    Bytes d;
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* line = &f.pixels[size_t(y) * size_t(f.width)];
        const size_t count_at = d.size();
        d.push_back(0);
        int packets = 0;
        for (int x = 0; x < f.width;) {
            int run = 1;
            while (x + run < f.width && run < 127 && line[x + run] == line[x]) ++run;
            if (run >= 3) {
                d.push_back(uint8_t(run));
                d.push_back(line[x]);
                x += run;
            } else {
                int n = 0;
                while (x + n < f.width && n < 127 &&
                       !(x + n + 2 < f.width && line[x + n] == line[x + n + 1] &&
                         line[x + n] == line[x + n + 2]))
                    ++n;
                n = std::max(n, 1);
                d.push_back(uint8_t(-n));
                d.insert(d.end(), line + x, line + x + n);
                x += n;
            }
            ++packets;
        }
        d[count_at] = uint8_t(packets);  // wide lines overflow it: readers go by the width
    }
    return d;
}

// Word-delta data from `before` to `after` (even widths only): line skips, then per changed line
// its packets, each a skip of unchanged bytes and a literal of words or a run of one word.
inline Bytes word_delta(const Frame& before, const Frame& after) {
    Bytes d;
    put16(d, 0);  // lines described, set at the end
    int described = 0, skipped = 0;
    const int w = after.width;
    for (int y = 0; y < after.height; ++y) {
        const uint8_t* old_line = &before.pixels[size_t(y) * size_t(w)];
        const uint8_t* line = &after.pixels[size_t(y) * size_t(w)];
        if (std::equal(line, line + w, old_line)) {
            ++skipped;
            continue;
        }
        if (skipped) put16(d, uint32_t(0x10000 - skipped));  // 11 in the top bits
        skipped = 0;
        const size_t count_at = d.size();
        put16(d, 0);
        int packets = 0, x = 0;
        auto same_word = [&](int at) {
            return line[at] == old_line[at] && line[at + 1] == old_line[at + 1];
        };
        while (x < w) {
            int skip = 0;
            while (x + skip < w && same_word(x + skip)) skip += 2;
            if (x + skip >= w) break;
            while (skip > 254) {  // an empty literal carries part of a long skip
                d.push_back(254);
                d.push_back(0);
                ++packets;
                skip -= 254;
                x += 254;
            }
            x += skip;
            d.push_back(uint8_t(skip));
            int run = 1;
            while (x + 2 * run < w && run < 127 && line[x + 2 * run] == line[x] &&
                   line[x + 2 * run + 1] == line[x + 1])
                ++run;
            if (run >= 2) {
                d.push_back(uint8_t(-run));
                d.push_back(line[x]);
                d.push_back(line[x + 1]);
                x += 2 * run;
            } else {
                int n = 0;
                while (x + 2 * n < w && n < 127 && !same_word(x + 2 * n)) ++n;
                d.push_back(uint8_t(n));
                d.insert(d.end(), line + x, line + x + 2 * n);
                x += 2 * n;
            }
            ++packets;
        }
        d[count_at] = uint8_t(packets);
        d[count_at + 1] = uint8_t(packets >> 8);
        ++described;
    }
    d[0] = uint8_t(described);
    d[1] = uint8_t(described >> 8);
    return d;
}

// Line-delta data (the FLI chunk, type 12) from `before` to `after`: every line from the first
// changed one to the last, each as literal packets of the pixels that differ.
inline Bytes line_delta(const Frame& before, const Frame& after) {
    const int w = after.width;
    auto differs = [&](int y) {
        return !std::equal(&after.pixels[size_t(y) * size_t(w)],
                           &after.pixels[size_t(y + 1) * size_t(w)],
                           &before.pixels[size_t(y) * size_t(w)]);
    };
    int first = 0, last = after.height - 1;
    while (first < after.height && !differs(first)) ++first;
    while (last > first && !differs(last)) --last;
    Bytes d;
    put16(d, uint32_t(first));
    put16(d, uint32_t(last - first + 1));
    for (int y = first; y <= last; ++y) {
        const uint8_t* old_line = &before.pixels[size_t(y) * size_t(w)];
        const uint8_t* line = &after.pixels[size_t(y) * size_t(w)];
        const size_t count_at = d.size();
        d.push_back(0);
        int packets = 0, x = 0, from = 0;
        while (x < w) {
            if (line[x] == old_line[x]) {
                ++x;
                continue;
            }
            int skip = x - from;
            while (skip > 255) {  // one copied pixel carries part of a long skip
                d.push_back(255);
                d.push_back(1);
                d.push_back(line[from + 255]);
                from += 256;
                skip -= 256;
                ++packets;
            }
            int n = 0;
            while (x + n < w && n < 127 && line[x + n] != old_line[x + n]) ++n;
            d.push_back(uint8_t(x - from));
            d.push_back(uint8_t(n));
            d.insert(d.end(), line + x, line + x + n);
            x += n;
            from = x;
            ++packets;
        }
        d[count_at] = uint8_t(packets);
    }
    return d;
}

inline Bytes copy(const Frame& f) {
    return f.pixels;
}

// A postage stamp chunk with data that would be wrong as a picture, and a chunk of a type no
// reader knows: both are stepped over.
inline Bytes postage_stamp() {
    return chunk(18, Bytes{100, 0, 60, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
}
inline Bytes unknown_chunk() {
    return chunk(0x77, Bytes(9, 0xAB));
}

// The whole file: header, a prefix record when asked, the frame records and the ring frame.
// `frames` counts the records without the ring frame.
inline Bytes flc_file(int width, int height, uint32_t speed_ms, const std::vector<Bytes>& records,
                      bool with_prefix) {
    Bytes f(128, 0);
    set32(f, 4, 0xAF12);
    f[6] = uint8_t(records.size() - 1);
    f[7] = uint8_t((records.size() - 1) >> 8);
    f[8] = uint8_t(width);
    f[9] = uint8_t(width >> 8);
    f[10] = uint8_t(height);
    f[11] = uint8_t(height >> 8);
    f[12] = 8;
    f[14] = 3;
    set32(f, 16, speed_ms);
    if (with_prefix) {
        const Bytes prefix = record({chunk(3, Bytes(12, 0x55))}, 0xF100);
        f.insert(f.end(), prefix.begin(), prefix.end());
    }
    set32(f, 80, uint32_t(f.size()));
    if (records.size() > 1) set32(f, 84, uint32_t(f.size() + records[0].size()));
    for (const Bytes& r : records) f.insert(f.end(), r.begin(), r.end());
    set32(f, 0, uint32_t(f.size()));
    return f;
}

// A picture of the given size with a pattern that changes with `step`: flat areas, a gradient and
// a box that moves, so that runs, literals and skips all appear.
inline Frame pattern_frame(int width, int height, int step) {
    Frame f;
    f.width = width;
    f.height = height;
    f.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = uint8_t(y < height / 4 ? 10 + y * 40 / height : (x * 60 / width) + 100);
            const int bx = 20 + step * 13, by = height / 3 + step * 5;
            if (x >= bx && x < bx + width / 6 && y >= by && y < by + height / 5)
                v = uint8_t(200 + step);
            if ((x + y + step) % 97 == 0) v = uint8_t(250 - step);
            f.pixels[size_t(y) * size_t(width) + size_t(x)] = v;
        }
    for (int i = 0; i < 256; ++i) {
        f.rgb[size_t(3 * i)] = uint8_t((i * 5 + step * 20) % 256);
        f.rgb[size_t(3 * i + 1)] = uint8_t((i * 3) % 256);
        f.rgb[size_t(3 * i + 2)] = uint8_t(255 - i);
    }
    return f;
}

// The animation the reader tests use, with every chunk kind, frame by frame: the pictures it
// shows (the ring frame's last) and its records.
struct Animation {
    std::vector<Frame> shown;  // frames, then the ring frame's picture (the first again)
    std::vector<Bytes> records;
};

inline Animation every_chunk_animation(int width, int height) {
    Animation a;
    const Frame f0 = pattern_frame(width, height, 0);
    Frame f1 = pattern_frame(width, height, 1);
    f1.rgb = f0.rgb;
    // Colours on 6 bits, as an FLI's colour chunk holds them, so both kinds of chunk set them
    // exactly.
    Frame f2 = pattern_frame(width, height, 2);
    for (uint8_t& v : f2.rgb) v = uint8_t(v & 0xFC);
    for (size_t i = 0; i < f2.rgb.size(); ++i) f2.rgb[i] = uint8_t(f2.rgb[i] | (f2.rgb[i] >> 6));
    Frame f3 = pattern_frame(width, height, 3);
    f3.rgb = f2.rgb;
    Frame f4 = f3;
    std::fill(f4.pixels.begin(), f4.pixels.end(), 0);
    for (size_t i = 0; i < f4.pixels.size(); i += 7) f4.pixels[i] = 33;
    a.records.push_back(
        record({chunk(4, all_colours(f0.rgb, 0)), postage_stamp(), chunk(15, byte_run(f0))}));
    a.records.push_back(record({chunk(7, word_delta(f0, f1)), unknown_chunk()}));
    a.records.push_back(record({chunk(11, all_colours(f2.rgb, 2)), chunk(12, line_delta(f1, f2))}));
    a.records.push_back(record({chunk(16, copy(f3))}));
    Frame black = f3;
    std::fill(black.pixels.begin(), black.pixels.end(), 0);
    a.records.push_back(record({chunk(13, {}), chunk(12, line_delta(black, f4))}));
    // The ring frame: back to the first picture and its colours.
    a.records.push_back(record({chunk(4, all_colours(f0.rgb, 0)), chunk(7, word_delta(f4, f0))}));
    a.shown = {f0, f1, f2, f3, f4, f0};
    return a;
}

}  // namespace kx::flc_test
