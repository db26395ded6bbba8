// Undo for a commander: an LUndoer attached to it keeps the last posted action, answers
// the status of the Undo command ("Undo"/"Redo", enabled while an action is kept) and
// undoes or redoes the action when the command runs.
#pragma once

#include "platform/ui/LAttachment.h"

#include <memory>
#include <string>

class LCommander;
class LStream;

constexpr CommandT cmd_Undo = 11;
// Messages of commanders' attachments: a new action, and the status of a command.
constexpr MessageT msg_PostAction = 30;

// What a command status asks, as the message msg_CommandStatus carries it.
struct SCommandStatus {
    CommandT command = cmd_Nothing;
    Boolean* enabled = nullptr;
    Boolean* usesMark = nullptr;
    UInt16* mark = nullptr;
    StringPtr name = nullptr;
};

class LAction {
public:
    LAction() = default;
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;
    virtual ~LAction() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

class LUndoer : public LAttachment {
public:
    LUndoer();
    explicit LUndoer(LStream*) : LUndoer() {}

    // Gives the action to the first undoer of the commander chain from commander up; the
    // action is deleted when there is none.
    static void PostAction(LCommander* commander, LAction* action);

    Boolean CanUndo() const { return mAction != nullptr && !mUndone; }
    Boolean CanRedo() const { return mAction != nullptr && mUndone; }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    std::unique_ptr<LAction> mAction;
    bool mUndone = false;
};
