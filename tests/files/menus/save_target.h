// The file that the flic save tests save over, as the user names it.
#pragma once

namespace kx::test {

inline constexpr char kTarget[] = "C:\\WALK.FLI";

}  // namespace kx::test
