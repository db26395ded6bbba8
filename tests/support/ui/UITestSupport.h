// What the window framework's tests share: one application with a fixed style and font,
// the framework's classes registered, and windows built from inline layouts.
#pragma once

#include "platform/ui/LWindow.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

class UITest : public testing::Test {
public:
    // How long a wait for a state (a window shown, a dialog up, a folder listed) may take
    // before the test fails: far beyond any run, even on a machine busy with a build.
    static constexpr int kPatienceMs = 120000;
    // Lets Qt deliver what is pending (and delete what waits for deletion).
    static void Pump();
    // Types the keys (xdotool's key names: "1", "Tab", "Return") as the keyboard sends them:
    // the window takes the X input focus, and once it holds it the keys go to the focused
    // window. False when xdotool fails or does not end in time.
    static bool TypeKeys(LWindow* window, const std::vector<std::string>& keys);

protected:
    static void SetUpTestSuite();
    // The repository's resources are the application's.
    void SetUp() override;
    void TearDown() override;

    // The window of the layout text; fails the test when it does not build.
    LWindow* Build(const std::string& json);
    // What the X screen shows of the window's port (device pixels, 32-bit RGB).
    static QImage GrabPort(LWindow* window, int width, int height);
    // Microseconds at which TickCount reads exactly ticks (for a ManualClock).
    static constexpr uint64_t AtTicks(uint32_t ticks) { return (uint64_t(ticks) * 1000000 + 59) / 60; }
};

// Brings the window to the front and waits until X gives it the focus, as shortcuts need.
void ActivateWindow(LWindow* window);

// Leaves the application as a test found it: no dialog answers scripted, no window, and
// the application in the background again.
void RestoreApplicationState();
