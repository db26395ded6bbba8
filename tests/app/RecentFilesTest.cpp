// The Open Recent menu: filled from the stored recent files as the editor starts, newest
// first; it opens as a submenu of File, and its items open their layouts.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "platform/ui/LMenuBar.h"
#include "tests/support/ScratchFolder.h"
#include "windows/CPreferenceWindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <fstream>
#include <sstream>

namespace {

// The menu bar of the program for one test.
class StProgramMenuBar {
public:
    StProgramMenuBar() { EXPECT_NE(LMenuBar::Make(CAppearanceApp::kMenuBarID), nullptr) << LMenuBar::LastError(); }
    ~StProgramMenuBar() { delete LMenuBar::GetCurrentMenuBar(); }
    StProgramMenuBar(const StProgramMenuBar&) = delete;
    StProgramMenuBar& operator=(const StProgramMenuBar&) = delete;
};

QMenu* FindMenu(const QList<QAction*>& actions, const QString& title) {
    for (QAction* action : actions) {
        if (action->menu() != nullptr && action->text().remove(QLatin1Char('&')) == title) return action->menu();
    }
    return nullptr;
}

QMenu* FileMenu(LWindow* window) {
    auto* bar = window->GetHostWidget()->window()->findChild<QMenuBar*>();
    return bar != nullptr ? FindMenu(bar->actions(), QStringLiteral("File")) : nullptr;
}

std::vector<std::string> Texts(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) texts.push_back(action->text().toStdString());
    return texts;
}

void StoreRecentFiles(const std::vector<FSSpec>& files) {
    CFileHistory history(CMainWindow::kRecentFilesMax);
    for (const FSSpec& file : files) history.AddFile(file);
    std::string archive;
    history.Archive(archive);
    ASSERT_EQ(CPreferenceWindow::SavePreferenceData(CMainWindow::kRecentFilesType, CMainWindow::kRecentFilesNumber,
                                                    archive.data(), SInt32(archive.size())),
              0);
}

TEST_F(EditorTest, OpenRecentListsTheStoredLayoutsAndOpensThem) {
    StProgramMenuBar menus;
    {
        // No recent files: the entry is there but cannot open.
        CMainWindow* window = MakeEditor();
        QMenu* file = FileMenu(window);
        ASSERT_NE(file, nullptr);
        QMenu* recent = FindMenu(file->actions(), QStringLiteral("Open Recent"));
        ASSERT_NE(recent, nullptr);
        EXPECT_FALSE(recent->menuAction()->isEnabled());
        delete window;
        Pump();
    }
    ScratchFolder folder;
    std::ifstream sample(SamplePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << sample.rdbuf();
    folder.Write("first.vnl", bytes.str());
    folder.Write("second.vnl", bytes.str());
    StoreRecentFiles({folder.Spec("first.vnl"), folder.Spec("gone.vnl"), folder.Spec("second.vnl")});

    CMainWindow* window = MakeEditor();
    QMenu* file = FileMenu(window);
    ASSERT_NE(file, nullptr);
    QMenu* recent = FindMenu(file->actions(), QStringLiteral("Open Recent"));
    ASSERT_NE(recent, nullptr);
    // A file that is gone is left out.
    ASSERT_EQ(Texts(recent), (std::vector<std::string>{"second.vnl", "first.vnl"}));
    EXPECT_TRUE(recent->menuAction()->isEnabled());

    // Opened as the user opens it, the submenu shows.
    window->Select();
    file->popup(window->GetHostWidget()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(recent->menuAction());
    EXPECT_TRUE(QTest::qWaitFor([recent] { return recent->isVisible(); }));
    recent->hide();
    file->hide();

    recent->actions().at(1)->trigger();
    Pump();
    EXPECT_EQ(Title(window), "first.vnl : (14*10)");
    EXPECT_EQ(Texts(recent), (std::vector<std::string>{"first.vnl", "second.vnl"}));
}

} // namespace
