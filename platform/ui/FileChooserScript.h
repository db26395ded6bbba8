// Scripted answers of the file chooser, for tests: while answers are queued, each open or
// save takes the next one (a file, or a cancel) instead of showing a dialog, and the
// request is kept so tests can ask its filter and preview.
#pragma once

#include "platform/ui/UFileChooser.h"

struct FileChooserAnswer {
    bool cancel = false;
    FileChoice choice;
};

class FileChooserScript {
public:
    FileChooserScript() = delete;

    static void Choose(const FSSpec& file, size_t typeIndex = 0);
    static void Cancel(size_t typeIndex = 0);
    // Takes the next queued answer, if any.
    static bool Take(FileChooserAnswer& answer);
    // Forgets the answers and the requests seen.
    static void Clear();

    static void NoteOpen(const OpenFileRequest& request);
    static void NoteSave(const SaveFileRequest& request);
    // How many choosers ran, and the last request of each kind.
    static UInt32 ShownCount();
    static const OpenFileRequest& LastOpen();
    static const SaveFileRequest& LastSave();
};
