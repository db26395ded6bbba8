// The class registry: four-character class ids of window layouts and the creators that
// build a pane of the class from its layout record.
#pragma once

#include "platform/ui/UITypes.h"

class LAttachment;
class LPane;
class LStream;

using ClassCreatorFunc = LPane* (*)(LStream* stream);
using AttachmentCreatorFunc = LAttachment* (*)(LStream* stream);

class URegistrar {
public:
    URegistrar() = delete;
    // Registers or replaces the creator of the class id.
    static void RegisterClass(ClassIDT classID, ClassCreatorFunc creator);
    // The creator, or null when the class id is not registered.
    static ClassCreatorFunc FindCreator(ClassIDT classID);
    // The same for the attachments a pane record lists under "attachments".
    static void RegisterAttachment(ClassIDT classID, AttachmentCreatorFunc creator);
    static AttachmentCreatorFunc FindAttachmentCreator(ClassIDT classID);
};

// The creator of class T: constructs it from the stream.
template <class T> struct TRegistrar {
    static LPane* CreateFromStream(LStream* stream) { return new T(stream); }
    static void Register(ClassIDT classID) { URegistrar::RegisterClass(classID, &CreateFromStream); }
};

// The creator of attachment class T.
template <class T> struct TAttachmentRegistrar {
    static LAttachment* CreateFromStream(LStream* stream) { return new T(stream); }
    static void Register(ClassIDT classID) { URegistrar::RegisterAttachment(classID, &CreateFromStream); }
};
