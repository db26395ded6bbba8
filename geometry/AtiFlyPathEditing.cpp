// AtiFlyPath: the current fly point, chosen by nearness and edited, and sampling the path
// without leaving a trace.
#include "geometry/AtiFlyPath.h"

#include <new>

namespace {

// Farther than any point is from another.
constexpr float kFarAway = 999999995904.0f;
// Samples taken per segment when the path is sampled for drawing.
constexpr int kDrawStepsPerSegment = 7;

float SquaredDistance(const AtiVertex4& a, const AtiVertex3& p) {
    const float dx = a.x - p.x;
    const float dy = a.y - p.y;
    const float dz = a.z - p.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

bool AtiFlyPath::GetCurrentFlyPointInfo(std::int32_t* index, float* time) const {
    if (mCurrent < 0) return false;
    double sum = 0.0;
    for (std::int32_t i = 0; i < mCurrent; ++i)
        if (mFlyPoints[std::size_t(i)].w == 0.0f) sum += mSegmentTime;
    if (index != nullptr) *index = mCurrent;
    if (time != nullptr) *time = float(sum);
    return true;
}

void AtiFlyPath::SelectNearestFlyPoint(AtiVertex3 p) {
    if (mFlying) return;
    mCurrent = -1;
    float best = kFarAway;
    for (std::size_t i = 0; i < mFlyPoints.size(); ++i) {
        const float d = SquaredDistance(mFlyPoints[i], p);
        if (d < best || i == 0) {
            best = d;
            mCurrent = std::int32_t(i);
        }
    }
    float time = 0.0f;
    // A paused flight resumes from the newly chosen point.
    if (mPaused && GetCurrentFlyPointInfo(nullptr, &time)) mPauseTime = mStartTime + time;
}

bool AtiFlyPath::GetCurrentFlyPoint(AtiVertex3* pos, AtiQuaternion* q) const {
    if (mFlying || mCurrent < 0) return false;
    const AtiVertex4& point = mFlyPoints[std::size_t(mCurrent)];
    if (pos != nullptr) *pos = AtiVertex3{point.x, point.y, point.z};
    if (q != nullptr) *q = mOrientations[std::size_t(mCurrent)];
    return true;
}

void AtiFlyPath::ClearFlyPointSelection() {
    if (mFlying) return;
    mCurrent = mFlyPoints.empty() ? -1 : 0;
}

void AtiFlyPath::ToggleCutForCurrentFlyPoint() {
    if (mFlying) return;
    // The first fly point always starts a run.
    if (mCurrent > 0) {
        float& cut = mFlyPoints[std::size_t(mCurrent)].w;
        cut = cut == 0.0f ? 1.0f : 0.0f;
    }
    CompilePositionsAndOrientations();
}

void AtiFlyPath::DeleteCurrentFlyPoint(char mode) {
    if (mFlying || mCurrent < 0 || mFlyPoints.empty()) return;
    mFlyPoints.erase(mFlyPoints.begin() + mCurrent);
    mOrientations.erase(mOrientations.begin() + mCurrent);
    const std::int32_t count = GetFlyPointCount();
    if (mode == 1)
        mCurrent = count == 0 ? -1 : (mCurrent > 0 ? mCurrent - 1 : 0);
    else if (mCurrent >= count)
        mCurrent = count - 1;
    CompilePositionsAndOrientations();
}

void AtiFlyPath::ChangeCurrentFlyPoint(AtiVertex3 pos, AtiQuaternion q) {
    if (mFlying || mCurrent < 0) return;
    AtiVertex4& point = mFlyPoints[std::size_t(mCurrent)];
    point = AtiVertex4{pos.x, pos.y, pos.z, point.w};
    mOrientations[std::size_t(mCurrent)] = q;
    CompilePositionsAndOrientations();
}

bool AtiFlyPath::AddFlyPointAfterCurrent(AtiVertex3 pos, AtiQuaternion q) {
    if (mFlying) return false;
    const std::size_t at = std::size_t(mCurrent + 1);
    try {
        mFlyPoints.insert(mFlyPoints.begin() + std::ptrdiff_t(at), AtiVertex4{pos.x, pos.y, pos.z, 0.0f});
        try {
            mOrientations.insert(mOrientations.begin() + std::ptrdiff_t(at), q);
        } catch (const std::bad_alloc&) {
            mFlyPoints.erase(mFlyPoints.begin() + std::ptrdiff_t(at));
            throw;
        }
    } catch (const std::bad_alloc&) {
        // The path stays as it was.
        return false;
    }
    mCurrent += 1;
    return CompilePositionsAndOrientations();
}

bool AtiFlyPath::DrawFlyPath() {
    if (mFlyPoints.empty()) return true;
    const bool flying = mFlying;
    const bool paused = mPaused;
    const double startTime = mStartTime;
    const double pauseTime = mPauseTime;
    const std::size_t samples = mPositionSegments.size() * kDrawStepsPerSegment;
    std::vector<AtiVertex3> positions;
    std::vector<AtiQuaternion> orientations;
    try {
        positions.resize(samples);
        orientations.resize(samples);
    } catch (const std::bad_alloc&) {
        return false;
    }
    mFlying = true;
    mPaused = false;
    mStartTime = 0.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double time = mSegmentTime * double(i) / kDrawStepsPerSegment;
        GetPathPosition(&positions[i], time);
        GetPathOrientation(&orientations[i], time);
    }
    mFlying = flying;
    mPaused = paused;
    mStartTime = startTime;
    mPauseTime = pauseTime;
    return true;
}
