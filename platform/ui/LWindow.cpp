// Windows: kinds, placement, showing and the window list.
#include "platform/ui/LWindow.h"

#include "platform/PascalString.h"
#include "platform/quickdraw/DrawnBounds.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/RegionAccess.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/ui/GroupStacking.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/LStream.h"
#include "platform/ui/PaneSearch.h"
#include "platform/ui/WindowBackground.h"
#include "platform/ui/WindowHost.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Keeps a host widget, an offscreen port and a static front-first list in step for each window.
// MakeHost creates and registers the window, then FinishCreate makes the port and sizes the host;
// later size changes pass through ResizeFrameTo, which replaces the port. Invalid areas gather in
// the host, DrawInvalidAreas draws them into the port, and FlushPortBuffer passes the drawn bounds
// to the host's port widget. Select and desktop activation meet in HostActivated, while closing is
// put off as long as a StInUse stands.
constexpr size_t kSizeFields = 2;
constexpr SInt32 kMaxWindowSize = 16384;

// Front window first, without ownership. Hidden windows stay in the list, so searches must test
// visibility.
std::vector<LWindow*>& WindowList() {
    static std::vector<LWindow*> windows;
    return windows;
}

// Unlike the window list, this keeps a closed window until its destructor runs. StInUse depends on
// that to find a window whose deletion was put off.
LiveRegistry<LWindow>& LiveWindows() {
    static LiveRegistry<LWindow> windows;
    return windows;
}

// The platforms without a window system (drawing into images only) have no stacking order
// to change, and say so on standard error at each raise.
bool PlatformStacksWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

EWindowKind KindNamed(LStream* stream) {
    const std::string kind = stream->ReadText("kind", "document");
    if (kind == "document") return EWindowKind::Document;
    if (kind == "floating") return EWindowKind::Floating;
    if (kind == "modal") return EWindowKind::Modal;
    if (kind == "movableModal") return EWindowKind::MovableModal;
    stream->Fail("kind", "\"" + kind + "\" is no window kind");
}

Qt::WindowFlags FlagsOf(EWindowKind kind) {
    switch (kind) {
    // A tool window is raised as it shows: only where windows have a stacking order.
    case EWindowKind::Floating: return PlatformStacksWindows() ? Qt::Tool : Qt::Window;
    case EWindowKind::Modal:
    case EWindowKind::MovableModal: return Qt::Dialog;
    case EWindowKind::Document: break;
    }
    return Qt::Window;
}

} // namespace

LWindow::LWindow(const Rect& globalBounds, EWindowKind kind, const std::string& title,
                 LCommander* superCommander)
    : LCommander(superCommander != nullptr ? superCommander : GetDefaultCommander()), mKind(kind) {
    mFrameLocation = SPoint32{globalBounds.left, globalBounds.top};
    mFrameSize = SDimension16{SInt16(globalBounds.right - globalBounds.left),
                              SInt16(globalBounds.bottom - globalBounds.top)};
    mImageSize = SDimension32{mFrameSize.width, mFrameSize.height};
    mShown = false;
    MakeHost(title);
    FinishCreate();
}

LWindow::LWindow(LStream* stream) : LView(stream), LCommander(GetDefaultCommander()) {
    mKind = KindNamed(stream);
    const std::vector<SInt32> minSize = stream->ReadNumbers("minSize", kSizeFields, 0, kMaxWindowSize, {0, 0});
    const std::vector<SInt32> maxSize =
        stream->ReadNumbers("maxSize", kSizeFields, 0, kMaxWindowSize, {kMaxWindowSize, kMaxWindowSize});
    // The layout gives width before height, but Rect runs top, left, bottom, right. Sizes [200,
    // 100] and [800, 600] become Rect{100, 200, 600, 800}. The 16384 cap keeps each value within
    // SInt16.
    mMinMaxSize = Rect{SInt16(minSize[1]), SInt16(minSize[0]), SInt16(maxSize[1]), SInt16(maxSize[0])};
    // 255 is the most a Pascal string can hold, the form in which GetDescriptor returns the title.
    const std::string title = stream->ReadText("title", "", 255);
    // A window comes up hidden; the caller shows it.
    mShown = false;
    MakeHost(title);
    // Must follow MakeHost, because the limits are handed on to the host.
    SetMinMaxSize(mMinMaxSize);
}

LWindow::~LWindow() {
    WindowList().erase(std::remove(WindowList().begin(), WindowList().end(), this), WindowList().end());
    LiveWindows().Remove(this);
    // Sub panes go while the host still stands: a widget pane's destructor touches its widget,
    // which Qt would already have deleted if it were a child of the host.
    DeleteAllSubPanes();
    mHost.reset();
    if (mPort != nullptr) DisposeGWorld(mPort);
}

void LWindow::MakeHost(const std::string& title) {
    mTitle = title;
    // mKind must be final by now, since the window flags, the modality and the menu bar all follow
    // from it.
    mHost = std::make_unique<WindowHost>(this, FlagsOf(mKind), IsRegular());
    mHost->TopLevel()->setWindowTitle(QString::fromStdString(title));
    // Qt ignores a modality change on a visible window, so it is set before the first show.
    if (IsModal()) mHost->TopLevel()->setWindowModality(Qt::ApplicationModal);
    if (IsRegular() && LMenuBar::GetCurrentMenuBar() != nullptr) LMenuBar::GetCurrentMenuBar()->FillHost(*mHost);
    // A new window joins at the back and reaches the front only through BringToFront.
    WindowList().push_back(this);
    LiveWindows().Add(this);
}

void LWindow::FinishCreate() {
    // Until now the frame location has carried the global position. It is reset to zero because
    // the window is the root of its own port. A 300 by 200 window at h 50, v 80 asks for Rect{80,
    // 50, 280, 350}. With the port already made, ResizeFrameTo keeps it if the host grants that
    // size and remakes it otherwise.
    const SPoint32 global = mFrameLocation;
    mFrameLocation = SPoint32{};
    MakePort();
    DoSetBounds(Rect{SInt16(global.v), SInt16(global.h), SInt16(global.v + mFrameSize.height),
                     SInt16(global.h + mFrameSize.width)});
    WindowChanged();
}

namespace {

// A new port starts in the window's background colour, not black, until panes draw.
void ErasePortToBackground(const LWindow* window, GWorldPtr port, const Rect& bounds) {
    if (port == nullptr) return;
    SavedGWorld saved(port);
    RGBColor previous;
    GetBackColor(&previous);
    const RGBColor background = WindowBackgroundColor(window);
    RGBBackColor(&background);
    EraseRect(&bounds);
    // Panes that erase rely on the port's own back colour.
    RGBBackColor(&previous);
}

} // namespace

void LWindow::MakePort() {
    // The old pixels are not carried over, so the whole new port is invalidated below. A pointer
    // obtained earlier from GetMacPort must not be used after this.
    if (mPort != nullptr) DisposeGWorld(mPort);
    mPort = nullptr;
    // An empty frame still gets a port of 1 by 1.
    const Rect bounds{0, 0, std::max<SInt16>(mFrameSize.height, 1), std::max<SInt16>(mFrameSize.width, 1)};
    NewGWorld(&mPort, 32, &bounds, nullptr, nullptr, 0);
    ErasePortToBackground(this, mPort, bounds);
    TrackPortDrawing(mPort, true);
    InvalPortRect(bounds);
}

QWidget* LWindow::GetHostWidget() const {
    return mHost->Port();
}

// --- Window list ------------------------------------------------------------------------

std::vector<LWindow*> LWindow::GetWindowList() {
    // Returned by value, so a caller can loop while windows are reordered or closed; the pointers
    // in the copy do not keep a window alive.
    return WindowList();
}

LWindow::Ref LWindow::RefOf(const LWindow* window) {
    return LiveWindows().RefOf(window);
}

LWindow* LWindow::FindWindow(const Ref& window) {
    return LiveWindows().Find(window);
}

LWindow* LWindow::FetchFrontWindow() {
    for (LWindow* window : WindowList()) {
        if (window->IsVisible()) return window;
    }
    return nullptr;
}

LWindow* LWindow::FetchFrontRegularWindow() {
    for (LWindow* window : WindowList()) {
        if (window->IsVisible() && window->IsRegular()) return window;
    }
    return nullptr;
}

void LWindow::BringToFront() {
    auto& list = WindowList();
    // The others keep their order: raising C in A, B, C gives C, A, B.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    if (PlatformStacksWindows()) mHost->TopLevel()->raise();
}

// --- Placement --------------------------------------------------------------------------

void LWindow::GetGlobalBounds(Rect& bounds) const {
    const QPoint at = mHost->Port()->mapToGlobal(QPoint(0, 0));
    bounds = Rect{SInt16(at.y()), SInt16(at.x()), SInt16(at.y() + mFrameSize.height),
                  SInt16(at.x() + mFrameSize.width)};
}

void LWindow::DoSetBounds(const Rect& globalBounds) {
    const int width = std::max(globalBounds.right - globalBounds.left, 1);
    const int height = std::max(globalBounds.bottom - globalBounds.top, 1);
    const int menuBar = mHost->MenuBarHeight();
    // The bounds describe the port, so the top level starts higher by the menu bar. With a bar of
    // 20, a port at top 100 and 300 high needs a top level at 80, 320 high.
    mHost->TopLevel()->setGeometry(globalBounds.left, globalBounds.top - menuBar, width, height + menuBar);
    // The port takes what the top level got (within its size limits).
    mHost->FitToTopLevel();
    const QSize port = mHost->Port()->size();
    ResizeFrameTo(SInt16(port.width()), SInt16(port.height()), true);
}

void LWindow::SetMinMaxSize(const Rect& minMax) {
    mMinMaxSize = minMax;
    mHost->SetPortSizeLimits(minMax.left, minMax.top, minMax.right, minMax.bottom);
}

void LWindow::MoveWindowTo(SInt16 h, SInt16 v) {
    DoSetBounds(Rect{v, h, SInt16(v + mFrameSize.height), SInt16(h + mFrameSize.width)});
}

void LWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    // A plain move comes through here too, by way of DoSetBounds; returning early keeps the drawn
    // port. The null test lets the first port be made even when the size is unchanged.
    if (width == mFrameSize.width && height == mFrameSize.height && mPort != nullptr) return;
    LView::ResizeFrameTo(width, height, false);
    ResizeImageTo(width, height, false);
    MakePort();
    if (refresh) InvalPortRect(Rect{0, 0, height, width});
}

void LWindow::PortToGlobalPoint(Point& point) const {
    const QPoint global = mHost->Port()->mapToGlobal(QPoint(point.h, point.v));
    // Point stores v before h, so Qt's y comes first.
    point = Point{SInt16(global.y()), SInt16(global.x())};
}

void LWindow::GlobalToPortPoint(Point& point) const {
    const QPoint local = mHost->Port()->mapFromGlobal(QPoint(point.h, point.v));
    point = Point{SInt16(local.y()), SInt16(local.x())};
}

// --- Showing ----------------------------------------------------------------------------

void LWindow::Show() {
    const bool appearing = !mShown;
    // Showing a window that is already shown redraws it but leaves the keyboard focus where it is.
    if (appearing) {
        mShown = true;
        StateChanged();
    }
    mHost->TopLevel()->show();
    // Qt names its transient owner anew at each show; a tool window floats above them all.
    if (mKind == EWindowKind::Floating && PlatformStacksWindows()) KeepAboveWindowGroup(mHost->TopLevel());
    InvalPortRect(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    if (appearing) FocusFirstEditField();
}

void LWindow::FocusFirstEditField() {
    const auto takesKeys = [](const LEditText& field) { return field.IsVisible() && field.IsEnabled(); };
    if (LEditText* field = FindFirstPane<LEditText>(this, takesKeys)) field->TakeKeyboardFocus();
}

void LWindow::Hide() {
    if (mShown) {
        mShown = false;
        StateChanged();
    }
    mHost->TopLevel()->hide();
}

void LWindow::Select() {
    if (!mShown) Show();
    mHost->TopLevel()->activateWindow();
    // activateWindow is only a request to the desktop, so the list, active state and target are
    // updated here without waiting for an answer.
    HostActivated();
}

Boolean LWindow::IsActiveOnDesktop() const {
    return mHost->TopLevel()->isActiveWindow();
}

void LWindow::HostActivated() {
    // Done before the target switch, so that BeTarget finds the window already in front and does
    // not raise it twice.
    BringToFront();
    for (LWindow* other : WindowList()) {
        // Only windows of the same kind give way: activating a floating window leaves the active
        // document window active. The loop runs over the live list, so Deactivate must not add or
        // remove windows.
        if (other != this && other->IsActive() && other->mKind == mKind) other->Deactivate();
    }
    Activate();
    if (!IsOnDuty()) SwitchTarget(this);
}

void LWindow::BeTarget() {
    auto& list = WindowList();
    if (!list.empty() && list.front() != this) BringToFront();
}

void LWindow::AttemptClose() {
    DoClose();
}

void LWindow::DoClose() {
    // With no framework code running in the window it is gone on return, so callers must not touch
    // it after AttemptClose or DoClose.
    if (mInUse == 0) {
        delete this;
        return;
    }
    mClosing = true;
    Hide();
    auto& list = WindowList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (IsOnDuty()) SwitchTarget(GetSuperCommander());
}

LWindow::StInUse::StInUse(LWindow* window) : mWindow(RefOf(window)) {
    // A window still being made (its host's first events) is not yet registered.
    if (FindWindow(mWindow) != nullptr) ++window->mInUse;
}

LWindow::StInUse::~StInUse() {
    // A window deleted outright meanwhile (by its owner) is no longer found.
    LWindow* window = FindWindow(mWindow);
    if (window == nullptr) return;
    --window->mInUse;
    // With two nested uses, the inner one lowers the count from 2 to 1 and the window stays; the
    // outer one reaches 0 and deletes it if it was closed meanwhile.
    if (window->mInUse == 0 && window->mClosing) delete window;
}

void LWindow::ClickCloseBox() {
    if (mCloseBoxAnswer) mCloseBoxAnswer();
    else AttemptClose();
}

void LWindow::SetDescriptor(ConstStringPtr title) {
    mTitle = PascalToString(title);
    mHost->TopLevel()->setWindowTitle(QString::fromStdString(mTitle));
}

StringPtr LWindow::GetDescriptor(Str255 outTitle) const {
    StringToPascal(mTitle, outTitle);
    return outTitle;
}

// --- Port -------------------------------------------------------------------------------

void LWindow::InvalPortRect(const Rect& portArea) {
    const QRect area(portArea.left, portArea.top, portArea.right - portArea.left,
                     portArea.bottom - portArea.top);
    // Empty or inverted rectangles are dropped here.
    if (area.isEmpty()) return;
    mHost->Port()->Invalidate(area);
}

void LWindow::ValidPortRect(const Rect& portArea) {
    mHost->Invalid() -= QRect(portArea.left, portArea.top, portArea.right - portArea.left,
                              portArea.bottom - portArea.top);
}

void LWindow::UpdatePort() {
    DrawInvalidAreas();
    FlushPortBuffer();
}

void LWindow::DrawInvalidAreas() {
    if (mHost->Invalid().isEmpty()) return;
    const QRegion invalid = mHost->Invalid();
    // Cleared before drawing, so that areas invalidated by the panes as they draw stay queued for
    // the next pass instead of being wiped.
    mHost->Invalid() = QRegion();
    for (const QRect& area : invalid) {
        // QRect's bottom and right are the last pixels inside, while Rect's edges lie one past
        // them: top 10 with height 20 has bottom() 29 and becomes 30.
        const Rect portArea{SInt16(area.top()), SInt16(area.left()), SInt16(area.bottom() + 1),
                            SInt16(area.right() + 1)};
        DrawInPort(portArea);
    }
}

void LWindow::DrawPortArea(const Rect& portArea) {
    // Validated before drawing, so the area is not drawn again later, yet anything invalidated
    // during the drawing is kept.
    ValidPortRect(portArea);
    DrawInPort(portArea);
    FlushPortBuffer();
}

void LWindow::FlushPortBuffer() {
    Rect drawn;
    // A paint under way shows what it drew itself (PortWidget::paintEvent).
    if (mHost->Port()->IsPainting() || !TakeDrawnBounds(mPort, &drawn)) return;
    // Nothing is lost for a hidden window, since Show invalidates the whole port.
    if (mHost->TopLevel()->isVisible()) mHost->Port()->ShowArea(ToQRect(drawn));
}
