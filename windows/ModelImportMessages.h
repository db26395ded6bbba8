// What the item editor says when a model could not be imported, and why: no temporary
// folder, no room to unpack the model there, or a model file that cannot be read.
#pragma once

#include "items3d/import/GLModelData.h"
#include "platform/MacTypes.h"

#include <string>

namespace model_import_messages {

// Strings of the list 1000; %s is the folder the temporary folder was to be made in, %d
// the error number.
constexpr SInt32 kNotImported = 31;
constexpr SInt32 kNoTemporaryFolder = 180;
constexpr SInt32 kNoRoomToUnpack = 181;
constexpr SInt32 kNotUnpacked = 182;
constexpr SInt32 kFileNotRead = 183;
constexpr SInt32 kFileTooLarge = 184;
constexpr SInt32 kFileNotPermitted = 185;
constexpr SInt32 kFileNotFound = 186;

// The message for a model that could not be had.
std::string FailureText(const GLModelData::LoadFailure& failure);

} // namespace model_import_messages
