// Scripted answers of modal dialogs, for tests: the next dialog of a layout id, after a
// number of passes, gets its fields set and answers the message. The window is built and
// shown as always.
#pragma once

#include "platform/ui/UITypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DialogAnswer {
    MessageT message = msg_OK;
    // Texts put into panes (by id) before answering.
    std::vector<std::pair<PaneIDT, std::string>> fields;
    UInt32 afterPasses = 0;
    // Sees the dialog as the user would, just before the answer.
    std::function<void(class LWindow*)> inspect;
};

class DialogScript {
public:
    DialogScript() = delete;
    // Queues an answer for the next dialog of the layout.
    static void Answer(ResIDT layoutID, const DialogAnswer& answer);
    // Takes the answer queued for the layout, if any.
    static bool Take(ResIDT layoutID, DialogAnswer& answer);
    // Whether an answer is queued for the layout.
    static bool HasAnswer(ResIDT layoutID);
    static void Clear();
    // How many dialogs ran (per layout), for tests that check a dialog appeared.
    static UInt32 ShownCount(ResIDT layoutID);
    static void NoteShown(ResIDT layoutID);
};
