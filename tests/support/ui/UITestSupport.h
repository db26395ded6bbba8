// What the window framework's tests share: one application with a fixed style and font,
// the framework's classes registered, and windows built from inline layouts.
#pragma once

#include "platform/ui/LWindow.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>

class UITest : public testing::Test {
protected:
    static void SetUpTestSuite();
    // The repository's resources are the application's.
    void SetUp() override;
    void TearDown() override;

    // The window of the layout text; fails the test when it does not build.
    LWindow* Build(const std::string& json);
    // Lets Qt deliver what is pending (and delete what waits for deletion).
    static void Pump();
    // What the X screen shows of the window's port (device pixels, 32-bit RGB).
    static QImage GrabPort(LWindow* window, int width, int height);
    // Microseconds at which TickCount reads exactly ticks (for a ManualClock).
    static constexpr uint64_t AtTicks(uint32_t ticks) { return (uint64_t(ticks) * 1000000 + 59) / 60; }
};
