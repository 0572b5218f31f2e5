/*
 * Shows choice menus and turns each answer, counted from 1, into a changed setting or a call to an
 * installed action. configure_dialog handles one choice and returns. Clock, device and port
 * choices change the live configuration and are stored with config_write, while the coordinate
 * display lives in the settings alone.
 */
#include "base/config_dialog.h"

#include "base/config.h"
#include "base/drives.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/settings.h"

namespace kx {
namespace {

ConfigActions actions;

// An action that was not installed is skipped.
void run(void (*action)()) {
    if (action) action();
}

// The first character of an item is its mark: "*" for the option in force, a space otherwise.
void mark(Lines& items, size_t on) {
    // Each item needs at least its mark character, since that one is overwritten in place.
    for (size_t i = 0; i < items.size(); ++i) items[i][0] = i == on ? '*' : ' ';
}

}  // namespace

void install_config_actions(const ConfigActions& a) {
    actions = a;
}

void configure_dialog() {
    Lines items = {" Drive for temporary files.",  " Save current settings.", " Clock driver",
                   " Input Device (Mouse/Tablet)", " Display coordinates",    " Cancel"};
    // This mark shows an on/off state of its own, so it is set directly; mark() would treat the
    // items as alternatives.
    items[4][0] = settings.get(field::show_coords) ? '*' : ' ';
    switch (choice_menu("Adjust Kinetra Configuration", items)) {
        case 1:
            if (actions.choose_scratch_drive) actions.choose_scratch_drive();
            break;
        case 2:
            save_current_settings();
            break;
        case 3:
            clock_menu();
            break;
        case 4:
            input_device_menu();
            break;
        case 5:
            toggle_show_coords();
            break;
        default:
            break;
    }
}

void save_current_settings() {
    // All three are checked before anything happens, so the flic is not closed without a way to
    // reopen it.
    if (!actions.write_and_close_temp_flic || !actions.temp_flic_name ||
        !actions.reopen_temp_flic) {
        return;
    }
    actions.write_and_close_temp_flic();
    // "DEFAULT.FLX" has no path, so the current directory decides where the copy lands; the user's
    // directory is restored before the flic is reopened.
    change_dir(start_dir());
    file_copy(actions.temp_flic_name(), "DEFAULT.FLX");
    change_dir(settings.get(field::current_dir));
    actions.reopen_temp_flic();
}

void clock_menu() {
    Lines items = {" Vexmoor Kinetra normal clock.", " Slower clock that works with more mice.",
                   " Leave things as they are."};
    mark(items, config().clock_mode);
    const int choice = choice_menu("Adjust Clock Configuration", items);
    // The clock is taken out before the mode changes and put back afterwards on every path, so
    // cancelling reinstalls it under the old mode.
    run(actions.clock_remove);
    if (choice == 1 || choice == 2) {
        // Answer 2, the slower clock, is stored as 1.
        config().clock_mode = uint8_t(choice - 1);
        config_write();
    }
    run(actions.clock_install);
}

void input_device_menu() {
    Lines items = {" Microsoft Compatible Mouse", " Summagraphics MM 1201 12x12 Tablet",
                   " Set serial port for tablet", " Cancel"};
    mark(items, config().input_device);
    const int choice = choice_menu("Select graphics input device", items);
    if (choice < 1 || choice > 3) return;
    if (choice == 3) {
        // The port menu changes only the live configuration; the config_write below stores its
        // result.
        tablet_port_menu();
    } else {
        config().input_device = uint8_t(choice - 1);
    }
    config_write();
    if (choice != 3) run(actions.input_reinit);
}

void tablet_port_menu() {
    Lines items = {" COM 1", " COM 2", " COM 3", " COM 4", " CANCEL"};
    mark(items, config().serial_port);
    const int choice = choice_menu("Select com port for tablet", items);
    // COM 4 is answer 4 and is stored as 3; cancelling keeps the old port.
    if (choice >= 1 && choice <= 4) config().serial_port = uint16_t(choice - 1);
}

void toggle_show_coords() {
    settings.set(field::show_coords, settings.get(field::show_coords) ? 0 : 1);
}

}  // namespace kx
