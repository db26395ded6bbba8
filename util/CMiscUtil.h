// CMiscUtil: the preference store, the paths of the application and its resources,
// conversion of POSIX paths to FSSpecs, localized strings and opening a URL.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <string>

class CMiscUtil {
public:
    CMiscUtil() = delete;

    // --- Preference store ----------------------------------------------------------------
    // Stores length bytes as the record type/number and flushes the store; true when the
    // flush succeeded. A negative length, or null bytes with a positive length, stores
    // nothing and gives false.
    static bool SavePreferenceData(UInt32 type, SInt32 number, const char* bytes, SInt32 length);
    // The same store, with why it failed: paramErr for such arguments, else the store's.
    static OSErr StorePreferenceData(UInt32 type, SInt32 number, const char* bytes, SInt32 length);
    // Replaces data with the record's bytes when it exists and holds at least one byte,
    // and returns true; otherwise leaves data as it was and returns false.
    static bool LoadPreferenceData(UInt32 type, SInt32 number, std::string& data);
    // The file that holds the store, as messages name it to the user.
    static std::string PreferenceFilePath();

    // --- Application paths (each empties out first and returns out's characters) ---------
    // The resource file name.type among the application's resources (with a type, the
    // name's own extension is cut first); empty when there is none or name is null.
    static const char* GetAppBundleResourceFilePath(const char* name, const char* type,
                                                    std::string& out);
    // The resource file name (plus "." and type when one is given) in the resources'
    // sub-folder; empty when there is none.
    static const char* GetAppBundleResourceSubFolderFilePath(const char* subFolder,
                                                             const char* name, const char* type,
                                                             std::string& out);
    // The resource folder without a trailing slash, or with a sub-folder:
    // "<resource folder>/<subFolder>/"; empty when there is no resource folder.
    static const char* GetAppBundleResourceSubFolderPath(const char* subFolder, std::string& out);
    // The application's own executable file.
    static const char* GetAppPath(std::string& out);
    // The folder that holds the application, with its trailing slash.
    static const char* GetAppBundlePath(std::string& out);

    // --- Path conversion -----------------------------------------------------------------
    // The POSIX path of the FSSpec with its terminating zero into path (size bytes); paramErr
    // when it does not fit.
    static OSErr FSMakePath(const FSSpec& spec, unsigned char* path, UInt32 size);
    // The FSSpec and reference of a POSIX path (UTF-8), each out optional. noErr when the
    // object exists (isFolder then tells a folder); fnfErr when only the last name is
    // missing: the FSSpec is filled in, the reference and flag are not. Other errors leave
    // the outs alone.
    static OSErr FSPathMakeFSSpecFSRef(const char* path, FSSpec* spec, FSRef* ref,
                                       Boolean* isFolder);
    static OSErr FSPathMakeFSSpec(const char* path, FSSpec* spec, Boolean* isFolder);

    // --- Other services ------------------------------------------------------------------
    // The application's short version string read as a number (its leading number: "1.5"
    // gives 1.5, "0.1.0" 0.1); 0 when there is none.
    static void getCurrentAppVersion(float& version);
    // The localized text for key (the key itself when there is none); the second text is
    // not used.
    static const char* LocalizedString(const char* key, const char* comment, std::string& out);
    // Opens the URL in the user's browser; false when it is no valid URL or nothing opened.
    static bool LaunchURL(const char* url);
};
