// AtiFlyPath: a path through fly points, flown in time along a natural cubic spline (one
// segment time per stretch), with an orientation per fly point. A fly point's cut marker
// ends a run, so one path may hold several separate runs. A selected (current) fly point
// can be edited, and a path saved to and read from a small text file.
#pragma once

#include "geometry/AtiQuaternion.h"
#include "geometry/AtiVertex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AtiFlyPath {
public:
    AtiFlyPath();
    AtiFlyPath(const AtiFlyPath&) = delete;
    AtiFlyPath& operator=(const AtiFlyPath&) = delete;

    // Back to an empty idle path; keeps the linked previous and next paths.
    void InitPath();
    // Replaces the fly points (orientations all zero; the first point's cut marker is
    // cleared) and compiles; the path is idle afterwards.
    bool SetPath(const std::vector<AtiVertex4>& points);
    // False with fewer than 5 fly points or when memory runs out; a failed compile leaves
    // no segments of its kind.
    bool CompilePositions();
    bool CompileOrientations();
    bool CompilePositionsAndOrientations();

    // Refused unless positions are compiled.
    bool StartFlight(double time);
    void PauseFlight(double time);
    // Continues a paused flight, starts an idle one; false while flying.
    bool ResumeFlight(double time);
    void EndFlight();
    double GetTotalPathTime() const { return mTotalTime; }
    double GetTimeRelativeToStartFlight(double time) const;
    // The position or orientation at a clock time while flying; times past the end wrap
    // around (the flight repeats), times before the start read the start.
    bool GetPathPosition(AtiVertex3* out, double time) const;
    bool GetPathOrientation(AtiQuaternion* out, double time) const;

    // A null path links the path to itself.
    void SetNextPath(AtiFlyPath* path) { mNextPath = path ? path : this; }
    void SetPreviousPath(AtiFlyPath* path) { mPreviousPath = path ? path : this; }
    AtiFlyPath* GetNextPath() const { return mNextPath; }
    AtiFlyPath* GetPreviousPath() const { return mPreviousPath; }

    // Text files: the segment time, the fly point count, then per fly point a line of x,
    // y, z and cut marker and a line of its orientation, numbers as "%f" writes them in
    // the C locale. Names are relative to the folder set with SetBasePath (any length).
    static void SetBasePath(const char* base);
    // False with fewer than 5 fly points or when the file cannot be saved (the old file
    // is kept then).
    bool WriteFile(const char* name) const;
    bool WriteCurrentFile() const { return WriteFile(mName.c_str()); }
    // Replaces the path by the file's; false, with the path empty, when the file cannot be
    // opened or holds no segment time and count, a segment time that is not positive, or
    // more fly points than its size can hold. Values missing from a short or malformed
    // file read as 0.
    bool ReadFile(const char* name);
    bool ReadCurrentFile() { return ReadFile(mName.c_str()); }
    // The path's own file name (at most kMaxNameLength characters).
    const std::string& GetName() const { return mName; }
    static constexpr std::size_t kMaxNameLength = 31;

    // Editing the current fly point; refused while flying (false where there is a result).
    // Every edit recompiles the path.
    bool GetCurrentFlyPointInfo(std::int32_t* index, float* time) const;
    void SelectNearestFlyPoint(AtiVertex3 p);
    bool GetCurrentFlyPoint(AtiVertex3* pos, AtiQuaternion* q) const;
    void ClearFlyPointSelection();
    void ToggleCutForCurrentFlyPoint();
    // Mode 1 makes the previous point current (the first stays current); any other mode
    // keeps the index unless the last point went.
    void DeleteCurrentFlyPoint(char mode);
    void ChangeCurrentFlyPoint(AtiVertex3 pos, AtiQuaternion q);
    // The new point follows the current one (or opens the path when none is current) and
    // becomes current; the compile's result.
    bool AddFlyPointAfterCurrent(AtiVertex3 pos, AtiQuaternion q);
    // Samples the path in seven steps a segment into temporary buffers, leaving no trace;
    // draws nothing.
    bool DrawFlyPath();

    std::int32_t GetFlyPointCount() const { return std::int32_t(mFlyPoints.size()); }
    const AtiVertex4& GetFlyPoint(std::size_t i) const { return mFlyPoints[i]; }
    const AtiQuaternion& GetFlyPointOrientation(std::size_t i) const { return mOrientations[i]; }
    double GetSegmentTime() const { return mSegmentTime; }

private:
    // One stretch of the spline: its two ends and the second derivatives there.
    struct Segment {
        AtiVertex4 start;
        AtiVertex4 end;
        AtiVertex4 start2;
        AtiVertex4 end2;
    };

    // Compiles the runs of one kind of value (positions or orientations) into segments.
    template <class Kind>
    bool CompileRuns(const std::vector<typename Kind::Value> AtiFlyPath::*values,
                     std::vector<Segment>& segments);
    // Whether a linked path can lend its ends as lead-in or lead-out values.
    template <class Value> bool CanLend(const std::vector<Value> AtiFlyPath::*values) const;
    // The segment index and the fraction within it for a clock time.
    bool Locate(double time, std::size_t& index, float& u) const;

    std::string mName;
    bool mFlying = false;
    double mStartTime = 0.0;
    double mPauseTime = 0.0;
    bool mPaused = false;
    std::int32_t mCurrent = -1;
    double mSegmentTime = 1.0;
    double mTotalTime = 0.0;
    std::vector<AtiVertex4> mFlyPoints;
    std::vector<Segment> mPositionSegments;
    std::vector<AtiQuaternion> mOrientations;
    std::vector<Segment> mOrientationSegments;
    AtiFlyPath* mPreviousPath;
    AtiFlyPath* mNextPath;
};
