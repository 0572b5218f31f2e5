// Serial ports, exercised over a pseudo-terminal standing in for the tablet's line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/platform.h"
#include "support/test_env.h"

namespace kx {
namespace {

// The test holds the master side as the far end of the line, and port 1 is given the name of the
// slave side, which serial_init opens like a real device.
class SerialTest : public testing::Test {
  protected:
    void SetUp() override {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
        // grantpt and unlockpt must both succeed before the slave side can be opened.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        set_serial_device_path(1, ptsname(master));
    }
    // Runs even when SetUp failed part way, so master may still be -1.
    void TearDown() override {
        serial_close(1);
        if (master >= 0) close(master);
    }
    // What the far end of the line received within a short time.
    std::vector<uint8_t> drain_far_end(size_t expected) {
        std::vector<uint8_t> got;
        // Bytes may arrive in several pieces, so reading goes on until the expected number is
        // there. A second without data ends it, and a lost byte then shows as a short result, not
        // a hang.
        while (got.size() < expected) {
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 1000) <= 0) break;
            uint8_t buffer[64];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    int master = -1;
};

// Every byte value crosses unchanged in both directions: no line editing, no CR/LF
// translation, no flow-control or signal characters taken out.
TEST_F(SerialTest, BytesCrossRawBothWays) {
    ASSERT_TRUE(serial_init(1, 9600, SerialParity::odd));
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);

    for (uint8_t byte : all) ASSERT_TRUE(serial_send(1, byte));
    EXPECT_EQ(drain_far_end(all.size()), all);

    ASSERT_EQ(write(master, all.data(), all.size()), 256);
    std::vector<uint8_t> received;
    for (int i = 0; i < 256; ++i) {
        int byte = serial_receive(1, 1000);
        // Stops at the first timeout; otherwise a lost byte would cost a second for every turn
        // that remains.
        if (byte < 0) break;
        received.push_back(uint8_t(byte));
    }
    EXPECT_EQ(received, all);
}

TEST_F(SerialTest, ReceiveTimesOutWhenNothingArrives) {
    ASSERT_TRUE(serial_init(1, 9600));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(serial_receive(1, 80), -1);
    auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound sits 10 ms under the timeout asked for, and the upper one leaves room for a
    // slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(70));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
    EXPECT_EQ(serial_receive(1, 0), -1);

    const uint8_t report[5] = {0x81, 0x10, 0x20, 0x30, 0x40};
    ASSERT_EQ(write(master, report, 5), 5);
    // 0x81 has its top bit set and must come back as 129, since a negative result means that
    // nothing arrived.
    for (uint8_t expected : report) EXPECT_EQ(serial_receive(1, 500), expected);
    EXPECT_EQ(serial_receive(1, 20), -1);
}

TEST_F(SerialTest, ClosedPortFailsCleanly) {
    ASSERT_TRUE(serial_init(1, 9600));
    serial_close(1);
    EXPECT_FALSE(serial_send(1, 0x13));
    EXPECT_EQ(serial_receive(1, 10), -1);
    serial_close(1);  // closing twice is harmless
}

TEST(SerialAbsentTest, MissingDevicesAndBadArgumentsFail) {
    set_serial_device_path(0, test::make_temp_dir() + "/no-such-tty");
    EXPECT_FALSE(serial_init(0, 9600));
    EXPECT_FALSE(serial_send(0, 0x20));
    EXPECT_EQ(serial_receive(0, 10), -1);

    // A plain file is no terminal.
    std::string plain = test::make_temp_dir() + "/plain";
    // Creates an empty file and closes it at once; only its existence as something other than a
    // terminal matters.
    close(open(plain.c_str(), O_CREAT | O_WRONLY, 0644));
    set_serial_device_path(0, plain);
    EXPECT_FALSE(serial_init(0, 9600));

    EXPECT_FALSE(serial_init(-1, 9600));
    EXPECT_FALSE(serial_init(4, 9600));
    EXPECT_FALSE(serial_send(4, 0));
    EXPECT_EQ(serial_receive(-1, 0), -1);
}

// A refused rate must not spoil the port for the next attempt. The second good call comes without
// a close in between, and the byte at the far end shows that the reopened line works.
TEST_F(SerialTest, UnsupportedBaudRateIsRefused) {
    EXPECT_FALSE(serial_init(1, 12345));
    EXPECT_TRUE(serial_init(1, 1200));
    EXPECT_TRUE(serial_init(1, 9600));  // initialising again reopens the line
    EXPECT_TRUE(serial_send(1, 'D'));
    EXPECT_EQ(drain_far_end(1), std::vector<uint8_t>{'D'});
}

}  // namespace
}  // namespace kx
