// The file dialogs for graphic files, over the file chooser service.
#include "util/ui/CNavServicesDialogs.h"

#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/UFileChooser.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"
#include "util/image/RectFunctions.h"
#include "util/image/TIFFFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Runs the file chooser for graphic files and decides which files it lists. The two open calls
// build a request with a filter and, where wanted, a preview, then hand back the chosen file only
// when the chooser succeeds. One open filter accepts by Finder type first and by content second;
// the other turns the pop-up's index into a file type and tests the file against that. The save
// call relies on two tables in the same order, so that a pop-up index leads to a format code.
constexpr OSType kAnyType = FOUR_CHAR_CODE("????");
constexpr OSType kPICTType = FOUR_CHAR_CODE("PICT");
constexpr OSType kJPEGType = FOUR_CHAR_CODE("JPEG");
constexpr OSType kTIFFType = FOUR_CHAR_CODE("TIFF");
constexpr OSType kBMPType = FOUR_CHAR_CODE("BMP ");
constexpr OSType kPCXType = FOUR_CHAR_CODE("PCX ");
constexpr OSType kTGAType = FOUR_CHAR_CODE("TGA ");

// The types the open dialog in use offers.
constexpr std::array<OSType, 4> kOpenTypes{kPICTType, kJPEGType, kTIFFType, kBMPType};

struct PopupItem {
    OSType type;
    const char* name;
};

// The chooser gets only the names and answers with an index, so this table and kSaveFormats must
// keep the same order: index 1 shows "JPEG" and yields kSaveJPEG, which is 2.
constexpr std::array<PopupItem, 3> kSaveItems{{{kPICTType, "PICT"}, {kJPEGType, "JPEG"}, {kBMPType, "BMP"}}};
constexpr std::array<SInt16, 3> kSaveFormats{CNavServicesDialogs::kSavePICT, CNavServicesDialogs::kSaveJPEG,
                                             CNavServicesDialogs::kSaveBMP};
// An item's position is the index the filter receives, so a new item needs no other table; without
// its own case in NavObjectFilterProc it lists every file.
constexpr std::array<PopupItem, 7> kOpenItems{{{kAnyType, "すべての書類"},
                                               {kPICTType, "PICT"},
                                               {kJPEGType, "JPEG"},
                                               {kBMPType, "BMP"},
                                               {kTIFFType, "TIFF"},
                                               {kPCXType, "PCX"},
                                               {kTGAType, "TGA"}}};

template <size_t N>
std::vector<std::string> ItemNames(const std::array<PopupItem, N>& items) {
    std::vector<std::string> names;
    for (const PopupItem& item : items) names.emplace_back(item.name);
    return names;
}

// A picture by its Finder type, else by the image readers' content tests.
Boolean IsOpenableGraphic(const FSSpec& file, size_t) {
    FInfo info;
    // When the Finder information cannot be read, or its type is not in the list, the slower
    // content test decides.
    if (FSpGetFInfo(file, &info) == noErr &&
        std::find(kOpenTypes.begin(), kOpenTypes.end(), info.fdType) != kOpenTypes.end()) {
        return true;
    }
    return isSupportedGraphicFormat(file) != kGraphicUnknown;
}

} // namespace

Boolean NavPreviewProc(const FSSpec& file, GWorldPtr image, const Rect& area) {
    GWorldPtr picture = nullptr;
    if (CGraphicUtil::ReadGraphicFile(file, &picture, GetMainDepth()) != noErr || picture == nullptr) {
        // The world is released on this path too, as a reader may report an error after making
        // one.
        DisposeOP(picture);
        return false;
    }
    Rect bounds;
    GetPortBounds(picture, &bounds);
    CopyImage(picture, image, bounds, GetFitRect(bounds, area));
    DisposeOP(picture);
    return true;
}

Boolean NavObjectFilterProc(const FSSpec& file, OSType popupType) {
    switch (popupType) {
        case kPICTType: return isPICTFileFSSpec(file);
        case kTIFFType: return isTIFFFileFSSpec(file);
        case kBMPType: return isBMPFileFSSpec(file);
        default: return true;
    }
}

Boolean CNavServicesDialogs::AskOpenGraphicOneFile(FSSpec& out, UInt32 flags) {
    // The chooser takes one file whatever the flags say.
    OpenFileRequest request;
    request.filter = &IsOpenableGraphic;
    if ((flags & kNavAllowPreviews) != 0) request.preview = &NavPreviewProc;
    FileChoice choice;
    if (UFileChooser::AskOpenOneFile(request, choice) != noErr) return false;
    out = choice.file;
    return true;
}

Boolean CNavServicesDialogs::AskSaveGraphicFile(FSSpec* out, SInt16* format) {
    SaveFileRequest request;
    request.formatNames = ItemNames(kSaveItems);
    FileChoice choice;
    const bool chosen = UFileChooser::AskSaveFile(request, choice) == noErr;
    // The file is stored only on success, but the format is stored on cancel as well, provided the
    // index lies within the table.
    if (chosen && out != nullptr) *out = choice.file;
    if (format != nullptr && choice.typeIndex < kSaveFormats.size()) *format = kSaveFormats[choice.typeIndex];
    return chosen;
}

Boolean CNavServicesDialogs::AskOpenGraphicOneFile(FSSpec* out) {
    OpenFileRequest request;
    request.typeNames = ItemNames(kOpenItems);
    request.filter = [](const FSSpec& file, size_t typeIndex) {
        // An index past the table lists nothing. Index 3 gives 'BMP ', so only files that pass the
        // BMP test appear.
        return typeIndex < kOpenItems.size() && NavObjectFilterProc(file, kOpenItems[typeIndex].type);
    };
    request.preview = &NavPreviewProc;
    FileChoice choice;
    if (UFileChooser::AskOpenOneFile(request, choice) != noErr) return false;
    if (out != nullptr) *out = choice.file;
    return true;
}
