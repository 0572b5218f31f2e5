// A plain model of the GIF image-data coding steps, to hold the coder's bytes against.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kx::test {

using Bytes = std::vector<uint8_t>;

// The coding steps in their plainest form: the strings in a map, the collected bits in a vector,
// a sub-block written of all whole bytes whenever 254 or more have collected before a code.
struct ModelCoder {
    int min_size = 0;
    int clear = 0, end = 0, next = 0, size = 0, limit = 0;
    std::map<std::pair<int, int>, int> strings;
    std::vector<bool> bits;
    Bytes out;
    int largest_size = 0;
    int clears_after_full_table = 0;

    void restart() {
        size = min_size + 1;
        limit = 1 << size;
        next = clear + 2;
        strings.clear();
    }
    void put(int code) {
        if (bits.size() / 8 >= 254) write_bytes(bits.size() / 8);
        for (int i = 0; i < size; ++i) bits.push_back(((code >> i) & 1) != 0);
        largest_size = std::max(largest_size, size);
    }
    void write_bytes(size_t count) {
        out.push_back(uint8_t(count));
        for (size_t b = 0; b < count; ++b) {
            int value = 0;
            for (int i = 0; i < 8 && b * 8 + i < bits.size(); ++i) value |= bits[b * 8 + i] << i;
            out.push_back(uint8_t(value));
        }
        bits.erase(bits.begin(), bits.begin() + std::ptrdiff_t(std::min(bits.size(), count * 8)));
    }
};

inline ModelCoder model_encode(const Bytes& pixels, int min_size) {
    ModelCoder m;
    m.min_size = min_size;
    m.clear = 1 << min_size;
    m.end = m.clear + 1;
    m.restart();
    m.put(m.clear);
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int c = pixels[i];
        auto known = m.strings.find({prefix, c});
        if (known != m.strings.end()) {
            prefix = known->second;
            continue;
        }
        m.put(prefix);
        const int assigned = m.next;
        if (m.next <= 4095) m.strings[{prefix, c}] = m.next++;
        if (assigned == m.limit) {
            if (m.size < 12) {
                ++m.size;
                m.limit *= 2;
            } else {
                m.put(m.clear);
                ++m.clears_after_full_table;
                m.restart();
            }
        }
        prefix = c;
    }
    m.put(prefix);
    m.put(m.end);
    while (!m.bits.empty()) m.write_bytes(std::min<size_t>(255, (m.bits.size() + 7) / 8));
    m.out.push_back(0);
    return m;
}

}  // namespace kx::test
