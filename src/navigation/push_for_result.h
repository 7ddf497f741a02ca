#pragma once

// Opening a page whose changes the opener shows: a list opens its editor, and when the editor closes
// with true (it saved something) the list loads again.
//
//     pushForResult(Routes::withId("/supply-orders/:id", id), QVariant::fromValue(order), this,
//                   [this] { QCoro::connect(m_orders.reload(), this, [] {}); });

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace velmora {

class RoutePage;

// Opens the route on top of the stack; `onChanged` runs when the page closes with true, while `context`
// lives. Nothing (nullptr) without a root navigator.
RoutePage* pushForResult(const QString& route, const QVariant& argument, QObject* context,
                         std::function<void()> onChanged);
// The same for a built page that is no route (Router::pushBuilt).
RoutePage* pushBuiltForResult(QWidget* screen, QObject* context, std::function<void()> onChanged);
// Runs `onChanged` when the page closes with true, while `context` lives.
void whenClosedChanged(RoutePage* page, QObject* context, std::function<void()> onChanged);

} // namespace velmora
