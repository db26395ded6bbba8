// A window: the root view of a pane tree and a commander, shown by one host widget that
// holds its port (a 32-bit offscreen image in logical pixels). Panes draw into the port at
// any time; the host shows the changed area after each event pass and at once on
// UpdatePort, FlushPortBuffer and Draw. The window's bounds are its port area on the
// screen (below its menu bar when it has one).
#pragma once

#include "platform/LiveRegistry.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LView.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class WindowHost;

enum class EWindowKind : UInt8 { Document, Floating, Modal, MovableModal };

class LWindow : public LView, public LCommander {
public:
    // A document window of the given global bounds.
    LWindow(const Rect& globalBounds, EWindowKind kind, const std::string& title,
            LCommander* superCommander);
    // Reads "kind" ("document", "floating", "modal", "movableModal"), "title",
    // "minSize" and "maxSize" [width, height]; "frame" is the window's global bounds.
    explicit LWindow(LStream* stream);
    ~LWindow() override;
    LWindow* AsWindow() override { return this; }

    // Builds the window of layout <id> under the super commander (the default commander
    // when null); null, with the reason on standard error and in LastLayoutError(), when
    // the layout is missing or malformed.
    static LWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander);

    // Every window, the front (most recently selected) first.
    static std::vector<LWindow*> GetWindowList();
    // A window kept while it may be closed: another window made later at its address is
    // not taken for it.
    using Ref = LiveRef<LWindow>;
    static Ref RefOf(const LWindow* window);
    // The referenced window while that very window lives, else null.
    static LWindow* FindWindow(const Ref& window);
    // The front visible window, regular or not; null when none is shown.
    static LWindow* FetchFrontWindow();
    // The front visible regular (document) window.
    static LWindow* FetchFrontRegularWindow();

    EWindowKind GetKind() const { return mKind; }
    Boolean IsRegular() const { return mKind == EWindowKind::Document; }
    Boolean IsModal() const { return mKind == EWindowKind::Modal || mKind == EWindowKind::MovableModal; }
    ResIDT GetLayoutID() const { return mLayoutID; }

    // --- Placement -----------------------------------------------------------------------
    void GetGlobalBounds(Rect& bounds) const;
    // Moves and sizes the window so that its port covers the global bounds.
    virtual void DoSetBounds(const Rect& globalBounds);
    void MoveWindowTo(SInt16 h, SInt16 v);
    // left/top: minimum width and height, right/bottom: maximum.
    void GetMinMaxSize(Rect& minMax) const { minMax = mMinMaxSize; }
    // Also limits what the desktop lets the user drag the window to.
    void SetMinMaxSize(const Rect& minMax);
    void PortToGlobalPoint(Point& point) const;
    void GlobalToPortPoint(Point& point) const;

    // --- Showing -------------------------------------------------------------------------
    // A window that appears gives its first visible, enabled edit field (in sub pane
    // order) the keyboard focus with its text selected, as dialogs with fields do.
    void Show() override;
    void Hide() override;
    // Brings the window to the front, activates it and makes it the target.
    void Select();
    // Whether the desktop has this window active (it takes the keys).
    Boolean IsActiveOnDesktop() const;
    // The desktop activated the window: it comes to the front of the list, becomes active
    // and takes the target unless the target already stands inside it.
    void HostActivated();
    // Asks the window to close (AttemptClose) and deletes it when it may.
    virtual void AttemptClose();
    // Closes the window. It is deleted at once, unless the framework is running its own
    // code (an event, command or key handed to it or to a part of it; see StInUse): then
    // it is hidden and leaves the window list and the target chain now, and is deleted as
    // that code returns, so no function of a window runs on after the window is gone.
    virtual void DoClose();
    // Marks a window as running its own code for as long as it stands (null: none).
    class StInUse {
    public:
        explicit StInUse(LWindow* window);
        StInUse(StInUse&& other) noexcept : mWindow(other.mWindow) { other.mWindow = Ref{}; }
        StInUse(const StInUse&) = delete;
        StInUse& operator=(const StInUse&) = delete;
        StInUse& operator=(StInUse&&) = delete;
        // Deletes a window closed meanwhile once no other code of it runs.
        ~StInUse();

    private:
        Ref mWindow;
    };
    // The desktop's close box (the window manager's close): the answer set for it, or
    // AttemptClose.
    void ClickCloseBox();
    // A window that another object owns and deletes (a modal dialog under its handler)
    // leaves its close box to that owner.
    void SetCloseBoxAnswer(std::function<void()> answer) { mCloseBoxAnswer = std::move(answer); }
    void SetDescriptor(ConstStringPtr title) override;
    StringPtr GetDescriptor(Str255 outTitle) const override;

    // --- The port --------------------------------------------------------------------------
    GWorldPtr GetMacPort() const { return mPort; }
    void InvalPortRect(const Rect& portArea);
    void ValidPortRect(const Rect& portArea);
    // Draws what is invalid now and shows it.
    void UpdatePort();
    // Draws what is invalid into the port without showing it yet.
    void DrawInvalidAreas();
    // Draws the pane tree in the area now and shows it.
    void DrawPortArea(const Rect& portArea);
    // Shows at once what was drawn into the port since it was last shown (the port keeps
    // those bounds, DrawnBounds.h).
    void FlushPortBuffer();
    // Moves the area's pixels by (dh, dv) and draws only the strip that opens; it shows
    // with the rest of the pass's drawing.
    void ScrollPortArea(const Rect& portArea, SInt16 dh, SInt16 dv);

    // --- Events from the host --------------------------------------------------------------
    virtual void ClickInPort(const EventRecord& mouseEvent);
    virtual Boolean KeyInPort(const EventRecord& keyEvent);
    // The widget that real widget panes are placed on.
    QWidget* GetHostWidget() const;
    WindowHost* GetHost() const { return mHost.get(); }

    // The last layout error of CreateWindow, empty after success.
    static const std::string& LastLayoutError();

    // Sets up the host once the pane tree is built (the reanimator calls it).
    void FinishCreate();

    // Also remakes the port at the new size.
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;

protected:
    void BeTarget() override;

private:
    friend class UReanimator;
    void MakePort();
    void MakeHost(const std::string& title);
    void BringToFront();
    void FocusFirstEditField();

    EWindowKind mKind = EWindowKind::Document;
    ResIDT mLayoutID = 0;
    Rect mMinMaxSize{0, 0, std::numeric_limits<SInt16>::max(), std::numeric_limits<SInt16>::max()};
    std::string mTitle;
    GWorldPtr mPort = nullptr;
    std::unique_ptr<WindowHost> mHost;
    std::function<void()> mCloseBoxAnswer;
    // How many framework calls into the window's own code are running.
    UInt32 mInUse = 0;
    bool mClosing = false;
};
