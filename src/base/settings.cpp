/*
 * Text fields are read and written in place inside the fixed byte record, within each field's
 * capacity.
 */
#include "base/settings.h"

#include <algorithm>

namespace kx {

Settings settings;

std::string Settings::get(FieldText f) const {
    const auto first = bytes.begin() + f.offset;
    const auto last = first + f.capacity;
    return std::string(first, std::find(first, last, uint8_t(0)));
}

void Settings::set(FieldText f, const std::string& text) {
    // With capacity 81 at most 80 characters are copied; bytes past the new NUL keep their old
    // contents.
    const size_t length = std::min(text.size(), f.capacity - 1);
    std::copy_n(text.begin(), length, bytes.begin() + f.offset);
    bytes[f.offset + length] = 0;
}

}  // namespace kx
