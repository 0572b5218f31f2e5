// Settings files (".SET"): one Settings record, exactly as it is laid out in memory.
#pragma once

#include <string>

#include "base/settings.h"

namespace kx {

inline constexpr uint16_t kSettingsFileType = 0x68E0;
inline constexpr uint16_t kLoadedSettingsType = 0x971F;

// Writes the live record; "can't create" and "File truncated!" on failure, and no partial file.
int settings_save_file(const std::string& name);
// Replaces the live record with the file's, keeping the current frame, the snapshot frame and
// whether zoom is on, then applies it. Returns 1 when loaded; on any failure the live record is
// unchanged and the user has been told why.
int settings_load_file(const std::string& name);

// The control panel reports its actual y while it is shown, or -1; a loaded record takes it.
void set_shown_panel_y_source(int (*source)());

}  // namespace kx
