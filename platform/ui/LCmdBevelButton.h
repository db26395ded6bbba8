// The command bevel button: a bevel button that sends a menu command to the target
// commander when clicked, and takes its enabled state and mark from the target's status
// of that command after each event pass that may have changed it.
#pragma once

#include "platform/ui/LBevelButton.h"
#include "platform/ui/LPeriodical.h"

#include <memory>

class QTimer;

class LCmdBevelButton : public LBevelButton, public LPeriodical {
public:
    static constexpr ClassIDT imp_class_ID = FOUR_CHAR_CODE("ibbt");

    // Reads "command" (a number or a four-character code; 0 when missing) beside the
    // bevel button's fields, and serves after every event pass from now on.
    explicit LCmdBevelButton(LStream* stream, UInt32 implementationID = imp_class_ID);
    ~LCmdBevelButton() override;

    CommandT GetCommand() const { return mCommand; }
    void SetCommand(CommandT command) { mCommand = command; }

    // Serves the button when command states may have changed.
    void SpendTime(const EventRecord& event) override;
    // Only the passes that change command states serve it: no tick of its own.
    Boolean WantsTick() const override;
    // Asks the target for the command's status: disabled unless enabled, value 1 for a
    // non-zero mark when the status uses one. Nothing without a command or a target.
    void UpdateCommandStatus();
    // Serves the button again every interval, besides the event passes.
    void StartStatusTimer(double seconds);

protected:
    // A click sends the command with the button's value to the target.
    void BroadcastValueMessage() override;

private:
    CommandT mCommand = 0;
    bool mServing = false;
    std::unique_ptr<QTimer> mTimer;
};
