// Builds windows and pane trees from the window layouts, resources/layouts/<id>.json:
// a window record whose "panes" hold pane records, each naming its class by a
// four-character "class" registered with URegistrar; a record's "attachments" hold
// attachment records named the same way. A window record's "position" "parent" brings the
// window up centred over the front document window (PlaceOverFrontWindow) rather than at
// its frame. Any bytes give either a whole window or a clear
// error naming the file, the pane and the field, never half a window.
#pragma once

#include "platform/ui/UITypes.h"

#include <memory>
#include <string>

class LCommander;
class LListener;
class LView;
class LWindow;

class UReanimator {
public:
    UReanimator() = delete;

    // The window of the layout, hidden, under the super commander; null on error.
    static LWindow* ReadWindow(ResIDT layoutID, LCommander* superCommander);
    // The same as a T, built with the super commander as the default commander (which its
    // panes take); null, with nothing left over, when the layout gives no T.
    template <class T> static T* ReadWindowAs(ResIDT layoutID, LCommander* superCommander) {
        LWindow* built = ReadWindowUnderDefault(layoutID, superCommander);
        auto* window = dynamic_cast<T*>(built);
        if (window == nullptr) DeleteWindow(built);
        return window;
    }
    // The same from the layout's bytes (fileName names it in errors).
    static LWindow* ReadWindowFrom(const std::string& bytes, const std::string& fileName,
                                   LCommander* superCommander);
    // Builds the layout's panes into an existing view; false on error (nothing added).
    static Boolean ReadPanesInto(ResIDT layoutID, LView* view);
    // A layout read and parsed once, for views that build the same panes many times.
    class ParsedLayout;
    // The parsed layout, or null (the reason in LastError()) when it is missing or malformed.
    static std::shared_ptr<const ParsedLayout> ParseLayoutFile(ResIDT layoutID);
    // Builds the parsed layout's panes into the view; false on error (nothing added).
    static Boolean BuildPanesInto(const ParsedLayout& layout, LView* view);

    // Adds the listener to every control in the view and its sub-views.
    static void LinkListenerToControls(LListener* listener, LView* view);

    static LWindow* ReadWindowUnderDefault(ResIDT layoutID, LCommander* superCommander);
    static void DeleteWindow(LWindow* window);
    // The reason of the last failure, empty after success.
    static const std::string& LastError();

    // Limits on what a layout may hold.
    static constexpr size_t kMaxLayoutBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;
    static constexpr size_t kMaxPanes = 100000;
};
