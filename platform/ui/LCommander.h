// Commanders obey menu commands and keys. They form a chain from the target (the
// commander on duty, usually the front window or its focused part) up to the
// application; what one does not handle passes to its super commander.
#pragma once

#include "platform/ui/UITypes.h"

#include <vector>

class LCommander {
public:
    explicit LCommander(LCommander* superCommander = nullptr);
    LCommander(const LCommander&) = delete;
    LCommander& operator=(const LCommander&) = delete;
    // Deletes the sub commanders first; a target inside passes the duty upward.
    virtual ~LCommander();

    // Handles the command, or passes it up; false when nobody handled it.
    virtual Boolean ObeyCommand(CommandT command, void* ioParam);
    // Whether the command is enabled now, its mark and, when name is set, a new menu text.
    // Passes up; at the top of the chain a command is disabled and unmarked.
    virtual void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255 outName);
    // Handles the key, or passes it up.
    virtual Boolean HandleKeyPress(const EventRecord& keyEvent);
    // Whether the commanders allow the application to quit (a save check may ask).
    virtual Boolean AttemptQuit(SInt32 saveOption);

    // Obey, status and key handling starting at this commander.
    Boolean ProcessCommand(CommandT command, void* ioParam = nullptr);
    void ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                              UInt16& outMark, Str255 outName);
    Boolean ProcessKeyPress(const EventRecord& keyEvent);

    LCommander* GetSuperCommander() const { return mSuperCommander; }
    void SetSuperCommander(LCommander* superCommander);
    const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }

    // The commander on duty; commands and keys start there.
    static LCommander* GetTarget() { return sTarget; }
    // Puts the new target on duty (every commander from it up is on duty); false for null.
    static Boolean SwitchTarget(LCommander* newTarget);
    Boolean IsTarget() const { return sTarget == this; }
    Boolean IsOnDuty() const;

    // The super commander that windows and dialogs are made under when none is given.
    static LCommander* GetDefaultCommander() { return sDefaultCommander; }
    static void SetDefaultCommander(LCommander* commander) { sDefaultCommander = commander; }

protected:
    // Called when this commander becomes or stops being the target.
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}

private:
    LCommander* mSuperCommander = nullptr;
    std::vector<LCommander*> mSubCommanders;

    static LCommander* sTarget;
    static LCommander* sDefaultCommander;
};
