// The Notification Manager over the desktop. An installed request asks for the user's
// attention (the front window's taskbar entry is marked, the beep sounds when asked) and
// stays queued until removed. Once the user has seen the application (it comes to the
// front), each queued request with a response routine gets it called; the routine
// usually removes its request.
#pragma once

#include "platform/Memory.h"
#include "platform/ui/UITypes.h"

#include <vector>

struct NMRec;
using NMProcPtr = void (*)(NMRec* request);

struct NMRec {
    SInt16 qType = 0; // nmType
    SInt16 nmMark = 0;
    Handle nmIcon = nullptr;
    Boolean nmSound = false; // the system alert sound
    StringPtr nmStr = nullptr;
    NMProcPtr nmResp = nullptr;
    SInt32 nmRefCon = 0;
};

constexpr SInt16 nmType = 8;
// A request of another queue type, or one that is not installed.
constexpr OSErr nmTypErr = -299;

// Queues the request (nmTypErr for another queue type or one queued already, paramErr
// for null).
OSErr NMInstall(NMRec* request);
// Takes the request out of the queue (nmTypErr when it is not there).
OSErr NMRemove(NMRec* request);
// The queued requests, oldest first.
std::vector<NMRec*> NMInstalledRequests();
// The user has seen the application: runs the response routines of the queued requests.
// The desktop calls it when the application becomes active.
void NMNotificationsSeen();
