// Panes by pane id, and their order in the super view.
#include "platform/PascalString.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/LWindow.h"
#include "util/Misc.h"
#include "util/ui/CBevelButton.h"

namespace {

constexpr size_t kMaxDescriptorBytes = 255;
constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8Continuation = 0x80;

LPane* Find(LView* view, SInt32 id) {
    return view != nullptr ? view->FindPaneByID(id) : nullptr;
}

// The text cut to at most 255 bytes, never inside a UTF-8 character.
std::string CutToDescriptor(const std::string& text) {
    if (text.size() <= kMaxDescriptorBytes) return text;
    size_t end = kMaxDescriptorBytes;
    while (end > 0 && (UInt8(text[end]) & kUtf8ContinuationMask) == kUtf8Continuation) --end;
    return text.substr(0, end);
}

bool TakesDescriptor(LPane* pane) {
    return dynamic_cast<LEditText*>(pane) != nullptr || dynamic_cast<LStaticText*>(pane) != nullptr ||
           dynamic_cast<LPushButton*>(pane) != nullptr || dynamic_cast<LBevelButton*>(pane) != nullptr;
}

} // namespace

SInt32 Misc::GetValue(LView* view, SInt32 id) {
    LPane* pane = Find(view, id);
    auto* control = dynamic_cast<LControl*>(pane);
    if (control == nullptr) return 0;
    if (auto* bevel = dynamic_cast<LBevelButton*>(pane); bevel != nullptr && bevel->HasMenu()) {
        return bevel->GetCurrentMenuItem();
    }
    return control->GetValue();
}

void Misc::SetValue(LView* view, SInt32 id, SInt32 value) {
    LPane* pane = Find(view, id);
    if (dynamic_cast<LControl*>(pane) == nullptr) return;
    if (auto* bevel = dynamic_cast<LBevelButton*>(pane); bevel != nullptr && bevel->HasMenu()) {
        bevel->SetCurrentMenuItem(SInt16(value));
    } else {
        pane->SetValue(value);
    }
    if (auto* own = dynamic_cast<CBevelButton*>(pane)) own->UpdateCurrentItemName();
}

void Misc::Show(LView* view, SInt32 id, bool show) {
    if (LPane* pane = Find(view, id)) pane->SetVisible(show);
}

bool Misc::IsVisible(LView* view, SInt32 id) {
    LPane* pane = Find(view, id);
    return pane != nullptr && pane->IsVisible();
}

void Misc::Enable(LView* view, SInt32 id) {
    if (LPane* pane = Find(view, id)) pane->Enable();
}

void Misc::Disable(LView* view, SInt32 id) {
    if (LPane* pane = Find(view, id)) pane->Disable();
}

void Misc::SetEnable(LView* view, SInt32 id, bool on) {
    on ? Enable(view, id) : Disable(view, id);
}

void Misc::SetEnableMenuItem(LView* view, SInt32 id, SInt32 item, bool on) {
    auto* menu = dynamic_cast<LMenuController*>(Find(view, id));
    if (menu == nullptr || !menu->HasMenu() || item < 1 || item > menu->CountMenuItems()) return;
    menu->EnableMenuItem(SInt16(item), on);
}

void Misc::Draw(LView* view, SInt32 id) {
    LPane* pane = Find(view, id);
    if (pane == nullptr) return;
    if (dynamic_cast<LTextEditView*>(pane) != nullptr || TakesDescriptor(pane)) pane->Draw();
    if (LWindow* window = pane->GetWindow()) window->FlushPortBuffer();
}

void Misc::GetDescriptor(LView* view, SInt32 id, std::string& text) {
    text.clear();
    LPane* pane = Find(view, id);
    if (!TakesDescriptor(pane)) return;
    Str255 descriptor;
    pane->GetDescriptor(descriptor);
    if (descriptor[0] != 0) text = PascalToString(descriptor);
}

void Misc::SetDescriptor(LView* view, SInt32 id, const std::string& text) {
    LPane* pane = Find(view, id);
    if (auto* editor = dynamic_cast<LTextEditView*>(pane)) {
        editor->SetTextPtr(text.data(), SInt32(text.size()));
        return;
    }
    if (!TakesDescriptor(pane)) return;
    Str255 descriptor;
    StringToPascal(CutToDescriptor(text), descriptor);
    pane->SetDescriptor(descriptor);
}

void Misc::SetDescriptor(LView* view, SInt32 id, unsigned char* text) {
    SetDescriptor(view, id, text != nullptr ? PascalToString(text) : std::string());
}

void Misc::SetDescriptor(LView* view, SInt32 id, SInt32 number) {
    SetDescriptor(view, id, std::to_string(number));
}

void Misc::MovePaneTopBottom(LView* view, LPane* pane, bool top) {
    if (view == nullptr || pane == nullptr || pane->GetSuperView() != view) return;
    view->OrderSubPaneTopBottom(pane, top);
}

SInt32 Misc::GetPaneIndex(LPane* pane) {
    return pane != nullptr && pane->GetSuperView() != nullptr ? SInt32(pane->GetSuperView()->IndexOfSubPane(pane)) : 0;
}

void Misc::SwapPane(LPane* first, LPane* second) {
    const SInt32 a = GetPaneIndex(first);
    const SInt32 b = GetPaneIndex(second);
    if (a == 0 || b == 0 || a == b || first->GetSuperView() != second->GetSuperView()) return;
    first->GetSuperView()->SwapSubPanes(size_t(a), size_t(b));
}

void Misc::MovePaneUpperUnder(LPane* pane, LPane* reference, bool above) {
    const SInt32 from = GetPaneIndex(pane);
    const SInt32 at = GetPaneIndex(reference);
    if (from == 0 || at == 0 || from == at || pane->GetSuperView() != reference->GetSuperView()) return;
    const bool after = from > at;
    const SInt32 to = above ? (after ? at + 1 : at) : (after ? at : at - 1);
    pane->GetSuperView()->MoveSubPane(pane, size_t(to));
}
