// The running process: its own executable, its creator signature, its id and whether it
// is the application in front.
#pragma once

#include "platform/MacTypes.h"

#include <string>

// The creator of every file Vantorel makes, and the signature of its process.
constexpr OSType kApplicationSignature = FOUR_CHAR_CODE("Vntr");

// The absolute path of the running executable (/proc/self/exe); fnfErr when it cannot be
// read, and path is then empty.
OSErr GetApplicationFilePath(std::string& path);

// True while the application is the active one of the desktop (Qt's application state)
// and one of its windows has the focus; false without a GUI application object.
bool IsApplicationInFront();

// The operating system's id of this process.
SInt32 GetProcessID();
