// Command bevel buttons: sending their command and following its status.
#include "platform/ui/LCmdBevelButton.h"

#include "platform/ui/LCommander.h"
#include "platform/ui/CommandStatus.h"
#include "platform/ui/LStream.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// Ties a bevel button to one command of the target commander. Broadcasting the button's value
// sends the command out; UpdateCommandStatus brings the target's answer back as enabled state and
// value. SpendTime and the optional timer both lead to that update.
constexpr double kMillisecondsPerSecond = 1000.0;
// The longest interval a Qt timer takes, in milliseconds.
constexpr double kLongestInterval = double(std::numeric_limits<int>::max());

} // namespace

LCmdBevelButton::LCmdBevelButton(LStream* stream, UInt32)
    : LBevelButton(stream), mCommand(CommandT(stream->ReadCode("command", 0))) {
    StartRepeating();
}

LCmdBevelButton::~LCmdBevelButton() = default;

void LCmdBevelButton::SpendTime(const EventRecord&) {
    // The flag is shared by all commanders; ProcessCommand and SwitchTarget raise it.
    if (GetUpdateCommandStatus()) UpdateCommandStatus();
}

Boolean LCmdBevelButton::WantsTick() const {
    return GetUpdateCommandStatus();
}

void LCmdBevelButton::UpdateCommandStatus() {
    LCommander* target = FindCommandTarget();
    if (mCommand == 0 || target == nullptr) return;
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    target->ProcessCommandStatus(mCommand, enabled, usesMark, mark, name);
    enabled ? Enable() : Disable();
    if (usesMark) {
        // Showing the mark is not a click: nothing is sent meanwhile.
        mServing = true;
        SetValue(mark != 0 ? 1 : 0);
        mServing = false;
    }
}

void LCmdBevelButton::StartStatusTimer(double seconds) {
    // Assigning a new timer destroys the former one, so a second call replaces the interval
    // instead of adding another.
    mTimer = std::make_unique<QTimer>();
    // Clamped as a double, before the cast, because converting an out-of-range value to int is
    // undefined. 0.25 seconds gives 250 ms; zero or less gives 1 ms.
    mTimer->setInterval(int(std::clamp(seconds * kMillisecondsPerSecond, 1.0, kLongestInterval)));
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { UpdateCommandStatus(); });
    mTimer->start();
}

void LCmdBevelButton::BroadcastValueMessage() {
    LCommander* target = FindCommandTarget();
    if (mServing || mCommand == 0 || target == nullptr) return;
    // A button with a menu sends the chosen item in place of its value. The target gets a pointer
    // to this local, good only during the call.
    SInt32 value = HasMenu() ? GetCurrentMenuItem() : GetValue();
    target->ProcessCommand(mCommand, &value);
}
