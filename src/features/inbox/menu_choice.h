#pragma once

// A pop-up menu awaited: the data of the entry chosen, or nothing when the menu was dismissed.

#include <QCoroTask>
#include <QPoint>
#include <QVariant>

class QMenu;

namespace velmora::inbox {

// Shows the menu at the point (global coordinates) and answers once it has closed with the chosen entry's
// data (an invalid value when none was chosen, or the entry carried none). The menu is deleted afterwards.
[[nodiscard]] QCoro::Task<QVariant> chooseFromMenu(QMenu* menu, QPoint globalPos);

} // namespace velmora::inbox
