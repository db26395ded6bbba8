// CFileUtil: whole-file and range reads and writes with C streams, a file-exists test,
// recognition of PICT and PNG data by their first bytes, and splitting of paths.
#pragma once

#include "platform/MacTypes.h"

#include <string>

class CFileUtil {
public:
    CFileUtil() = delete;

    // Writes the buffer as the whole file (created or truncated in place); the bytes
    // written, 0 when the path or buffer is null, the file cannot be opened or closing it
    // fails. For the program's own temporary files: a file the user keeps is saved with
    // CSafeSave, which never truncates the old copy.
    static SInt32 Write(char const* path, char* buffer, SInt32 length);
    // The same, appending to the end of the file.
    static SInt32 Append(char const* path, char* buffer, SInt32 length);

    // Reads length bytes from offset into a new malloc block that the caller frees; when
    // the file is shorter than offset + length, or the offset is negative or the length 0
    // or less, reads the whole file instead. buffer must be null on entry. Returns the
    // bytes read, or 0 with buffer null when the file cannot be opened or read completely.
    static SInt32 Read(char const* path, char*& buffer, SInt32 offset, SInt32 length);
    // The same into a string, which is replaced only when more than 0 bytes came.
    static SInt32 Read(char const* path, std::string& bytes, SInt32 offset, SInt32 length);

    // With the separator '/': whether the path names an existing file or folder; with any
    // other: whether the path opens for reading.
    static bool IsFileExist(char const* path, char separator);

    // Version-2 PICT picture data without its 512-byte file header.
    static bool IsPictData(char const* bytes, SInt32 length);
    static bool IsPngData(char const* bytes, SInt32 length);

    // The part of the path after its last separator (the whole path without one).
    static char const* GetFileName(char const* path, std::string& name, char separator);
    // The part of the file name after its last '.', empty without one.
    static char const* GetFileSuffix(char const* path, std::string& suffix, char separator);
    // The part of the path before its last separator (the whole path without one).
    static char const* GetFolderPath(char const* path, std::string& folder, char separator);
    // The same into a string of the function that the next call overwrites.
    static char const* GetFileName(char const* path, char separator);
    static char const* GetFileSuffix(char const* path, char separator);
};
