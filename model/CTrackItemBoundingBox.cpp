// CTrackItemBoundingBox: building the tree, recalculating its boxes from the renderer's
// raised cell boxes, and its registries of leaves and cells.
#include "model/CTrackItemBoundingBox.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DObject.h"
#include "items3d/MinMaxDefaults.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"

#include <algorithm>
#include <cmath>

namespace {

struct TreeRegistry {
    CTrackItemBoundingBox* root = nullptr;
    // The leaves by the order they were made.
    std::map<UInt64, CTrackItemBoundingBox*> leaves;
    // The leaf of each cell item.
    std::unordered_map<const CTrackItem*, CTrackItemBoundingBox*> cells;
    UInt64 nextSerial = 0;
    double limitWidth = 0.0;
    double trackWidth = 0.0;
    double levelHeight = 0.0;
};

TreeRegistry& Registry() {
    static TreeRegistry sRegistry;
    return sRegistry;
}

bool HasRenderer() {
    vertex size;
    return CRendererHook::Get().GetTrackWidth(size);
}

// The number of cells across an extent: a cell for every track width begun, and one more
// when the fraction dropped is above half a track width.
SInt32 CellCount(double extent, double trackWidth) {
    const double q = (extent + 0.999 * trackWidth) / trackWidth;
    if (!(q > 0.0)) return 0;
    const double whole = std::trunc(std::min(q, double(TrackCell::kMaxCell + 1)));
    return static_cast<SInt32>(whole) + (q - whole > trackWidth / 2.0 ? 1 : 0);
}

constexpr int kWithLines = 1;
constexpr int kWithoutLines = 0;

} // namespace

CTrackItemBoundingBox::CTrackItemBoundingBox(CTrackItemBoundingBox* parent)
    : mParent(parent), mSerial(Registry().nextSerial++) {}

CTrackItemBoundingBox::~CTrackItemBoundingBox() {
    RemoveChildren();
    Registry().leaves.erase(mSerial);
    if (Registry().root == this) Registry().root = nullptr;
}

CTrackItemBoundingBox* CTrackItemBoundingBox::GetRoot() {
    TreeRegistry& registry = Registry();
    if (registry.root == nullptr) registry.root = new CTrackItemBoundingBox;
    return registry.root;
}

void CTrackItemBoundingBox::DisposeRoot() {
    delete Registry().root;
}

bool CTrackItemBoundingBox::IsBottom() const {
    return Registry().leaves.count(mSerial) != 0;
}

int CTrackItemBoundingBox::Depth() const {
    int depth = 0;
    for (const CTrackItemBoundingBox* node = mParent; node != nullptr; node = node->mParent) ++depth;
    return depth;
}

void CTrackItemBoundingBox::InitBoundingBox(SInt32 level, vertex const& min, vertex const& max,
                                            double limitWidth, double trackWidth,
                                            double levelHeight) {
    RemoveChildren();
    mLevel = level;
    mMin = min;
    mMax = max;
    if (IsRoot()) {
        TreeRegistry& registry = Registry();
        registry.limitWidth = limitWidth;
        registry.trackWidth = trackWidth;
        registry.levelHeight = levelHeight;
    }
    if (level < 0 || level >= kLevelCount || !(trackWidth > 0.0)) return;
    const double hx = (max.x - min.x) / 2.0;
    const double hz = (max.z - min.z) / 2.0;
    if (hx <= limitWidth || hz <= limitWidth || !(hx > 0.0) || !(hz > 0.0) ||
        Depth() >= kMaxDepth)
        InitLeaf(trackWidth);
    else
        Split(level, limitWidth, trackWidth, levelHeight);
}

void CTrackItemBoundingBox::InitLeaf(double trackWidth) {
    TreeRegistry& registry = Registry();
    const SInt32 columns = CellCount(mMax.x - mMin.x, trackWidth);
    const SInt32 rows = CellCount(mMax.z - mMin.z, trackWidth);
    for (SInt32 iz = 0; iz < rows; ++iz) {
        const double z = mMin.z + iz * trackWidth;
        for (SInt32 ix = 0; ix < columns; ++ix) {
            const double x = mMin.x + ix * trackWidth;
            const double column = std::trunc(x / trackWidth), row = std::trunc(z / trackWidth);
            if (column < 0.0 || row < 0.0 || column > TrackCell::kMaxCell || row > TrackCell::kMaxCell)
                continue;
            const double cornerX = column * trackWidth, cornerZ = row * trackWidth;
            if (cornerX < mMin.x || cornerX > mMax.x || cornerZ < mMin.z || cornerZ > mMax.z)
                continue;
            TrackCell cell;
            cell.column = static_cast<SInt16>(column);
            cell.row = static_cast<SInt16>(row);
            CTrackItem* item = CTrackItem::FindTrackCell(mLevel, cell);
            if (item == nullptr) continue;
            const auto [at, added] = registry.cells.emplace(item, this);
            if (!added && at->second != this) continue;
            mCells[cell.Key()] = item;
        }
    }
    registry.leaves[mSerial] = this;
}

void CTrackItemBoundingBox::Split(SInt32 level, double limitWidth, double trackWidth,
                                  double levelHeight) {
    const double hx = (mMax.x - mMin.x) / 2.0;
    const double hz = (mMax.z - mMin.z) / 2.0;
    // Quadrants 0 to 3: as is, down in z, across and down, across in x.
    constexpr int kShiftX[kQuadrantCount] = {0, 0, 1, 1};
    constexpr int kShiftZ[kQuadrantCount] = {0, 1, 1, 0};
    const SInt32 firstLevel = IsRoot() ? 0 : level;
    const SInt32 lastLevel = IsRoot() ? kLevelCount - 1 : level;
    for (SInt32 l = firstLevel; l <= lastLevel; ++l) {
        const double base = IsRoot() ? mMin.y : 0.0;
        for (int q = 0; q < kQuadrantCount; ++q) {
            const vertex min{mMin.x + kShiftX[q] * hx, base + l * levelHeight, mMin.z + kShiftZ[q] * hz};
            const vertex max{min.x + hx, base + (l + 1) * levelHeight, min.z + hz};
            CTrackItemBoundingBox*& child = mChildren[l][q];
            if (child == nullptr) child = new CTrackItemBoundingBox(this);
            child->InitBoundingBox(l, min, max, limitWidth, trackWidth, levelHeight);
        }
    }
}

void CTrackItemBoundingBox::RecalcBoundingBox() {
    if (!HasRenderer()) return;
    vertex lo[2] = {minmax::StartMin(), minmax::StartMin()};
    vertex hi[2] = {minmax::StartMax(), minmax::StartMax()};
    mTunnel = 0;
    bool any[2] = {};
    const auto merge = [&](int flag, vertex const& min, vertex const& max) {
        C3DObject::CompareMinMaxVertex(min, max, lo[flag], hi[flag]);
        any[flag] = true;
    };
    for (const auto& levels : mChildren) {
        for (const CTrackItemBoundingBox* child : levels) {
            if (child == nullptr) continue;
            for (int flag : {kWithoutLines, kWithLines}) {
                vertex min, max;
                if (child->GetBoundingBox(min, max, flag == kWithLines)) merge(flag, min, max);
            }
            if (child->mTunnel != 0) mTunnel = 1;
        }
    }
    CRendererHook& renderer = CRendererHook::Get();
    for (const auto& [key, item] : mCells) {
        // Cells are checked before use: a deleted cell is skipped.
        if (CTrackItem::FindTrackCell(item) == nullptr || item->GetLevel() != mLevel ||
            item->GetTrackCell().Key() != key || item->IsEmpty())
            continue;
        for (int flag : {kWithoutLines, kWithLines}) {
            vertexBox box;
            if (!renderer.GetTrackBoundingBoxDepth(item, box, flag == kWithLines)) continue;
            vertex min, max;
            COpenGLUtil::convertVertexBox2MinMaxVertex(box, min, max);
            merge(flag, min, max);
        }
        mTunnel = item->IsTunnelTrack() ? 1 : 0;
    }
    for (int flag : {kWithoutLines, kWithLines}) {
        minmax::Settle(lo[flag], hi[flag]);
        COpenGLUtil::convertMinMaxVertex2VertexBox(lo[flag], hi[flag], mBox[flag]);
        mValid[flag] = 1;
    }
    if (mParent != nullptr) mParent->RecalcBoundingBox();
}

bool CTrackItemBoundingBox::GetBoundingBox(vertexBox& box, bool withLines) const {
    const int flag = withLines ? kWithLines : kWithoutLines;
    box = mBox[flag];
    return mValid[flag] != 0;
}

bool CTrackItemBoundingBox::GetBoundingBox(vertex& min, vertex& max, bool withLines) const {
    vertexBox box;
    const bool valid = GetBoundingBox(box, withLines);
    COpenGLUtil::convertVertexBox2MinMaxVertex(box, min, max);
    return valid;
}

void CTrackItemBoundingBox::RemoveChildren() {
    for (auto& levels : mChildren) {
        for (CTrackItemBoundingBox*& child : levels) {
            delete child; // which removes its own children first
            child = nullptr;
        }
    }
    TreeRegistry& registry = Registry();
    for (const auto& entry : mCells) {
        const auto at = registry.cells.find(entry.second);
        if (at != registry.cells.end() && at->second == this) registry.cells.erase(at);
    }
    mCells.clear();
    mBox[0] = mBox[1] = vertexBox{};
    mValid[0] = mValid[1] = 0;
    registry.leaves.erase(mSerial);
}

void CTrackItemBoundingBox::RecalcAllBoundingBox() {
    if (!HasRenderer()) return;
    CRendererHook& renderer = CRendererHook::Get();
    renderer.DisposeTerrainDisplayList();
    renderer.DisposeTrackDisplayList();
    // Recalculating may not change the registry, but a copy keeps the walk independent.
    const std::map<UInt64, CTrackItemBoundingBox*> leaves = Registry().leaves;
    for (const auto& entry : leaves) entry.second->RecalcBoundingBox();
}

void CTrackItemBoundingBox::RecalcBoundingBox(CTrackItem* item) {
    const TreeRegistry& registry = Registry();
    const auto at = registry.cells.find(item);
    if (at != registry.cells.end()) at->second->RecalcBoundingBox();
}
