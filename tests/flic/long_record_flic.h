// An FLI as another writer makes it of busy pictures: noise stored as all-literal lines, in frame
// records longer than a frame buffer. A key frame of 65600 bytes and a delta frame of 65804 that
// keeps the first two columns of the frame before it, then an ordinary ring frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/byte_order.h"
#include "flic/fli_format.h"
#include "support/flc_writer.h"
#include "temp_fixture.h"

namespace kx::test {

// A line of 320 pixels from `from` on as literal packets of at most 127: one count byte, then
// for each packet its skip (line deltas only) and size byte and the pixels.
inline void put_literal_line(flc_test::Bytes& d, const uint8_t* line, int from, bool line_delta) {
    std::vector<int> sizes;
    for (int left = 320 - from; left > 0; left -= 127) sizes.push_back(std::min(left, 127));
    d.push_back(uint8_t(sizes.size()));
    int x = from;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (line_delta) d.push_back(uint8_t(k == 0 ? from : 0));
        d.push_back(uint8_t(line_delta ? sizes[k] : -sizes[k]));
        d.insert(d.end(), line + x, line + x + sizes[k]);
        x += sizes[k];
    }
}

inline flc_test::Bytes all_colours_of(const ColorMap& map) {
    flc_test::Bytes d = {1, 0, 0, 0};
    d.insert(d.end(), map.rgb.begin(), map.rgb.end());
    return d;
}

struct LongRecordFlic {
    Picture first, second;
    flc_test::Bytes file;
};

inline LongRecordFlic long_record_flic() {
    LongRecordFlic f;
    uint32_t seed = 7;
    for (uint8_t& v : f.first.pixels) v = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    for (uint8_t& v : f.second.pixels) v = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    for (int y = 0; y < 200; ++y) {
        f.second.pixels[size_t(y) * 320] = f.first.pixels[size_t(y) * 320];
        f.second.pixels[size_t(y) * 320 + 1] = f.first.pixels[size_t(y) * 320 + 1];
    }
    for (int i = 0; i < 768; ++i) {
        f.first.map.rgb[size_t(i)] = uint8_t(i % 64);
        f.second.map.rgb[size_t(i)] = uint8_t((i * 5) % 64);
    }
    flc_test::Bytes run, delta = {0, 0, 200, 0};
    for (int y = 0; y < 200; ++y) {
        put_literal_line(run, &f.first.pixels[size_t(y) * 320], 0, false);
        put_literal_line(delta, &f.second.pixels[size_t(y) * 320], 2, true);
    }
    using flc_test::chunk;
    const flc_test::Bytes key =
        flc_test::record({chunk(11, all_colours_of(f.first.map)), chunk(15, run)});
    const flc_test::Bytes changed =
        flc_test::record({chunk(11, all_colours_of(f.second.map)), chunk(12, delta)});
    EXPECT_EQ(key.size(), 65600u);
    EXPECT_EQ(changed.size(), 65804u);
    const flc_test::Bytes ring =
        flc_test::record({chunk(11, all_colours_of(f.first.map)), chunk(16, f.first.pixels)});
    f.file.assign(128, 0);
    put16le(&f.file[4], kFliMagic);
    put16le(&f.file[6], 2);
    put16le(&f.file[8], 320);
    put16le(&f.file[10], 200);
    put16le(&f.file[12], 8);
    put16le(&f.file[16], 6);
    for (const flc_test::Bytes* r : {&key, &changed, &ring})
        f.file.insert(f.file.end(), r->begin(), r->end());
    put32le(&f.file[0], uint32_t(f.file.size()));
    return f;
}

}  // namespace kx::test
