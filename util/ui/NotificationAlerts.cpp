// Notification slots and the icon notification.
#include "util/ui/NotificationAlerts.h"

#include "platform/Errors.h"
#include "platform/resources/ResourceManager.h"
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

// Manages two kinds of Notification Manager request: alerts in a fixed array of slots, and a
// single icon request guarded by a flag. doNotificationAlert fills a free slot and installs its
// request; MyResponse later finds the slot through nmRefCon, removes the request and frees the
// slot. The icon request instead stays until RemoveNotifIconIcon is called.
constexpr size_t kMessageBytes = 256;
constexpr SInt16 kBeepTicks = 30;
constexpr ResType kSmallIconType = FOUR_CHAR_CODE("SICN");

// The request points at the message buffer through nmStr, so both must stay allocated for as long
// as the request is installed.
struct NotificationSlot {
    std::unique_ptr<unsigned char[]> message;
    std::unique_ptr<NMRec> request;
    bool IsFree() const { return message == nullptr && request == nullptr; }
};

std::array<NotificationSlot, kNotificationSlots> sNotificationDataArray;
bool sFirstTime = true;
NMProcPtr sNMUPP = nullptr;

NMRec sIconRec;
bool sIconFlag = false;
// Static, because the installed icon request still points here after NotifIconIconMessage has
// returned.
unsigned char sIconStr[kMessageBytes] = {};

// Copies a length-prefixed text into a buffer of kMessageBytes.
void CopyMessage(const unsigned char* message, unsigned char* buffer) {
    // The length byte is at most 255, so with the byte itself no more than 256 bytes are copied. A
    // null message leaves the buffer alone, which in a new slot means zeroed, an empty text.
    if (message != nullptr) std::copy(message, message + message[0] + 1, buffer);
}

} // namespace

void initNotificationStaticValue() {
    if (sFirstTime) {
        sFirstTime = false;
        for (NotificationSlot& slot : sNotificationDataArray) slot = NotificationSlot{};
    }
    if (sNMUPP == nullptr) sNMUPP = MyResponse;
}

SInt16 getNotificationMessagePtr() {
    for (SInt16 index = 0; index < kNotificationSlots; ++index) {
        NotificationSlot& slot = sNotificationDataArray[size_t(index)];
        if (!slot.IsFree()) continue;
        slot.message.reset(new (std::nothrow) unsigned char[kMessageBytes]());
        slot.request.reset(new (std::nothrow) NMRec());
        if (slot.message != nullptr && slot.request != nullptr) return index;
        // If either allocation failed, the other is released too, so the slot counts as free
        // again; the loop beeps and tries the next one.
        slot = NotificationSlot{};
        SysBeep(kBeepTicks);
    }
    return -1;
}

Boolean doNotificationAlert(const unsigned char* message, unsigned char withSound) {
    initNotificationStaticValue();
    const SInt16 index = getNotificationMessagePtr();
    if (index < 0) {
        SysBeep(kBeepTicks);
        return false;
    }
    NotificationSlot& slot = sNotificationDataArray[size_t(index)];
    CopyMessage(message, slot.message.get());
    NMRec& request = *slot.request;
    request.qType = nmType;
    request.nmMark = 0;
    request.nmIcon = nullptr;
    request.nmSound = withSound != 0;
    request.nmStr = slot.message.get();
    request.nmResp = sNMUPP;
    request.nmRefCon = index;
    // A request that cannot be installed keeps its slot, as the user never sees it.
    return NMInstall(&request) == noErr;
}

void MyResponse(NMRec* request) {
    if (request == nullptr || request->nmRefCon < 0 || request->nmRefCon >= kNotificationSlots) return;
    NotificationSlot& slot = sNotificationDataArray[size_t(request->nmRefCon)];
    // An index within range is not enough: the slot must own this very record, or a request from
    // elsewhere would free another alert.
    if (slot.request.get() != request) return;
    // Removal comes first, since clearing the slot deletes the record that is being removed.
    NMRemove(request);
    slot = NotificationSlot{};
}

const NMRec* GetNotificationRequest(SInt16 slot) {
    if (slot < 0 || slot >= kNotificationSlots) return nullptr;
    return sNotificationDataArray[size_t(slot)].request.get();
}

void NotifIconIconMessage(unsigned char* message, SInt16 iconID) {
    // While the icon is installed, a further call is dropped together with its message and icon
    // id.
    if (sIconFlag) return;
    sIconFlag = true;
    const bool withText = message != nullptr && message[0] != 0;
    sIconRec = NMRec{};
    sIconRec.qType = nmType;
    sIconRec.nmMark = 1;
    sIconRec.nmIcon = iconID >= 0 ? GetResource(kSmallIconType, iconID) : nullptr;
    sIconRec.nmSound = withText;
    if (withText) CopyMessage(message, sIconStr);
    sIconRec.nmStr = withText ? sIconStr : nullptr;
    NMInstall(&sIconRec);
}

void RemoveNotifIconIcon() {
    if (!sIconFlag) return;
    sIconFlag = false;
    // The request is removed before its icon is released, so that no installed request refers to a
    // released resource.
    NMRemove(&sIconRec);
    if (sIconRec.nmIcon != nullptr) ReleaseResource(sIconRec.nmIcon);
    sIconRec.nmIcon = nullptr;
}

Boolean isWaitNotifIconIcon() {
    return sIconFlag;
}
