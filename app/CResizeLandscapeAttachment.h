// CResizeLandscapeAttachment: the handles of a landscape picture. Its frame saves the
// picture's item for undo before each move or resize it starts. Selecting the picture shows
// its item in the landscape panel.
#pragma once

#include "util/ui/CResizePaneAttachment.h"
#include "util/ui/CResizePaneAttachmentFrame.h"

class CResizeLandscapeAttachment : public CResizePaneAttachment {
public:
    // Resizable, seeing every message, the pane still getting its own.
    explicit CResizeLandscapeAttachment(LPane* pane);

    // Replaces the frame made so far by a landscape frame.
    void createCResizePaneAttachmentFrame() override;
    void Select() override;
};

class CResizeLandscapeAttachmentFrame : public CResizePaneAttachmentFrame {
public:
    CResizeLandscapeAttachmentFrame(LPane& pane, CResizePaneAttachment* attachment)
        : CResizePaneAttachmentFrame(pane, attachment) {}

    Boolean cursorMouseDown(Point start) override;
};
