// The fixed system facts.
#include "platform/process/Gestalt.h"

#include "platform/Errors.h"

OSErr Gestalt(OSType selector, SInt32* response) {
    if (response == nullptr) return paramErr;
    switch (selector) {
    case gestaltSystemVersion:
        *response = kReportedSystemVersion;
        return noErr;
    case gestaltSysArchitecture:
        *response = gestaltIntel;
        return noErr;
    case gestaltNativeCPUtype:
        *response = gestaltCPUX86;
        return noErr;
    case gestaltQuickTime:
        *response = kReportedQuickTimeVersion;
        return noErr;
    default:
        return gestaltUndefSelectorErr;
    }
}
