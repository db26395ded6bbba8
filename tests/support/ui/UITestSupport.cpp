// The window framework's test fixture.
#include "tests/support/ui/UITestSupport.h"

#include "platform/bundle/AppBundle.h"
#include "platform/process/Process.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LApplication.h"
#include "tests/support/TestPaths.h"
#include "platform/ui/RegisterClasses.h"
#include "platform/ui/UReanimator.h"

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>
#include <QtTest/QTest>

void UITest::SetUpTestSuite() {
    static LApplication* application = [] {
        auto* made = new LApplication;
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        RegisterFrameworkClasses();
        UControlRegistry::RegisterAMClasses();
        return made;
    }();
    (void)application;
}

void UITest::SetUp() {
    AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
}

void UITest::TearDown() {
    RestoreApplicationState();
    AppBundle::SetResourceFolder("");
}

void ActivateWindow(LWindow* window) {
    window->Select();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->GetHostWidget()->window(), UITest::kPatienceMs));
}

void RestoreApplicationState() {
    DialogScript::Clear();
    for (LWindow* window : LWindow::GetWindowList()) delete window;
    UITest::Pump();
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsApplicationInFront(); }, UITest::kPatienceMs))
        << "the application stayed in front without a window";
}

LWindow* UITest::Build(const std::string& json) {
    LWindow* window = UReanimator::ReadWindowFrom(json, "test.json", nullptr);
    EXPECT_NE(window, nullptr) << UReanimator::LastError();
    return window;
}

QImage UITest::GrabPort(LWindow* window, int width, int height) {
    // Grabbed through the top-level window: asking the port widget for a window id would
    // make it a native window, which the application's never is.
    QWidget* port = window->GetHostWidget();
    QWidget* top = port->window();
    const QPoint at = port->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), width, height).toImage().convertToFormat(QImage::Format_RGB32);
}

void UITest::Pump() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

bool RunXdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(UITest::kPatienceMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

} // namespace

bool UITest::TypeKeys(LWindow* window, const std::vector<std::string>& keys) {
    const QString id = QString::number(window->GetHostWidget()->window()->winId());
    if (!RunXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})) return false;
    QStringList arguments{QStringLiteral("key")};
    for (const std::string& key : keys) arguments << QString::fromStdString(key);
    return RunXdotool(arguments);
}
