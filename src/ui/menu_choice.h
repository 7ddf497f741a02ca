#pragma once

// The one way to show a pop-up menu made for one showing. The menu is deleted only once it has closed and the
// entry chosen (with a click, or with the arrow keys and Enter) has been delivered, so neither an entry's
// action nor an awaited answer ever reads an entry that has gone with its menu. An entry's own action runs
// a turn after its menu has gone, never inside the menu's handling of the click: it may open a dialog, a
// picker or another event loop of its own, which would otherwise delete the menu under its own stack.
//
//     auto* menu = new QMenu(this);
//     menu->addAction(s.edit(), this, [this] { edit(); });
//     popUpMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
//
//     const QVariant chosen = co_await chooseFromMenu(menu, at); // the chosen entry's data
//
// A menu that stays with its button (QToolButton::setMenu, a filter kept between showings) is not made
// this way.

#include <QCoroTask>
#include <QPoint>
#include <QVariant>

class QMenu;
class QWidget;

namespace velmora {

// Shows the menu at the point (global coordinates). The menu is deleted a turn of the event loop after it
// has closed, and the chosen entry's own action runs the turn after that. The menu shows entries of its own
// that look as the owner's do (and follow their changes while it is open); the owner's entries are kept
// until the chosen one's action has returned.
void popUpMenu(QMenu* menu, QPoint globalPos);

// Shows the menu as popUpMenu does, under the button and flush with its edge on the side of the window's
// nearer edge, so that it opens towards the window's inside; a menu wider than the room left stays within
// the window as far as it fits.
void popUpMenuUnder(QMenu* menu, const QWidget* button);

// The point (global coordinates) at which a menu opens under the button from the button's start edge: its
// left in a left-to-right window, its right in a right-to-left one. For a menu kept with its button too.
[[nodiscard]] QPoint underStartEdge(const QMenu* menu, const QWidget* button);

// Shows the menu at the point and answers once it has closed with the chosen entry's data: an invalid value
// when none was chosen (or the entry carried none). The menu is deleted afterwards.
[[nodiscard]] QCoro::Task<QVariant> chooseFromMenu(QMenu* menu, QPoint globalPos);

} // namespace velmora
