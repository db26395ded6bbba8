// CCheckKeyPressThread: while a bound key is held in the 3D view (and, walking, while the
// walker still slows down), moves the renderer's camera by the key bindings: the overview
// turns the layout, the train views turn the camera, the chase view moves the chase eye,
// the walk-through walks with acceleration. It never draws and skips polls while the
// renderer draws.
#pragma once

#include "platform/threads/LThread.h"
#include "windows/CPreferenceWindow.h"

class CCheckKeyPressThread : public LThread {
public:
    // The keys held at one poll (1 = held).
    struct KeyDownBool {
        SInt32 forward = 0;
        SInt32 back = 0;
        SInt32 turnLeft = 0;
        SInt32 turnRight = 0;
        SInt32 stepLeft = 0;
        SInt32 stepRight = 0;
        SInt32 run = 0;
        SInt32 standUp = 0;
        SInt32 crouch = 0;
    };
    // The state of one walk; times in seconds.
    struct WalkthroughInfo {
        double speed = 0;
        double maxSpeed = 0;
        double acceleration = 0;
        double turnSpeed = 0;
        double maxTurnSpeed = 0;
        double turnAcceleration = 0;
        double startTime = 0;
        double releaseTime = 0;
        double lastTime = 0;
        KeyDownBool savedKeys;
    };

    static constexpr double kMaxSpeed = 1.0;
    static constexpr double kAcceleration = 0.35;
    static constexpr double kMaxTurnSpeed = 30.0;
    static constexpr double kTurnAcceleration = 6.0;

    // The thread, made and started when none runs.
    static CCheckKeyPressThread* CreateCCheckKeyPressThread();
    static CCheckKeyPressThread* GetCCheckKeyPressThread();
    ~CCheckKeyPressThread() override;

    // The walk defaults, set only in the walk-through view when apply is true.
    static void initWalkthroughInfo(WalkthroughInfo& info, bool apply);
    static void SetWalkDefaults(WalkthroughInfo& info);
    // The keys of the bindings held now (each direction also by its arrow key).
    static void convertControlKeyInfo2KeyDownBool(const CPreferenceWindow::ControlKeyInfo* bindings,
                                                  KeyDownBool& keys);

    // One poll by the renderer's view type; false ends the thread.
    bool CheckKeyPress();
    bool CheckKeyPress_Walkthrough();
    bool CheckKeyPress_ChaseTrain();
    bool CheckKeyPress_Train();
    bool CheckKeyPress_Default();
    void initWalkthroughInfo() { initWalkthroughInfo(mWalk, true); }
    const WalkthroughInfo& GetWalkthroughInfo() const { return mWalk; }

protected:
    bool Step() override;

private:
    CCheckKeyPressThread();

    WalkthroughInfo mWalk;
};
