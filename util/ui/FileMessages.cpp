// The messages about a file, from the string list.
#include "util/ui/FileMessages.h"

#include "platform/files/CSidecar.h"
#include "platform/ui/UFileChooser.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"

namespace file_messages {

namespace {

// Turns a file name and an error number into a message. The error, or the reason a name was
// refused, picks a string index; Format loads that string and fills in its placeholders, and
// CWindowUtil shows the result. Names go through ShownName first, because Format inserts them at
// the length it is given.
constexpr SInt16 kStringList = 1000;
// A part of a name longer than this is shortened to its first and last bytes around "…".
constexpr std::size_t kLongestShownPart = 48;
// 32 bytes of head, 3 of the UTF-8 "…" and 12 of tail make 47, so a shortened part stays under the
// limit of 48.
constexpr std::size_t kShownHead = 32;
constexpr std::size_t kShownTail = 12;
constexpr std::string_view kEllipsis = "…";

bool IsContinuationByte(char byte) {
    // The mask keeps the top two bits, which are 10 in a continuation byte: in "é" (C3 A9), A9
    // gives 80 and matches, while C3 gives C0 and does not.
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & kContinuationMask) == kContinuation;
}

// The part, or its beginning and end around "…", cut between UTF-8 characters.
std::string ShownPart(std::string_view part) {
    if (part.size() <= kLongestShownPart) return std::string(part);
    // A cut inside a character moves head back to that character's first byte and tail forward to
    // the next one, so the character is dropped whole.
    std::size_t head = kShownHead;
    while (head > 0 && IsContinuationByte(part[head])) --head;
    std::size_t tail = part.size() - kShownTail;
    while (tail < part.size() && IsContinuationByte(part[tail])) ++tail;
    return std::string(part.substr(0, head)) + std::string(kEllipsis) + std::string(part.substr(tail));
}

SInt32 RefusedNameString(NameRefusal why) {
    return why == NameRefusal::kTooLong ? kTooLongNameString : kRefusedNameString;
}

} // namespace

std::string ShownName(const std::string& name) {
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // After the last slash the count is far larger than what remains, and substr cuts it to
        // the end; a name ending in a slash gives an empty last part.
        shown += ShownPart(std::string_view(name).substr(start, slash - start));
        if (slash == std::string::npos) return shown;
        shown += '/';
        start = slash + 1;
    }
}

std::string Format(SInt32 index, const std::string& name, OSErr err) {
    std::string format;
    Misc::LoadResorceCString(kStringList, index, format);
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        // One pass over the format alone, so a "%d" inside a file name is not expanded. Near the
        // end compare sees just the bytes left, and a lone final "%" is copied as it stands.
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
    case notAFileErr: return kFolderInPlaceString;
    case linkLoopErr: return kLinkLoopString;
    case bdNamErr: return kBadNameString;
    case CSidecar::kPlaceTakenErr: return kSidecarPlaceTakenString;
    case CSidecar::kPlaceLinkedErr: return kSidecarPlaceLinkedString;
    // This string also shows the error number, so a code without a message of its own can still be
    // told apart.
    default: return kNotWrittenString;
    }
}

std::string SaveFailureText(const std::string& name, OSErr err, SInt32 tooBig) {
    return Format(SaveFailureString(err, tooBig), ShownName(name), err);
}

void ShowSaveFailure(const std::string& name, OSErr err, SInt32 tooBig) {
    CWindowUtil::ShowPpobMessageDlg(SaveFailureText(name, err, tooBig).c_str());
}

void RegisterRefusedNameNotice() {
    UFileChooser::SetRefusedNameNotice([](const std::string& name, NameRefusal why) {
        CWindowUtil::ShowPpobMessageDlg(Format(RefusedNameString(why), ShownName(name)).c_str());
    });
}

} // namespace file_messages
