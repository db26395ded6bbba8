// The file dialogs for graphic files: one picture to open, with a preview drawn by the
// system's own image readers; a picture file to save in a chosen format; and an open
// dialog with a type pop-up whose filter tests each file's content.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <cstddef>

class CNavServicesDialogs {
public:
    CNavServicesDialogs() = delete;

    // The dialog option bits the callers pass: several files, previews.
    static constexpr UInt32 kNavAllowMultipleFiles = 0x80;
    static constexpr UInt32 kNavAllowPreviews = 0x40;
    // Save formats: PICT, JPEG, BMP.
    enum : SInt16 { kSavePICT = 1, kSaveJPEG = 2, kSaveBMP = 3 };

    // One picture file (a 'PICT', 'JPEG', 'TIFF' or 'BMP ' by its Finder type, else any
    // file the image readers recognise): true and out set when one was chosen, else out
    // is left alone. Never several files; a preview when the flags allow previews.
    static Boolean AskOpenGraphicOneFile(FSSpec& out, UInt32 flags);
    // A place to save a picture: true and out set when one was chosen; format becomes the
    // pop-up's format even on cancel (kSavePICT unless the user changed it).
    static Boolean AskSaveGraphicFile(FSSpec* out, SInt16* format);
    // One file under a type pop-up ("all documents", PICT, JPEG, BMP, TIFF, PCX, TGA)
    // whose PICT, BMP and TIFF items list only files of that content.
    static Boolean AskOpenGraphicOneFile(FSSpec* out);
};

// The open dialogs' preview: the file read by the image readers, fitted and centred into
// area of image; false (nothing drawn) when it cannot be read.
Boolean NavPreviewProc(const FSSpec& file, GWorldPtr image, const Rect& area);
// Whether the pop-up dialog lists a file under the pop-up's file type.
Boolean NavObjectFilterProc(const FSSpec& file, OSType popupType);
