// Helpers that the base module's tests share.
#pragma once

#include <string>

#include "base/drives.h"

namespace kx::test {

// The current directory as the program names it, to note when a step ran.
inline std::string dir_now() {
    std::string dir;
    current_dir(dir);
    return dir;
}

}  // namespace kx::test
