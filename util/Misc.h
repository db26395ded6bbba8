// Misc: static helpers of the utility library, one section per topic.
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"

#include <cstddef>

class LPane;
class LView;
#include <string>
#include <vector>

class Misc {
public:
    Misc() = delete;

    // --- Critical section -------------------------------------------------------------
    // The one process-wide critical section of the cooperative threads, counted: only the
    // outermost begin and end reach the Thread Manager. Begin and end must pair up; an end
    // without a begin is ignored.
    static void ThreadBeginCritical();
    static void ThreadEndCritical();
    // The nesting depth: 0 while the section is free.
    static SInt32 GetThreadCriticalCount();

    // --- File blocks (MiscFileBlock.cpp) ----------------------------------------------
    // Writes length bytes as the whole data fork of the file, creating the file (creator
    // '????', type 'TEXT') when it is missing. The new contents replace the old by rename,
    // so a failure leaves the old file as it was. A null block writes nothing.
    static OSErr writePtrFSSpec(const FSSpec& file, char* block, SInt32 length);
    // Reads count bytes from offset of the file's data fork (count -1: to its end; a range
    // past the end is cut there) into a new handle that the caller disposes. An empty fork
    // or an offset past its end gives noErr and no handle; on any error there is no handle
    // and the length is 0.
    static OSErr readHandleFSSpec(const FSSpec& file, Handle* handle, SInt32* length, SInt32 offset,
                                  SInt32 count);
    // The creation and modification dates of the file in seconds; left unchanged, with the
    // error returned, when they cannot be read.
    static OSErr getDateTimeFSSpec(const FSSpec& file, UInt32& created, UInt32& modified);

    // --- Keyboard script and random numbers -------------------------------------------
    // The current keyboard script.
    static SInt32 GetKeyScript();
    // Switches through the keyboard scripts until script is current or the round is back
    // where it began; returns the script current at the end.
    static SInt32 SetKeyScript(SInt32 script);
    // low + (high - low) * r / 2^31 for the next value r of the random source: from low
    // up to, not including, high.
    static float RangedRandom(float low, float high);
    // The random source of RangedRandom and of the terrain generator: returns a number from
    // 0 to 2^31 - 1 (std::rand by default); null goes back to the default.
    using RandomSource = int (*)();
    static void SetRandomSource(RandomSource random);
    // The next value of the random source.
    static int NextRandom();

    // --- String lists ('CST#') and text parsing --------------------------------------
    // String number index (from 0) of the application's string list 'CST#' listID into
    // text; empty when the list or the string is missing. Returns text's characters.
    static const char* LoadResorceCString(SInt16 listID, SInt32 index, std::string& text);
    // The same into one static string, valid until the next call.
    static const char* LoadResorceCString(SInt16 listID, SInt32 index);
    // Every string of the list 'CST#' listID in file's resources (the application's when
    // file has an empty name) into list; returns the resource error (noErr when found).
    static OSErr LoadResorceCString(const FSSpec& file, SInt16 listID,
                                    std::vector<std::string>& list);
    static OSErr LoadResorceCString(SInt16 listID, std::vector<std::string>& list);
    // Stores list as 'CST#' listID in file's resources (a file without a fork is given one
    // with the application as creator and type '????'); returns the resource error.
    static OSErr SaveResorceCString(const FSSpec& file, SInt16 listID,
                                    const std::vector<std::string>& list);

    // The end of the line that starts at position in buffer (length bytes): the LF of a
    // CR LF pair, else the first CR or LF, else the end of the buffer; null when position
    // lies outside the buffer.
    static void findEndLine(const char* buffer, SInt32 length, const char* position,
                            const char** end);
    // True when first lies after last or first..last (inclusive) holds only CR, LF and
    // spaces.
    static bool isEmptyLine(const char* first, const char* last);
    // Item number item (from 1) of first..last, items split by delimiter and the line
    // ending at the first CR or LF, into out (outSize bytes, zero-terminated, cut to fit);
    // false when the line has no such item.
    static bool getItem(const char* first, const char* last, char* out, std::size_t outSize,
                        SInt16 item, char delimiter);
    // The delimiters of first..last plus its first CR or LF (where counting stops).
    static SInt32 getItemCnt(const char* first, const char* last, char delimiter);
    // Line number lineNumber (from 1) of text into line; false when there is none.
    static bool GetLine(const std::string& text, SInt32 lineNumber, std::string& line);
    // Replaces every single-byte character of text equal to code's first character by
    // replacement; the bytes of a multi-byte UTF-8 character are passed over together.
    static void ReplaceCode(const char* code, const char* replacement, std::string& text);

    // --- Panes by pane id (MiscPanes.cpp) ----------------------------------------------
    // Each finds the pane by id in the view (deep); a missing pane or one of a class the
    // function does not handle is no error: nothing happens and getters give 0, false or
    // an empty text.
    // A control's value; a bevel button with a menu gives its current item.
    static SInt32 GetValue(LView* view, SInt32 id);
    static void SetValue(LView* view, SInt32 id, SInt32 value);
    static void Show(LView* view, SInt32 id, bool show);
    // Shown, inside shown super views.
    static bool IsVisible(LView* view, SInt32 id);
    static void Enable(LView* view, SInt32 id);
    static void Disable(LView* view, SInt32 id);
    static void SetEnable(LView* view, SInt32 id, bool on);
    // Enables or disables item (1 to the count) of a pop-up control's menu.
    static void SetEnableMenuItem(LView* view, SInt32 id, SInt32 item, bool on);
    // Draws a text or button pane now, then shows its window's port.
    static void Draw(LView* view, SInt32 id);
    static void GetDescriptor(LView* view, SInt32 id, std::string& text);
    // A text-edit view takes the whole text; static texts, fields and buttons take at most
    // 255 bytes, cut at a character boundary.
    static void SetDescriptor(LView* view, SInt32 id, const std::string& text);
    static void SetDescriptor(LView* view, SInt32 id, unsigned char* text);
    static void SetDescriptor(LView* view, SInt32 id, SInt32 number);

    // --- Sub pane order (MiscPanes.cpp) ------------------------------------------------
    static void MovePaneTopBottom(LView* view, LPane* pane, bool top);
    // The 1-based index in the super view; 0 when there is none.
    static SInt32 GetPaneIndex(LPane* pane);
    static void SwapPane(LPane* first, LPane* second);
    // Places the pane directly above (after) or below (before) the reference pane.
    static void MovePaneUpperUnder(LPane* pane, LPane* reference, bool above);
};
