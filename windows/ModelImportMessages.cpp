// The item editor's import messages from the string list.
#include "windows/ModelImportMessages.h"

#include "platform/Errors.h"
#include "platform/files/CPrivateTempFolder.h"
#include "util/ui/FileMessages.h"

namespace model_import_messages {

namespace {

using Failure = GLModelData::LoadFailure;

// Both a full disk and data too big count as lack of room here, while ModelFileString reports the
// second as a file too large.
SInt32 UnpackString(OSErr err) {
    switch (err) {
    case dskFulErr:
    case fsDataTooBigErr: return kNoRoomToUnpack;
    default: return kNotUnpacked;
    }
}

SInt32 ModelFileString(OSErr err) {
    switch (err) {
    case fsDataTooBigErr: return kFileTooLarge;
    case permErr:
    case fLckdErr: return kFileNotPermitted;
    case fnfErr:
    case dirNFErr: return kFileNotFound;
    default: return kFileNotRead;
    }
}

// The stage is looked at first because the same error reads differently at each one; the error
// refines the choice only for unpacking and for the model file.
SInt32 FailureString(const Failure& failure) {
    switch (failure.stage) {
    case Failure::kTemporaryFolder: return kNoTemporaryFolder;
    case Failure::kUnpack: return UnpackString(failure.error);
    case Failure::kModelFile: return ModelFileString(failure.error);
    default: return kNotImported;
    }
}

} // namespace

std::string FailureText(const GLModelData::LoadFailure& failure) {
    // Folder and error number are passed whichever string was chosen, so the choice above needs to
    // return only a number.
    return file_messages::Format(FailureString(failure), CPrivateTempFolder::ParentPath(), failure.error);
}

} // namespace model_import_messages
