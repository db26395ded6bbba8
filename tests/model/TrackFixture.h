// A fixture for tests of the track network: helpers that build point lists and cells, and
// a tear-down that deletes every cell and checks that no line, control or spline is left.
#pragma once

#include "model/CTrackItem.h"
#include "model/CTrackItemPaneHook.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// A point list from (x, y) pairs.
std::vector<Pt> Points(std::initializer_list<std::pair<SInt32, SInt32>> coords);
// A straight or curved list from its two ends (the inner points are not needed by the
// shape rules, which look at the ends only).
std::vector<Pt> Ends(SInt32 ax, SInt32 ay, SInt32 bx, SInt32 by);
// A small PNG-looking byte string (the signature and a few bytes).
std::string PngBytes(char tag);
// Real PNG bytes of a white image of the size with a black square inset by the margin.
std::string SquarePng(SInt16 width, SInt16 height, SInt16 inset);

// Records the pane calls of the model.
class RecordingPaneHook : public CTrackItemPaneHook {
public:
    CTrackItemPane* CreateCTrackItemPane(CTrackItem*, SInt32) override;
    void Refresh(CTrackItemPane*) override { ++refreshed; }
    void DisposePane(CTrackItemPane*) override { ++disposed; }
    void ClearIconImage(CTrackItemPane*) override { ++iconsCleared; }
    void UnhiliteTrackArea(SInt32 level, Rect const& cells) override;

    int created = 0;
    int refreshed = 0;
    int disposed = 0;
    int iconsCleared = 0;
    int unhilited = 0;
    SInt32 unhiliteLevel = -1;
    Rect unhiliteRect;
};

class TrackFixture : public testing::Test {
protected:
    void TearDown() override;

    // The item at the cell, made when absent.
    static CTrackItem* Cell(SInt32 level, SInt16 column, SInt16 row);
    // A level-0 cell at (column, 0) holding rail lines with the given lists.
    static CTrackItem* CellWith(SInt16 column, std::initializer_list<std::vector<Pt>> lines,
                                LineItem::eLineItemType kind = LineItem::kLineRail);
};
