// The configuration dialog and its sub-menus. The menus are choice menus; what a choice does to
// parts of the program above this layer (the scratch drive choice, the temporary flic, the clock
// and the input device) goes through the actions those parts install.
#pragma once

#include <string>

namespace kx {

struct ConfigActions {
    int (*choose_scratch_drive)() = nullptr;
    // Writes the current frame back and the temporary flic's header, settings and index, then
    // closes it.
    void (*write_and_close_temp_flic)() = nullptr;
    const std::string& (*temp_flic_name)() = nullptr;
    void (*reopen_temp_flic)() = nullptr;
    void (*clock_remove)() = nullptr;
    void (*clock_install)() = nullptr;  // under the configured clock mode
    void (*input_reinit)() = nullptr;   // the configured device
};
void install_config_actions(const ConfigActions& actions);

// "Adjust Kinetra Configuration".
void configure_dialog();

// The pieces of the dialog, one per item.
void save_current_settings();  // the temporary flic becomes "DEFAULT.FLX" in the start directory
void clock_menu();
void input_device_menu();
void tablet_port_menu();
void toggle_show_coords();

}  // namespace kx
