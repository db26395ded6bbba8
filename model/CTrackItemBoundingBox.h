// CTrackItemBoundingBox: a quadtree of boxes over the layout, one subtree per track level,
// whose leaves hold the cells of a square patch. Each node keeps the box of its cells'
// raised boxes (as the renderer caches them) with and without lines, and whether a tunnel
// lies below it. The leaves and the cells' leaves are kept in registries: leaves by the
// order they were made, cells checked against the live cell items before use.
#pragma once

#include "geometry/vertex.h"
#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <map>
#include <unordered_map>

class CTrackItem;

class CTrackItemBoundingBox {
public:
    static constexpr SInt32 kLevelCount = 5;
    static constexpr SInt32 kQuadrantCount = 4;

    explicit CTrackItemBoundingBox(CTrackItemBoundingBox* parent = nullptr);
    // Removes its children and leaves the leaf registry.
    virtual ~CTrackItemBoundingBox();
    CTrackItemBoundingBox(const CTrackItemBoundingBox&) = delete;
    CTrackItemBoundingBox& operator=(const CTrackItemBoundingBox&) = delete;

    // The root, made on first use; DisposeRoot deletes it.
    static CTrackItemBoundingBox* GetRoot();
    static void DisposeRoot();
    // With a renderer: drops the landscape and track display lists and lets every leaf
    // recalculate.
    static void RecalcAllBoundingBox();
    // Recalculates the leaf that holds the cell item, if any.
    static void RecalcBoundingBox(CTrackItem* item);

    // Builds the node over [min, max] on the level: a leaf of the cells of the level in its
    // patch when half its width or depth is at most limitWidth, else four children (per
    // level for the root).
    virtual void InitBoundingBox(SInt32 level, vertex const& min, vertex const& max,
                                 double limitWidth, double trackWidth, double levelHeight);
    virtual bool IsRoot() const { return mParent == nullptr; }
    virtual bool IsBottom() const;
    // With a renderer: the node's boxes from its children's or its cells', then its
    // parent's, up to the root.
    virtual void RecalcBoundingBox();
    // The box with or without lines; false while it is not computed.
    virtual bool GetBoundingBox(vertex& min, vertex& max, bool withLines) const;
    virtual bool GetBoundingBox(vertexBox& box, bool withLines) const;
    virtual void RemoveChildren();

    bool IsTunnel() const { return mTunnel != 0; }
    CTrackItemBoundingBox* GetChild(SInt32 level, SInt32 quadrant) const {
        return mChildren[level][quadrant];
    }
    // The cells of a leaf, by cell key.
    const std::map<UInt32, CTrackItem*>& GetCells() const { return mCells; }

private:
    // Builds below a depth no further: a bound on recursion for any widths.
    static constexpr int kMaxDepth = 24;

    void InitLeaf(double trackWidth);
    void Split(SInt32 level, double limitWidth, double trackWidth, double levelHeight);
    int Depth() const;

    CTrackItemBoundingBox* mParent;
    CTrackItemBoundingBox* mChildren[kLevelCount][kQuadrantCount] = {};
    std::map<UInt32, CTrackItem*> mCells;
    SInt32 mLevel = 0;
    UInt32 mTunnel = 0;
    vertex mMin;
    vertex mMax;
    vertexBox mBox[2];
    UInt32 mValid[2] = {};
    UInt64 mSerial = 0;
};
