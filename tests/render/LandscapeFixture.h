// Landscape items for the ground tests: a raised or hollow block over a rectangle of cells,
// its depth samples given by a function of where they lie in it.
#pragma once

#include "model/CLandscapeItem.h"

#include <algorithm>
#include <functional>

// An item over the cells [c0, c1] x [r0, r1]; depth(u, v) for u and v from 0 to 1 across
// its samples, left to right and top to bottom.
inline CLandscapeItem* LandscapeOver(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1,
                                     const std::function<double(double, double)>& depth,
                                     bool hollow = false) {
    constexpr SInt16 kCell = 40;
    auto* item = new CLandscapeItem;
    Rect frame;
    frame.left = SInt16(c0 * kCell - 1);
    frame.top = SInt16(r0 * kCell - 1);
    frame.right = SInt16(c1 * kCell + kCell);
    frame.bottom = SInt16(r1 * kCell + kCell);
    item->SetFrameRect(frame);
    SInt32 columns = 0, rows = 0;
    item->calcMeshCount(columns, rows);
    auto& list = item->GetDepthList();
    list.assign(std::size_t(rows), std::vector<double>(std::size_t(columns), 0.0));
    for (SInt32 j = 0; j < rows; ++j)
        for (SInt32 i = 0; i < columns; ++i)
            list[std::size_t(j)][std::size_t(i)] =
                depth(double(i) / std::max(columns - 1, 1), double(j) / std::max(rows - 1, 1));
    if (hollow) item->SetLandscapeFlg(CLandscapeItem::kHollowFlag, true);
    return item;
}

// The same with every sample at one depth.
inline CLandscapeItem* LandscapeOver(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1, double depth,
                                     bool hollow = false) {
    return LandscapeOver(
        c0, r0, c1, r1, [depth](double, double) { return depth; }, hollow);
}
