#pragma once

// A save of another screen that the server may refuse because the plan's add-ons do not cover it (error
// code 1453, the shortages in returnedValue). The screen sends its call through here instead of awaiting
// it directly:
//
//     const auto answer = co_await subscriptions::saveWithAdditions(this, [inventory] {
//         return api::APICaller::instance().inventory().createInventory(inventory);
//     });
//
// When every missing add-on can be bought and the member may edit the subscriptions concerned, the
// add-ons dialog opens with what is needed and, once it saved, the same save is sent again; a member who
// may not is told whom to ask. The answer is the last one received (still the refusal when nothing was
// bought), so that the screen goes on as with any refused save.

#include "core/json.h"
#include "models/store/addition_records.h"
#include "net/result.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace velmora::subscriptions {

inline constexpr qint64 kAdditionsMissingCode = 1453;

using AdditionsGuardedSave = std::function<QCoro::Task<net::Result<Json>>()>;

QCoro::Task<net::Result<Json>> saveWithAdditions(QWidget* context, AdditionsGuardedSave save);

// The shortages of a 1453 answer: a list, or an object holding one under "shortages"; entries that do
// not read are left out.
[[nodiscard]] QList<AdditionShortageEntity> shortagesOf(const Json& returnedValue);
// The services that lack add-ons, in the order they first appear.
[[nodiscard]] QStringList shortServices(const QList<AdditionShortageEntity>& shortages);
// What the member is told when every shortage can be bought but some of those services' subscriptions are
// not theirs to edit; nothing when they may edit them all.
[[nodiscard]] std::optional<QString> askSomeoneText(const QList<AdditionShortageEntity>& shortages);

} // namespace velmora::subscriptions
