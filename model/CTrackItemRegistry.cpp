// CTrackItem: construction and destruction with the registries, lookups, the level counts,
// deferred deletion and disposal of whole levels.
#include "model/CTrackItemRegistry.h"

#include "model/CImageItem.h"
#include "model/CTrackItemPaneHook.h"
#include "model/CTrackStructureItem.h"

CTrackItemRegistry& CTrackItemRegistry::Get() {
    static CTrackItemRegistry sRegistry;
    return sRegistry;
}

CTrackItem::CTrackItem(TrackCell const& cell, SInt32 level) : mCell(cell), mLevel(level) {
    CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    mSerial = registry.live.Insert(this);
    if (IsLevel(level) && cell.IsOnGrid()) registry.cells[level].Insert(cell.Key(), this);
    mTrack.SetCTrackItem(this);
}

CTrackItem::~CTrackItem() {
    CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    if (mPane != nullptr) CTrackItemPaneHook::Get().DisposePane(mPane);
    mPane = nullptr;
    CutoffJointLine();
    delete mImage;
    mImage = nullptr;
    DeleteControls();
    delete mStructure;
    mStructure = nullptr;
    if (IsLevel(mLevel)) registry.cells[mLevel].Erase(mCell.Key(), this);
    registry.live.Erase(this);
    // A deleted item leaves the queue, so a later item at the same address is never
    // taken for it.
    registry.autoRelease.erase(mSerial);
}

CTrackItem* CTrackItem::CreateCTrackItem(TrackCell const& cell, SInt32 level) {
    if (CTrackItem* item = FindTrackCell(level, cell)) return item;
    return new CTrackItem(cell, level);
}

CTrackItem* CTrackItem::FindTrackCell(SInt32 level, TrackCell const& cell) {
    if (!IsLevel(level)) return nullptr;
    return CTrackItemRegistry::Get().cells[level].Find(cell.Key());
}

CTrackItem* CTrackItem::FindTrackCell(const CTrackItem* item) {
    if (!CTrackItemRegistry::Get().live.Contains(item)) return nullptr;
    return const_cast<CTrackItem*>(item);
}

CTrackItem::Ref CTrackItem::RefTrackCell(const CTrackItem* item) {
    return CTrackItemRegistry::Get().live.RefOf(item);
}

CTrackItem* CTrackItem::FindTrackCell(const Ref& item) {
    return CTrackItemRegistry::Get().live.Contains(item) ? item.object : nullptr;
}

const CTrackItem::CellMap* CTrackItem::GetTrackCellMap(SInt32 level) {
    return IsLevel(level) ? &CTrackItemRegistry::Get().cells[level] : nullptr;
}

SInt32 CTrackItem::GetTrackCellCount(SInt32 level) {
    return IsLevel(level) ? static_cast<SInt32>(CTrackItemRegistry::Get().cells[level].size())
                          : 0;
}

UInt64 CTrackItem::GetTrackCellChangeCount() {
    const CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    // Every item made counts once, and every item deleted once more.
    const UInt64 made = registry.live.InsertCount();
    return made + (made - registry.live.size());
}

SInt32 CTrackItem::GetMaxExsistLevel() {
    for (SInt32 level = kLevelCount - 1; level > 0; --level)
        if (GetTrackCellCount(level) > 0) return level;
    return 0;
}

void CTrackItem::AddAutoReleaseCTrackItem(CTrackItem* item) {
    if (FindTrackCell(item) == nullptr) return;
    CTrackItemRegistry::Get().autoRelease.emplace(item->mSerial, item);
}

bool CTrackItem::IsAutoReleaseCTrackItem(const CTrackItem* item) {
    if (FindTrackCell(item) == nullptr) return false;
    return CTrackItemRegistry::Get().autoRelease.count(item->mSerial) != 0;
}

SInt32 CTrackItem::GetAutoReleaseCount() {
    return static_cast<SInt32>(CTrackItemRegistry::Get().autoRelease.size());
}

bool CTrackItem::ExecuteAutoReleaseCTrackItem() {
    std::map<UInt64, CTrackItem*> queued;
    queued.swap(CTrackItemRegistry::Get().autoRelease);
    bool deleted = false;
    for (const auto& entry : queued) {
        // A cell filled again before the idle pass (by undo, paste or a drop) stays.
        if (FindTrackCell(entry.second) == nullptr || !entry.second->IsEmpty() || entry.second->HasStructure())
            continue;
        delete entry.second;
        deleted = true;
    }
    return deleted;
}

SInt32 CTrackItem::DisposeAllCTrackItem(SInt32 level, bool emptyOnly) {
    if (!IsLevel(level)) return 0;
    std::vector<CTrackItem*> doomed;
    for (const auto& entry : CTrackItemRegistry::Get().cells[level])
        if (!emptyOnly || entry.second->IsEmpty()) doomed.push_back(entry.second);
    // The last cell first: panes made cell by cell then leave their view's list from its
    // end, so emptying a large level takes time linear in its cells, not quadratic.
    for (auto item = doomed.rbegin(); item != doomed.rend(); ++item) delete *item;
    return 0;
}

SInt32 CTrackItem::DisposeAllCTrackItem() {
    for (SInt32 level = 0; level < kLevelCount; ++level) DisposeAllCTrackItem(level, false);
    return 0;
}
