// What the application's tests share: the application object with the program's classes,
// the repository's resources, a fresh configuration folder and the editor window.
#pragma once

#include "app/CMainWindow.h"
#include "platform/ui/DragRunner.h"
#include "tests/support/ScopedConfigHome.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

class CTrackItem;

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
    // Empties the item library's index, as a test run without the start-up has it.
    static void ForgetItemLibrary();

    // The editor window, made from its layout; fails the test when it cannot be made.
    CMainWindow* MakeEditor();
    // The program's menu bar and the editor, shown and active; null (the test failed) when
    // either cannot be made. The menu bar goes with DeleteMenuBar.
    CMainWindow* MakeActiveEditor();
    static void DeleteMenuBar();
    // A straight rail made on the cell of the level.
    static CTrackItem* Rail(SInt32 column, SInt32 row, SInt32 level = 0);
    // Whether the cell of the level holds track.
    static bool HasTrack(SInt32 column, SInt32 row, SInt32 level = 0);
    // New in the editor, the open layout's changes discarded.
    static void NewWithoutSaving(CMainWindow* window);
    // Lets Qt deliver what is pending and the windows draw what is invalid.
    static void Pump();
    static std::string Title(LWindow* window);
    // Answers the next message dialog with OK, noting its text in shown.
    static void AnswerNotingMessage(std::string& shown);
    // A drag runner that drops at the port point of the widget: enter, move and drop events.
    static DragRunner DropAt(QWidget* port, QPoint at);
    // A mouse drag that starts at the point of the source port and drops on the middle of
    // the cell of the editor's first level.
    static void DragOntoCell(QWidget* source, QPoint press, CMainWindow* editor, SInt32 column, SInt32 row);

    ScopedConfigHome mHome;
};

// The program's menu bar and the editor, shown and active, with landscape pictures as panes.
class ActiveEditorTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CMainWindow* mWindow = nullptr;
};
