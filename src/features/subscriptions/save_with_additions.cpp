#include "features/subscriptions/save_with_additions.h"

#include "features/subscriptions/additions_dialog.h"
#include "features/subscriptions/additions_rules.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QPointer>

#include <exception>

namespace velmora::subscriptions {

QList<AdditionShortageEntity> shortagesOf(const Json& returnedValue) {
    const Json* list = &returnedValue;
    if (returnedValue.is_object() && returnedValue.contains("shortages")) list = &returnedValue["shortages"];
    QList<AdditionShortageEntity> shortages;
    if (!list->is_array()) return shortages;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        try {
            AdditionShortageEntity shortage = AdditionShortageEntity::fromJson(entry);
            if (shortage.service && !shortage.service->isEmpty()) shortages.append(std::move(shortage));
        } catch (const std::exception&) {
            // An entry of another shape names nothing the dialog could offer.
        }
    }
    return shortages;
}

QStringList shortServices(const QList<AdditionShortageEntity>& shortages) {
    QStringList services;
    for (const AdditionShortageEntity& shortage : shortages)
        if (!services.contains(*shortage.service)) services.append(*shortage.service);
    return services;
}

std::optional<QString> askSomeoneText(const QList<AdditionShortageEntity>& shortages) {
    QStringList areas;
    for (const QString& service : shortServices(shortages))
        if (!canEditAdditions(service)) areas.append(areaDisplayName(additionsArea(service)));
    if (areas.isEmpty()) return std::nullopt;
    return S::current().ADDITIONS_askSomeone({.areas = areas.join(QStringLiteral(" + "))});
}

QCoro::Task<net::Result<Json>> saveWithAdditions(QWidget* context, AdditionsGuardedSave save) {
    QPointer<QWidget> self(context);
    std::optional<LoadingHold> hold(std::in_place, context);
    net::Result<Json> answer = co_await save();
    hold.reset();
    if (!self || !answer.failed() || answer.errorCode() != kAdditionsMissingCode) co_return answer;
    const QList<AdditionShortageEntity> shortages = shortagesOf(answer.raw());
    bool allBuyable = !shortages.isEmpty();
    for (const AdditionShortageEntity& shortage : shortages)
        allBuyable = allBuyable && shortage.canBuy == true;
    if (!allBuyable) {
        toastErrorShow(answer.message());
        co_return answer;
    }
    if (const std::optional<QString> ask = askSomeoneText(shortages)) {
        toastErrorShow(*ask);
        co_return answer;
    }
    AdditionsNeeded needed;
    for (const AdditionShortageEntity& shortage : shortages)
        if (shortage.typeId) needed[*shortage.service][*shortage.typeId] = shortage.neededExtra.value_or(0);
    const bool bought = co_await showSubscriptionAdditionsDialog(context, shortServices(shortages), needed);
    if (!self || !bought) co_return answer;
    LoadingHold again(context);
    answer = co_await save();
    if (answer.failed() && answer.errorCode() == kAdditionsMissingCode) toastErrorShow(answer.message());
    co_return answer;
}

} // namespace velmora::subscriptions
