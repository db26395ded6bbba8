// C3DItemObject: the registries of items, finding items by file name or built-in id,
// loading them from files and disposing of them all.
#include "items3d/C3DItemObjectRegistry.h"

#include "geometry/COpenGL.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "util/CFileUtil.h"
#include "util/CMisc.h"
#include "util/Misc.h"
#include "util/ResourceForkAccess.h"

#include <cstdio>

namespace {

// Finds, loads and disposes of items through three shared stores: a registry of live items, a map
// by file name and a map by built-in id. A search looks in its map first; on a miss it creates the
// item, which reads it, binds its texture and enters it in the map. The finders pass their result
// through the live registry, so a pointer it does not know comes back as null. Loading an item
// from a path also tries to load its night companion, which is cached under the prefixed name.
constexpr FourCharCode kNightResourceType = FOUR_CHAR_CODE("3dOj");
constexpr char kNightPrefix[] = "night_";
// Loaded icons are fitted into a cell's frame, but for the diagonal track pieces, whose
// icons span more than one cell.
constexpr SInt16 kIconSide = 40;
constexpr const char* kFullSizeIconNames[] = {"Track_2DiagonalLine1.vn3",
                                              "Track_3DiagonalCrossing.vn3"};

bool KeepsIconSize(const std::string& name) {
    for (const char* keep : kFullSizeIconNames)
        if (name == keep) return true;
    return false;
}

} // namespace

namespace itemregistry {

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
LiveRegistry<C3DItemObject>& Live() {
    static LiveRegistry<C3DItemObject> live;
    return live;
}

// An entry is erased only if it still points to this item, since an item registered later under
// the same name takes the entry over and must keep it.
void ForgetCached(const C3DItemObject* item) {
    auto& names = C3DItemObject::GetC3DItemObjectNameMap();
    if (auto entry = names.find(item->GetName());
        entry != names.end() && entry->second == item)
        names.erase(entry);
    auto& buildins = C3DItemObject::GetC3DItemObjectBuildinMap();
    if (auto entry = buildins.find(item->GetBuildinID());
        entry != buildins.end() && entry->second == item)
        buildins.erase(entry);
}

// Unlike ForgetCached alone, this also ends the item's validity as a live item;
// DisposeAllC3DItemObject relies on the difference.
void Forget(const C3DItemObject* item) {
    Live().Remove(item);
    ForgetCached(item);
}

} // namespace itemregistry

C3DItemObject* C3DItemObject::IsValidC3DItemObject(const C3DItemObject* item) {
    return itemregistry::Live().Find(item);
}

C3DItemObject::Ref C3DItemObject::RefC3DItemObject(const C3DItemObject* item) {
    return itemregistry::Live().RefOf(item);
}

C3DItemObject* C3DItemObject::IsValidC3DItemObject(const Ref& item) {
    return itemregistry::Live().Find(item);
}

C3DItemObject::NameMap& C3DItemObject::GetC3DItemObjectNameMap() {
    static NameMap names;
    return names;
}

C3DItemObject::BuildinMap& C3DItemObject::GetC3DItemObjectBuildinMap() {
    static BuildinMap buildins;
    return buildins;
}

// An entry already under this name is overwritten, so the item registered last is the one found.
// The built-in id is reset to 0, and an empty path marks an item that did not come from a file of
// its own.
void C3DItemObject::RegisterLoadedName(const std::string& name, const std::string& path) {
    GetC3DItemObjectNameMap()[name] = this;
    mName = name;
    mFilePath = path;
    mBuildinID = 0;
    mLoaded = true;
}

// Tries the cache under the given name, then under its English name, and only then looks for a
// file to load. A non-null cache entry ends the search.
C3DItemObject* C3DItemObject::FindC3DItemObjectName(const char* name) {
    if (name == nullptr) return nullptr;
    const NameMap& names = GetC3DItemObjectNameMap();
    if (auto cached = names.find(std::string_view(name));
        cached != names.end() && cached->second != nullptr)
        return IsValidC3DItemObject(cached->second);
    // Copied because the returned buffer is reused by later calls. Asking for 家01.vn3 finds an
    // item cached as House01.vn3 here, without going to the disk.
    const std::string english = ConvertNameJP2US(name);
    if (!english.empty()) {
        if (auto cached = names.find(english); cached != names.end() && cached->second != nullptr)
            return IsValidC3DItemObject(cached->second);
    }
    const std::string path = C3DItemObjectControler::GetC3DItemObjectFullPath(name);
    if (path.empty()) return nullptr;
    return IsValidC3DItemObject(CreateC3DItemObjectFromPath(path.c_str()));
}

namespace {

// The creation date of the file at path, 0 when it cannot be read.
UInt32 CreationDate(const std::string& path) {
    FSSpec spec;
    UInt32 created = 0, modified = 0;
    if (!C3DObjectUtil::FSpLocationFromFullPath(path.c_str(), spec)) return 0;
    Misc::getDateTimeFSSpec(spec, created, modified);
    return created;
}

} // namespace

// The cache goes by file name without the directory, so files of the same name in two directories
// share one entry, and the creation dates decide which is kept.
C3DItemObject* C3DItemObject::CreateC3DItemObjectFromPath(const char* path) {
    if (path == nullptr) return nullptr;
    const std::string name = CFileUtil::GetFileName(path, '/');
    NameMap& names = GetC3DItemObjectNameMap();
    auto cached = names.find(name);
    C3DItemObject* item = cached != names.end() ? IsValidC3DItemObject(cached->second) : nullptr;
    // A file created after the cached item's replaces it.
    if (item != nullptr && !item->mFilePath.empty() &&
        CreationDate(item->mFilePath) < CreationDate(path)) {
        // Equal dates keep the cached item, so asking again for the same path does not reload it.
        // A date that cannot be read counts as 0, so such a new file never replaces a cached item.
        delete item;
        item = nullptr;
    }
    if (item != nullptr) return item;
    item = new C3DItemObject();
    // Loading by path also enters the item in the name map, which is why no entry is made here.
    if (!item->UnArchive(path)) {
        delete item;
        return nullptr;
    }
    item->BindC3DItemObjectTexture();
    if (!KeepsIconSize(name)) {
        Rect frame{0, 0, kIconSide, kIconSide};
        item->resizeIconData(frame);
    }
    FSSpec file;
    if (C3DObjectUtil::FSpLocationFromFullPath(path, file)) {
        // The night companion is sought in this same file first. Its pointer is not needed, as a
        // successful load leaves it in the name map for FindNightC3DObject; a failure does not
        // affect the item returned.
        const std::string night = GetNightC3DObjectName(name.c_str());
        CreateC3DItemObjectFromFileResource(night.c_str(), file);
    }
    return item;
}

C3DItemObject* C3DItemObject::FindC3DItemObjectResID(SInt16 id) {
    BuildinMap& buildins = GetC3DItemObjectBuildinMap();
    if (auto cached = buildins.find(id); cached != buildins.end())
        return IsValidC3DItemObject(cached->second);
    return IsValidC3DItemObject(CreateC3DItemObjectFromResource(id));
}

// Built-in items are files whose path is looked up by the id in decimal, so id 12 asks for "12".
C3DItemObject* C3DItemObject::CreateC3DItemObjectFromResource(SInt16 id) {
    BuildinMap& buildins = GetC3DItemObjectBuildinMap();
    if (auto cached = buildins.find(id); cached != buildins.end()) return cached->second;
    std::string path;
    COpenGL::GetAppBuildinC3DItemObjectPath(std::to_string(id).c_str(), path);
    std::string bytes;
    auto* item = new C3DItemObject();
    if (path.empty() || CFileUtil::Read(path.c_str(), bytes, 0, 0) <= 0 ||
        !item->UnArchive(bytes)) {
        delete item;
        return nullptr;
    }
    item->BindC3DItemObjectTexture();
    // Loading from bytes registers nothing, so the entry is made here, and only after success: a
    // failed id leaves no entry and is tried again next time. Name and path are emptied because
    // the item is found by id.
    buildins[id] = item;
    item->mName.clear();
    item->mFilePath.clear();
    item->mBuildinID = id;
    item->mLoaded = true;
    return item;
}

// House01.vn3 gives night_House01.vn3, and null gives the bare prefix. The text lies in a static
// buffer that the next call overwrites.
const char* C3DItemObject::GetNightC3DObjectName(const char* fileName) {
    static std::string name;
    name = std::string(kNightPrefix) + (fileName != nullptr ? fileName : "");
    return name.c_str();
}

C3DItemObject* C3DItemObject::FindNightC3DObject(const char* fileName) {
    if (fileName == nullptr) return nullptr;
    // The local copy keeps the name intact while the search below may load items and so build
    // other night names.
    const std::string night = GetNightC3DObjectName(fileName);
    return FindC3DItemObjectName(night.c_str());
}

// Tries the named resource in the file first and the built-in item of that name second. The second
// way goes through CreateC3DItemObjectFromPath, which looks for a night companion in its turn; the
// chain ends at a name with no path, a file that does not load or an item already cached.
C3DItemObject* C3DItemObject::CreateC3DItemObjectFromFileResource(const char* name,
                                                                  const FSSpec& file) {
    if (name == nullptr) return nullptr;
    const std::string nightName = name;
    Str255 pascalName;
    StringToPascal(nightName, pascalName);
    Handle resource = nullptr;
    if (LoadNamedResorce(file, kNightResourceType, pascalName, &resource) == noErr &&
        resource != nullptr && GetHandleSize(resource) > 0) {
        // The bytes are copied out so that the handle can be disposed of before parsing, whatever
        // the outcome.
        const std::string bytes(*resource, static_cast<std::size_t>(GetHandleSize(resource)));
        DisposeHandle(resource);
        auto* item = new C3DItemObject();
        if (item->UnArchive(bytes)) {
            item->BindC3DItemObjectTexture();
            // With an empty path the item takes no part in the comparison of creation dates, so a
            // later load under this name returns it as it is.
            item->RegisterLoadedName(nightName, std::string());
            return item;
        }
        // A resource that does not parse is treated like a missing one, and the built-in path is
        // tried next.
        delete item;
    } else {
        DisposeHandle(resource);
    }
    std::string path;
    COpenGL::GetAppBuildinC3DItemObjectPath(nightName.c_str(), path);
    return path.empty() ? nullptr : CreateC3DItemObjectFromPath(path.c_str());
}

// Walks a snapshot, so that deleting items does not disturb the loop. An item held by an owner is
// only dropped from the maps and stays alive for that owner; the next search for its name or id
// loads a new one.
void C3DItemObject::DisposeAllC3DItemObject() {
    CMisc::ThreadBeginCritical();
    for (C3DItemObject* item : itemregistry::Live().Snapshot()) {
        if (item->IsHeldByOwner())
            itemregistry::ForgetCached(item);
        else
            delete item;
    }
    CMisc::ThreadEndCritical();
}

void C3DItemObject::BindAllC3DItemObjectTexture() {
    for (auto& entry : GetC3DItemObjectNameMap()) {
        if (C3DItemObject* item = IsValidC3DItemObject(entry.second))
            item->BindC3DItemObjectTexture();
    }
    // Goes through the whole id range and not just the map, so built-in items not loaded so far
    // are loaded here.
    for (SInt16 id = kFirstBuildinID; id <= kLastBuildinID; ++id) {
        if (C3DItemObject* item = FindC3DItemObjectResID(id)) item->BindC3DItemObjectTexture();
    }
}

// Walks only the maps, so unlike binding it never loads an item.
void C3DItemObject::UnBindAllC3DItemObjectTexture() {
    for (auto& entry : GetC3DItemObjectNameMap()) {
        if (C3DItemObject* item = IsValidC3DItemObject(entry.second))
            item->UnBindC3DItemObjectTexture();
    }
    for (auto& entry : GetC3DItemObjectBuildinMap()) {
        if (C3DItemObject* item = IsValidC3DItemObject(entry.second))
            item->UnBindC3DItemObjectTexture();
    }
}

bool C3DItemObject::IsTrackTypeKind(SInt32 kind) {
    return kind < 3;
}

// Both ends are included, so the test depends on the train kinds being numbered without a break
// between these two.
bool C3DItemObject::IsTrainTypeKind(SInt32 kind) {
    return kind >= kSteamLocomotive && kind <= kSuspendedMonorail;
}

// Reads just the header, not the whole item. The code test matters because an unfilled header has
// kind 0, which would pass as a track.
bool C3DItemObject::IsCTrackTypeItem(const char* path) {
    C3DItemObjectHeader_0200 header;
    return path != nullptr &&
           C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path, header) &&
           header.code != 0 && IsTrackTypeKind(header.kind);
}

bool C3DItemObject::IsCTrainTypeItem(const char* path) {
    C3DItemObjectHeader_0200 header;
    return path != nullptr &&
           C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path, header) &&
           header.code != 0 && IsTrainTypeKind(header.kind);
}
