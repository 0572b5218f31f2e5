#include "color/color_clipboard.h"

#include <algorithm>
#include <array>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/program_state.h"

namespace kx {
namespace {

const std::string& clipboard_name() {
    return scratch_file(ScratchFile::cluster);
}

}  // namespace

bool clipboard_exists() {
    return file_exists(clipboard_name()) != 0;
}

bool clipboard_write(const ColorList& colors) {
    // Deliberate: an empty list is not written, since its count byte 0 would read back as 256.
    if (colors.empty() || colors.size() > 256) return false;
    std::array<uint8_t, kClipboardMaxBytes> bytes{};
    bytes[0] = uint8_t(colors.size());  // 256 wraps to 0, which stands for 256
    for (size_t i = 0; i < colors.size(); ++i)
        std::copy(colors[i].begin(), colors[i].end(), bytes.begin() + 1 + 3 * i);
    return file_write_all(clipboard_name(), bytes.data(), uint32_t(1 + 3 * colors.size())) != 0;
}

bool clipboard_read(ColorList* colors) {
    const std::string& name = clipboard_name();
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) {
        msg_cant_find(name);
        return false;
    }
    std::array<uint8_t, kClipboardMaxBytes> bytes{};
    const uint32_t got = file_read(handle, bytes.data(), kClipboardMaxBytes);
    file_close(handle);
    const uint32_t n = got == 0 || bytes[0] == 0 ? 256 : bytes[0];
    if (got < 1 + 3 * n) {
        msg_truncated(name);
        return false;
    }
    colors->clear();
    for (uint32_t i = 0; i < n; ++i) {
        RgbTriple c;
        // Deliberate: components beyond 63 in a damaged file are read as 63.
        for (size_t k = 0; k < 3; ++k) c[k] = std::min<uint8_t>(bytes[1 + 3 * i + k], 63);
        colors->push_back(c);
    }
    return true;
}

}  // namespace kx
