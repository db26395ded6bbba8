// The commander that commands start from, and the flag that tells the controls showing
// command states to ask again.
#pragma once

#include "platform/ui/UITypes.h"

class LCommander;

// The commander that menu commands and command buttons start from: the target, unless it
// stands in a tool window, where the front regular window takes them; null under a modal
// dialog.
LCommander* FindCommandTarget();

// Whether command states may have changed since the controls that show them last asked:
// set by user input, commands and target switches, cleared by the application after each
// pass of its loop has served the repeaters.
Boolean GetUpdateCommandStatus();
void SetUpdateCommandStatus(Boolean update);
