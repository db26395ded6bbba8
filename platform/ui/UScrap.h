// The clipboard, by four-character type: each type is the MIME type
// application/x-vantorel-<type> on the desktop's clipboard, so Vantorel windows (of this
// and other Vantorel processes) copy and paste their records; 'TEXT' is also plain text
// for other programs (Mac Roman here, UTF-8 there).
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"

#include <string>

class UScrap {
public:
    UScrap() = delete;

    // Puts the bytes on the clipboard as the type; clear drops every other type first.
    static void SetData(ResType type, const void* data, SInt32 length, Boolean clear = true);
    static void SetData(ResType type, Handle data, Boolean clear = true);
    // The length of the type's bytes on the clipboard, copied into ioData when given (its
    // size set to them); 0 when the clipboard has none of the type.
    static SInt32 GetData(ResType type, Handle ioData);
    static Boolean HasData(ResType type);
    static void ClearData();
    // Drops one type from the clipboard, keeping the others (and other programs' data).
    static void RemoveData(ResType type);

    // The MIME type of a four-character type (characters outside letters and digits as
    // %XX).
    static std::string MimeTypeOf(ResType type);
};
