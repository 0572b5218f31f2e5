// The keyboard and mouse the windowed backends keep between polls.
#include <gtest/gtest.h>

#include "platform/device_store.h"

namespace kx {
namespace {

// A press and release between two polls still reach the program as a click, once.
TEST(DeviceStore, AQuickClickBetweenPollsIsReportedOnce) {
    DeviceStore devices;
    devices.button(kMouseLeft, true, 10, 20);
    devices.button(kMouseLeft, false, 12, 20);
    EXPECT_TRUE(devices.button_changed);
    EXPECT_EQ(devices.button_x, 12);
    devices.end_poll();
    EXPECT_EQ(devices.reported_buttons, kMouseLeft);
    EXPECT_FALSE(devices.button_changed);
    devices.end_poll();
    EXPECT_EQ(devices.reported_buttons, 0);
}

TEST(DeviceStore, AHeldButtonStaysReportedUntilReleased) {
    DeviceStore devices;
    devices.button(kMouseRight, true, 0, 0);
    devices.end_poll();
    devices.end_poll();
    EXPECT_EQ(devices.reported_buttons, kMouseRight);
    devices.button(kMouseRight, false, 0, 0);
    devices.end_poll();
    EXPECT_EQ(devices.reported_buttons, 0);
}

// Keys beyond the buffer are dropped, and none comes as 0.
TEST(DeviceStore, TheKeyboardBufferKeepsItsFirstKeys) {
    DeviceStore devices;
    for (int key = 1; key <= int(DeviceStore::kKeyboardBufferSize) + 5; ++key) devices.push_key(key);
    devices.push_key(0);
    for (int key = 1; key <= int(DeviceStore::kKeyboardBufferSize); ++key)
        EXPECT_EQ(devices.take_key(), key);
    EXPECT_EQ(devices.take_key(), 0);
}

TEST(DeviceStore, MotionIsFourMickeysAPixelSinceTheLastReading) {
    DeviceStore devices;
    devices.mouse_reset();
    devices.x += 3;
    devices.y -= 2;
    int dx = 0, dy = 0;
    devices.mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, 12);
    EXPECT_EQ(dy, -8);
    devices.mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

}  // namespace
}  // namespace kx
