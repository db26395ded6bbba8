// The command palette: a floating window of bevel buttons, each sending one editor command
// to the target and showing by its enabled state whether the command is possible now.
// One palette at a time; it keeps its bounds from one run to the next.
#pragma once

#include "platform/ui/LCmdBevelButton.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"
#include "util/ui/SoleWindow.h"

class CCommandToolWindow : public LWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CmdW");
    static constexpr ResIDT kLayoutID = 11907;

    explicit CCommandToolWindow(LStream* stream);
    ~CCommandToolWindow() override;

    static CCommandToolWindow* GetCCommandToolWindow() { return SoleWindow<CCommandToolWindow>::Get(); }
    // Builds the palette of the layout under the super commander and shows it, unless one
    // is open; the result is the palette open afterwards, or null.
    static CCommandToolWindow* CreateCCommandToolWindow(ResIDT layoutID, LCommander* superCommander);

    // Moves the palette to its stored bounds, when a non-empty record of them exists.
    virtual void FinishCreateSelf();
};

// The palette's content view.
class CCommandToolView : public LView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CmdV");
    using LView::LView;
};

// A palette button: sends its command, or its message when it names no command, and asks
// for that command's status also once in a long while without events.
class CCommandToolCmdBevelButton : public LCmdBevelButton {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CmdB");
    // Seconds between the status updates that come without an event.
    static constexpr double kStatusInterval = 5000.0;

    explicit CCommandToolCmdBevelButton(LStream* stream, UInt32 implementationID = imp_class_ID);
};
