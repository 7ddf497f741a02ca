#include "features/inbox/menu_choice.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

QCoro::Task<QAction*> chooseFromMenu(QMenu* menu, QPoint globalPos) {
    QPointer<QAction> chosen;
    QObject::connect(menu, &QMenu::triggered, menu, [&chosen](QAction* action) { chosen = action; });
    // The menu hides before it says which entry was chosen: the answer is read a turn of the loop later.
    QTimer settled;
    settled.setSingleShot(true);
    QObject::connect(menu, &QMenu::aboutToHide, &settled, [&settled] { settled.start(0); });
    QObject::connect(menu, &QObject::destroyed, &settled, [&settled] { settled.start(0); });
    menu->popup(globalPos);
    co_await qCoro(&settled, &QTimer::timeout);
    co_return chosen.data();
}

} // namespace velmora::inbox
