// Attachments add behaviour to a host (a pane, window or commander): before the host
// clicks, draws or handles a key, each attachment for that message runs, and the host
// runs its own handling only when every attachment let it ("execute host").
#pragma once

#include "platform/ui/UITypes.h"

#include <memory>
#include <vector>

class LAttachable;

// The messages an attachment can answer.
enum : MessageT {
    msg_Event = 810,
    msg_DrawOrPrint = 811,
    msg_Click = 812,
    msg_AdjustCursor = 813,
    msg_KeyPress = 814,
    msg_CommandStatus = 815,
    msg_FinishCreate = 816,
};

class LAttachment {
public:
    // message msg_AnyMessage answers every message.
    explicit LAttachment(MessageT message = msg_AnyMessage, Boolean executeHost = true);
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;
    virtual ~LAttachment();

    // Runs for a message it answers; returns whether the host should run its own handling.
    Boolean Execute(MessageT message, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    Boolean GetExecuteHost() const { return mExecuteHost; }
    void SetExecuteHost(Boolean executeHost) { mExecuteHost = executeHost; }
    LAttachable* GetOwnerHost() const { return mOwnerHost; }

protected:
    virtual void ExecuteSelf(MessageT message, void* ioParam) = 0;

    MessageT mMessage;
    Boolean mExecuteHost;

private:
    friend class LAttachable;
    LAttachable* mOwnerHost = nullptr;
};

class LAttachable {
public:
    LAttachable() = default;
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    // Deletes its attachments.
    virtual ~LAttachable();

    // Takes ownership; the attachment runs after those added before it.
    void AddAttachment(LAttachment* attachment);
    // Gives the attachment back to the caller (not deleted).
    void RemoveAttachment(LAttachment* attachment);
    const std::vector<std::unique_ptr<LAttachment>>& GetAttachments() const { return mAttachments; }

    // Runs every attachment for the message in order; true when the host should run.
    Boolean ExecuteAttachments(MessageT message, void* ioParam);

private:
    std::vector<std::unique_ptr<LAttachment>> mAttachments;
};
