// Serial ports COM1..COM4 on the host's tty devices, set raw through termios.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/platform.h"

namespace kx {
namespace {

// Keeps a slot for each port with its device path and, while open, a descriptor and the line
// settings found at opening. Opening swaps in raw settings, bytes then move one at a time through
// a non-blocking descriptor with poll doing the waiting, and closing puts the saved settings back.
// A negative descriptor marks a closed port, on which sending and receiving fail at once.
constexpr int kPortCount = 4;

struct Port {
    std::string path;
    int fd = -1;
    termios saved{};
    bool have_saved = false;
};

std::array<Port, kPortCount> ports = {
    {{"/dev/ttyS0"}, {"/dev/ttyS1"}, {"/dev/ttyS2"}, {"/dev/ttyS3"}}};

// Ports count from 0, so 3 is /dev/ttyS3, while -1 and 4 give null.
Port* port_at(int port) {
    return port >= 0 && port < kPortCount ? &ports[port] : nullptr;
}

struct BaudCode {
    int baud;
    speed_t code;
};
constexpr std::array<BaudCode, 9> kBaudCodes = {{{110, B110},
                                                 {300, B300},
                                                 {600, B600},
                                                 {1200, B1200},
                                                 {2400, B2400},
                                                 {4800, B4800},
                                                 {9600, B9600},
                                                 {19200, B19200},
                                                 {38400, B38400}}};
static_assert(kBaudCodes.size() == 9);

// Matches exactly: 9600 gives B9600, but 14400 gives false and leaves *code unset.
bool baud_code(int baud, speed_t* code) {
    for (const BaudCode& entry : kBaudCodes) {
        if (entry.baud == baud) {
            *code = entry.code;
            return true;
        }
    }
    return false;
}

void configure_line(termios* line, speed_t speed, SerialParity parity) {
    cfmakeraw(line);
    line->c_cflag |= CLOCAL | CREAD;
    // CSIZE is a multi-bit field, so it is cleared before CS8 goes in; clearing CSTOPB selects one
    // stop bit.
    line->c_cflag &= ~(CSTOPB | PARENB | PARODD | CSIZE);
    line->c_cflag |= CS8;
    if (parity != SerialParity::none) line->c_cflag |= PARENB;
    if (parity == SerialParity::odd) line->c_cflag |= PARODD;
    // Reads are driven by poll() with the caller's time-out; the descriptor itself never waits.
    line->c_cc[VMIN] = 0;
    line->c_cc[VTIME] = 0;
    cfsetispeed(line, speed);
    cfsetospeed(line, speed);
}

}  // namespace

void set_serial_device_path(int port, const std::string& host_path) {
    // An open port keeps its descriptor; the new path counts from the next serial_init.
    if (Port* p = port_at(port)) p->path = host_path;
}

bool serial_init(int port, int baud, SerialParity parity) {
    Port* p = port_at(port);
    speed_t speed;
    if (!p || !baud_code(baud, &speed)) return false;
    // Closing first restores the old settings, so the ones saved below are not this code's own raw
    // ones. A bad port or rate has already returned, leaving an open port as it was.
    serial_close(port);
    int fd = ::open(p->path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    termios line{};
    if (tcgetattr(fd, &line) != 0) {
        ::close(fd);
        return false;
    }
    p->saved = line;
    p->have_saved = true;
    configure_line(&line, speed, parity);
    if (tcsetattr(fd, TCSANOW, &line) != 0) {
        ::close(fd);
        p->have_saved = false;
        return false;
    }
    // Stored only once the line is configured, so a failed call leaves the port closed.
    p->fd = fd;
    return true;
}

bool serial_send(int port, uint8_t byte) {
    Port* p = port_at(port);
    if (!p || p->fd < 0) return false;
    for (;;) {
        ssize_t put = ::write(p->fd, &byte, 1);
        if (put == 1) return true;
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno == EAGAIN) {
            // The output queue is full; wait for room rather than drop the byte.
            pollfd room{p->fd, POLLOUT, 0};
            if (::poll(&room, 1, 1000) <= 0) return false;
            continue;
        }
        return false;
    }
}

int serial_receive(int port, int timeout_ms) {
    Port* p = port_at(port);
    if (!p || p->fd < 0) return -1;
    pollfd ready{p->fd, POLLIN, 0};
    for (;;) {
        // A negative time-out becomes 0, since poll would take it as waiting without end.
        int n = ::poll(&ready, 1, timeout_ms < 0 ? 0 : timeout_ms);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !(ready.revents & POLLIN)) return -1;
        uint8_t byte;
        ssize_t got = ::read(p->fd, &byte, 1);
        // The byte is unsigned, so 0xFF returns 255 and cannot be mistaken for the -1 of failure.
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) continue;
        return -1;
    }
}

void serial_close(int port) {
    Port* p = port_at(port);
    if (!p || p->fd < 0) return;
    if (p->have_saved) tcsetattr(p->fd, TCSANOW, &p->saved);
    ::close(p->fd);
    p->fd = -1;
    p->have_saved = false;
}

}  // namespace kx
