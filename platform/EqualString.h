// EqualString: the toolbox's comparison of two names, optionally blind to letter case and
// to diacritical marks ("Road", "road" and "Röad" are one name when both are ignored).
#pragma once

#include "platform/MacTypes.h"

#include <string_view>

// Pascal strings, as the toolbox takes them; the bytes are UTF-8.
Boolean EqualString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive,
                    Boolean diacSensitive);
// The same for UTF-8 text.
Boolean EqualString(std::string_view a, std::string_view b, Boolean caseSensitive,
                    Boolean diacSensitive);
