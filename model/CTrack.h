// CTrack: the owned lines of one cell item, in laying order, and the editing of them as a
// whole (set, append without duplicates, copy, turn, mirror, shift).
#pragma once

#include "model/LineItem.h"

#include <string>
#include <vector>

class ByteReader;
class ByteWriter;
class CTrackItem;

class CTrack {
public:
    CTrack() = default;
    virtual ~CTrack();
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;

    virtual std::vector<LineItem*>& GetLineItemList() { return lines; }
    virtual const std::vector<LineItem*>& GetLineItemList() const { return lines; }
    virtual std::vector<LineItem*>* GetLineItemListPtr() { return &lines; }
    // The owner while it is a live cell item, else null.
    virtual CTrackItem* GetCTrackItem() const;
    virtual void SetCTrackItem(CTrackItem* owner) { trackItem = owner; }
    virtual TrackCell GetTrackCell() const;

    virtual bool HasRailTrack() const { return HasTrackType(LineItem::kLineRail); }
    virtual bool HasRoadTrack() const { return HasTrackType(LineItem::kLineRoad); }
    virtual bool HasBallastRoadTrack() const { return HasTrackType(LineItem::kLineBallastRoad); }
    virtual bool HasMonorailStraddleTrack() const {
        return HasTrackType(LineItem::kLineMonorailStraddle);
    }
    virtual bool HasMonorailSuspendedTrack() const {
        return HasTrackType(LineItem::kLineMonorailSuspended);
    }
    virtual bool HasTrackType(LineItem::eLineItemType kind) const;
    // The point's x and y; false, both unchanged, for an index out of range.
    virtual bool GetPoint(SInt32& x, SInt32& y, SInt32 pointIndex, SInt32 lineIndex) const;

    virtual void SetPtList(std::vector<Pt>& list, LineItem::eLineItemType kind);
    virtual void AppnedPtList(std::vector<Pt>& list, LineItem::eLineItemType kind);
    virtual void ClearLineItemList();
    virtual void Clear() { ClearLineItemList(); }
    virtual void CutoffJointLine();
    virtual void Rotate() { translate(Pt::kRotate, 0); }
    virtual void Reverse_H() { translate(Pt::kReverseH, 0); }
    virtual void Reverse_V() { translate(Pt::kReverseV, 0); }
    virtual void Shift_H(SInt32 n) { translate(Pt::kShiftH, n); }
    virtual void Shift_V(SInt32 n) { translate(Pt::kShiftV, n); }
    virtual void translate(Pt::eTranslate how, SInt32 n);
    virtual void Copy(CTrack& other);
    // As Copy, moving the other track's lines here instead of copying them (a line equal to
    // one already taken is deleted); the other track is left empty.
    void Take(CTrack& other);
    // Appends copies of the other track's lines that this track does not hold yet.
    virtual void Append(CTrack& other);
    virtual SInt32 GetLineCount() const { return static_cast<SInt32>(lines.size()); }
    virtual void drawGL(vertex const& origin);
    // The 'trck' record of the lines, appended to the writer.
    virtual void Archive(ByteWriter& writer) const;
    virtual void Archive(std::string& bytes) const;
    // The size of the 'trck' record Archive writes.
    std::size_t GetArchiveSize() const;
    // Replaces the lines by those of a 'trck' record; false when the record is damaged
    // (what lies within it is still read; point lists of fewer than two points, or with a
    // coordinate outside -32767 to 32767, are left out, as the editor never makes them).
    virtual bool UnArchive(std::string const& bytes);
    static void Archive_PtList(std::vector<Pt> const& list, ByteWriter& writer,
                               LineItem::eLineItemType kind);
    // The points of the point list at the reader's position; false when it is cut short.
    static bool UnArchive_PtList(ByteReader& reader, std::vector<Pt>& list, SInt32& kind);
    // Whether some line has as many points as the list, each equal to one of the list's
    // (in any order).
    virtual bool findEqualPtList(std::vector<Pt> const& list) const;

private:
    std::vector<LineItem*> lines;
    CTrackItem* trackItem = nullptr;
};
