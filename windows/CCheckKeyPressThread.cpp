// CCheckKeyPressThread: the key thread of the 3D view.
#include "windows/CCheckKeyPressThread.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/time/ClockSource.h"
#include "render/CDocumentRenderer.h"
#include "util/ui/CKeyUtil.h"
#include "windows/CameraTurns.h"

namespace {

// Polls the keyboard and moves the 3D view's camera while keys are held. Each Step goes to
// CheckKeyPress, which picks a handler by the renderer's current view type, so a change of view
// takes effect at the next poll. The handlers fill a KeyDownBool from the bindings and the arrow
// keys, then write new angles or eye positions to the renderer or to the train's 3D item. Their
// result decides whether polling goes on. The overview, train and chase views move by fixed
// amounts per poll, while walking and turning in the walk-through follow the clock, with speeds
// and times kept in mWalk between polls.
CCheckKeyPressThread* sCCheckKeyPressThread = nullptr;

using KeyDownBool = CCheckKeyPressThread::KeyDownBool;

// Degrees per poll while run is held, and otherwise.
constexpr double kRunStep = 6.0;
constexpr double kWalkStep = 2.0;
// Running turns and walks this much faster.
constexpr double kRunFactor = 3.0;
// Below half the top speed the walker speeds up this much faster.
constexpr double kStartBoost = 3.0;
// A share of the acceleration: with the default 0.35 for walking, SlowDown takes off 0.175 for
// each second of the elapsed time it is given.
constexpr double kReleaseDeceleration = 0.5;
// The walker cannot climb a step higher than this share of a track width...
constexpr double kMaxClimb = 0.35;
// ...nor stand up higher than this share.
constexpr double kMaxEyeHeight = 0.5;
// The chase eye moves by this per poll and stays strictly within the limit.
constexpr double kChaseStep = 0.1;
constexpr double kChaseLimit = 1.5;
constexpr double kBackAngle = 180.0;
constexpr double kSideAngle = 90.0;
constexpr double kMicrosecondsPerSecond = 1000000.0;
// Environment flag: the layout has no water, so ground below 0 is real.
constexpr UInt32 kEnvironmentNoWater = 2;
// The arrow keys' characters: left, right, up, down.
constexpr SInt16 kLeftArrow = 28;
constexpr SInt16 kRightArrow = 29;
constexpr SInt16 kUpArrow = 30;
constexpr SInt16 kDownArrow = 31;
constexpr SInt16 kFirstPrinting = 0x20;
constexpr SInt16 kLastPrinting = 0x7E;
constexpr UInt32 kCodeMask = 0xFFFF;

// Dividing as double keeps the fractions of a second, which the walk needs because two polls lie
// close together.
double NowSeconds() {
    return double(ClockSource::Current().NowMicroseconds()) / kMicrosecondsPerSecond;
}

bool IsPrintingChar(SInt16 code) {
    return code >= kFirstPrinting && code <= kLastPrinting;
}

// The character is in the low 16 bits of the stored code. A modifier entry is never looked up as a
// printing character, even if its code lies between 0x20 and 0x7E.
bool BindingDown(const CVantorelDocument::KeyInfo& binding) {
    const auto code = SInt16(binding.code & kCodeMask);
    const bool modifier = binding.modifier == CVantorelDocument::KeyInfo::kModifierEntry;
    return CKeyUtil::CheckKeyDown(!modifier && IsPrintingChar(code), CPreferenceWindow::ConvertVirtualKey(modifier, code));
}

bool ArrowDown(SInt16 arrow) {
    return CKeyUtil::CheckKeyDown(false, CPreferenceWindow::ConvertVirtualKey(false, arrow));
}

// Returns false when there are no bindings; keys then stays as the caller passed it, so a fresh
// KeyDownBool reads as nothing held.
bool ReadKeys(KeyDownBool& keys) {
    const CPreferenceWindow::ControlKeyInfo* bindings = CPreferenceWindow::GetControlKeyInfo();
    CCheckKeyPressThread::convertControlKeyInfo2KeyDownBool(bindings, keys);
    return bindings != nullptr;
}

bool TurnHeld(const KeyDownBool& keys) {
    return keys.forward || keys.back || keys.turnLeft || keys.turnRight;
}

double KeyStep(const KeyDownBool& keys) {
    return keys.run ? kRunStep : kWalkStep;
}

// The ground under (x, z); below 0 counts as 0 on a layout with water.
double Ground(CDocumentRenderer& renderer, const CVantorelDocument& document, double x, double z) {
    const double ground = renderer.GetLandscapeDepth(x, z);
    // With water a depth of -2 comes back as 0, so the walker is measured from the surface; with
    // the no-water flag set it stays -2.
    return ground < 0 && !document.GetEnvironmentControlFlg(kEnvironmentNoWater) ? 0.0 : ground;
}

// Speeds up toward the top speed: faster below half of it.
void Accelerate(double& speed, double dt, double acceleration, double maximum) {
    // With maximum 1.0, acceleration 0.35 and dt 0.1, a speed of 0 rises by 0.105, but a speed of
    // 0.6 by only 0.035. The next line cuts off overshoot.
    speed += speed < maximum / 2 ? dt * acceleration * kStartBoost : dt * acceleration;
    speed = std::min(speed, maximum);
}

void SlowDown(double& speed, double acceleration, double elapsed) {
    speed = std::max(0.0, speed - kReleaseDeceleration * acceleration * elapsed);
}

} // namespace

CCheckKeyPressThread::CCheckKeyPressThread() {
    // The object registers itself here, before Resume is called on it, so
    // CreateCCheckKeyPressThread can return the static pointer.
    if (sCCheckKeyPressThread == nullptr) sCCheckKeyPressThread = this;
    // A thread started in another view may reach the walk-through later: it walks from
    // the defaults too.
    SetWalkDefaults(mWalk);
}

CCheckKeyPressThread::~CCheckKeyPressThread() {
    // The check keeps an object that was never registered from clearing another one's entry.
    if (sCCheckKeyPressThread == this) sCCheckKeyPressThread = nullptr;
}

CCheckKeyPressThread* CCheckKeyPressThread::CreateCCheckKeyPressThread() {
    if (sCCheckKeyPressThread == nullptr) (new CCheckKeyPressThread)->Resume();
    return sCCheckKeyPressThread;
}

CCheckKeyPressThread* CCheckKeyPressThread::GetCCheckKeyPressThread() {
    return sCCheckKeyPressThread;
}

void CCheckKeyPressThread::SetWalkDefaults(WalkthroughInfo& info) {
    // The whole state is cleared first, so speeds, times and saved keys return to zero and a walk
    // in progress stops.
    info = WalkthroughInfo{};
    info.maxSpeed = kMaxSpeed;
    info.acceleration = kAcceleration;
    info.maxTurnSpeed = kMaxTurnSpeed;
    info.turnAcceleration = kTurnAcceleration;
}

void CCheckKeyPressThread::initWalkthroughInfo(WalkthroughInfo& info, bool apply) {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    // In any other view, or without a renderer, info keeps its values.
    if (apply && renderer != nullptr && renderer->Get3DViewType() == CDocumentRenderer::kWalkthroughView) {
        SetWalkDefaults(info);
    }
}

void CCheckKeyPressThread::convertControlKeyInfo2KeyDownBool(const CPreferenceWindow::ControlKeyInfo* bindings,
                                                            KeyDownBool& keys) {
    if (bindings == nullptr) return;
    // The bindings' order: forward, back, turn left, turn right, run, step left, step
    // right, stand up, crouch.
    SInt32* const targets[] = {&keys.forward, &keys.back,      &keys.turnLeft, &keys.turnRight, &keys.run,
                               &keys.stepLeft, &keys.stepRight, &keys.standUp,  &keys.crouch};
    // This checks the number of targets but not their order. A key added or moved in the
    // preferences must be moved in the list above too, or it drives the wrong action.
    static_assert(std::size(targets) == CVantorelDocument::PreferenceData::kKeyCount);
    for (size_t index = 0; index < std::size(targets); ++index) *targets[index] = BindingDown(bindings->keys[index]);
    // The loop has overwritten the fields, so the arrows must be added after it. Run, the side
    // steps, stand up and crouch have no arrow key.
    keys.forward |= ArrowDown(kUpArrow);
    keys.back |= ArrowDown(kDownArrow);
    keys.turnLeft |= ArrowDown(kLeftArrow);
    keys.turnRight |= ArrowDown(kRightArrow);
}

bool CCheckKeyPressThread::Step() {
    if (CDocumentRenderer::GetCDocumentRenderer() == nullptr) return false;
    return CheckKeyPress();
}

bool CCheckKeyPressThread::CheckKeyPress() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    // A poll during drawing changes nothing but returns true, so the thread lives on and tries
    // again.
    if (renderer == nullptr || renderer->IsDrawing()) return true;
    switch (renderer->Get3DViewType()) {
    case CDocumentRenderer::kWalkthroughView: return CheckKeyPress_Walkthrough();
    case CDocumentRenderer::kChaseView: return CheckKeyPress_ChaseTrain();
    case CDocumentRenderer::kTrainViewAhead:
    case CDocumentRenderer::kTrainViewSide:
    case CDocumentRenderer::kTrainViewOtherSide:
    case CDocumentRenderer::kTrainViewBehind: return CheckKeyPress_Train();
    case CDocumentRenderer::kOverviewView: return CheckKeyPress_Default();
    default: return true;
    }
}

bool CCheckKeyPressThread::CheckKeyPress_Default() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    if (CVantorelDocument::GetCVantorelDocument() == nullptr || renderer == nullptr) return true;
    KeyDownBool keys;
    // The result can be ignored here: without bindings all keys stay 0, nothing turns and TurnHeld
    // ends the polling.
    ReadKeys(keys);
    const double step = KeyStep(keys);
    if (keys.turnLeft || keys.turnRight) {
        // Left wins when both turn keys are down. One poll turns by 2 degrees, or by 6 with run
        // held.
        renderer->SetRenderYrot(camera_turns::TurnPositive(renderer->GetRenderYrot(), keys.turnLeft ? -step : step));
    }
    if (keys.forward || keys.back) {
        renderer->SetRenderXrot(camera_turns::TurnPositive(renderer->GetRenderXrot(), keys.back ? -step : step));
    }
    return TurnHeld(keys);
}

bool CCheckKeyPressThread::CheckKeyPress_Train() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    KeyDownBool keys;
    if (CVantorelDocument::GetCVantorelDocument() == nullptr || renderer == nullptr ||
        renderer->GetCameraTrain() == nullptr || !ReadKeys(keys)) {
        return false;
    }
    const double step = KeyStep(keys);
    if (keys.turnLeft || keys.turnRight) {
        renderer->SetCameraRotateH(camera_turns::Turn(renderer->GetCameraRotateH(), keys.turnLeft ? -step : step));
    }
    if (keys.forward || keys.back) {
        // Forward lowers the angle here, whereas in the overview it raises it.
        renderer->SetCameraRotateV(camera_turns::Turn(renderer->GetCameraRotateV(), keys.forward ? -step : step));
    }
    return TurnHeld(keys);
}

bool CCheckKeyPressThread::CheckKeyPress_ChaseTrain() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    KeyDownBool keys;
    CTrainItem* train = renderer != nullptr ? renderer->GetCameraTrain() : nullptr;
    if (CVantorelDocument::GetCVantorelDocument() == nullptr || train == nullptr || !ReadKeys(keys)) return false;
    const double step = KeyStep(keys);
    if (keys.turnLeft || keys.turnRight) {
        renderer->SetCameraRotateH(camera_turns::Turn(renderer->GetCameraRotateH(), keys.turnLeft ? -step : step));
    }
    const bool moving = keys.forward || keys.back || keys.stepLeft || keys.stepRight;
    if (C3DItemObject* item = train->GetC3DItemObject(); item != nullptr && moving) {
        vertex eye;
        item->GetCameraChaseEye(eye);
        // At most one of these moves is made per poll, tried in this order. An eye at y 1.35 goes
        // up to 1.45, but from there 1.55 would pass the limit, so the test fails and the next
        // held key gets its turn.
        if (keys.forward && eye.y + kChaseStep < kChaseLimit) eye.y += kChaseStep;
        else if (keys.back && eye.y - kChaseStep > -kChaseLimit) eye.y -= kChaseStep;
        else if (keys.stepLeft && eye.z - kChaseStep > -kChaseLimit) eye.z -= kChaseStep;
        else if (keys.stepRight && eye.z + kChaseStep < kChaseLimit) eye.z += kChaseStep;
        item->SetCameraChaseEye(eye);
    }
    return TurnHeld(keys) || keys.stepLeft || keys.stepRight;
}

bool CCheckKeyPressThread::CheckKeyPress_Walkthrough() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    KeyDownBool keys;
    bool held = false;
    WalkthroughInfo& walk = mWalk;
    if (renderer != nullptr && document != nullptr && ReadKeys(keys)) {
        const double width = renderer->GetTrackWidth();
        const double rail = renderer->GetTrackRailThickness();
        vertex eye;
        vertex target;
        renderer->GetCameraEye(eye, target);
        const double ground = Ground(*renderer, *document, eye.x, eye.z);
        // Run alone does not count as held, since it only scales other moves.
        held = keys.turnLeft || keys.turnRight || keys.stepLeft || keys.stepRight || keys.forward || keys.back ||
               keys.standUp || keys.crouch;
        double now = NowSeconds();
        if (held) {
            // Zero means that no press has been timed yet. The start is kept over later polls, so
            // dt below grows with the whole time held, not with the time since the last poll.
            if (walk.startTime == 0) {
                walk.startTime = now;
                walk.releaseTime = 0;
            }
            // On the first poll the moves are timed from the press itself, not from zero on the
            // clock.
            if (walk.lastTime == 0) walk.lastTime = walk.startTime;
            if (now == walk.startTime) now = NowSeconds();
            const double dt = now - walk.startTime;
            if (walk.releaseTime == 0) {
                Accelerate(walk.speed, dt, walk.acceleration, walk.maxSpeed);
                Accelerate(walk.turnSpeed, dt, walk.turnAcceleration, walk.maxTurnSpeed);
            }
            // Saved on every poll with a key held, so a press during the slowdown also sets the
            // direction for the rest of the walk.
            walk.savedKeys = keys;
        }
        // After a release the walker goes on in its last direction while it slows down.
        if (walk.releaseTime != 0) keys = walk.savedKeys;
        const double run = keys.run ? kRunFactor : 1.0;
        if (keys.turnLeft || keys.turnRight) {
            // Turn speed is in degrees per second: 0.1 s at 30 gives 3 degrees, or 9 when running.
            // Left is negative.
            const double angle = (now - walk.lastTime) * walk.turnSpeed * run * (keys.turnLeft ? -1 : 1);
            vertex turned = target;
            COpenGLUtil::calc_rotate(angle, turned.x, turned.z, eye.x, eye.z, false);
            // The check gets a copy, so a turn cannot shift the eye. A result of 0 refuses the
            // turn and the old target stays.
            vertex testEye = eye;
            if (renderer->CheckCameraEye(testEye, turned, false) != 0) target = turned;
        }
        if (keys.stepLeft || keys.stepRight || keys.forward || keys.back) {
            // Speed is in track widths per second: with width 10, speed 1.0 and 0.1 s the walker
            // moves by 1, or by 3 when running.
            const double distance = width * (now - walk.lastTime) * walk.speed * run;
            // One direction is taken per poll: back goes before the side steps, and those before
            // forward.
            const double angle = keys.back       ? kBackAngle
                                 : keys.stepLeft  ? -kSideAngle
                                 : keys.stepRight ? kSideAngle
                                                  : 0.0;
            vertex newEye = eye;
            vertex newTarget = target;
            COpenGLUtil::calc_distance(eye.x, eye.z, target.x, target.z, distance, newEye.x, newEye.z, angle);
            // Seen from the target, the eye lies the opposite way, so 180 degrees are taken off.
            // Eye and target then shift in parallel and the view direction is kept.
            COpenGLUtil::calc_distance(target.x, target.z, eye.x, eye.z, distance, newTarget.x, newTarget.z,
                                       angle - kBackAngle);
            vertex checkEye = newEye;
            vertex checkTarget = newTarget;
            const double newGround = Ground(*renderer, *document, newEye.x, newEye.z);
            // With width 10 a rise of 3 is allowed and a rise of 4 is not. Going down gives a
            // negative difference, which always passes this part.
            if (renderer->CheckCameraEye(checkEye, checkTarget, false) != 0 &&
                newGround - ground < kMaxClimb * width) {
                eye = newEye;
                target = newTarget;
                if (ground > 0 && newGround == 0) renderer->SetCameraRotateV(0);
            }
        }
        // Both keys together cancel out. Each poll moves the eye by one rail thickness, and
        // crouching never takes it below that height: with rail 0.5, an eye at 1.2 drops to 0.7
        // and stays there.
        if (keys.crouch != keys.standUp) {
            if (keys.crouch && eye.y - rail >= rail) eye.y -= rail;
            else if (keys.standUp && eye.y + rail <= kMaxEyeHeight * width) eye.y += rail;
        }
        if (held || walk.speed > 0 || walk.turnSpeed > 0) {
            if (renderer->CheckCameraEye(eye, target, true) == 0) {
                // A refused position is not written to the renderer and counts as a release, so
                // the walker slows down even with the key still down.
                held = false;
            } else {
                renderer->SetCameraEye(eye, target);
            }
            if (!held && (walk.speed > 0 || walk.turnSpeed > 0)) {
                now = NowSeconds();
                // Set once per release, so the elapsed time is 0 on the first slowing poll and
                // grows from then on.
                if (walk.releaseTime == 0) walk.releaseTime = now;
                SlowDown(walk.speed, walk.acceleration, now - walk.releaseTime);
                SlowDown(walk.turnSpeed, walk.turnAcceleration, now - walk.releaseTime);
            }
            // The next poll moves only for the time after this point; without it, time already
            // walked would count again.
            walk.lastTime = now;
        }
    }
    // Staying true until both speeds reach 0 keeps the polling alive for the slowdown after the
    // keys are up.
    return held || walk.speed > 0 || walk.turnSpeed > 0;
}
