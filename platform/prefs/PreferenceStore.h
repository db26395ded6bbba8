// The per-user preference store: records of bytes by four-character type and number,
// kept in an INI file in the user's configuration folder under the group "Resources".
#pragma once

#include "platform/MacTypes.h"

#include <string>
#include <string_view>

class PreferenceStore {
public:
    // Stores the record (replacing any record of that type and number) and flushes the
    // store to its file; noErr only when the flush succeeded, else why not (as
    // WhyNotWritable tells it; ioErr when it finds nothing).
    static OSErr Save(OSType type, SInt32 number, std::string_view bytes);

    // Replaces bytes with the record's bytes: noErr when the record exists, resNotFound
    // when it does not, ioErr when what is stored there is not a record of bytes. Only
    // noErr changes bytes.
    static OSErr Load(OSType type, SInt32 number, std::string& bytes);

    // The key of a record type: always its four bytes, most significant first; a byte
    // that is not a plain printable character (or is '%', '/' or '\') is written as
    // "%XX", so that distinct types never share a key.
    static std::string TypeKey(OSType type);

    // The store's file: "Vantorel/Vantorel.ini" in the user's configuration folder
    // (XDG_CONFIG_HOME or ~/.config), looked up at each call.
    static std::string FilePath();
};
