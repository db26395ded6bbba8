// Whether keys are held down now, named by Mac virtual key code or by the character they
// type on the current keyboard layout (the 3D view's key bindings are tested this way).
// The character table is built from the layout and rebuilt when the layout changes.
#pragma once

#include "platform/MacTypes.h"

class CKeyUtil {
public:
    CKeyUtil() = delete;

    static constexpr SInt16 kNoKeyCode = -1;
    static constexpr int kCharacters = 256;

    struct Ascii2KeyCodeTable {
        // The layout the table was built from.
        SInt16 kchrID = 0;
        Str255 kchrName{};
        // The first key code (0 to 127) that types each character unmodified, or -1.
        SInt16 keyCodeOfChar[kCharacters];
    };

    // resNotFound (all entries -1) when there is no layout.
    static OSErr InitAscii2KeyCodeTable(Ascii2KeyCodeTable* table);
    // Rebuilds the table when the layout changed since it was built; rebuilt tells which.
    static OSErr ValidateAscii2KeyCodeTable(Ascii2KeyCodeTable* table, unsigned char* rebuilt);
    static StringPtr GetKchrName(Ascii2KeyCodeTable* table);
    // 0 above 255, else the table's key code (-1: no key types it).
    static SInt16 AsciiToKeyCode(Ascii2KeyCodeTable* table, SInt16 character);
    // The character the key types unmodified, 0 when none.
    static SInt8 KeyCodeToAscii(SInt16 keyCode);

    static Boolean TestForKeyDown(SInt16 keyCode);
    static Boolean TestForAsciiKeyDown(Ascii2KeyCodeTable* table, SInt16 character);
    // Tests the key (byCharacter false) or the character's key against a process-wide
    // table built on first use and kept current.
    static Boolean CheckKeyDown(bool byCharacter, SInt16 keyOrCharacter);

    // Count 0: false; below 0: true; else whether every key is down, from one key map. The
    // count before the variable arguments is an int: va_start needs a promoted type there.
    static Boolean TestForMultipleKeysDown(int count, ...);
    static Boolean TestForArrayOfKeysDown(SInt16 count, const SInt16* keyCodes);
    static Boolean TestForMultipleAsciiKeysDown(Ascii2KeyCodeTable* table, int count, ...);
    static Boolean TestForArrayOfAsciiKeysDown(Ascii2KeyCodeTable* table, SInt16 count, const unsigned char* characters);
};
