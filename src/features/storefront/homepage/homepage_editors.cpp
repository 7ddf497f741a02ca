#include "features/storefront/homepage/homepage_editors.h"

#include "features/storefront/homepage/advertise_editor.h"
#include "features/storefront/homepage/faq_editor.h"
#include "features/storefront/homepage/menu_list_editor.h"
#include "navigation/page_result.h"
#include "navigation/router.h"

namespace velmora::storefront::homepage {

QCoro::Task<std::optional<QString>> openFaqEditor(QWidget*, QString value) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    RoutePage* page = router->pushBuilt(new AddEditHomeFaq(value));
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<QString>()) co_return std::nullopt;
    co_return result.toString();
}

QCoro::Task<std::optional<MenuListEntity>> openMenuListEditor(QWidget*, std::optional<MenuListEntity> list) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    RoutePage* page = router->pushBuilt(new AddEditMenuLists(std::move(list)));
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<MenuListEntity>()) co_return std::nullopt;
    co_return result.value<MenuListEntity>();
}

QCoro::Task<std::optional<AdvertiseEntity>> openAdvertiseEditor(QWidget*, qint64 typeID,
                                                                std::optional<AdvertiseEntity> advertise) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    RoutePage* page = router->pushBuilt(new AddEditAdvertise(std::move(advertise), typeID));
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<AdvertiseEntity>()) co_return std::nullopt;
    co_return result.value<AdvertiseEntity>();
}

} // namespace velmora::storefront::homepage
