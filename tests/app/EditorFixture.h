// What the application's tests share: the application object with the program's classes,
// the repository's resources, a fresh configuration folder and the editor window.
#pragma once

#include "app/CMainWindow.h"
#include "tests/support/ScopedConfigHome.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

class EditorTest : public testing::Test {
public:
    static std::string SamplePath();
    // A copy of the window's port, pixel for pixel.
    static QImage PortImage(LWindow* window);
    // Keeps what X shows of the window (with its menu bar and widgets), or of the whole
    // screen for null, as the test artefact artefacts/<name> under the build folder.
    static void KeepScreenshot(const std::string& name, LWindow* window = nullptr);

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The editor window, made from its layout; fails the test when it cannot be made.
    CMainWindow* MakeEditor();
    // The menu bar and the editor window, shown and active; null (the test failed) when
    // either cannot be had.
    CMainWindow* MakeActiveEditor();
    // Lets Qt deliver what is pending and the windows draw what is invalid.
    static void Pump();
    static std::string Title(LWindow* window);

    ScopedConfigHome mHome;
};
