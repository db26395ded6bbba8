// LineItem: one rail, road or monorail line through a cell, given by its points in cell
// units; its shape and exact geometry follow the point list. Lines register themselves
// for their whole lifetime, so positions on the track and joint caches can be checked
// before use, and share the height splines laid along chains of lines.
#pragma once

#include "geometry/vertex.h"
#include "model/CacheFetch.h"
#include "model/LivePointerSet.h"
#include "model/RailInfo.h"
#include "model/TrackCell.h"
#include "model/TrackPt.h"
#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <vector>

class AtiFlyPath;
class CTrackItem;

class LineItem {
public:
    enum eLineItemType : SInt32 {
        kLineNone = 0,
        kLineRail = 1,
        kLineRoad = 2,
        kLineBallastRoad = 3,
        kLineRoadOther = 4,
        kLineMonorailStraddle = 100,
        kLineMonorailSuspended = 101,
    };

    // A position on the track: a line, a fractional index into its points and a
    // direction (0 toward the last point, any other value toward the first).
    struct StepInfo {
        LineItem* line = nullptr;
        double offset = 0.0;
        SInt32 direction = 0;
    };

    LineItem(std::vector<Pt>& list, CTrackItem* owner);
    LineItem(eRailType shape, CTrackItem* owner);
    virtual ~LineItem();
    LineItem(const LineItem&) = delete;
    LineItem& operator=(const LineItem&) = delete;

    // --- Registry of live lines ---------------------------------------------------------
    static const LivePointerSet<LineItem>& GetLineItemMap();
    // The line while it lives, else null.
    static LineItem* FindLineItem(LineItem* line);
    // A kept line: its address and creation serial. A holder that keeps a line while it may
    // be deleted keeps a Ref, so a later line made at its address is not taken for it.
    using Ref = LiveRef<LineItem>;
    // The reference to keep for a live line; an empty one for anything else.
    static Ref RefLineItem(const LineItem* line);
    // The referenced line while that very line lives, else null.
    static LineItem* FindLineItem(const Ref& line);

    // Ask for the members a walk over the track reads (kind, owner, point list) and for
    // the points, ahead of reading them (the points once the members have arrived).
    void FetchMembers() const { cachefetch::Fetch(this, &ptList + 1); }
    void FetchPoints() const { cachefetch::Fetch(ptList.data(), ptList.data() + ptList.size()); }

    // --- Shape (LineItemShape.cpp) --------------------------------------------------------
    static eRailType GetRailType(Point const& a, Point const& b);
    static eRailType GetRailType(std::vector<Pt> const& list);
    static void GetRailInfo(eRailType shape, Point const& a, Point const& b, RailInfo& info);
    static eRailType GetRailInfo(std::vector<Pt> const& list, RailInfo& info);

    // --- Accessors and editing (LineItem.cpp) ---------------------------------------------
    virtual eRailType GetRailType() const { return railType; }
    // The owner while it is a live cell item, else null.
    virtual CTrackItem* GetCTrackItem() const;
    virtual void GetRailInfo(RailInfo& info) const { info = railInfo; }
    virtual void SetCTrackItem(CTrackItem* owner) { trackItem = owner; }
    // The owner's cell, or (0, 0) without a live owner.
    virtual TrackCell GetTrackCell() const;
    // The number of the last walk along a chain of lines that met this line, so that a
    // walk finds the lines it already passed without a set of its own.
    UInt64 GetWalkMark() const { return walkMark; }
    void SetWalkMark(UInt64 walk) { walkMark = walk; }
    virtual bool IsRailType() const { return lineItemType == kLineRail; }
    virtual bool IsRoadType() const {
        return lineItemType >= kLineRoad && lineItemType <= kLineRoadOther;
    }
    virtual bool IsBallastRoadType() const { return lineItemType == kLineBallastRoad; }
    virtual bool IsMonorailStraddleType() const { return lineItemType == kLineMonorailStraddle; }
    virtual bool IsMonorailSuspendedType() const {
        return lineItemType == kLineMonorailSuspended;
    }
    virtual eLineItemType GetLineItemType() const { return lineItemType; }
    virtual void SetLineItemType(eLineItemType type) { lineItemType = type; }
    virtual std::vector<Pt>& GetPtList() { return ptList; }
    virtual const std::vector<Pt>& GetPtList() const { return ptList; }
    virtual std::vector<Pt>* GetPtListPtr() { return &ptList; }
    // Copies the list; the shape, geometry and positions follow; heights and joints reset.
    virtual void SetPtList(std::vector<Pt> const& list);
    virtual void Rotate(SInt32 angle);
    virtual void Reverse_H();
    virtual void Reverse_V();
    virtual void Shift_H(SInt32 n);
    virtual void Shift_V(SInt32 n);
    virtual void ClearDepth();
    virtual double GetBeginDepth() const;
    virtual double GetEndDepth() const;
    // Recomputes the shape, its geometry and every point's 3D position.
    virtual void RecalcPtList();
    virtual void translate(Pt::eTranslate how, SInt32 n);
    virtual void drawGL(vertex const&) {}

    // --- Joints (LineItemJoint.cpp) -------------------------------------------------------
    virtual void CutoffJointLine();
    virtual bool GetJointBeginLine(StepInfo& joint) const { return GetJointLine(false, joint); }
    virtual bool GetJointEndLine(StepInfo& joint) const { return GetJointLine(true, joint); }
    // Copies the joint out while it is valid.
    virtual bool GetJointLine(bool atEnd, StepInfo& joint) const;
    virtual void SetJointBeginLine(StepInfo const& joint) { SetJointLine(false, joint); }
    virtual void SetJointEndLine(StepInfo const& joint) { SetJointLine(true, joint); }
    // Stores a valid position; an invalid one is ignored.
    virtual void SetJointLine(bool atEnd, StepInfo const& joint);
    // Stores a position the caller knows valid (a line with points of a live cell).
    void StoreJointLine(bool atEnd, StepInfo const& joint) {
        (atEnd ? endJoint : beginJoint) = joint;
    }

    // --- Shared height splines (LineItemFlyPath.cpp) --------------------------------------
    virtual void RetainAtiFlyPath(AtiFlyPath* path, double begin, double end);
    virtual void ReleaseAtiFlyPath();
    AtiFlyPath* GetAtiFlyPath() const { return flyPath; }
    // Enters a path (taking ownership) or counts one more holder.
    static void RetainAtiFlyPath(AtiFlyPath* path);
    // Counts one holder less; the path is destroyed at 0.
    static void ReleaseAtiFlyPath(AtiFlyPath* path);
    static bool GetLineItemAtiFlyPath(AtiFlyPath* path);
    static bool GetLineItemAtiFlyPath(AtiFlyPath* path, double time, vertex& out);
    // The number of shared paths alive.
    static std::size_t GetAtiFlyPathCount();

    // --- Sampling (LineItemSample.cpp) ----------------------------------------------------
    // The point of a shape at t (0 first end, 1 last end); false, out zeroed, without shape.
    static bool CalcRailPoint(eRailType shape, double t, RailInfo const& info, vertex& out,
                              const LineItem* line);
    static bool CalcRailPoint(eRailType shape, bool reverse, double t, RailInfo const& info,
                              vertex& out, const LineItem* line);
    // The centre and radius of the circle through three points, in the first three outputs.
    static void CalcRailCircleInfo(double x0, double y0, double x1, double y1, double x2,
                                   double y2, double& cx, double& cy, double& radius,
                                   double& unused1, double& unused2);
    // The point at time t + 1 of a spline through the side curve's ends and beyond.
    static bool CalcAtiFlyPathRailPoint(eRailType shape, double t, vertex& out);

    virtual bool GetPoint(double offset, vertex& out) const;
    virtual bool GetPortPoint(double offset, vertex& out) const;
    virtual bool GetPortPoint(double offset, vertex size, vertex& out) const;
    virtual double GetDepth(double offset, bool keepUnknown) const;
    virtual double GetGLDepth(double offset, double scale) const;
    virtual double GetGLLength(double scale) const;
    virtual double GetOffsetMax() const;
    virtual double GetPixelMax() const { return railInfo.length; }
    virtual double ConvertOffset2Pixel(double offset) const;
    virtual double ConvertPixel2Offset(double pixel) const;
    virtual void SetDiagonalSurplusPixels(SInt16 beginX, SInt16 beginZ, SInt16 endX,
                                          SInt16 endZ);
    virtual void GetDiagonalSurplusPixels(SInt16& begin, SInt16& end) const;
    virtual void GetDiagonalSurplusPixels(double& begin, double& end) const;
    static void GetGLPoint(vertex const& origin, vertex const& scale, vertex& p);

    // --- Positions on the track (LineItemStep.cpp) ----------------------------------------
    static bool ValidateStepInfo(StepInfo const& step);
    static bool Rewind(StepInfo& step, bool toStart);
    static bool SeekStart(StepInfo& step) { return Rewind(step, true); }
    static bool SeekEnd(StepInfo& step) { return Rewind(step, false); }
    static bool GetPoint(StepInfo const& step, Point& out);
    // Layout pixels reach 999 cells x 40, past 16 bits: a 32-bit point.
    static bool GetPortPoint(StepInfo const& step, SPoint32& out);
    static bool EqualPortPoint(StepInfo const& a, StepInfo const& b);
    static bool GetPoint(StepInfo const& step, vertex& out);
    static bool GetPortPoint(StepInfo const& step, vertex& out);
    static bool GetPortPoint(StepInfo const& step, vertex size, vertex& out);
    static double GetDepth(StepInfo const& step);

private:
    void initConstructMember();
    void Register();
    // Destroys every shared path (when the last line of the system goes).
    static void DisposeAllAtiFlyPath();
    // The shape point at an offset (no height); false outside the list or without shape.
    bool ShapePoint(double offset, vertex& out) const;

    eRailType railType = kRailTooShort;
    eLineItemType lineItemType = kLineNone;
    CTrackItem* trackItem = nullptr;
    std::vector<Pt> ptList;
    RailInfo railInfo;
    StepInfo beginJoint;
    StepInfo endJoint;
    // Mutable: a height read drops a spline that has gone.
    mutable AtiFlyPath* flyPath = nullptr;
    mutable double flyBegin = 0.0;
    mutable double flyEnd = 0.0;
    UInt64 walkMark = 0;
    SInt16 beginSurplusZ = 0;
    SInt16 beginSurplusX = 0;
    SInt16 endSurplusZ = 0;
    SInt16 endSurplusX = 0;
};
