// Text files of any content and length loaded as the text of the text tool, then edited at both
// ends: the text must stay NUL-terminated within its buffer, with its length counted right.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../bench/headless_start.h"
#include "platform/platform.h"
#include "quiet_messages.h"
#include "ui/text/text_buffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(1u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.TXT", data, size);
    if (kx::text_load("C:\\F.TXT")) {
        const int length = kx::text_length();
        if (length < 0 || length > kx::kTextMaxLength) std::abort();
        if (kx::text_chars()[length] != '\0') std::abort();
        kx::text_insert(0, "A");
        kx::text_insert(kx::text_length(), "\r\nZ");
        kx::text_erase(kx::text_length() / 2, 3);
        if (std::strlen(kx::text_chars()) > size_t(kx::kTextMaxLength)) std::abort();
    }
    kx::text_buffer_free();
    return 0;
}
