#pragma once

// Leaving a page that holds typed values. An editor names, once, how to tell that leaving now would lose
// something (its entries differ from the ones it loaded); the ways out of a page ask the one discard
// question before they leave such a page: the page frame's back arrow, a menu entry (which replaces the
// whole stack) and the window's close. "No" keeps the page and everything typed in it; "Yes" leaves,
// and the guards of the pages left are not asked again.
//
//     setLeaveGuard(this, [this] { return m_entries != m_loaded; });
//
// Navigation that must happen whatever the page holds (signing out, a lost right) replaces the stack
// directly and asks nothing.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QWidget;

namespace velmora {

class RoutePage;
class Router;

// `hasChanges` is asked while the screen lives; a screen has one guard (a second call replaces it).
void setLeaveGuard(QWidget* screen, std::function<bool()> hasChanges);

// Whether a guard inside one of the pages says that leaving would lose something.
[[nodiscard]] bool hasUnsavedChanges(const QList<RoutePage*>& pages);

// Whether the pages may be left: at once when none has changes; otherwise after the discard question,
// over the context's window, was answered "Yes". While the question is open, every other request to
// leave is refused, so it is asked once.
[[nodiscard]] QCoro::Task<bool> mayLeave(QList<RoutePage*> pages, QWidget* context);

// The back arrow of the page: closes it with the result when it may be left.
QCoro::Task<> leaveBack(Router* router, RoutePage* page, QVariant result = {});
// A menu entry: replaces the stack with the route when every page of it may be left.
QCoro::Task<> leaveAllFor(QString route, QVariant argument = {});
// Escape on a full-window screen presses its back arrow, so it leaves as the arrow does (asking first
// about typed work). The key reaches the screen from any of its fields that leave it alone; the screen
// takes the keyboard when it opens, so the key works before anything is clicked. It acts only while the
// screen is on the shown page; `back` finds the arrow when the key comes (none: the key is left alone).
void escapePressesBack(QWidget* screen, std::function<QAbstractButton*()> back);
// The window's close: true when it may close now. Otherwise the question is shown, and the window is
// closed again after "Yes".
[[nodiscard]] bool mayCloseWindow(QWidget* window);

} // namespace velmora
