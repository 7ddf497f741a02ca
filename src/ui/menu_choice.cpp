#include "ui/menu_choice.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWidgetAction>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

namespace velmora {

namespace menu_choice_detail {

// The menu hides before it delivers the chosen entry: it may go only a turn of the loop after it hid. A
// menu that deleted itself on closing could go in between, so the attribute is taken off.
void deleteOnceClosed(QMenu* menu) {
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        QTimer::singleShot(0, menu, [menu] {
            if (!menu->isVisible()) menu->deleteLater();
        });
    });
}

// The entry the menu shows in place of one of the owner's: it looks as the owner's entry does, whatever
// the owner changes while the menu is open.
void lookAs(QAction* shown, const QAction* entry) {
    shown->setText(entry->text());
    shown->setIcon(entry->icon());
    shown->setIconText(entry->iconText());
    shown->setToolTip(entry->toolTip());
    shown->setStatusTip(entry->statusTip());
    shown->setFont(entry->font());
    shown->setShortcuts(entry->shortcuts());
    shown->setIconVisibleInMenu(entry->isIconVisibleInMenu());
    shown->setCheckable(entry->isCheckable());
    shown->setChecked(entry->isChecked());
    shown->setData(entry->data());
    shown->setEnabled(entry->isEnabled());
    shown->setVisible(entry->isVisible());
}

// The owner's entries leave the menu for the keeper, so that the chosen one outlives the menu and runs once
// it has gone; the menu shows entries of its own that look as the owner's do.
void takeEntries(QMenu* menu, QObject* keeper, const std::shared_ptr<QPointer<QAction>>& chosen) {
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator() || entry->menu() || qobject_cast<QWidgetAction*>(entry)) continue;
        auto* shown = new QAction(menu);
        shown->setObjectName(entry->objectName());
        lookAs(shown, entry);
        QObject::connect(entry, &QAction::changed, shown, [shown, entry] { lookAs(shown, entry); });
        // An entry chosen from code closes the menu as a click does.
        QObject::connect(shown, &QAction::triggered, menu, [menu, entry, chosen] {
            *chosen = entry;
            menu->hide();
        });
        menu->insertAction(entry, shown);
        menu->removeAction(entry);
        entry->setParent(keeper);
    }
}

} // namespace menu_choice_detail

void popUpMenu(QMenu* menu, QPoint globalPos) {
    using namespace menu_choice_detail;
    // An entry's own action may open a dialog, a picker or another event loop: it runs a turn after its
    // menu has gone, never inside the menu's handling of the click, where that loop would delete the menu
    // under its own stack.
    auto* keeper = new QObject;
    auto chosen = std::make_shared<QPointer<QAction>>();
    takeEntries(menu, keeper, chosen);
    QObject::connect(menu, &QObject::destroyed, keeper, [keeper, chosen] {
        QTimer::singleShot(0, keeper, [keeper, chosen] {
            if (*chosen) (*chosen)->trigger();
            keeper->deleteLater(); // a turn after the entry's action has returned
        });
    });
    deleteOnceClosed(menu);
    menu->popup(globalPos);
}

void popUpMenuUnder(QMenu* menu, const QWidget* button) {
    const QWidget* window = button->window();
    const int width = menu->sizeHint().width();
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    const bool nearRight = button->mapTo(window, button->rect().center()).x() > window->width() / 2;
    const int left = window->mapToGlobal(QPoint(0, 0)).x();
    const int x = nearRight ? below.x() + button->width() - width : below.x();
    popUpMenu(menu, QPoint(std::clamp(x, left, std::max(left, left + window->width() - width)), below.y()));
}

QPoint underStartEdge(const QMenu* menu, const QWidget* button) {
    const int x = button->isRightToLeft() ? button->width() - menu->sizeHint().width() : 0;
    return button->mapToGlobal(QPoint(x, button->height()));
}

QCoro::Task<QVariant> chooseFromMenu(QMenu* menu, QPoint globalPos) {
    auto chosen = std::make_shared<QVariant>();
    // The entry's data is kept as it is chosen: the answer never reads the entry itself. An entry triggered
    // from code closes the menu as a click does.
    QObject::connect(menu, &QMenu::triggered, menu, [chosen, menu](QAction* action) {
        *chosen = action->data();
        menu->hide();
    });
    // The answer waits for the turn after the menu hid (when the choice has been delivered), or for the
    // menu's end when its owner takes it away first.
    QTimer settled;
    settled.setSingleShot(true);
    QObject::connect(menu, &QMenu::aboutToHide, &settled, [&settled] { settled.start(0); });
    QObject::connect(menu, &QObject::destroyed, &settled, [&settled] { settled.start(0); });
    menu_choice_detail::deleteOnceClosed(menu);
    menu->popup(globalPos);
    co_await qCoro(&settled, &QTimer::timeout);
    co_return *chosen;
}

} // namespace velmora
