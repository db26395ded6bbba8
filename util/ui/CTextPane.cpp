// The text pane: its text, size, anchor and place inside its super view, and drawing.
#include "util/ui/CTextPane.h"

#include "platform/Errors.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LAttachment.h"
#include "platform/ui/LStream.h"
#include "util/image/CGWorldUtil.h"

#include <cstring>

namespace {
// Keeps a drawn text and its pane's frame in step. SetTextPtr and SetTextAttribute note the
// orientation and anchor corner, change mDrawText, and then let KeepAnchor put the corner back.
// UpdateTextPane measures the text, resizes the frame and calls CheckInsideSuperView. Visibility
// is shared state: empty text hides the pane, and a hidden pane keeps no anchor and exports no
// image.
constexpr char kTestText[] = "TEST CTextPane";
}

CTextPane::CTextPane() {
    FinishCreateSelf();
}

CTextPane::CTextPane(LStream* stream) : LView(stream) {
    FinishCreateSelf();
}

CTextPane* CTextPane::CreateCTextPaneStream(LStream* stream) {
    return new CTextPane(stream);
}

void CTextPane::FinishCreateSelf() {
    mDrawText.SetTextPtr(kTestText, SInt32(std::strlen(kTestText)));
}

bool CTextPane::IsVertical() const {
    TextAttributeInfo attribute;
    mDrawText.GetTextAttribute(&attribute);
    return attribute.vertical != 0;
}

bool CTextPane::AnchorOffset(Point& offset) const {
    Rect frame;
    Rect superFrame;
    if (GetSuperView() == nullptr || !CalcPortFrameRect(frame) || !GetSuperView()->CalcPortFrameRect(superFrame)) {
        return false;
    }
    // Vertical writing measures from the right edge: a frame right of 180 in a super view whose
    // left is 20 gives h = 160. When false is returned above, offset is left unset.
    offset = Point{SInt16(frame.top - superFrame.top),
                   SInt16((IsVertical() ? frame.right : frame.left) - superFrame.left)};
    return true;
}

void CTextPane::Move(SInt16 h, SInt16 v, bool refresh) {
    Point now;
    if (!AnchorOffset(now)) return;
    MoveBy(h - now.h, v - now.v, refresh);
}

void CTextPane::KeepAnchor(bool wasVertical, bool hadAnchor, Point anchor) {
    if (!hadAnchor || !IsVisible()) return;
    // An offset noted for one orientation belongs to the other corner after a switch, so it is not
    // applied again; the pane is only measured anew.
    if (wasVertical == IsVertical()) Move(anchor.h, anchor.v, true);
    else UpdateTextPane();
}

void CTextPane::SetTextHandle(Handle text) {
    mDrawText.SetTextHandle(text);
    UpdateTextPane();
}

void CTextPane::SetTextPtr(const char* text, SInt32 length) {
    const bool wasVertical = IsVertical();
    Point anchor;
    // Must be read before the text changes, because resizing moves the corner. The anchor is
    // filled only on success, so hadAnchor has to guard its use.
    const bool hadAnchor = IsVisible() && AnchorOffset(anchor);
    mDrawText.SetTextPtr(text, length);
    UpdateTextPane();
    KeepAnchor(wasVertical, hadAnchor, anchor);
}

void CTextPane::SetTextAttribute(const TextAttributeInfo* attribute, bool update) {
    const bool wasVertical = IsVertical();
    Point anchor;
    const bool hadAnchor = IsVisible() && AnchorOffset(anchor);
    mDrawText.SetTextAttribute(attribute);
    // Without update the frame keeps its old size, which lets a caller set attributes and text and
    // measure once; a visible pane whose orientation switches is still measured by KeepAnchor.
    if (update) UpdateTextPane();
    KeepAnchor(wasVertical, hadAnchor, anchor);
}

void CTextPane::UpdateTextPane() {
    if (mDrawText.GetTextLength() == 0) {
        Hide();
    } else {
        // Marks the old area before the frame changes; the Refresh at the end covers the new one.
        Refresh();
        if (FocusDraw()) {
            drawTextImageInfo image;
            Handle text = mDrawText.GetTextHandle();
            mDrawText.GetTextImageInfo(*text, mDrawText.GetTextLength(), image);
            // The handle is this method's to dispose, and only after measuring, since the
            // measurement reads through it.
            DisposeHandle(text);
            ResizeFrameTo(SInt16(image.width), SInt16(image.height), true);
            // Needs the new size, so it follows the resize.
            CheckInsideSuperView();
        }
        Show();
        Enable();
    }
    Refresh();
}

void CTextPane::ClearTextPane() {
    mDrawText.ClearTextPane();
    Hide();
    Refresh();
}

void CTextPane::CheckInsideSuperView() {
    Rect frame;
    Rect inside;
    if (GetSuperView() == nullptr || !CalcPortFrameRect(frame) || !GetSuperView()->CalcPortFrameRect(inside)) return;
    InsetRect(&inside, kInsideMargin, kInsideMargin);
    // One top corner within the inset is enough to leave the pane alone. The right corner is taken
    // one pixel in because PtInRect excludes the right edge.
    if (PtInRect(Point{frame.top, frame.left}, &inside) || PtInRect(Point{frame.top, SInt16(frame.right - 1)}, &inside)) {
        return;
    }
    SInt16 dh = 0;
    SInt16 dv = 0;
    // Moves only as far as the margin line: in a super view 400 wide the inset ends at 380, so a
    // left edge at 390 gets dh = -10 and 20 pixels stay in view. An axis that already overlaps
    // keeps a shift of 0.
    if (frame.left >= inside.right) dh = SInt16(inside.right - frame.left);
    else if (frame.right <= inside.left) dh = SInt16(inside.left - frame.right);
    if (frame.top >= inside.bottom) dv = SInt16(inside.bottom - frame.top);
    else if (frame.bottom <= inside.top) dv = SInt16(inside.top - frame.bottom);
    if (dh != 0 || dv != 0) MoveBy(dh, dv, true);
}

void CTextPane::DrawSelf() {
    Rect frame;
    if (!CalcLocalFrameRect(frame)) return;
    TextAttributeInfo attribute;
    mDrawText.GetTextAttribute(&attribute);
    // Vertical text is drawn from the top right only while rotateRun is 0; otherwise the top left
    // is used, as in GetImage.
    const bool rightAnchored = attribute.vertical != 0 && attribute.rotateRun == 0;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    mDrawText.DrawTextImage(port, Point{frame.top, rightAnchored ? frame.right : frame.left});
    ExecuteAttachments(msg_DrawOrPrint, &frame);
}

OSErr CTextPane::GetImage(SRect32 reference, SRect32 paneRect, GWorldPtr port, float resolution) {
    if (mDrawText.GetTextLength() == 0 || !IsVisible() || port == nullptr) return noErr;
    Rect bounds;
    GetPortBounds(port, &bounds);
    const SRect32 portBounds = CGWorldUtil::Rect2SRect32(bounds);
    SRect32 mapped = paneRect;
    CGWorldUtil::MapSRect32(&mapped, &reference, &portBounds);
    const SInt32 width = paneRect.right - paneRect.left;
    const SInt32 height = paneRect.bottom - paneRect.top;
    // The font scale comes from the longer side. A 200 by 50 pane mapped to 400 by 100 gives 400 /
    // 200, so a 12 point font becomes 24.
    const bool alongHeight = height > width;
    const SInt32 unmapped = alongHeight ? height : width;
    const SInt32 scaled = alongHeight ? mapped.bottom - mapped.top : mapped.right - mapped.left;
    // Guards the division below against an empty pane rectangle.
    if (unmapped <= 0) return noErr;
    // Stands before the change because the scaled size is written into the pane's own mDrawText,
    // which DrawSelf uses too.
    StCDrawTextAttribute keep(&mDrawText);
    TextAttributeInfo attribute;
    mDrawText.GetTextAttribute(&attribute);
    attribute.fontSize = attribute.fontSize * float(scaled) / float(unmapped);
    mDrawText.SetTextAttribute(&attribute);
    mDrawText.SetResolution(resolution);
    const bool rightAnchored = attribute.vertical != 0 && attribute.rotateRun == 0;
    mDrawText.DrawTextImage(port, Point{SInt16(mapped.top), SInt16(rightAnchored ? mapped.right : mapped.left)});
    return noErr;
}
