// Every test program starts on the headless backend with a fresh program folder of its own.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/test_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kx::install_backend(kx::headless::backend());
    kx::test::use_fresh_program_home();
    return RUN_ALL_TESTS();
}
