// The commander chain.
#include "platform/ui/LCommander.h"

#include "platform/ui/CommandStatus.h"
#include "platform/ui/LAttachment.h"
#include "platform/ui/LUndoer.h"
#include "platform/ui/LWindow.h"

#include <algorithm>

// Routes commands, status questions and keys up a tree of commanders. The Process methods run the
// starting commander's attachments first, then its virtual handler, whose base version asks the
// super commander. The same links carry ownership, since a commander deletes its subs, and duty,
// since everything from the target up to the root counts as on duty. The target and the default
// commander are shared by the whole process.
LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;

namespace {

Boolean sUpdateCommandStatus = true;

} // namespace

Boolean GetUpdateCommandStatus() {
    return sUpdateCommandStatus;
}

void SetUpdateCommandStatus(Boolean update) {
    sUpdateCommandStatus = update;
}

LCommander::LCommander(LCommander* superCommander) {
    SetSuperCommander(superCommander);
}

// A sub commander's own destructor removes it from this list through SetSuperCommander(nullptr),
// which is what ends the loop. The link upward is cut last, because the duty is handed over
// through it.
LCommander::~LCommander() {
    while (!mSubCommanders.empty()) delete mSubCommanders.back();
    if (sTarget == this) SwitchTarget(mSuperCommander);
    // SwitchTarget refuses null, so a commander without a super commander is still the target at
    // this point and must be cleared by hand.
    if (sTarget == this) sTarget = nullptr;
    if (sDefaultCommander == this) sDefaultCommander = nullptr;
    SetSuperCommander(nullptr);
}

void LCommander::SetSuperCommander(LCommander* superCommander) {
    if (mSuperCommander != nullptr) {
        auto& siblings = mSuperCommander->mSubCommanders;
        // Leaving the old list first keeps a commander in one list at a time, even when it is
        // given the same super commander again; it then moves to the end.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    mSuperCommander = superCommander;
    if (superCommander != nullptr) superCommander->mSubCommanders.push_back(this);
}

Boolean LCommander::ObeyCommand(CommandT command, void* ioParam) {
    return mSuperCommander != nullptr && mSuperCommander->ObeyCommand(command, ioParam);
}

void LCommander::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255 outName) {
    if (mSuperCommander != nullptr) {
        mSuperCommander->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    outEnabled = false;
    outUsesMark = false;
}

Boolean LCommander::HandleKeyPress(const EventRecord& keyEvent) {
    return mSuperCommander != nullptr && mSuperCommander->HandleKeyPress(keyEvent);
}

Boolean LCommander::AttemptQuit(SInt32 saveOption) {
    // The copy keeps the loop valid if a sub commander joins or leaves the list while it answers.
    // The first refusal ends the questions, and a commander without subs agrees.
    const std::vector<LCommander*> subs = mSubCommanders;
    return std::all_of(subs.begin(), subs.end(),
                       [saveOption](LCommander* sub) { return sub->AttemptQuit(saveOption); });
}

// The commander's own attachments (an undoer, key scrolling) run first when it has any;
// false when one of them handled the message.
static Boolean RunAttachments(LCommander* commander, MessageT message, void* ioParam) {
    auto* host = dynamic_cast<LAttachable*>(commander);
    // A commander that cannot hold attachments counts as one whose attachments let the message
    // through.
    return host == nullptr || host->ExecuteAttachments(message, ioParam);
}

Boolean LCommander::ProcessCommand(CommandT command, void* ioParam) {
    // Every window on the chain stands until the command is done, even one it closes.
    std::vector<LWindow::StInUse> inUse;
    for (LCommander* commander = this; commander != nullptr; commander = commander->GetSuperCommander()) {
        if (auto* window = dynamic_cast<LWindow*>(commander)) inUse.emplace_back(window);
    }
    // Raised before anything handles the command, so the status is looked up again even when an
    // attachment takes it or nobody does.
    SetUpdateCommandStatus(true);
    if (!RunAttachments(this, command, ioParam)) return true;
    return ObeyCommand(command, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                      UInt16& outMark, Str255 outName) {
    outEnabled = false;
    outUsesMark = false;
    outMark = 0;
    // A zero length byte makes an empty Pascal string, so a caller's uninitialized buffer does not
    // pass for a name.
    if (outName != nullptr) outName[0] = 0;
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, outName};
    // An attachment that handles the question has written its answer through the pointers in
    // status, so asking the chain as well could overwrite it.
    if (!RunAttachments(this, msg_CommandStatus, &status)) return;
    FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

Boolean LCommander::ProcessKeyPress(const EventRecord& keyEvent) {
    // Attachments take a pointer they may write through; the copy keeps the caller's event
    // unchanged for HandleKeyPress.
    EventRecord event = keyEvent;
    if (!RunAttachments(this, msg_KeyPress, &event)) return true;
    return HandleKeyPress(keyEvent);
}

Boolean LCommander::SwitchTarget(LCommander* newTarget) {
    // Switching to the commander already on duty succeeds without notifying anyone.
    if (newTarget == nullptr || newTarget == sTarget) return newTarget != nullptr;
    LCommander* oldTarget = sTarget;
    // Set before the two notifications, so both DontBeTarget and BeTarget already see the new
    // target.
    sTarget = newTarget;
    SetUpdateCommandStatus(true);
    if (oldTarget != nullptr) oldTarget->DontBeTarget();
    newTarget->BeTarget();
    return true;
}

Boolean LCommander::IsOnDuty() const {
    for (const LCommander* c = sTarget; c != nullptr; c = c->mSuperCommander) {
        if (c == this) return true;
    }
    return false;
}
