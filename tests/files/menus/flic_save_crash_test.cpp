// "Save a flic?" over an existing file, killed before any of its writes: the file of that name
// is then either the old one, untouched, or the whole new flic, never a part of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/menus/file_commands.h"
#include "flic/temp/temp_flic.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "save_target.h"
#include "support/kill_at_write.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::kTarget;
// Bytes 4 and 5 are 0x55, not the flic magic, so the old file cannot pass for a new one.
const std::vector<uint8_t> kOld(3000, 0x55);

void write_old_target() {
    std::ofstream out(host_path(kTarget), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(kOld.data()), std::streamsize(kOld.size()));
}

bool make_flic_and_save() {
    if (!temp_create()) return false;
    for (int i = 0; i < 64000; ++i) render_screen->pixels[i] = uint8_t(i * 7 + i / 320);
    return flic_save_file(kTarget);
}

bool whole_flic(const std::vector<uint8_t>& bytes) {
    // The size field must equal the real length, so a file cut at any point fails even if its
    // header is complete.
    return bytes.size() > 128 && get16le(&bytes[4]) == 0xAF11 && get32le(&bytes[0]) == bytes.size();
}

TEST(FlicSaveCrash, KilledAtAnyWriteLeavesTheOldFileOrTheWholeNewOne) {
    test::ensure_arena(32u << 20);
    ASSERT_TRUE(screens_init());
    scratch_files_fill(2);
    write_old_target();
    const int writes = test::run_killed_at(-1, test::count_every_write, make_flic_and_save);
    ASSERT_GT(writes, 0);
    ASSERT_NE(writes, 255);
    ASSERT_TRUE(whole_flic(test::read_dos_file(kTarget)));
    int old_seen = 0;
    for (int kill_at = 0; kill_at < writes; ++kill_at) {
        write_old_target();
        test::run_killed_at(kill_at, test::count_every_write, make_flic_and_save);
        const std::vector<uint8_t> left = test::read_dos_file(kTarget);
        if (left == kOld) {
            ++old_seen;
        } else {
            EXPECT_TRUE(whole_flic(left)) << "killed before write " << kill_at;
        }
    }
    EXPECT_GT(old_seen, 0);
}

}  // namespace
}  // namespace kx
