#include "net/layer_hooks.h"

#include "core/session_facts.h"
#include "net/token_object.h"
#include "net/user_feedback.h"

#include <QHash>
#include <QPair>

namespace velmora::net {

namespace {

// Stands in for the permissions helper's table of area names until it is wired.
QString standInAreaName(const QString& key) {
    static const QHash<QString, QPair<QString, QString>> names = {
        {QStringLiteral("core.company"),
         {QStringLiteral("Store settings"), QStringLiteral("إعدادات المتجر")}},
        {QStringLiteral("core.wallet"), {QStringLiteral("Wallet"), QStringLiteral("المحفظة")}},
        {QStringLiteral("core.admins"), {QStringLiteral("Admins"), QStringLiteral("المشرفين")}},
        {QStringLiteral("ecommerce.orders"), {QStringLiteral("Orders"), QStringLiteral("الطلبات")}},
    };
    const auto it = names.constFind(key);
    if (it == names.cend()) return key;
    return layerHooks().localeName().startsWith(QLatin1String("ar")) ? it->second : it->first;
}

LayerHooks defaults() {
    LayerHooks hooks;
    hooks.localeName = [] { return SessionFacts::currentLocale(); };
    hooks.accessRemovedText = [] {
        return QStringLiteral("Your access to this store has been removed. Please contact the store owner.");
    };
    hooks.permissionDeniedText = [] {
        return QStringLiteral("You do not have permission for this. Ask your store owner for access");
    };
    hooks.areaDisplayName = standInAreaName;
    hooks.exitToLoginScreen = [] {
        TokenObject::applicationToken(QString()).deleteToken();
        TokenObject::loginToken(QString()).deleteToken();
        Navigator::current().replaceAll(QStringLiteral("/login"));
    };
    hooks.currentMerchantId = [] { return std::optional<qint64>(); };
    return hooks;
}

} // namespace

LayerHooks& layerHooks() {
    static LayerHooks hooks = defaults();
    return hooks;
}

void resetLayerHooks() {
    layerHooks() = defaults();
}

} // namespace velmora::net
