// Utilities over FSSpecs: comparing and testing them, the visibility and
// Finder attributes of files, standard folders, whole-file copies with both forks, saves
// of a document with its sidecar, and the temporary file of the image readers.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <functional>
#include <string_view>

// Kinds of object told by isFileorDirFSSpec.
enum : SInt16 {
    kFSSpecIsFolder = 2,
    kFSSpecIsFile = 3,
};

// True when both name the same entry: the same folder and byte-for-byte the same name
// (this file system tells names apart by every byte, accents and case included).
bool isEqualFSSpec(const FSSpec* a, const FSSpec* b);
// Reads the Finder information; on success sets *visible (when given) to whether the
// invisible flag is clear.
OSErr isVisibleFileFSSpec(const FSSpec& spec, unsigned char* visible);
// kFSSpecIsFolder, kFSSpecIsFile, or the (negative) error when the object cannot be read.
SInt16 isFileorDirFSSpec(const FSSpec& spec);

// The path of a standard folder (FindFolder kinds such as 'temp'), without creating it,
// into path, which must hold 1024 bytes; path is untouched on any error.
OSErr getOnSystemDiskFindFolderPath(UInt32 folderType, char* path);
OSErr getOnDiskFindFolderPath(SInt16 vRefNum, UInt32 folderType, char* path);

// Copies source over destination: the data fork, the resource fork, type, creator, dates
// and Finder flags (made visible). The copy is made whole beside the destination and then
// takes its place, each fork becoming exactly the source's; on any failure an existing
// destination stays as it was and no part of the copy is left. A file is not copied onto
// itself (paramErr).
OSErr copyFileFSSpec(const FSSpec& source, const FSSpec& destination);
// Adds to the sidecar (resources) of the file it is handed; the first error it meets.
using SidecarWriter = std::function<OSErr(const FSSpec& file)>;
// Writes a new file's data fork through the open refNum; the first error it meets.
using DataWriter = std::function<OSErr(SInt16 refNum)>;
// Saves bytes as the data fork of file with the type and creator, then lets addToSidecar
// add its resources. The new file is made whole beside the destination, starting from the
// sidecar of the file it replaces (Finder flags, dates and other resources stay; through a
// symbolic link, the sidecar of the file the link leads to), and takes
// its place with its sidecar only when every step succeeded; otherwise the first error is
// returned and an existing file stays as it was, data and sidecar.
OSErr SaveDocumentFile(const FSSpec& file, std::string_view bytes, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar);
// The same with the data fork written by writeData.
OSErr SaveDocumentFile(const FSSpec& file, const DataWriter& writeData, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar);
// Saves bytes as above, but a file replaced keeps its own type and creator: only a new
// file (or one whose sidecar cannot be read) gets newType and newCreator.
OSErr SaveFileKeepingType(const FSSpec& file, std::string_view bytes, OSType newType,
                          OSType newCreator);
// Copies count bytes from the mark of one open fork to another in chunks of 100 KB, then
// sets the destination's end of file to count. The first error ends the copy.
OSErr CopyBody(SInt16 sourceRefNum, SInt16 destinationRefNum, SInt32 count);

// Replaces type, creator, Finder flags (without "has been initialised") and the dates
// (seconds since 1904) of a file.
OSErr SetFileAttr(const FSSpec* file, UInt32 type, UInt32 creator, UInt16 flags, UInt32 created,
                  UInt32 modified);
// Reads them into each pointer that is not null.
OSErr GetFileAttr(const FSSpec* file, UInt32* type, UInt32* creator, UInt16* flags, UInt32* created,
                  UInt32* modified);

// The characters after the last '.' of a length-prefixed name into extension (empty for a
// name ending in '.'); a name without a dot leaves extension as it was.
void GetFileExtention(const unsigned char* name, unsigned char* extension);

// The image readers' temporary file "tempFile" in the temporary folder; noErr whether or
// not it exists yet.
OSErr GetTempFileFSSpec(FSSpec* spec);
OSErr DeleteTempFile();
