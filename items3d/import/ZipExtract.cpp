// Zip packages: listing, unpacking into a folder and removing the folder.
#include "items3d/import/ZipExtract.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/files/FileStream.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace zipfile {

namespace {

// Lists a zip archive's entries or unpacks them into a folder, walking minizip's current-entry
// cursor from first to last. Both walks open the archive through OpenArchive and refuse too many
// entries before starting. When unpacking, each entry's name is checked before anything is made on
// disk, then its bytes are copied in pieces. One byte budget and one first-failure code are passed
// by reference through every entry. The folder helpers leave their reason in errno, which must be
// read before another call changes it.
constexpr std::size_t kCopyBufferSize = 65536;
constexpr std::size_t kNameBufferSize = kMaxNameBytes + 1;
constexpr const char* kZipSuffix = ".zip";
constexpr const char* kTempSuffix = ".tmp";
constexpr fs::perms kFolderMode = fs::perms::owner_all | fs::perms::group_all |
                                  fs::perms::others_read | fs::perms::others_exec;
// The end record of an archive: its signature, the entry counts and the comment's length.
constexpr char kEndSignature[] = "PK\x05\x06";
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kEndCommentAt = 20;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Lets UniqueUnz close the archive on every return path; the deleter is not called for a null
// handle.
struct UnzCloser {
    void operator()(void* file) const { unzClose(file); }
};
using UniqueUnz = std::unique_ptr<void, UnzCloser>;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// minizip opens the archive through this: regular files only, so that a named pipe or a
// device given as a package cannot block the open.
voidpf ZCALLBACK OpenRegularFile(voidpf, const void* filename, int mode) {
    // The mode carries further flags beside the access bits, so only the masked bits are compared.
    const bool reading = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ;
    if (filename == nullptr || !reading)
        return nullptr;
    return OpenFileStream(static_cast<const char*>(filename), "rb", nullptr);
}

unzFile OpenRegularArchive(const std::string& path) {
    zlib_filefunc64_def functions{};
    // The fill must come first, as it would overwrite the replaced open callback. The remaining
    // stdio callbacks still fit, because OpenFileStream also yields a FILE*.
    fill_fopen64_filefunc(&functions);
    functions.zopen64_file = OpenRegularFile;
    return unzOpen2_64(path.c_str(), &functions);
}

// Opens the archive under its path, else with ".zip" appended.
UniqueUnz OpenArchive(const char* zipPath) {
    if (zipPath == nullptr)
        return nullptr;
    // The path as given wins: with both "a" and "a.zip" present and readable as archives, "a"
    // opens the first.
    if (unzFile file = OpenRegularArchive(zipPath))
        return UniqueUnz(file);
    return UniqueUnz(OpenRegularArchive(std::string(zipPath) + kZipSuffix));
}

// Whether the file is an archive without entries: its end record alone, which minizip
// refuses to open.
bool IsEmptyArchiveFile(const std::string& path) {
    std::string bytes;
    // An archive that is only an end record has at most 22 + 65535 = 65557 bytes, which bounds the
    // read.
    if (CDataFork::ReadWhole(path, kEndRecordSize + kMaxCommentSize, bytes) != noErr ||
        bytes.size() < kEndRecordSize ||
        bytes.compare(0, sizeof kEndSignature - 1, kEndSignature) != 0)
        return false;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes.data());
    // Disk numbers, entry counts, directory size and offset: all zero.
    for (std::size_t at = sizeof kEndSignature - 1; at < kEndCommentAt; ++at)
        if (end[at] != 0)
            return false;
    // The comment's length, little-endian as every number of the zip format.
    const std::size_t comment = end[kEndCommentAt] | std::size_t(end[kEndCommentAt + 1]) << 8;
    // The comment must end exactly where the file does: length bytes 05 00 call for a file of 22 +
    // 5 = 27 bytes, and any other size is not an empty archive.
    return kEndRecordSize + comment == bytes.size();
}

// Whether the archive, under its path or with ".zip" appended, is an empty one.
bool IsEmptyArchive(const char* zipPath) {
    return zipPath != nullptr &&
           (IsEmptyArchiveFile(zipPath) || IsEmptyArchiveFile(std::string(zipPath) + kZipSuffix));
}

// The current entry's name, false when it is over-long or holds a zero byte.
int CurrentEntry(unzFile archive, unz_file_info64& info, std::string& name, bool& usable) {
    char buffer[kNameBufferSize] = {};
    // minizip adds no terminator when a name fills the space offered. Offering 255 of the 256
    // zeroed bytes keeps the last one as terminator.
    const int err = unzGetCurrentFileInfo64(archive, &info, buffer, kNameBufferSize - 1, nullptr,
                                            0, nullptr, 0);
    if (err != UNZ_OK) {
        std::fprintf(stderr, "error %d with zipfile in unzGetCurrentFileInfo\n", err);
        return err;
    }
    name = buffer;
    // The string ends at the first zero byte or after 255 bytes, so comparing it with the recorded
    // length finds both cases: "a", zero, "b" is recorded as 3 but read as 1. An unusable name
    // still returns UNZ_OK, so callers can pass over the entry and go on.
    usable = info.size_filename <= kMaxNameBytes && name.size() == info.size_filename;
    return UNZ_OK;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string WithSlashes(std::string name) {
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

// True when some existing part of path below folder is a link.
bool PassesThroughLink(const fs::path& folder, const std::string& relative) {
    fs::path at = folder;
    std::error_code ec;
    for (const fs::path& part : fs::path(relative)) {
        at /= part;
        // The status is that of the link itself, not of its target. For "a/b" both folder/a and
        // folder/a/b are tested, so the file to be replaced counts too; parts that do not exist
        // yet are no links.
        if (fs::is_symlink(fs::symlink_status(at, ec)))
            return true;
    }
    return false;
}

// Keeps the first reason a folder or file of the package could not be made or written.
void NoteWriteError(OSErr& writeError) {
    if (writeError == noErr)
        writeError = FailureFromErrno(errno);
}

// Copies the open entry into the file; the bytes count against the package's budget.
int CopyEntry(unzFile archive, std::FILE* out, std::uint64_t& budget, OSErr& writeError) {
    std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
    for (;;) {
        const int read = unzReadCurrentFile(archive, buffer.get(), kCopyBufferSize);
        if (read < 0) {
            std::fprintf(stderr, "error %d with zipfile in unzReadCurrentFile\n", read);
            return kErrorWrite;
        }
        if (read == 0)
            return UNZ_OK;
        // Tested before subtracting, since the unsigned budget would wrap round. With 100000 bytes
        // left, a first read of 65536 leaves 34464, and a second full read ends with kErrorLimit
        // before it is written. The bytes really unpacked count, not the size the archive
        // declares.
        if (static_cast<std::uint64_t>(read) > budget)
            return kErrorLimit;
        budget -= static_cast<std::uint64_t>(read);
        if (std::fwrite(buffer.get(), 1, static_cast<std::size_t>(read), out) !=
            static_cast<std::size_t>(read)) {
            // Must come before the message, because printing may change errno.
            NoteWriteError(writeError);
            std::fprintf(stderr, "error in writing extracted file\n");
            return kErrorWrite;
        }
    }
}

int ExtractFile(unzFile archive, const fs::path& folder, const std::string& name,
                std::uint64_t& budget, OSErr& writeError) {
    const fs::path target = folder / name;
    // Entries may come without an entry for their folder, so the parents are made here. makedir
    // returns 0 for failure, unlike the minizip calls around it.
    if (target.has_parent_path() && makedir(target.parent_path().c_str()) == 0) {
        NoteWriteError(writeError);
        return kErrorWrite;
    }
    int err = unzOpenCurrentFilePassword(archive, nullptr);
    if (err != UNZ_OK) {
        std::fprintf(stderr, "error %d with zipfile in unzOpenCurrentFilePassword\n", err);
        return err;
    }
    OSErr openError = noErr;
    std::unique_ptr<std::FILE, FileCloser> out(OpenFileStream(target.c_str(), "wb", &openError));
    // A file that cannot be opened does not stop the unpacking: UNZ_OK lets the next entry follow,
    // and only writeError tells the caller. ioErr stands in when the open gave no reason.
    if (!out) {
        if (writeError == noErr)
            writeError = openError != noErr ? openError : OSErr(ioErr);
        std::fprintf(stderr, "error opening %s\n", target.c_str());
        unzCloseCurrentFile(archive);
        return UNZ_OK;
    }
    err = CopyEntry(archive, out.get(), budget, writeError);
    // Closing flushes the last buffered bytes, so a full disk may show only here. release() keeps
    // the smart pointer from closing the stream again, and the close runs even after a failed
    // copy, whose error is then kept.
    if (std::fclose(out.release()) != 0 && err == UNZ_OK) {
        NoteWriteError(writeError);
        err = kErrorWrite;
    }
    // minizip reports a checksum mismatch at this close, once the entry has been read to its end.
    const int closed = unzCloseCurrentFile(archive);
    if (err == UNZ_OK && closed != UNZ_OK) {
        std::fprintf(stderr, "error %d with zipfile in unzCloseCurrentFile\n", closed);
        err = kErrorWrite;
    }
    return err;
}

int do_extract_currentfile(unzFile archive, const fs::path& folder, std::uint64_t& budget,
                           OSErr& writeError) {
    unz_file_info64 info{};
    std::string name;
    bool usable = false;
    if (const int err = CurrentEntry(archive, info, name, usable); err != UNZ_OK)
        return err;
    name = WithSlashes(name);
    // IsSafeEntryName also rejects the empty name, which the call of back() below relies on. The
    // link test comes before any folder or file is made for the entry.
    if (!usable || !IsSafeEntryName(name) || PassesThroughLink(folder, name))
        return UNZ_OK;  // skipped
    // A trailing slash marks a folder entry, which has no bytes to copy.
    if (IsSeparator(name.back())) {
        if (makedir((folder / name).c_str()) != 0)
            return UNZ_OK;
        NoteWriteError(writeError);
        return kErrorWrite;
    }
    return ExtractFile(archive, folder, name, budget, writeError);
}

} // namespace

// One object serves the whole process, so a change through the reference holds for later listings
// and extractions alike.
Limits& limits() {
    static Limits current;
    return current;
}

bool IsSafeEntryName(const std::string& name) {
    const std::string path = WithSlashes(name);
    if (path.empty() || path.front() == '/')
        return false;
    if (path.size() >= 2 && path[1] == ':')
        return false;
    std::size_t start = 0;
    // Each part between slashes is compared whole: "a/../b" fails at its second part, while
    // "a..b/c" passes. The last part ends at the string's size, which sets start past it and ends
    // the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

int get_list_zip(const char* zipPath, std::vector<std::string>& names) {
    UniqueUnz archive = OpenArchive(zipPath);
    // Asked only after the open has failed, since minizip refuses an archive without entries. On
    // the -1 path below, names keeps its former content.
    if (!archive && IsEmptyArchive(zipPath)) {
        names.clear();
        return UNZ_OK;
    }
    if (!archive)
        return -1;
    names.clear();
    unz_global_info64 global{};
    int err = unzGetGlobalInfo64(archive.get(), &global);
    if (err != UNZ_OK)
        return err;
    if (global.number_entry > limits().maxEntries)
        return kErrorLimit;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        unz_file_info64 info{};
        std::string name;
        bool usable = false;
        if ((err = CurrentEntry(archive.get(), info, name, usable)) != UNZ_OK)
            return err;
        if (usable)
            names.push_back(name);
        // The cursor stands on the first entry after opening, and moving past the last one would
        // return an end-of-list code, so it moves only between entries.
        if (i + 1 < global.number_entry && (err = unzGoToNextFile(archive.get())) != UNZ_OK) {
            std::fprintf(stderr, "error %d with zipfile in unzGoToNextFile\n", err);
            return err;
        }
    }
    return UNZ_OK;
}

int extract_zip(const char* zipPath, const char* folder, OSErr* writeError) {
    OSErr ignored = noErr;
    OSErr& firstWriteError = writeError != nullptr ? *writeError : ignored;
    firstWriteError = noErr;
    if (folder == nullptr)
        return kErrorFolder;
    // The folder is made before the archive is opened, so it exists even when the result is 1.
    if (makedir(folder) == 0) {
        NoteWriteError(firstWriteError);
        return kErrorFolder;
    }
    UniqueUnz archive = OpenArchive(zipPath);
    if (!archive)
        return IsEmptyArchive(zipPath) ? UNZ_OK : 1;
    unz_global_info64 global{};
    int err = unzGetGlobalInfo64(archive.get(), &global);
    if (err != UNZ_OK) {
        std::fprintf(stderr, "error %d with zipfile in unzGetGlobalInfo \n", err);
        return err;
    }
    if (global.number_entry > limits().maxEntries)
        return kErrorLimit;
    // Shared by all entries: many small files use it up just as one large file does.
    std::uint64_t budget = limits().maxUnpackedBytes;
    const fs::path destination(folder);
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        // The first error ends the walk; files unpacked until then stay in the folder.
        if ((err = do_extract_currentfile(archive.get(), destination, budget, firstWriteError)) != UNZ_OK)
            return err;
        if (i + 1 < global.number_entry && (err = unzGoToNextFile(archive.get())) != UNZ_OK) {
            std::fprintf(stderr, "error %d with zipfile in unzGoToNextFile\n", err);
            return err;
        }
    }
    return UNZ_OK;
}

void removeTempDir(const char* folder) {
    if (folder == nullptr)
        return;
    const std::string path(folder);
    const std::size_t suffix = std::char_traits<char>::length(kTempSuffix);
    // The size test keeps the subtraction from wrapping. A path such as "x.tmp/" does not end in
    // the suffix and is left alone.
    if (path.size() >= suffix && path.compare(path.size() - suffix, suffix, kTempSuffix) == 0)
        removedir(folder);
}

void removedir(const char* path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec)
        std::fprintf(stderr, "err rmdir : err=%d %s\n", ec.value(), path);
}

int mymkdir(const char* path) {
    if (path == nullptr)
        return -1;
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return 0; // an existing folder is never changed
    if (!fs::create_directory(path, ec)) {
        // Another process may have made the folder since the first test, which counts as success.
        // The separate error code preserves the reason in ec for errno.
        std::error_code existing;
        if (fs::is_directory(path, existing))
            return 0;
        errno = ec.value();
        return -1;
    }
    // Only the folder just made gets its mode: the umask's, at most 0775, and never more
    // open than the folder it stands in (inside the private temporary folder: 0700).
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "x" has no parent path, so its parent is the current folder.
    if (parent.empty())
        parent = ".";
    std::error_code aroundError;
    const fs::perms made = fs::status(path, ec).permissions();
    const fs::perms around = fs::status(parent, aroundError).permissions();
    // Under umask 022 a new folder starts as 0755; inside a 0700 parent the masks leave 0700. The
    // owner's bits are always added back. When either mode cannot be read, the folder keeps the
    // one it was made with, and the result is still 0.
    if (!ec && !aroundError)
        fs::permissions(path, fs::perms::owner_all | (made & around & kFolderMode),
                        fs::perm_options::replace, ec);
    return 0;
}

int mkdir(const char* path) {
    return mymkdir(path);
}

int makedir(const char* path) {
    if (path == nullptr || *path == '\0')
        return 0;
    std::string copy = WithSlashes(path);
    // The length test keeps the root "/" from becoming an empty path.
    if (copy.size() > 1 && copy.back() == '/')
        copy.pop_back();
    std::error_code ec;
    if (fs::is_directory(copy, ec))
        return 1;
    // Makes each prefix in turn, parents first: "a/b/c" gives "a", "a/b" and "a/b/c", the last
    // when at reaches the size. Starting at 1 avoids an empty prefix for an absolute path.
    for (std::size_t at = 1; at <= copy.size(); ++at) {
        if (at < copy.size() && copy[at] != '/')
            continue;
        const std::string prefix = copy.substr(0, at);
        if (mymkdir(prefix.c_str()) != 0) {
            // Saved across the message, which may change it, because callers turn errno into their
            // write error.
            const int why = errno;
            std::fprintf(stderr, "couldn't create directory %s\n", prefix.c_str());
            errno = why;
            return 0;
        }
    }
    return 1;
}

} // namespace zipfile
