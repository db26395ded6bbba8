// Bundle paths from the executable's location, resource lookup confined to the resource
// folder, localized strings from a JSON table, and URLs through QDesktopServices.
#include "platform/bundle/AppBundle.h"

#include "platform/Errors.h"
#include "platform/process/Process.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDefaultResourceFolder = "/resources";
constexpr const char* kLocalizedStringsFile = "localized.json";

AppBundle::URLOpener sURLOpener = nullptr;

std::string& ResourceFolderOverride() {
    static std::string folder;
    return folder;
}

std::string& ApplicationFolderOverride() {
    static std::string folder;
    return folder;
}

void SetFolderOverride(std::string& current, const std::string& folder) {
    current = folder;
    while (current.size() > 1 && current.back() == '/')
        current.pop_back();
}

// A relative path that cannot leave the folder it is joined to.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) return false;
    for (const auto& part : relative) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

} // namespace

std::string AppBundle::ApplicationFolder() {
    if (const std::string& folder = ApplicationFolderOverride(); !folder.empty()) return folder;
    std::string executable;
    if (GetApplicationFilePath(executable) != noErr) return {};
    return std::filesystem::path(executable).parent_path().string();
}

std::string AppBundle::ResourceFolder() {
    const std::string& folder = ResourceFolderOverride();
    if (!folder.empty()) return folder;
    const std::string application = ApplicationFolder();
    return application.empty() ? std::string() : application + kDefaultResourceFolder;
}

void AppBundle::SetResourceFolder(const std::string& folder) {
    SetFolderOverride(ResourceFolderOverride(), folder);
}

void AppBundle::SetApplicationFolder(const std::string& folder) {
    SetFolderOverride(ApplicationFolderOverride(), folder);
}

std::string AppBundle::FindResourceFile(const std::string& subFolder, const std::string& fileName) {
    const std::filesystem::path name(fileName);
    if (!StaysInside(name) || std::distance(name.begin(), name.end()) != 1) return {};
    if (!subFolder.empty() && !StaysInside(subFolder)) return {};
    const std::string root = ResourceFolder();
    if (root.empty()) return {};
    std::filesystem::path path(root);
    if (!subFolder.empty()) path /= subFolder;
    path /= name;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

std::string AppBundle::LocalizedString(const std::string& key) {
    // Without a strings file every key stands for itself.
    const std::string path = FindResourceFile({}, kLocalizedStringsFile);
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly)) return key;
    const QJsonValue value =
        QJsonDocument::fromJson(file.readAll()).object().value(QString::fromStdString(key));
    return value.isString() ? value.toString().toStdString() : key;
}

namespace {

bool OpenThroughDesktop(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return false;
    if (sURLOpener != nullptr) return sURLOpener(url.toEncoded().toStdString());
    return QDesktopServices::openUrl(url);
}

} // namespace

bool AppBundle::OpenURL(const std::string& text) {
    return OpenThroughDesktop(QUrl(QString::fromStdString(text)));
}

bool AppBundle::OpenLocalFile(const std::string& path) {
    if (!std::filesystem::path(path).is_absolute()) return false;
    return OpenThroughDesktop(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void AppBundle::SetURLOpener(URLOpener opener) {
    sURLOpener = opener;
}
