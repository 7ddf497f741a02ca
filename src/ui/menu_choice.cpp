#include "ui/menu_choice.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace velmora {

namespace {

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

} // namespace

void popUpMenu(QMenu* menu, QPoint globalPos) {
    deleteOnceClosed(menu);
    menu->popup(globalPos);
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
    deleteOnceClosed(menu);
    menu->popup(globalPos);
    co_await qCoro(&settled, &QTimer::timeout);
    co_return *chosen;
}

} // namespace velmora
