// C3DObjectUtil: conversions between file specifications and full paths for the item
// code.
#pragma once

#include "platform/files/FSTypes.h"

#include <string>

class C3DObjectUtil {
public:
    C3DObjectUtil() = delete;

    // Clears spec, then fills it for the POSIX path; true also for a file that does not
    // exist yet (only its folder must).
    static bool FSpLocationFromFullPath(const char* path, FSSpec& spec);
    // The POSIX path of spec; true when it is not empty.
    static bool FSpGetFullPath(const FSSpec& spec, std::string& path);
};
