#include "navigation/push_for_result.h"

#include "navigation/router.h"

namespace velmora {

void whenClosedChanged(RoutePage* page, QObject* context, std::function<void()> onChanged) {
    if (!page || !context || !onChanged) return;
    QObject::connect(page, &RoutePage::closed, context,
                     [onChanged = std::move(onChanged)](const QVariant& result) {
                         if (result.metaType() == QMetaType::fromType<bool>() && result.toBool()) onChanged();
                     });
}

RoutePage* pushForResult(const QString& route, const QVariant& argument, QObject* context,
                         std::function<void()> onChanged) {
    Router* router = Router::root();
    if (!router) return nullptr;
    RoutePage* page = router->push(route, argument);
    whenClosedChanged(page, context, std::move(onChanged));
    return page;
}

RoutePage* pushBuiltForResult(QWidget* screen, QObject* context, std::function<void()> onChanged) {
    Router* router = Router::root();
    if (!router) {
        delete screen;
        return nullptr;
    }
    RoutePage* page = router->pushBuilt(screen);
    whenClosedChanged(page, context, std::move(onChanged));
    return page;
}

} // namespace velmora
