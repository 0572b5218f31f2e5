#include "base/config_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base_fixture.h"

namespace kx {
namespace {

using test::dir_now;

// Menus answer from a script and remember what they showed; actions leave a trace.
std::deque<int> answers;
std::vector<std::string> shown;  // title: items joined
std::vector<std::string> events;

// Each menu shown uses up one answer, so a script needs one entry per menu, submenus included.
// Items count from 1 and 0 cancels: {3, 0} takes the third item of the first menu and cancels the
// second.
int scripted_choice(const std::string& title, const Lines& items) {
    std::string text = title + ":";
    for (const std::string& item : items) text += "|" + item;
    shown.push_back(text);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}
void no_box(const Lines&) {}
bool yes(const Lines&) {
    return true;
}

std::string temp_name = "C:\\KXT\\KXTEMP.FLX";
const std::string& temp_flic_name() {
    return temp_name;
}

// Puts both the start and the current directory back to C:\, so a test that needs other
// directories must set them after this call.
void setup(std::vector<int> script) {
    answers.assign(script.begin(), script.end());
    install_message_handlers({no_box, yes, scripted_choice});
    ConfigActions a;
    a.choose_scratch_drive = [] {
        events.push_back("choose drive");
        return 1;
    };
    a.write_and_close_temp_flic = [] { events.push_back("close temp in " + dir_now()); };
    a.temp_flic_name = temp_flic_name;
    a.reopen_temp_flic = [] { events.push_back("reopen temp in " + dir_now()); };
    a.clock_remove = [] { events.push_back("clock off"); };
    // Logs the mode as it stands at the moment of installation, which shows that the choice was
    // stored in the configuration before the clock came back.
    a.clock_install = [] {
        events.push_back("clock on, mode " + std::to_string(config().clock_mode));
    };
    a.input_reinit = [] {
        events.push_back("input device " + std::to_string(config().input_device));
    };
    install_config_actions(a);
    set_start_dir("C:\\");
    change_dir("C:\\");
}

Config stored_config() {
    std::array<uint8_t, kConfigBytes> bytes{};
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // The zeroed buffer keeps the decoding defined if the read fails.
    EXPECT_EQ(file_read_all("C:\\kx.cfg", bytes.data(), kConfigBytes), 1);
    return decode_config(bytes);
}

TEST(ConfigDialog, LeavingTheClockAloneReinstallsItWithoutWriting) {
    setup({3, 0});
    configure_dialog();
    // Entry 0 is the main menu, so the clock menu is entry 1.
    EXPECT_EQ(shown[1],
              "Adjust Clock Configuration:|*Vexmoor Kinetra normal clock."
              "| Slower clock that works with more mice.| Leave things as they are.");
    EXPECT_EQ(events, (std::vector<std::string>{"clock off", "clock on, mode 0"}));
    EXPECT_EQ(file_exists("C:\\kx.cfg"), 0);
}

TEST(ConfigDialog, ChoosingAClockWritesTheConfigurationBeforeReinstalling) {
    // One script serves both calls of clock_menu: 2 picks the slower clock (mode 1), then 1 picks
    // the normal one (mode 0).
    setup({2, 1});
    clock_menu();
    EXPECT_EQ(config().clock_mode, 1);
    EXPECT_EQ(stored_config().clock_mode, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"clock off", "clock on, mode 1"}));
    clock_menu();  // the mark follows the mode; choosing the normal clock goes back
    EXPECT_EQ(shown[1],
              "Adjust Clock Configuration:| Vexmoor Kinetra normal clock."
              "|*Slower clock that works with more mice.| Leave things as they are.");
    EXPECT_EQ(stored_config().clock_mode, 0);
}

TEST(ConfigDialog, InputDeviceAndTabletPort) {
    struct Case {
        const char* what;
        std::vector<int> script;
        uint8_t device;
        uint16_t port;
        bool written;
        std::vector<std::string> events;
    };
    // The port is stored counting from 0, so the third item, COM 3, gives 2. Cancelling the port
    // menu still writes the file, and neither port case reinitialises the input device.
    const std::vector<Case> cases = {
        {"cancel", {0}, 0, 0, false, {}},
        {"tablet", {2}, 1, 0, true, {"input device 1"}},
        {"mouse", {1}, 0, 0, true, {"input device 0"}},
        {"port COM 3", {3, 3}, 0, 2, true, {}},
        {"port menu cancelled", {3, 0}, 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        // Without this, a file written by an earlier case would make the cancel case look as if it
        // had written one.
        file_delete("C:\\kx.cfg");
        config() = Config{};
        events.clear();
        shown.clear();
        setup(c.script);
        input_device_menu();
        EXPECT_EQ(config().input_device, c.device) << c.what;
        EXPECT_EQ(config().serial_port, c.port) << c.what;
        EXPECT_EQ(file_exists("C:\\kx.cfg"), c.written ? 1 : 0) << c.what;
        if (c.written) {
            EXPECT_EQ(encode_config(stored_config()), encode_config(config())) << c.what;
        }
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST(ConfigDialog, MenusMarkTheCurrentDeviceAndPort) {
    config().input_device = 1;
    config().serial_port = 3;
    setup({3, 0});
    input_device_menu();
    EXPECT_EQ(shown[0],
              "Select graphics input device:| Microsoft Compatible Mouse"
              "|*Summagraphics MM 1201 12x12 Tablet| Set serial port for tablet| Cancel");
    EXPECT_EQ(shown[1], "Select com port for tablet:| COM 1| COM 2| COM 3|*COM 4| CANCEL");
}

TEST(ConfigDialog, DisplayCoordinatesToggleAndTheirMark) {
    settings.set(field::show_coords, 1);
    // The first two answers toggle the setting from 1 to 0 and back; the third dialog is cancelled
    // and only shows the restored mark.
    setup({5, 5, 0});
    configure_dialog();
    EXPECT_EQ(settings.get(field::show_coords), 0);
    configure_dialog();
    EXPECT_EQ(settings.get(field::show_coords), 1);
    configure_dialog();
    const std::string items =
        "| Drive for temporary files.| Save current settings.| Clock driver"
        "| Input Device (Mouse/Tablet)|";
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Adjust Kinetra Configuration:" + items + "*Display coordinates| Cancel",
                         "Adjust Kinetra Configuration:" + items + " Display coordinates| Cancel",
                         "Adjust Kinetra Configuration:" + items + "*Display coordinates| Cancel",
                     }));
    EXPECT_EQ(file_exists("C:\\kx.cfg"), 0);  // not a configuration field
    EXPECT_TRUE(events.empty());
}

TEST(ConfigDialog, DriveChoice) {
    setup({1});
    configure_dialog();
    EXPECT_EQ(events, std::vector<std::string>{"choose drive"});
}

TEST(ConfigDialog, SavingSettingsCopiesTheTemporaryFlicToTheDefaultFlic) {
    ASSERT_EQ(make_dir("C:\\KXT"), 1);
    ASSERT_EQ(make_dir("C:\\START"), 1);
    ASSERT_EQ(make_dir("C:\\WORK"), 1);
    const std::string flic = "a temporary flic's bytes";
    ASSERT_EQ(file_write_all(temp_name, flic.data(), uint32_t(flic.size())), 1);
    setup({2});
    set_start_dir("C:\\START");
    settings.set(field::current_dir, "C:\\WORK");
    change_dir("C:\\WORK");
    configure_dialog();
    std::string copy(flic.size(), 0);
    EXPECT_EQ(file_read_all("C:\\START\\DEFAULT.FLX", copy.data(), uint32_t(copy.size())), 1);
    EXPECT_EQ(copy, flic);
    // Both actions ran in the work directory although the copy landed in the start directory.
    EXPECT_EQ(events,
              (std::vector<std::string>{"close temp in C:\\WORK", "reopen temp in C:\\WORK"}));
}

}  // namespace
}  // namespace kx
