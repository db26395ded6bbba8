// Messages for the user's attention through the Notification Manager: up to 256 pending
// alerts, each in a slot holding its text and request until the user has seen it, and
// one icon notification that the code installs and removes itself.
#pragma once

#include "platform/ui/Notifications.h"

constexpr SInt16 kNotificationSlots = 256;

// Clears the slots on the first call.
void initNotificationStaticValue();
// Takes the first free slot (a cleared text buffer and request) and returns its index;
// -1 when all are taken.
SInt16 getNotificationMessagePtr();
// Installs an alert with the message (and the alert sound when asked) in a free slot;
// false, with a beep, when no slot is free or the request cannot be installed.
Boolean doNotificationAlert(const unsigned char* message, unsigned char withSound);
// The response to an alert the user has seen: removes it and frees its slot.
void MyResponse(NMRec* request);
// The slot's request, or null when the slot is free.
const NMRec* GetNotificationRequest(SInt16 slot);

// Installs the icon notification, unless it is installed: the 'SICN' icon of the id
// (negative: none) and, for a non-empty message, that text with the alert sound.
void NotifIconIconMessage(unsigned char* message, SInt16 iconID);
void RemoveNotifIconIcon();
Boolean isWaitNotifIconIcon();
