// CVersionUtil and the version stamp: the application's version resource 'vers' 1, read
// from the application and from saved files, and copied into every file saved.
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"

#include <cstddef>

class CVersionUtil {
public:
    CVersionUtil() = delete;

    // The version number of a 'vers' resource's bytes: its first two bytes, big-endian
    // (0x0213 for 2.1.3). Leaves version alone for null bytes or fewer than two.
    static void getShortVersion(const char* bytes, std::size_t length, UInt16& version);
    // The application's version number; 0 without its 'vers' 1.
    static void getCurrentAppVersion(UInt16& version);
    // The version number stamped in a file; 0 (with the error) when the file is missing,
    // has no stamp, or its stamp is shorter than a version number (eofErr).
    static OSErr getAppVersion(const FSSpec& file, UInt16& version);
    // GetDocumentVersionStr.
    static OSErr getCurrentAppVersionStr(unsigned char* text);
    // A copy of the application's 'vers' 1, which the caller disposes of; null without one.
    static Handle getCurrentAppVersionHandle();
};

// The application's short version string (length byte and characters) into text, a
// Str255; text is left alone on resNotFound (no 'vers' 1) and eofErr (a damaged one).
OSErr GetDocumentVersionStr(unsigned char* text);

// Stamps the file with the application's 'vers' 1 carrying the version number given (the
// file format's; the strings still name the release that wrote it), replacing an older
// stamp and giving the file a resource fork (with its own type and creator) when it has
// none. noErr and nothing written when the application has no version resource.
OSErr SaveDocumentVersion(const FSSpec& file, UInt16 version);
// The same with the application's own version number, as item files carry it.
OSErr SaveDocumentVersion(const FSSpec& file);
