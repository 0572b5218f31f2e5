// The default Settings record: what a new user starts with, and what FLIC RESET goes back to.
#pragma once

#include "base/settings.h"

namespace kx {

inline constexpr uint16_t kDefaultSettingsType = 0x9499;

// Fills the record with the defaults, byte for byte; every byte not named is 0.
void fill_default_settings(Settings& record);

}  // namespace kx
