// The messages about a file, from the string list.
#include "util/ui/FileMessages.h"

#include "platform/files/CSidecar.h"
#include "platform/ui/UFileChooser.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"

namespace file_messages {

namespace {

constexpr SInt16 kStringList = 1000;

} // namespace

std::string Format(SInt32 index, const std::string& name, OSErr err) {
    std::string format;
    Misc::LoadResorceCString(kStringList, index, format);
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format.compare(at, 2, "%s") == 0) {
            text += name;
            ++at;
        } else if (format.compare(at, 2, "%d") == 0) {
            text += std::to_string(err);
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}

SInt32 SaveFailureString(OSErr err, SInt32 tooBig) {
    switch (err) {
    case dskFulErr: return kDiskFullString;
    case permErr:
    case wrPermErr:
    case fLckdErr: return kNoPermissionString;
    case wPrErr:
    case vLckdErr: return kReadOnlyString;
    case fnfErr:
    case dirNFErr:
    case errFSNotAFolder: return kNoFolderString;
    case fsDataTooBigErr: return tooBig;
    case CSidecar::kPlaceTakenErr: return kSidecarPlaceTakenString;
    default: return kNotWrittenString;
    }
}

std::string SaveFailureText(const std::string& name, OSErr err, SInt32 tooBig) {
    return Format(SaveFailureString(err, tooBig), name, err);
}

void ShowSaveFailure(const std::string& name, OSErr err, SInt32 tooBig) {
    CWindowUtil::ShowPpobMessageDlg(SaveFailureText(name, err, tooBig).c_str());
}

void RegisterRefusedNameNotice() {
    UFileChooser::SetRefusedNameNotice(
        [](const std::string& name) { CWindowUtil::ShowPpobMessageDlg(Format(kRefusedNameString, name).c_str()); });
}

} // namespace file_messages
