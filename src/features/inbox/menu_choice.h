#pragma once

// A pop-up menu awaited: the entry chosen, or nothing when the menu was dismissed.

#include <QCoroTask>
#include <QPoint>

class QAction;
class QMenu;

namespace velmora::inbox {

// Shows the menu at the point (global coordinates) and answers once it has closed.
[[nodiscard]] QCoro::Task<QAction*> chooseFromMenu(QMenu* menu, QPoint globalPos);

} // namespace velmora::inbox
