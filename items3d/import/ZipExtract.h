// Zip packages on minizip's unzip interface: listing the entries, unpacking every entry
// into a folder, and removing an unpacked ".tmp" folder again. Unpacking never changes
// the process's current folder, never writes outside the destination folder, never
// follows a link, and stops at the package limits below.
#pragma once

#include "platform/MacTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zipfile {

// Limits of one package, so that a hostile one cannot fill the disk or run for ever.
struct Limits {
    std::uint64_t maxEntries = 10000;
    std::uint64_t maxUnpackedBytes = std::uint64_t{1} << 30;
};
// The limits in force; tests lower them.
Limits& limits();

// Results of extract_zip besides 0 (unpacked) and 1 (the archive cannot be opened).
constexpr int kErrorFolder = -2;  // the destination folder cannot be made
constexpr int kErrorLimit = -3;   // the package is over the entry or size limit
constexpr int kErrorWrite = -4;   // an entry could not be read or written whole

// The names are entry paths inside the archive; a name longer than kMaxNameBytes, or one
// holding a zero byte, is left out.
constexpr std::size_t kMaxNameBytes = 255;

// 0 with every entry name in archive order (none for an archive without entries); -1 for
// a null path or an archive that opens neither under its path nor with ".zip" appended
// (only regular files are opened); else the unzip error code.
int get_list_zip(const char* zipPath, std::vector<std::string>& names);
// Makes folder (with its parents) and unpacks every entry into it, replacing files of the
// same names. Entries whose names climb out of the folder, are absolute, name a drive or
// pass through a link are skipped. 0 when done, 1 when the archive cannot be opened, else
// one of the errors above. writeError, when given, receives why the first folder or file
// could not be made or written (a full disk, say), and stays noErr otherwise.
int extract_zip(const char* zipPath, const char* folder, OSErr* writeError = nullptr);
// Removes the folder and everything in it (links are removed, never followed), only when
// the path ends in ".tmp".
void removeTempDir(const char* folder);
void removedir(const char* path);

// Makes a folder with its missing parents: 1 on success, 0 for an empty path or failure.
// Folders that exist keep their modes.
int makedir(const char* path);
// Makes one folder, 0 on success, also when it exists (it is then left as it is), else -1
// with errno saying why. A new
// folder gets mode 0775 less the umask and less what its parent folder withholds, so that
// folders made inside the private temporary folder are the user's alone.
int mymkdir(const char* path);
int mkdir(const char* path);

// Whether an entry name may be written below a destination folder: not empty, not
// absolute, no drive letter, no ".." part ('\' counts as '/').
bool IsSafeEntryName(const std::string& name);

} // namespace zipfile
