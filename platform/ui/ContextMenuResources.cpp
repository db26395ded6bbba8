// Contextual submenus read from the application's menu resources.
#include "platform/ui/UContextMenu.h"

#include "platform/bundle/AppBundle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns a JSON file named by the menu's id into a ContextMenu, all or nothing: an unreadable file,
// a bad item or an empty list gives null, never a partial menu.
constexpr qint64 kMaxMenuBytes = 256 * 1024;
constexpr size_t kMaxItemText = 255;

} // namespace

std::shared_ptr<ContextMenu> UContextMenu::LoadMenu(ResIDT id) {
    const std::string path = AppBundle::FindResourceFile("menus", std::to_string(id) + ".json");
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly)) return nullptr;
    // A file over the limit is cut off here, and the cut JSON then normally fails to parse, which
    // ends in null below.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxMenuBytes));
    if (!document.isObject()) return nullptr;
    auto menu = std::make_shared<ContextMenu>(id);
    for (const QJsonValue& value : document.object().value("items").toArray()) {
        const QJsonObject item = value.toObject();
        // The length limit below counts UTF-8 bytes, so accented text reaches it with fewer than
        // 255 characters.
        const std::string text = item.value("text").toString().toStdString();
        if (item.value("divider").toBool(false) || IsMenuDividerText(text)) {
            menu->AddDivider();
        } else if (!text.empty() && text.size() <= kMaxItemText) {
            menu->AddCommand(cmd_Nothing, text);
        } else {
            return nullptr;
        }
    }
    return menu->CountItems() > 0 ? menu : nullptr;
}
