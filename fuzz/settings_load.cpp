// Settings files (".SET") of any content loaded into the live record and its directory taken
// (the control panel, which applies the rest, is not set up here): nothing may be read outside
// the file's bytes and the record, and a file turned down leaves the record as it was. Each
// input starts from the default record in the program's own folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../bench/headless_start.h"
#include "base/drives.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "base/settings_file.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(4u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::change_dir("C:\\");
    kx::fill_default_settings(kx::settings);
    kx::harness::write_input("C:\\F.SET", data, size);
    const kx::Settings before = kx::settings;
    if (!kx::settings_load_file("C:\\F.SET") && kx::settings.bytes != before.bytes) std::abort();
    return 0;
}
