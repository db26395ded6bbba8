// C3DItemObjectControler: indexing the item library and peeking at item files.
#include "items3d/C3DItemObjectControler.h"

#include "items3d/C3DItemObject.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/CItemLibraryHook.h"
#include "platform/ByteReader.h"
#include "platform/Endian.h"
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FileStream.h"
#include "util/FolderTree.h"
#include "util/Misc.h"
#include "util/StCFile.h"

#include <algorithm>

namespace {

// Finds the item files in the library's three folders, indexes them by file name and reads headers
// and icons without building an item. The folder walk accepts a file by the code in its first four
// bytes; the map filled from that walk then answers lookups by name, and the icon readers go from
// name to path to header to byte range. The map and sInitialised are shared by the static methods.
// A lookup does not build the map, so InitC3DItemObjectFullPath has to run before names can be
// found.
constexpr UInt32 kFolderKinds[] = {C3DItemObjectControler::kStructureFolder,
                                   C3DItemObjectControler::kTrainFolder,
                                   C3DItemObjectControler::kTrackFolder};
// Category folders that come after all others, in this order.
const std::vector<std::string_view>& LastFolders() {
    static const std::vector<std::string_view> names{"Monorail", "Road", "Automobile", "Others", "User Items"};
    return names;
}
constexpr std::size_t kCodeSize = 4;

// Set after the first build even when no folder or file was found, so an empty library is not
// walked again until a build is forced.
bool sInitialised = false;

const char* FolderName(UInt32 kind) {
    switch (kind) {
    case C3DItemObjectControler::kStructureFolder:
        return "Structure";
    case C3DItemObjectControler::kTrainFolder:
        return "Train";
    case C3DItemObjectControler::kTrackFolder:
        return "Track";
    default:
        return "";
    }
}

// Reads exactly count leading bytes of a file.
bool ReadLeading(const char* path, void* out, std::size_t count) {
    // A file shorter than count fails here, unlike the ReadFileHeadUpTo call of the folder walk,
    // which reports how many bytes came.
    StCFile file(path, "rb");
    return file.IsOpen() && file.ReadExactly(out, count);
}

bool IsItemFileCode(UInt32 code) {
    return code == itemfile::kCode0100 || code == itemfile::kCode0200;
}

// The header of a file's leading bytes: read when all of its bytes came and they carry an
// item file's code, else left zero.
void ParseHeader(const unsigned char* bytes, std::size_t count, C3DItemObjectHeader_0200& header) {
    // Zeroed before the checks, so either refusal leaves code 0 and iconOffset 0, which the icon
    // reader takes as no icon.
    header = C3DItemObjectHeader_0200{};
    // The count is tested first because Load32 needs four valid bytes.
    if (count < C3DItemObjectHeader_0200::kSize || !IsItemFileCode(endian::Load32(bytes))) return;
    ByteReader reader(bytes, C3DItemObjectHeader_0200::kSize);
    ReadRecord(reader, header);
}

} // namespace

bool C3DItemObjectControler::FindC3DItemObjectFolder(UInt32 kind, FSSpec& out) {
    const std::string application = AppBundle::ApplicationFolder();
    if (application.empty()) return false;
    const std::string path =
        application + "/" + kLibraryFolderName + "/" + FolderName(kind);
    const OSErr err = FSPathMakeFSSpec(path, &out);
    // A missing folder (fnfErr) still counts as found with its spec filled in, so true does not
    // prove that the folder exists.
    return err == noErr || err == fnfErr;
}

void C3DItemObjectControler::CollectFolderFileFSSpec(const FSSpec& folder,
                                                     std::vector<FSSpec>& out) {
    // This one replaces the caller's list, whereas the two item file collectors below append to
    // theirs.
    out.clear();
    std::vector<FolderEntry> entries;
    folder_tree::ListEntries(folder_tree::CanonicalFolder(folder), entries, LastFolders());
    for (FolderEntry& entry : entries)
        out.push_back(std::move(entry.spec));
}

void C3DItemObjectControler::CollectC3DItemObjectFSSpec(const FSSpec& folder,
                                                        std::vector<FSSpec>& out) {
    std::vector<ItemFile> files;
    CollectC3DItemObjectFiles(folder, files);
    // Only the specs are passed on; the headers read during the walk are dropped.
    for (ItemFile& file : files) out.push_back(std::move(file.spec));
}

void C3DItemObjectControler::CollectC3DItemObjectFiles(const FSSpec& folder, std::vector<ItemFile>& out) {
    folder_tree::WalkFiles(folder, LastFolders(), [&out](FolderEntry& entry) {
        // One read gives the check its code and the caller the header.
        unsigned char bytes[C3DItemObjectHeader_0200::kSize];
        // May return fewer bytes than asked, so count and not the buffer size decides what can be
        // parsed.
        const std::size_t count = ReadFileHeadUpTo(entry.path.c_str(), bytes, sizeof bytes);
        // Four bytes are enough to be listed: a 100-byte file with an item code passes here and
        // gets a zero header from ParseHeader.
        if (count < kCodeSize || !IsItemFileCode(endian::Load32(bytes))) return;
        // The spec is moved out of the entry, so anything needed from it must be read before this
        // line.
        ItemFile file{std::move(entry.spec), {}};
        ParseHeader(bytes, count, file.header);
        out.push_back(std::move(file));
    });
}

C3DItemObjectControler::NameMap& C3DItemObjectControler::GetC3DItemObjectNameFileFullPathMap() {
    static NameMap map;
    return map;
}

// A call without force keeps a map that was built before, so files added since then stay unknown
// until a forced build.
SInt32 C3DItemObjectControler::InitC3DItemObjectFullPath(bool force) {
    NameMap& map = GetC3DItemObjectNameFileFullPathMap();
    if (!sInitialised || force) {
        map.clear();
        for (UInt32 kind : kFolderKinds) {
            FSSpec folder;
            std::vector<FSSpec> files;
            if (!FindC3DItemObjectFolder(kind, folder)) continue;
            CollectC3DItemObjectFSSpec(folder, files);
            for (const FSSpec& file : files) {
                std::string path;
                // The first file of a name wins, in the order of kFolderKinds: if Structure and
                // Track both hold a file "A", the map keeps the path in Structure. Testing the
                // name first also spares the path lookup for duplicates, and a file without a full
                // path is left out.
                if (!map.contains(file.name) && C3DObjectUtil::FSpGetFullPath(file, path))
                    map.emplace(file.name, path);
            }
        }
        sInitialised = true;
    }
    // Runs on every call, also when the map was already there.
    CItemLibraryHook::Get().EnsureTrainControler();
    return static_cast<SInt32>(map.size());
}

void C3DItemObjectControler::UpdateC3DItemObjectMap() {
    Misc::ThreadBeginCritical();
    // Forced, as the map would otherwise be kept once built. It comes before the hook calls, so
    // they run with the new map in place.
    InitC3DItemObjectFullPath(true);
    CItemLibraryHook& hook = CItemLibraryHook::Get();
    hook.InitTrainIcon();
    for (UInt32 kind : kFolderKinds) {
        FSSpec folder;
        if (FindC3DItemObjectFolder(kind, folder)) hook.RefreshItemBrowser(kind, folder);
    }
    Misc::ThreadEndCritical();
}

const std::string& C3DItemObjectControler::GetC3DItemObjectFullPath(std::string_view name) {
    static std::string path;
    const NameMap& map = GetC3DItemObjectNameFileFullPathMap();
    auto found = map.find(name);
    // The path is copied out of the map, so a rebuild that clears the map does not invalidate the
    // returned reference. An unknown name overwrites the previous result with an empty string.
    path = found != map.end() ? found->second : std::string();
    return path;
}

// Searches by the bare file name; the folder in the spec plays no part.
C3DItemObject* C3DItemObjectControler::FindC3DItemObjectMapItem(const FSSpec& file) {
    return C3DItemObject::FindC3DItemObjectName(file.name.c_str());
}

bool C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(const char* path,
                                                            C3DItemObjectHeader_0200& header) {
    // Cleared before anything can fail, so the caller is not left with fields of an earlier file.
    header = C3DItemObjectHeader_0200{};
    unsigned char bytes[C3DItemObjectHeader_0200::kSize];
    if (path == nullptr || !ReadLeading(path, bytes, sizeof bytes)) return false;
    ParseHeader(bytes, sizeof bytes, header);
    // True only says that enough bytes came; the caller must look at the header's code to know
    // whether it is an item file.
    return true;
}

bool C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(const FSSpec& file,
                                                            C3DItemObjectHeader_0200& header) {
    std::string path;
    // On this failure the header is left as it was passed in, since only the path overload clears
    // it.
    if (!C3DObjectUtil::FSpGetFullPath(file, path)) return false;
    return LoadArchiveC3DItemObjectHeader(path.c_str(), header);
}

bool C3DItemObjectControler::LoadArchiveIconData(const char* path, std::string& out) {
    out.clear();
    C3DItemObjectHeader_0200 header;
    // An offset of 0 covers both an item without an icon and a file of another code, whose header
    // was left zero.
    if (!LoadArchiveC3DItemObjectHeader(path, header) || header.iconOffset == 0) return false;
    StCFile file(path, "rb");
    const SInt64 size = file.IsOpen() ? file.Size() : -1;
    if (size <= 0) return false;
    const std::size_t end = itemfile::IconEnd(header, static_cast<std::size_t>(size));
    // Both ends are checked before the subtraction below: with offset 1000 and end 900 the
    // unsigned difference would wrap to a huge size. With offset 600 and end 2600 in a 3000-byte
    // file, 2000 bytes are read.
    if (end <= header.iconOffset || end > std::size_t(size)) return false;
    // Keep the bytes only when the whole range came.
    std::string icon(end - header.iconOffset, '\0');
    if (std::fseek(file.Get(), static_cast<long>(header.iconOffset), SEEK_SET) != 0 ||
        !file.ReadExactly(icon.data(), icon.size()))
        return false;
    // Swapped in only after a full read, so out stays empty on each failure.
    out.swap(icon);
    return !out.empty();
}

bool C3DItemObjectControler::LoadArchiveIconDataByName(std::string_view name, std::string& out) {
    out.clear();
    // Held as a copy, because the returned reference points at a string that the next lookup
    // overwrites.
    const std::string path = GetC3DItemObjectFullPath(name);
    return !path.empty() && LoadArchiveIconData(path.c_str(), out);
}
