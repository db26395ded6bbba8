// The application's bundle: the folder of the executable, the resource folder beside it,
// resource files by name, localized strings and opening a URL.
#pragma once

#include <string>

class AppBundle {
public:
    AppBundle() = delete;

    // The folder that holds the executable, without a trailing slash; empty when the
    // executable's path cannot be read. The item library "data" and the built-in items
    // stand in it.
    static std::string ApplicationFolder();
    // Puts folder in place of the executable's folder (tests, and a build that runs from
    // its build tree); an empty folder restores the default.
    static void SetApplicationFolder(const std::string& folder);

    // The folder of the application's resources, without a trailing slash: the folder set
    // with SetResourceFolder, or "resources" inside the application folder.
    static std::string ResourceFolder();
    // Puts folder in place of the default resource folder (start-up of a build that runs
    // from its build tree, and tests); an empty folder restores the default.
    static void SetResourceFolder(const std::string& folder);

    // The path of the regular file subFolder/fileName inside the resource folder, or empty
    // when there is none. subFolder may be empty; both must stay inside the resource folder
    // (no empty, "." or ".." component, no absolute path), fileName must be one component.
    static std::string FindResourceFile(const std::string& subFolder, const std::string& fileName);

    // The text for key in the resource file "localized.json" (an object of strings); the
    // key itself when the file or the key is missing or the file cannot be read.
    static std::string LocalizedString(const std::string& key);

    // Asks the desktop to open the URL (the user's browser for a web address); false when
    // the text is no valid absolute URL or nothing opened it.
    static bool OpenURL(const std::string& text);
    // Asks the desktop to open the local file at the absolute path, by its file URL (every
    // character of the path kept, none read as a URL's query or fragment); false when the
    // path is not absolute or nothing opened it.
    static bool OpenLocalFile(const std::string& path);
    // Puts opener in place of the desktop for OpenURL and OpenLocalFile (tests, so that
    // nothing real opens); it receives the URL fully encoded and says whether it opened
    // it. Null restores the desktop.
    using URLOpener = bool (*)(const std::string& url);
    static void SetURLOpener(URLOpener opener);
};
