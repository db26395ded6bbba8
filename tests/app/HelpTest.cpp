// Help > Vantorel Help with the program's menu bar: enabled while the editor is the active
// window and the help page stands beside the program; the menu item and F1 ask the
// desktop to open exactly that page's file URL, and say so when nothing could open it.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "platform/bundle/AppBundle.h"
#include "platform/ui/DialogScript.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UITestSupport.h"
#include "util/ui/CWindowUtil.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sOpened;
bool sOpenerSucceeds = true;

// The desktop's opener: notes the URL and opens nothing.
bool NoteURL(const std::string& url) {
    sOpened.push_back(url);
    return sOpenerSucceeds;
}

class HelpTest : public ActiveEditorTest {
protected:
    void SetUp() override {
        ActiveEditorTest::SetUp();
        // A program folder whose name holds characters that a URL must escape.
        mProgram = fs::canonical(mScratch.Path()).string() + "/Vantorel #1";
        fs::create_directories(mProgram);
        AppBundle::SetApplicationFolder(mProgram);
        sOpened.clear();
        sOpenerSucceeds = true;
        AppBundle::SetURLOpener(NoteURL);
    }
    void TearDown() override {
        AppBundle::SetURLOpener(nullptr);
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        ActiveEditorTest::TearDown();
    }
    // The Help menu's item as the menu shows it when the user opens it.
    QAction* OpenedHelpItem() {
        auto* bar = mWindow->GetHostWidget()->window()->findChild<QMenuBar*>();
        if (bar == nullptr) return nullptr;
        for (QAction* entry : bar->actions()) {
            QMenu* menu = entry->menu();
            if (menu == nullptr || entry->text().remove(QLatin1Char('&')) != QStringLiteral("Help"))
                continue;
            menu->popup(mWindow->GetHostWidget()->mapToGlobal(QPoint(0, 0)));
            if (!QTest::qWaitForWindowExposed(menu, UITest::kPatienceMs)) return nullptr;
            QAction* item = menu->actions().value(0);
            mItemEnabled = item != nullptr && item->isEnabled();
            menu->hide();
            return item;
        }
        return nullptr;
    }
    void PressF1() {
        QTest::keyClick(mWindow->GetHostWidget(), Qt::Key_F1);
        Pump();
    }

    ScratchFolder mScratch;
    std::string mProgram;
    bool mItemEnabled = false;
};

TEST_F(HelpTest, TheItemFollowsTheShippedPageAndOpensExactlyIt) {
    // Without the page (no help folder, a folder without the page, a folder of its name)
    // the item is disabled and F1 opens nothing.
    const std::vector<std::string> missing[] = {{}, {"Help"}, {"Help", "Help/index.html"}};
    for (const std::vector<std::string>& folders : missing) {
        fs::remove_all(mProgram + "/Help");
        for (const std::string& folder : folders)
            fs::create_directories(mProgram + "/" + folder);
        QAction* item = OpenedHelpItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Vantorel Help"));
        EXPECT_FALSE(mItemEnabled) << folders.size() << " folders";
        PressF1();
        EXPECT_TRUE(sOpened.empty()) << folders.size() << " folders";
    }

    // The page ships: F1 and the item open its file URL, with the space and "#" escaped.
    fs::remove_all(mProgram + "/Help");
    fs::create_directory(mProgram + "/Help");
    ScratchFolder::WriteFile(mProgram + "/Help/index.html", "<html></html>");
    const std::string url =
        "file://" + fs::canonical(mScratch.Path()).string() + "/Vantorel%20%231/Help/index.html";
    QAction* item = OpenedHelpItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(mItemEnabled);
    PressF1();
    item->trigger();
    Pump();
    EXPECT_EQ(sOpened, (std::vector<std::string>{url, url}));

    // Another document window in front deactivates the editor and, with it, the help.
    sOpened.clear();
    auto* other = new LWindow(Rect{100, 100, 300, 400}, EWindowKind::Document, "Other",
                              CAppearanceApp::GetCAppearanceApp());
    other->Select();
    OpenedHelpItem();
    EXPECT_FALSE(mItemEnabled);
    QTest::keyClick(other->GetHostWidget(), Qt::Key_F1);
    Pump();
    EXPECT_TRUE(sOpened.empty());
    delete other;
    mWindow->Select();
    OpenedHelpItem();
    EXPECT_TRUE(mItemEnabled);

    // Nothing on the desktop could open the page: the user is told.
    sOpenerSucceeds = false;
    const UInt32 before = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
    DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
    PressF1();
    EXPECT_EQ(sOpened, std::vector<std::string>{url});
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout) - before, 1u);
}

} // namespace
