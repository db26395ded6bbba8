// Menus from resources, shared actions, status and dispatch.
#include "platform/ui/LMenuBar.h"

#include "platform/ui/CommandStatus.h"

#include "platform/PascalString.h"
#include "platform/bundle/AppBundle.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/WidgetText.h"
#include "platform/ui/WindowHost.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// Reads menu files into plain data, builds Qt menus from that data for each regular window, and
// sends chosen commands to the commander that should obey them. Make fills an Impl with ReadMenu
// before any menu is built; FillHost then has BuildMenu and FillMenu turn the data into QMenus
// around one shared QAction per command. Opening a menu asks the target for the status of its
// items, and Dispatch asks again before running one. SetMenuItems edits the data and refills the
// menus already built from it.
constexpr qint64 kMaxMenuBytes = 256 * 1024;
constexpr int kMaxSubmenuDepth = 8;
// Counted in UTF-8 bytes, not characters: 200 letters of two bytes each make 400 and are refused.
constexpr size_t kMaxItemText = 255;

LMenuBar* sMenuBar = nullptr;

// Kept outside the bar, so the reason can still be read after a failed Make has destroyed its
// half-read bar.
std::string& ErrorText() {
    static std::string text;
    return text;
}

const std::map<QString, QKeySequence::StandardKey>& StandardKeys() {
    static const std::map<QString, QKeySequence::StandardKey> keys = {
        {"New", QKeySequence::New},           {"Open", QKeySequence::Open},
        {"Save", QKeySequence::Save},         {"SaveAs", QKeySequence::SaveAs},
        {"Close", QKeySequence::Close},       {"Quit", QKeySequence::Quit},
        {"Undo", QKeySequence::Undo},         {"Redo", QKeySequence::Redo},
        {"Cut", QKeySequence::Cut},           {"Copy", QKeySequence::Copy},
        {"Paste", QKeySequence::Paste},       {"Delete", QKeySequence::Delete},
        {"SelectAll", QKeySequence::SelectAll}, {"Preferences", QKeySequence::Preferences},
        {"Print", QKeySequence::Print},       {"Find", QKeySequence::Find},
        {"HelpContents", QKeySequence::HelpContents},
    };
    return keys;
}

// A command number, or a four-character code written as text.
bool CommandOf(const QJsonValue& value, CommandT& command) {
    // The number must survive the conversion unchanged: 12.5 becomes 0, which differs from 12.5,
    // and is refused.
    if (value.isDouble()) {
        command = CommandT(value.toInteger());
        return double(command) == value.toDouble();
    }
    // The length is checked before the four characters are indexed; a value that is no string
    // yields an empty text and fails here too.
    const QByteArray code = value.toString().toLatin1();
    if (!value.isString() || code.size() != 4 || value.toString().size() != 4) return false;
    command = CommandT(FOUR_CHAR_CODE({code[0], code[1], code[2], code[3], 0}));
    return true;
}

struct MenuError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sets fileName before anything can throw, since the caller's own messages start with it.
QJsonObject ReadMenuFile(ResIDT id, std::string& fileName) {
    fileName = "menus/" + std::to_string(id) + ".json";
    QFile file(QString::fromStdString(AppBundle::FindResourceFile("menus", std::to_string(id) + ".json")));
    if (!file.open(QIODevice::ReadOnly)) throw MenuError(fileName + ": no such menu file");
    QJsonParseError error;
    // Reading stops at 262144 bytes; JSON cut short there does not parse and is reported as not an
    // object.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxMenuBytes), &error);
    if (!document.isObject()) throw MenuError(fileName + ": not a JSON object");
    return document.object();
}

} // namespace

// One menu as data: its title and items, each a command (shared action), a submenu or a
// divider.
struct MenuItemData {
    bool divider = false;
    CommandT command = cmd_Nothing;
    ResIDT submenu = 0;
    QString text;
};
struct MenuData {
    QString title;
    std::vector<MenuItemData> items;
};

struct LMenuBar::Impl {
    std::vector<ResIDT> barMenus;
    std::map<ResIDT, MenuData> menus;
    std::map<CommandT, QAction*> actions;
    // The text an action returns to when the target supplies no name of its own.
    std::map<CommandT, QString> baseTexts;
    // The menus built from each menu id, one per window's menu bar.
    std::map<ResIDT, std::vector<QPointer<QMenu>>> built;
    // Declared last and so destroyed first: the actions go while the maps above still exist.
    QObject owner; // parent of the actions

    void ReadMenu(ResIDT id, int depth);
    QAction* MakeAction(CommandT command, const QString& text);
    QMenu* BuildMenu(ResIDT id, QWidget* parent);
    void FillMenu(QMenu* menu, ResIDT id);
    void Dispatch(CommandT command);
    void UpdateStatus(const QList<QAction*>& actions);
    void RestoreEnabled(const QList<QAction*>& actions);
};

// Reads one menu and, depth first, the submenus it names, creating the actions on the way. Any
// malformed field throws MenuError, which abandons the whole bar in Make.
void LMenuBar::Impl::ReadMenu(ResIDT id, int depth) {
    // A menu named in several places is read once and its data shared.
    if (menus.count(id) != 0) return;
    // Menus of the bar start at depth 0, so a submenu at depth 8 is still read and one at depth 9
    // throws.
    if (depth > kMaxSubmenuDepth) throw MenuError("menu " + std::to_string(id) + ": submenus nested too deep");
    std::string fileName;
    const QJsonObject object = ReadMenuFile(id, fileName);
    MenuData menu;
    menu.title = object.value("title").toString();
    if (menu.title.isEmpty()) throw MenuError(fileName + ", field \"title\": missing");
    menus[id] = MenuData{};
    int index = 0;
    for (const QJsonValue& value : object.value("items").toArray()) {
        const std::string where = fileName + ", item " + std::to_string(++index);
        const QJsonObject item = value.toObject();
        if (!value.isObject()) throw MenuError(where + ": not an object");
        MenuItemData data;
        data.divider = item.value("divider").toBool(false) ||
                       IsMenuDividerText(item.value("text").toString().toStdString());
        if (!data.divider) {
            data.text = item.value("text").toString();
            if (data.text.isEmpty() || data.text.toUtf8().size() > qsizetype(kMaxItemText)) {
                throw MenuError(where + ", field \"text\": missing or longer than 255 bytes");
            }
            if (item.contains("submenu")) {
                data.submenu = ResIDT(item.value("submenu").toInt(0));
                if (data.submenu <= 0) throw MenuError(where + ", field \"submenu\": not a menu id");
                ReadMenu(data.submenu, depth + 1);
            } else {
                if (!CommandOf(item.value("command"), data.command)) {
                    throw MenuError(where + ", field \"command\": not a number or a four-character code");
                }
                // The first item read with a command sets the action's text and shortcut. A later
                // item with the same command shares that action, and its own text and shortcut
                // have no effect.
                if (actions.count(data.command) == 0) {
                    QAction* action = MakeAction(data.command, data.text);
                    const QString keys = item.value("shortcut").toString();
                    if (!keys.isEmpty()) {
                        // Standard names are tried first: "Copy" gives the platform's copy keys,
                        // while "Ctrl+Shift+S" is not in the table and is parsed as portable text.
                        auto standard = StandardKeys().find(keys);
                        const QKeySequence sequence = standard != StandardKeys().end()
                                                          ? QKeySequence(standard->second)
                                                          : QKeySequence::fromString(keys, QKeySequence::PortableText);
                        if (sequence.isEmpty()) throw MenuError(where + ", field \"shortcut\": unknown keys");
                        action->setShortcut(sequence);
                    }
                }
            }
        }
        menu.items.push_back(data);
    }
    menus[id] = menu;
}

// The command must have no action yet, which both callers check; a second one would replace the
// first in the map while menus still held the first. The lambda may keep this because the action
// belongs to owner and dies with the Impl.
QAction* LMenuBar::Impl::MakeAction(CommandT command, const QString& text) {
    auto* action = new QAction(text, &owner);
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, [this, command] { Dispatch(command); });
    actions[command] = action;
    baseTexts[command] = text;
    return action;
}

// Rebuilds the items of an existing menu in place, so the entry that opens it stays where it is in
// the menu above.
void LMenuBar::Impl::FillMenu(QMenu* menu, ResIDT id) {
    // The submenus built for the old items go with them.
    for (QAction* action : menu->actions()) {
        // Found before clear(), which drops the entries that lead to them. Deletion waits for the
        // event loop, in case a submenu is still handling an event.
        if (action->menu() != nullptr && action->menu()->parent() == menu) action->menu()->deleteLater();
    }
    // The shared actions survive this: QMenu::clear deletes only actions that the menu itself
    // owns, and these belong to owner.
    menu->clear();
    const MenuData& data = menus.at(id);
    for (const MenuItemData& item : data.items) {
        // The entry shows the item's own text in place of the submenu's title.
        if (item.divider) menu->addSeparator();
        else if (item.submenu != 0) menu->addMenu(BuildMenu(item.submenu, menu))->setText(item.text);
        else menu->addAction(actions.at(item.command));
    }
    // An empty menu cannot open: its entry in the menu above shows it disabled.
    menu->menuAction()->setEnabled(!data.items.empty());
}

// Makes a new QMenu owned by parent; FillMenu calls back here for each submenu, so a whole tree is
// built per window. The menu is recorded in built so that SetMenuItems can find it later.
QMenu* LMenuBar::Impl::BuildMenu(ResIDT id, QWidget* parent) {
    auto* menu = new QMenu(menus.at(id).title, parent);
    FillMenu(menu, id);
    built[id].emplace_back(menu);
    QObject::connect(menu, &QMenu::aboutToShow, [this, menu] { UpdateStatus(menu->actions()); });
    QObject::connect(menu, &QMenu::aboutToHide, [this, menu] { RestoreEnabled(menu->actions()); });
    return menu;
}

// Walks up from the current target to the nearest window. If that one is floating, the command
// goes to the front regular window, or, when there is none, to the commander above the floating
// window. In any other case the target itself gets it. Null means that no command may run.
LCommander* FindCommandTarget() {
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->IsVisible() && window->IsModal()) return nullptr;
    }
    LCommander* target = LCommander::GetTarget();
    for (LCommander* c = target; c != nullptr; c = c->GetSuperCommander()) {
        auto* window = dynamic_cast<LWindow*>(c);
        if (window == nullptr) continue;
        if (window->GetKind() == EWindowKind::Floating) {
            LWindow* regular = LWindow::FetchFrontRegularWindow();
            return regular != nullptr ? static_cast<LCommander*>(regular) : c->GetSuperCommander();
        }
        break;
    }
    return target;
}

namespace {

struct CommandStatus {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name = {};
};

// With no target the defaults stand, so the command counts as disabled.
CommandStatus StatusOf(LCommander* target, CommandT command) {
    CommandStatus status;
    if (target != nullptr) target->ProcessCommandStatus(command, status.enabled, status.usesMark, status.mark, status.name);
    return status;
}

} // namespace

// Asks for the status again, because a shortcut can fire without a menu having been opened and its
// action is normally left enabled.
void LMenuBar::Impl::Dispatch(CommandT command) {
    LCommander* target = FindCommandTarget();
    if (target == nullptr || !StatusOf(target, command).enabled) return;
    target->ProcessCommand(command, nullptr);
}

void LMenuBar::Impl::UpdateStatus(const QList<QAction*>& shown) {
    LCommander* target = FindCommandTarget();
    for (auto& [command, action] : actions) {
        // Only the given actions are asked about; dividers and submenu entries are not in the map
        // and are left alone.
        if (!shown.contains(action)) continue;
        const CommandStatus status = StatusOf(target, command);
        action->setEnabled(status.enabled);
        action->setCheckable(status.usesMark);
        action->setChecked(status.usesMark && status.mark != 0);
        // Byte 0 of a Pascal string is its length, so 0 means no name was given. Going back to the
        // base text also removes a name set by an earlier update.
        action->setText(status.name[0] != 0 ? QString::fromStdString(PascalToString(status.name)) : baseTexts[command]);
    }
}

// Undoes the disabling done by UpdateStatus, since Qt ignores the shortcut of a disabled action.
void LMenuBar::Impl::RestoreEnabled(const QList<QAction*>& shown) {
    // Shortcuts stay live: whether a command runs is asked when it is chosen. A submenu's
    // entry keeps its own state (enabled while the submenu has items).
    for (QAction* action : shown) {
        if (action->menu() == nullptr) action->setEnabled(true);
    }
}

LMenuBar::LMenuBar() : mImpl(std::make_unique<Impl>()) {}

LMenuBar::~LMenuBar() {
    // A bar that failed in Make was never the current one, and its destruction must not clear the
    // pointer to the bar still in use.
    if (sMenuBar == this) sMenuBar = nullptr;
}

// The new bar is read completely before the old one is touched, so after an error the old bar and
// its menus stay in use.
LMenuBar* LMenuBar::Make(ResIDT menuBarID) {
    ErrorText().clear();
    std::unique_ptr<LMenuBar> bar(new LMenuBar);
    try {
        std::string fileName;
        const QJsonObject object = ReadMenuFile(menuBarID, fileName);
        const QJsonValue menus = object.value("menus");
        if (!menus.isArray()) throw MenuError(fileName + ", field \"menus\": not an array of menu ids");
        for (const QJsonValue& id : menus.toArray()) {
            if (!id.isDouble() || id.toInt(0) <= 0) throw MenuError(fileName + ", field \"menus\": not a menu id");
            bar->mImpl->barMenus.push_back(ResIDT(id.toInt()));
            bar->mImpl->ReadMenu(ResIDT(id.toInt()), 0);
        }
    } catch (const MenuError& error) {
        ErrorText() = error.what();
        std::fprintf(stderr, "vantorel: menu %s\n", error.what());
        return nullptr;
    }
    // The old destructor sets sMenuBar to null, so the new pointer has to be stored after this.
    delete sMenuBar;
    sMenuBar = bar.release();
    // Regular windows already open get the new menus here.
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->IsRegular()) sMenuBar->FillHost(*window->GetHost());
    }
    return sMenuBar;
}

LMenuBar* LMenuBar::GetCurrentMenuBar() {
    return sMenuBar;
}

const std::string& LMenuBar::LastError() {
    return ErrorText();
}

// Takes the same path as Dispatch, but refuses a command that no item has carried and returns the
// target's answer.
Boolean LMenuBar::ChooseCommand(CommandT command) {
    LCommander* target = FindCommandTarget();
    if (!HasCommand(command) || target == nullptr || !StatusOf(target, command).enabled) return false;
    return target->ProcessCommand(command, nullptr);
}

Boolean LMenuBar::HasCommand(CommandT command) const {
    return mImpl->actions.count(command) != 0;
}

// Includes the mnemonic's ampersand if the text has one; empty for a command without an action.
std::string LMenuBar::ItemText(CommandT command) const {
    auto found = mImpl->actions.find(command);
    return found == mImpl->actions.end() ? std::string() : found->second->text().toStdString();
}

void LMenuBar::UpdateMenus() {
    QList<QAction*> all;
    for (auto& entry : mImpl->actions) all.push_back(entry.second);
    mImpl->UpdateStatus(all);
    // No menu is open: the texts and marks stay, the shortcuts stay live.
    mImpl->RestoreEnabled(all);
}

// Actions are added or renamed here but never removed, so HasCommand stays true for a command
// whose item has gone. Renaming shows in every menu that carries the command.
Boolean LMenuBar::SetMenuItems(ResIDT menuID, const std::vector<SItem>& items) {
    auto found = mImpl->menus.find(menuID);
    if (found == mImpl->menus.end()) return false;
    std::vector<MenuItemData>& data = found->second.items;
    data.clear();
    for (const SItem& item : items) {
        MenuItemData entry;
        entry.divider = IsMenuDividerText(item.text);
        entry.command = item.command;
        entry.text = LiteralMenuText(item.text);
        if (!entry.divider) {
            auto action = mImpl->actions.find(item.command);
            if (action == mImpl->actions.end()) mImpl->MakeAction(item.command, entry.text);
            else action->second->setText(entry.text);
            // Without this the next status update would bring back the old text.
            mImpl->baseTexts[item.command] = entry.text;
        }
        data.push_back(entry);
    }
    auto& menus = mImpl->built[menuID];
    menus.erase(std::remove_if(menus.begin(), menus.end(), [](const QPointer<QMenu>& menu) { return menu.isNull(); }),
                menus.end());
    // Items set here have no submenu, so FillMenu builds no menus and this list does not change
    // during the loop.
    for (QMenu* menu : menus) mImpl->FillMenu(menu, menuID);
    return true;
}

void LMenuBar::FillHost(WindowHost& host) {
    QMenuBar* bar = host.MenuBar();
    if (bar == nullptr) return;
    // Cleared first, so filling the same host again replaces its menus instead of adding a second
    // set.
    bar->clear();
    for (ResIDT id : mImpl->barMenus) bar->addMenu(mImpl->BuildMenu(id, bar));
}
