// The file chooser service: one existing file to open (a type pop-up, a filter asked per
// file, a preview drawn into an offscreen image) or a place to save a new file (a default
// name, replace confirmation, a format pop-up). The real dialogs are Qt's own (not the
// desktop's), so tests can drive them; FileChooserScript answers them instead.
#pragma once

#include "platform/Errors.h"
#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Whether to list a file, under the pop-up item chosen (0-based). Folders are always listed.
using FileFilterProc = std::function<Boolean(const FSSpec& file, size_t typeIndex)>;
// Draws the preview of a file into image, fitted inside area; false when there is none.
using FilePreviewProc = std::function<Boolean(const FSSpec& file, GWorldPtr image, const Rect& area)>;
// Why a save dialog refuses a name: none, a name where another file's sidecar is kept
// ("._name"), or a name too long to keep a sidecar beside it.
enum class NameRefusal { kNone, kSidecarName, kTooLong };
// Tells the user that a name typed in a save dialog cannot be used, and why.
using RefusedNameNotice = std::function<void(const std::string& name, NameRefusal why)>;

struct OpenFileRequest {
    std::string title;
    // The type pop-up's items; empty: one item that lists every file the filter takes.
    std::vector<std::string> typeNames;
    FileFilterProc filter;   // null: every file
    FilePreviewProc preview; // null: no preview
};

struct SaveFileRequest {
    std::string title;
    std::string defaultName;
    // The folder the dialog opens in; empty: the folder the last file dialog ended in.
    std::string folder;
    // The format pop-up's items; empty: no formats.
    std::vector<std::string> formatNames;
    // Each format's file name suffix without its dot ("vnl"), beside formatNames: the
    // dialog lists the files that end in it and adds it to a name typed without a suffix.
    // Empty, or an empty suffix: every file is listed and names are taken as typed.
    std::vector<std::string> formatSuffixes;
};

struct FileChoice {
    FSSpec file;
    // The pop-up item chosen last, also when the user cancelled.
    size_t typeIndex = 0;
};

class UFileChooser {
public:
    UFileChooser() = delete;

    // The side of the square preview area, in pixels.
    static constexpr SInt16 kPreviewSize = 160;

    // noErr with the chosen existing file, or userCanceledErr.
    static OSErr AskOpenOneFile(const OpenFileRequest& request, FileChoice& choice);
    // noErr with the chosen place, or userCanceledErr; the user has confirmed replacing an
    // existing file. The place is the one typed even when the file, or its folder, does not
    // exist or the way to it is no folder: the caller's save then fails and says why. A
    // name that Refusal refuses is not answered: the notice says why and the dialog asks
    // again, in that folder with that name.
    static OSErr AskSaveFile(const SaveFileRequest& request, FileChoice& choice);
    // Whether a save dialog refuses the name, and why.
    static NameRefusal Refusal(const std::string& name);
    // What tells the user of a refused name; none by default.
    static void SetRefusedNameNotice(RefusedNameNotice notice);
    // Save As of a document under its current name: true with the chosen place.
    static bool AskSaveDocument(const std::string& defaultName, FSSpec& chosen);
    static bool AskSaveDocument(const SaveFileRequest& request, FSSpec& chosen);
    // The name with ".suffix" added when it has no suffix of its own; unchanged when the
    // suffix is empty.
    static std::string WithDefaultSuffix(const std::string& name, const std::string& suffix);

    // The preview of a file as the open dialog shows it: a white 32-bit image of the
    // preview area with the request's preview drawn into it; null when there is none.
    static GWorldPtr NewPreviewImage(const OpenFileRequest& request, const FSSpec& file);
};
