// The 3D view's texts.
#include "windows/C3DViewStrings.h"

#include "platform/PascalString.h"
#include "util/Misc.h"

#include <string>

// Looks up a text by its index and converts it into the caller's length-prefixed buffer.
unsigned char* view_strings::Load(SInt32 index, Str255 text) {
    std::string value;
    Misc::LoadResorceCString(kStringList, index, value);
    StringToPascal(value, text);
    return text;
}
