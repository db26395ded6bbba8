// The texts of the 3D view and its recording from the application's string list.
#pragma once

#include "platform/MacTypes.h"

namespace view_strings {

constexpr SInt16 kStringList = 1000;
// The message dialog (length-prefixed text) that shows them.
constexpr SInt16 kMessageDialog = 2002;
constexpr SInt32 kDefaultFileName = 2;
constexpr SInt32 kNoExportMemory = 33;
constexpr SInt32 kNoRecordingMemory = 34;
constexpr SInt32 kNoOpenGL = 35;
constexpr SInt32 kNoAcceleration = 36;
constexpr SInt32 kHideSwitchNumbers = 80;
constexpr SInt32 kShowSwitchNumbers = 81;

// String index of the list as a length-prefixed text; returns text.
unsigned char* Load(SInt32 index, Str255 text);

} // namespace view_strings
