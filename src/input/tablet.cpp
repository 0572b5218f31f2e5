// The serial graphics tablet: asked for one report per poll, and reset whenever a report does
// not come whole, so that a tablet switched on late or knocked out of step recovers by itself.
#include <array>

#include "input/input.h"
#include "input/input_internal.h"

namespace kx {
namespace {

constexpr int kTabletBaud = 9600;
// Five bytes take about 5 ms at 9600 baud; a byte slower than this means the tablet is silent.
constexpr int kByteTimeoutMs = 30;

constexpr uint8_t kResetFirst = 0x20;
constexpr uint8_t kResetSecond = 0x00;
constexpr std::array<uint8_t, 3> kStartPrompting = {'D', 'b', 0x11};
constexpr uint8_t kRequestReport = 'P';
constexpr uint8_t kStop = 0x13;

int tablet_port = 0;

void wait_two_retraces() {
    backend().wait_retrace();
    backend().wait_retrace();
}

void reset_sequence() {
    serial_send(tablet_port, kResetFirst);
    serial_send(tablet_port, kResetSecond);
    while (serial_receive(tablet_port, 0) >= 0) {
        // Whatever the tablet had sent before the reset is stale.
    }
    wait_two_retraces();
    for (uint8_t byte : kStartPrompting) serial_send(tablet_port, byte);
    wait_two_retraces();
}

}  // namespace

bool init_tablet(int port) {
    InputState& s = input_state();
    input_detail::use_tablet_device(true);
    // Deliberate: a port that cannot be opened leaves the pointer to the keyboard instead of
    // resetting a missing tablet on every poll.
    if (!serial_init(port, kTabletBaud, SerialParity::odd)) {
        s.input_ok = false;
        return false;
    }
    tablet_port = port;
    reset_sequence();
    s.tablet_active = true;
    s.input_ok = true;
    return true;
}

void tablet_poll() {
    if (macro_playing()) return;
    InputState& s = input_state();
    std::array<int, kTabletReportBytes> bytes{};
    int received = 0;
    if (serial_send(tablet_port, kRequestReport)) {
        while (received < kTabletReportBytes) {
            int byte = serial_receive(tablet_port, kByteTimeoutMs);
            if (byte < 0) break;
            bytes[received++] = byte;
        }
    }
    TabletReport report = decode_tablet_report(bytes, received);
    if (!report.valid) {
        reset_sequence();
        return;
    }
    s.buttons = report.buttons;
    s.raw_x = report.raw_x;
    s.raw_y = report.raw_y;
}

void tablet_stop() {
    if (input_state().tablet_active) serial_send(tablet_port, kStop);
}

}  // namespace kx
