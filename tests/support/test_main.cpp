// Every test program starts on the headless backend with a fresh program folder of its own, and
// a home folder (drive D:) of its own, so that tests running side by side never share a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/test_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kx::install_backend(kx::headless::backend());
    setenv("HOME", kx::test::make_temp_dir().c_str(), 1);
    kx::test::use_fresh_program_home();
    return RUN_ALL_TESTS();
}
