// AtiFlyPath: setting the fly points, flight control and sampling the compiled spline.
#include "geometry/AtiFlyPath.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Spline value between the ends a and b with second derivatives a2 and b2, at the
// fraction u (v = 1 - u) of the segment.
struct SplineWeights {
    explicit SplineWeights(float u) : u(u), v(1.0f - u), cu(u * u * u - u), cv(v * v * v - v) {}
    float operator()(float a, float b, float a2, float b2) const {
        return v * a + u * b + (cv * a2 + cu * b2) / kDivisor;
    }
    static constexpr float kDivisor = 6.0f;
    float u;
    float v;
    float cu;
    float cv;
};

} // namespace

AtiFlyPath::AtiFlyPath() : mPreviousPath(this), mNextPath(this) {}

void AtiFlyPath::InitPath() {
    mFlying = false;
    mPaused = false;
    mStartTime = 0.0;
    mPauseTime = 0.0;
    mCurrent = -1;
    mSegmentTime = 1.0;
    mTotalTime = 0.0;
    mFlyPoints.clear();
    mPositionSegments.clear();
    mOrientations.clear();
    mOrientationSegments.clear();
}

bool AtiFlyPath::SetPath(const std::vector<AtiVertex4>& points) {
    InitPath();
    if (points.empty()) return true;
    try {
        mFlyPoints = points;
        mOrientations.assign(points.size(), AtiQuaternion{});
    } catch (const std::bad_alloc&) {
        InitPath();
        return false;
    }
    // The first fly point always starts a run.
    mFlyPoints.front().w = 0.0f;
    return CompilePositionsAndOrientations();
}

bool AtiFlyPath::CompilePositionsAndOrientations() {
    return CompilePositions() && CompileOrientations();
}

bool AtiFlyPath::StartFlight(double time) {
    // Without compiled segments (too few fly points, or memory ran out) there is nothing
    // to fly.
    if (mPositionSegments.empty()) return false;
    mFlying = true;
    mPaused = false;
    mStartTime = time;
    return true;
}

void AtiFlyPath::PauseFlight(double time) {
    mFlying = false;
    mPaused = true;
    mPauseTime = time;
}

bool AtiFlyPath::ResumeFlight(double time) {
    if (mPaused) {
        mStartTime += time - mPauseTime;
        mPaused = false;
        mFlying = true;
        return true;
    }
    if (!mFlying) return StartFlight(time);
    return false;
}

void AtiFlyPath::EndFlight() {
    mFlying = false;
    mPaused = false;
}

double AtiFlyPath::GetTimeRelativeToStartFlight(double time) const {
    return (mPaused ? mPauseTime : time) - mStartTime;
}

bool AtiFlyPath::Locate(double time, size_t& index, float& u) const {
    if (!mFlying || mPositionSegments.empty()) return false;
    double t = time - mStartTime;
    if (t >= mTotalTime) t -= mTotalTime * std::trunc(t / mTotalTime);
    // Times before the start (and times that are not numbers) read the start of the path.
    if (!(t >= 0.0)) t = 0.0;
    const double last = static_cast<double>(mPositionSegments.size() - 1);
    const double segment = std::min(std::trunc(t / mSegmentTime), last);
    index = static_cast<size_t>(segment);
    u = static_cast<float>((t - mSegmentTime * segment) / mSegmentTime);
    return true;
}

bool AtiFlyPath::GetPathPosition(AtiVertex3* out, double time) const {
    size_t index = 0;
    float u = 0.0f;
    if (!Locate(time, index, u)) return false;
    const Segment& s = mPositionSegments[index];
    const SplineWeights spline(u);
    out->x = spline(s.start.x, s.end.x, s.start2.x, s.end2.x);
    out->y = spline(s.start.y, s.end.y, s.start2.y, s.end2.y);
    out->z = spline(s.start.z, s.end.z, s.start2.z, s.end2.z);
    return true;
}

bool AtiFlyPath::GetPathOrientation(AtiQuaternion* out, double time) const {
    size_t index = 0;
    float u = 0.0f;
    if (!Locate(time, index, u) || index >= mOrientationSegments.size()) return false;
    const Segment& s = mOrientationSegments[index];
    const SplineWeights spline(u);
    const float a = spline(s.start.x, s.end.x, s.start2.x, s.end2.x);
    const float b = spline(s.start.y, s.end.y, s.start2.y, s.end2.y);
    const float c = spline(s.start.z, s.end.z, s.start2.z, s.end2.z);
    const float d = spline(s.start.w, s.end.w, s.start2.w, s.end2.w);
    // Undo the half-angle form in which orientations are interpolated.
    const float squared = a * a + b * b + c * c;
    const float k = 1.0f / (squared + d * d);
    *out = {k * 2.0f * d * a, k * 2.0f * d * b, k * 2.0f * d * c, k * (squared - d * d)};
    AtiQuatNormalize(out);
    return true;
}
