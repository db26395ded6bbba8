// Attachments and their hosts.
#include "platform/ui/LAttachment.h"

#include <algorithm>

// Runs a host's attachments for a message and combines their answers into whether the host does
// its own handling. The host owns its attachments, and each points back through mOwnerHost, which
// adding, removing and destroying keep in step with the list.
LAttachment::LAttachment(MessageT message, Boolean executeHost)
    : mMessage(message), mExecuteHost(executeHost) {}

LAttachment::~LAttachment() = default;

Boolean LAttachment::Execute(MessageT message, void* ioParam) {
    // A message it doesn't answer returns true, so it never holds the host back.
    if (mMessage != msg_AnyMessage && mMessage != message) return true;
    ExecuteSelf(message, ioParam);
    return mExecuteHost;
}

LAttachable::~LAttachable() {
    // Runs before the vector deletes the attachments, so their destructors see no half-destroyed
    // host.
    for (auto& attachment : mAttachments) attachment->mOwnerHost = nullptr;
}

void LAttachable::AddAttachment(LAttachment* attachment) {
    if (attachment == nullptr) return;
    if (attachment->mOwnerHost != nullptr) attachment->mOwnerHost->RemoveAttachment(attachment);
    attachment->mOwnerHost = this;
    mAttachments.emplace_back(attachment);
}

void LAttachable::RemoveAttachment(LAttachment* attachment) {
    auto at = std::find_if(mAttachments.begin(), mAttachments.end(),
                           [attachment](const auto& owned) { return owned.get() == attachment; });
    if (at == mAttachments.end()) return;
    // Released before the erase, which would otherwise delete the attachment the caller takes
    // back.
    at->release();
    mAttachments.erase(at);
    attachment->mOwnerHost = nullptr;
}

Boolean LAttachable::ExecuteAttachments(MessageT message, void* ioParam) {
    // One refusal decides the result, but the remaining attachments still run.
    bool executeHost = true;
    // Index-based: an attachment may add others while it runs.
    for (size_t i = 0; i < mAttachments.size(); ++i) {
        if (!mAttachments[i]->Execute(message, ioParam)) executeHost = false;
    }
    return executeHost;
}
