// System facts by selector. Vantorel runs on one kind of system, so the answers are
// fixed: an x86 processor and the system version the program reports for itself.
#pragma once

#include "platform/MacTypes.h"

constexpr OSType gestaltSystemVersion = FOUR_CHAR_CODE("sysv");
constexpr OSType gestaltSysArchitecture = FOUR_CHAR_CODE("sysa");
constexpr OSType gestaltNativeCPUtype = FOUR_CHAR_CODE("cput");
constexpr OSType gestaltQuickTime = FOUR_CHAR_CODE("qtim");

constexpr SInt32 gestaltIntel = 10;
constexpr SInt32 gestaltCPUX86 = FOUR_CHAR_CODE("ixxx");
// The system version in binary-coded decimal (0x1040 is 10.4.0).
constexpr SInt32 kReportedSystemVersion = 0x1040;
// The movie layer's QuickTime version, BCD in the high 16 bits (7.0: movie files, the
// codecs of the standard compression and still frames).
constexpr SInt32 kReportedQuickTimeVersion = 0x07008000;

constexpr OSErr gestaltUndefSelectorErr = -5551;

// Sets response to the fact for selector; gestaltUndefSelectorErr for a selector it does
// not know (response unchanged), paramErr for a null response.
OSErr Gestalt(OSType selector, SInt32* response);
