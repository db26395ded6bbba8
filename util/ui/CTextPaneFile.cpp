// A text pane's 'TxtP' resource.
#include "util/ui/CTextPane.h"

#include "platform/Errors.h"
#include "util/ResourceForkAccess.h"
#include "util/ui/TxtPResource.h"

// Moves a pane's text and attributes to and from one resource, using the pane's own setters.
// Loading parses into a local TxtPResource first, so nothing on the pane changes until the whole
// resource has been read. Saving also writes the port frame, which loading does not apply.
OSErr CTextPane::LoadFile(const FSSpec& file, SInt16 id) {
    std::string bytes;
    const OSErr error = LoadResorceBuffer(file, kTxtPType, id, bytes);
    if (error != noErr) {
        ClearTextPane();
        return error;
    }
    TxtPResource resource;
    if (!ReadTxtP(bytes, resource)) return badFileFormat;
    // Attributes go in first and without an update, so that the text is measured with them.
    SetTextAttribute(&resource.attributes, false);
    if (resource.text.empty()) ClearTextPane();
    else SetTextPtr(resource.text.data(), SInt32(resource.text.size()));
    UpdateTextPane();
    Enable();
    Refresh();
    return noErr;
}

OSErr CTextPane::SaveFile(const FSSpec& file, SInt16 id, UInt32 creator, UInt32 fileType) {
    if (!IsVisible()) {
        RemoveResorce(file, kTxtPType, id);
        return noErr;
    }
    TxtPResource resource;
    CalcPortFrameRect(resource.frame);
    GetTextAttribute(&resource.attributes);
    GetTextStr(resource.text);
    const std::string bytes = WriteTxtP(resource);
    return SaveResorceBuffer(file, kTxtPType, creator, fileType, id, bytes.data(), SInt32(bytes.size()), nullptr);
}
