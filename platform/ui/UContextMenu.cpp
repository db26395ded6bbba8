// Contextual menus: the data and the QMenu that shows them.
#include "platform/ui/UContextMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

// Builds contextual menus as plain data and shows them. Items are edited by 1-based number, with 0
// for none; Present hands the finished menu to the installed presenter, or else copies it into a
// QMenu and returns the command stored in the chosen action.
SInt16 ContextMenu::AddCommand(CommandT command, const std::string& text, SInt16 afterItem) {
    // With three items, afterItem 1 inserts at index 1 and returns 2; kAtEnd is clamped to index 3
    // and returns 4.
    const size_t at = std::clamp<size_t>(size_t(std::max<SInt16>(afterItem, 0)), 0, mItems.size());
    ContextMenuItem item;
    item.command = command;
    item.text = text;
    mItems.insert(mItems.begin() + ptrdiff_t(at), std::move(item));
    return SInt16(at + 1);
}

ContextMenuItem* ContextMenu::Item(SInt16 number) {
    if (number < 1 || size_t(number) > mItems.size()) return nullptr;
    // The pointer goes stale when items are added or dividers removed.
    return &mItems[size_t(number) - 1];
}

SInt16 ContextMenu::FindCommand(CommandT command) const {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].command == command && !mItems[i].IsDivider()) return SInt16(i + 1);
    }
    return 0;
}

void ContextMenu::RemoveExtraDividers() {
    std::vector<ContextMenuItem> kept;
    for (ContextMenuItem& item : mItems) {
        // Divider, A, divider, divider, B, divider keeps A, divider, B, divider here; the last one
        // goes below.
        if (item.IsDivider() && (kept.empty() || kept.back().IsDivider())) continue;
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && kept.back().IsDivider()) kept.pop_back();
    mItems = std::move(kept);
}

namespace {

ContextMenuPresenter& Presenter() {
    // Starts empty, which Present takes as the choice of the QMenu.
    static ContextMenuPresenter presenter;
    return presenter;
}

void Fill(QMenu& qmenu, const ContextMenu& menu) {
    for (const ContextMenuItem& item : menu.Items()) {
        if (item.IsDivider()) {
            qmenu.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(item.text);
        if (item.submenu != nullptr) {
            QMenu* sub = qmenu.addMenu(text);
            sub->setEnabled(item.enabled);
            Fill(*sub, *item.submenu);
            continue;
        }
        QAction* action = qmenu.addAction(text);
        action->setData(item.command);
        action->setEnabled(item.enabled);
        // Only marked items are checkable, so the others show no empty check box.
        action->setCheckable(item.mark != 0);
        action->setChecked(item.mark != 0);
    }
}

CommandT ShowQMenu(const ContextMenu& menu, Point globalPoint) {
    QMenu qmenu;
    Fill(qmenu, menu);
    // Blocks until the menu closes; the action belongs to qmenu, so its data is read before
    // returning.
    const QAction* chosen = qmenu.exec(QPoint(globalPoint.h, globalPoint.v));
    return chosen != nullptr ? CommandT(chosen->data().toInt()) : cmd_Nothing;
}

} // namespace

namespace UContextMenu {

CommandT Present(const ContextMenu& menu, Point globalPoint) {
    return Presenter() ? Presenter()(menu, globalPoint) : ShowQMenu(menu, globalPoint);
}

void SetPresenter(ContextMenuPresenter presenter) {
    Presenter() = std::move(presenter);
}

} // namespace UContextMenu
