// The three item browsers: each registers under its kind, keeps its bounds under its
// layout id, and without stored bounds stands beside the window it belongs with.
#include "windows/C3DItemBrowserWindows.h"

#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"
#include "platform/quickdraw/Rects.h"
#include "util/ui/CWindowUtil.h"

#include <array>

namespace {

// Placed in start-up order: rail items beside the editor, vehicles beside the rail items,
// structures below the vehicles.
constexpr std::array<ItemBrowserPlacement, 3> kPlacements{{
    {C3DItemRailWindow::class_ID, 11113, 0, false},
    {C3DItemTrainWindow::class_ID, 11112, C3DItemRailWindow::class_ID, false},
    {C3DItemStructureWindow::class_ID, 11114, C3DItemTrainWindow::class_ID, true},
}};

// The gap beside a window and below it.
constexpr SInt16 kBesideGap = 2;
constexpr SInt16 kBelowGap = CEditorHook::kWindowStackGap;

LWindow* BesideWindow(const ItemBrowserPlacement& placement) {
    if (placement.besideKind == 0) return CEditorHook::Get().GetEditorWindow();
    return C3DItemWindow::GetC3DItemWindow(placement.besideKind);
}

} // namespace

C3DItemBrowserWindow::C3DItemBrowserWindow(LStream* stream, UInt32 kind) : C3DItemWindow(stream) {
    mItemKind = kind;
    // Registered during construction, before FinishCreateSelf settles the bounds; browsers placed
    // relative to this kind look it up under the same key.
    InsertC3DItemWindow(kind, this);
}

C3DItemBrowserWindow::~C3DItemBrowserWindow() {
    // The entry is removed just when it is this window's own, so closing a window that is not the
    // registered one leaves the other's entry in place.
    if (GetC3DItemWindow(mItemKind) == this) RemoveC3DItemWindow(mItemKind, this);
    if (const ItemBrowserPlacement* placement = FindPlacement(mItemKind))
        saveC3DItemWindowFrame(SInt16(placement->layoutID));
}

const ItemBrowserPlacement* C3DItemBrowserWindow::FindPlacement(UInt32 kind) {
    for (const ItemBrowserPlacement& placement : kPlacements) {
        // The pointer leads into the constant table, so it stays valid and is not to be freed.
        if (placement.kind == kind) return &placement;
    }
    return nullptr;
}

// Beside a window with left 100, top 50 and right 300, the browser's corner goes to left 302, top
// 50; below it, to left 100 and kBelowGap under its bottom edge.
Rect C3DItemBrowserWindow::FirstBounds(UInt32 kind, const Rect& bounds) {
    const ItemBrowserPlacement* placement = FindPlacement(kind);
    LWindow* beside = placement != nullptr ? BesideWindow(*placement) : nullptr;
    if (beside == nullptr) return bounds;
    Rect reference;
    beside->GetGlobalBounds(reference);
    const SInt16 left = placement->below ? reference.left : SInt16(reference.right + kBesideGap);
    const SInt16 top = placement->below ? SInt16(reference.bottom + kBelowGap) : reference.top;
    Rect placed = bounds;
    // The offset is the target corner minus the present one, so the rectangle moves and keeps its
    // size.
    OffsetRect(&placed, SInt16(left - bounds.left), SInt16(top - bounds.top));
    return placed;
}

void C3DItemBrowserWindow::FinishCreateSelf() {
    C3DItemWindow::FinishCreateSelf();
    const ItemBrowserPlacement* placement = FindPlacement(mItemKind);
    if (placement == nullptr) return;
    // Starts out empty, so that if loading leaves it untouched the size test below fails and the
    // first-time placement is used.
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(SInt16(placement->layoutID), stored);
    if (stored.right > stored.left && stored.bottom > stored.top) {
        CWindowUtil::DoSetBounds(this, stored);
        return;
    }
    Rect bounds;
    GetGlobalBounds(bounds);
    const Rect placed = FirstBounds(mItemKind, bounds);
    // Comparing the corners is enough, as FirstBounds changes the position alone; an unmoved
    // window is left as it is.
    if (placed.left != bounds.left || placed.top != bounds.top) CWindowUtil::DoSetBounds(this, placed);
}
