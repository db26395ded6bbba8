// The application's test fixture.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CLandscapeItemPane.h"
#include "app/CPaneControler.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "app/CTrackItemPane.h"
#include "model/CVantorelDocument.h"
#include "platform/PascalString.h"
#include "platform/bundle/AppBundle.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LMenuBar.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/GuiApplication.h"
#include "render/CDocumentRenderer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ui/UITestSupport.h"
#include "util/ui/CWindowUtil.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFont>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

// Gives the tests one running application and lets each make its own editor. The application
// object is made once, with the model's hooks to panes and renderer registered, and stays until
// the process ends; the resource folder, the editor window and the item index are set or cleared
// around each test. A test gets its window from MakeEditor, or from MakeActiveEditor when it needs
// focus and a menu bar. The other helpers script dialogs, run pending events, read the drawn
// pixels or play a drag.
void EditorTest::SetUpTestSuite() {
    // A local static is initialised once, so later suites that call this keep the same
    // application.
    static CAppearanceApp* application = [] {
        // A suite that drew text before any editor made a plain GUI application on first
        // need; the program's own application object takes its place.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) EndGuiApplication();
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        auto* made = new CAppearanceApp;
        // A fixed style and font keep widget sizes from following the desktop's settings.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        CDocumentRenderer::RegisterWithModel();
        CPaneControler::RegisterWithModel();
        CTrackItemPane::RegisterWithModel();
        CMainWindow::RegisterWithWindows();
        return made;
    }();
    (void)application;
}

void EditorTest::SetUp() {
    AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
}

void EditorTest::TearDown() {
    // The window goes first, while the resources and item index it may use are still there. A test
    // may have made none.
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) delete window;
    RestoreApplicationState();
    ForgetItemLibrary();
    AppBundle::SetResourceFolder("");
}

void EditorTest::ForgetItemLibrary() {
    // The index of the item library (made by the start-up's about box and by the tests that
    // browse or place items) lives as long as the application, which here is the whole run;
    // with it a later test's layout would find vehicles it never had. An index of no library
    // empties it; the train controller that indexing makes goes with it.
    const std::string folder = AppBundle::ApplicationFolder();
    AppBundle::SetApplicationFolder({});
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    AppBundle::SetApplicationFolder(folder);
    // Has to follow the indexing, which would otherwise make a new controller after the old one
    // was disposed of.
    CTrainControler::DisposeCTrainControler();
}

CMainWindow* EditorTest::MakeEditor() {
    CMainWindow* window = CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
    // A failure is recorded but does not stop the test; null goes back to the caller.
    EXPECT_NE(window, nullptr) << LWindow::LastLayoutError();
    Pump();
    return window;
}

CMainWindow* EditorTest::MakeActiveEditor() {
    if (LMenuBar::Make(CAppearanceApp::kMenuBarID) == nullptr) {
        ADD_FAILURE() << LMenuBar::LastError();
        return nullptr;
    }
    CMainWindow* window = MakeEditor();
    if (window == nullptr) return nullptr;
    window->Show();
    window->Select();
    // The window system activates the window some time after Select returns, hence the wait.
    if (!QTest::qWaitForWindowActive(window->GetHostWidget()->window(), UITest::kPatienceMs)) {
        ADD_FAILURE() << "the editor did not become active";
        return nullptr;
    }
    Pump();
    return window;
}

void EditorTest::DeleteMenuBar() {
    delete LMenuBar::GetCurrentMenuBar();
}

CTrackItem* EditorTest::Rail(SInt32 column, SInt32 row, SInt32 level) {
    CTrackItem* item = CMainTrackView::CreateCTrackItem(level, TrackCell{SInt16(column), SInt16(row)});
    item->InitTrackRail(kTrackStraight);
    return item;
}

bool EditorTest::HasTrack(SInt32 column, SInt32 row, SInt32 level) {
    CTrackItem* item = CTrackItem::FindTrackCell(level, TrackCell{SInt16(column), SInt16(row)});
    // A cell whose item exists but is empty counts as no track.
    return item != nullptr && !item->IsEmpty();
}

void EditorTest::NewWithoutSaving(CMainWindow* window) {
    DialogAnswer dontSave;
    dontSave.message = FOUR_CHAR_CODE("dont");
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, dontSave);
    window->New();
    // An unmodified layout asks nothing and leaves the answer queued, where it would answer a
    // later question. This also drops answers the caller queued before.
    DialogScript::Clear();
}

void EditorTest::Pump() {
    QCoreApplication::processEvents();
    // Objects released with deleteLater are not freed by processEvents when no event loop is
    // running, so their deletion is sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (LWindow* window : LWindow::GetWindowList()) window->UpdatePort();
}

std::string EditorTest::SamplePath() {
    return std::string(VANTOREL_APP_FOLDER) + "/Samples/Sample Layout.vnl";
}

void EditorTest::AnswerNotingMessage(std::string& shown) {
    DialogAnswer answer;
    // Keeps a reference, so the caller's string must live until the message is shown or the
    // answers are cleared.
    answer.inspect = [&shown](LWindow* dialog) {
        Str255 text;
        if (LPane* pane = dialog->FindPaneByID(CWindowUtil::kMessageText))
            shown = PascalToString(pane->GetDescriptor(text));
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
}

std::string EditorTest::Title(LWindow* window) {
    Str255 title;
    window->GetDescriptor(title);
    return PascalToString(title);
}

QImage EditorTest::PortImage(LWindow* window) {
    GWorldPtr port = window->GetMacPort();
    PixMapHandle pixels = GetGWorldPixMap(port);
    Rect bounds;
    GetPortBounds(port, &bounds);
    // Wraps the port's own pixels without copying; the row length is passed since rows may be
    // longer than width times 4.
    const QImage image(reinterpret_cast<const uchar*>(GetPixBaseAddr(pixels)), bounds.right - bounds.left,
                       bounds.bottom - bounds.top, int(GetPixRowBytes(pixels)), QImage::Format_RGB32);
    // A deep copy, so the image stays valid after the port is redrawn or deleted.
    return image.copy();
}

void EditorTest::KeepScreenshot(const std::string& name, LWindow* window) {
    for (LWindow* shown : LWindow::GetWindowList()) shown->UpdatePort();
    QWidget* top = window != nullptr ? window->GetHostWidget()->window() : nullptr;
    if (top != nullptr) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    }
    const QString folder = QStringLiteral(VANTOREL_APP_FOLDER "/../artefacts");
    QDir().mkpath(folder);
    const QPixmap shot = top != nullptr ? top->screen()->grabWindow(top->winId())
                                        : QGuiApplication::primaryScreen()->grabWindow(0);
    shot.save(folder + "/" + QString::fromStdString(name));
}

void EditorTest::DragOntoCell(QWidget* source, QPoint press, CMainWindow* editor, SInt32 column, SInt32 row) {
    constexpr SInt32 kCell = 40;
    SPoint32 target;
    // Aims at the cell's middle: column 2, row 1 gives 100, 60 in the image, which the view turns
    // into a port point.
    CMainTrackView::GetCMainTrackView(0)->ImageToPortPoint(SPoint32{column * kCell + kCell / 2, row * kCell + kCell / 2},
                                                          target);
    // The runner has to be in place before the mouse moves, as the move starts the drag.
    SetDragRunner(DropAt(editor->GetHostWidget(), QPoint(target.h, target.v)));
    // Far enough for a drag to begin.
    const QPoint release = press + QPoint(12, 0);
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(source, release);
    QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, release);
    Pump();
}

DragRunner EditorTest::DropAt(QWidget* port, QPoint at) {
    return [port, at](QWidget*, std::unique_ptr<QMimeData> data, const QRegion&, QPoint) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QDropEvent drop(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Sent even if the enter or move was refused, so the drop's own acceptance alone decides
        // the result.
        QApplication::sendEvent(port, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
}

void ActiveEditorTest::SetUp() {
    EditorTest::SetUp();
    CMainWindow::RegisterWithWindows();
    CLandscapeItemPane::RegisterWithModel();
    mWindow = MakeActiveEditor();
    // When this fails the test body is skipped, but TearDown still runs.
    ASSERT_NE(mWindow, nullptr);
}

void ActiveEditorTest::TearDown() {
    // Deletes the window before its menu bar; clearing the pane hook last undoes the registration
    // made in SetUp.
    EditorTest::TearDown();
    DeleteMenuBar();
    CLandscapeItemPaneHook::Register(nullptr);
}
