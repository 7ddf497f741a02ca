#include "features/inbox/menu_choice.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

QCoro::Task<QVariant> chooseFromMenu(QMenu* menu, QPoint globalPos) {
    // A menu that deleted itself on closing would take the chosen entry with it before the answer is read:
    // the entry's data is kept when it is chosen, and the menu lives until then.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QMenu> shown(menu);
    auto chosen = std::make_shared<QVariant>();
    QObject::connect(menu, &QMenu::triggered, menu, [chosen](QAction* action) { *chosen = action->data(); });
    // The menu hides before it says which entry was chosen: the answer is read a turn of the loop later.
    QTimer settled;
    settled.setSingleShot(true);
    QObject::connect(menu, &QMenu::aboutToHide, &settled, [&settled] { settled.start(0); });
    QObject::connect(menu, &QObject::destroyed, &settled, [&settled] { settled.start(0); });
    menu->popup(globalPos);
    co_await qCoro(&settled, &QTimer::timeout);
    if (shown) shown->deleteLater();
    co_return *chosen;
}

} // namespace velmora::inbox
