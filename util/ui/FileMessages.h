// The program's messages about a file: a text of the string list with the file's name and
// an error number filled in, the message that says why a save failed, and the one for a
// name the save dialog refuses.
#pragma once

#include "platform/Errors.h"
#include "platform/MacTypes.h"

#include <string>

namespace file_messages {

// Strings of the list that say why a file could not be saved, each with its name (%s).
constexpr SInt32 kDiskFullString = 136;
constexpr SInt32 kNoPermissionString = 137;
constexpr SInt32 kReadOnlyString = 138;
constexpr SInt32 kNoFolderString = 139;
constexpr SInt32 kLayoutTooBigString = 140;
constexpr SInt32 kNotWrittenString = 141; // with the error number (%d) as well
constexpr SInt32 kFileTooBigString = 142;
constexpr SInt32 kSidecarPlaceTakenString = 143; // names "._%s" as well
constexpr SInt32 kFolderInPlaceString = 155;
constexpr SInt32 kSidecarPlaceLinkedString = 156; // names "._%s" as well
constexpr SInt32 kLinkLoopString = 157;
constexpr SInt32 kBadNameString = 159;
// A name refused in a save dialog (%s): where a sidecar is kept, or too long for one.
constexpr SInt32 kRefusedNameString = 145;
constexpr SInt32 kTooLongNameString = 158;
// The preferences that could not be kept, followed by why (%s).
constexpr SInt32 kPreferencesNotKeptString = 146;

// String index of list 1000 with the name in its "%s" and the error number in its "%d".
std::string Format(SInt32 index, const std::string& name, OSErr err = noErr);

// The name as messages show it: each part of a path longer than a line is shortened to its
// beginning and end around "…", so that the message stays readable.
std::string ShownName(const std::string& name);

// The string that says why err kept a file from being saved; tooBig is the one for a file
// larger than it may be.
SInt32 SaveFailureString(OSErr err, SInt32 tooBig = kFileTooBigString);

// The message that a file of this name (or path) could not be saved, and why.
std::string SaveFailureText(const std::string& name, OSErr err, SInt32 tooBig = kFileTooBigString);

// Shows that message in the message dialog.
void ShowSaveFailure(const std::string& name, OSErr err, SInt32 tooBig = kFileTooBigString);

// Has the file chooser say in the message dialog why a name was refused.
void RegisterRefusedNameNotice();

} // namespace file_messages
