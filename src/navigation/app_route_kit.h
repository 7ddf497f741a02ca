#pragma once

// The pieces the route table's sources build their routes from (app_routes.cpp and its area parts
// app_routes_*.cpp); nothing else includes this header.

#include "api/api_caller.h"
#include "navigation/app_routes.h"
#include "navigation/load_by_id.h"

#include <QVariantMap>

#include <functional>
#include <optional>

namespace velmora::route_table {

// A route's screen, told which module's route set builds it.
using ScreenBuild = std::function<QWidget*(const RouteContext&, RouteModule)>;

QWidget* create(ScreenRequest request, RouteModule module);
ScreenBuild plain(const QString& screen, QVariantMap values = {});
ScreenBuild listMode(const QString& screen, QVariantMap values = {});
// The screens that serve as pickers elsewhere open from their route with the option off.
ScreenBuild optionOff(const QString& screen, std::optional<int> initialTabIndex = std::nullopt);
ScreenBuild tab(const QString& screen, int initialTabIndex);
ScreenBuild added(const QString& screen);
// The path id parsed, or the bounce back to the parent list.
ScreenBuild byId(const QString& parentRoute,
                 std::function<QWidget*(const RouteContext&, RouteModule, qint64)> build,
                 const QString& key = QStringLiteral("id"));

// The argument when it is the editor's entity type; anything else leaves the editor to load by id.
template <class Entity> QVariant entityOf(const RouteContext& context) {
    const std::optional<Entity> entity = context.arg<Entity>();
    return entity ? QVariant::fromValue(*entity) : QVariant();
}

api::APICaller& calls();

// How an editor's record is loaded by its id when its list did not hand it over (a deep link).
using LoadRecord = std::function<QCoro::Task<ByIdOutcome>(qint64 id)>;

// The record by the call that returns it (`call(id)`: a reply of the record).
template <class Entity, class Call> LoadRecord byItsId(Call call) {
    return [call](qint64 id) { return load_by_id::fetch<Entity>([call, id] { return call(id); }); };
}

template <class Entity, class ListReply> QCoro::Task<ByIdOutcome> recordIn(ListReply reply, qint64 id) {
    const auto response = co_await reply;
    if (response.failed()) co_return ByIdOutcome{.failed = true};
    if (response.entity())
        for (const Entity& record : *response.entity())
            if (record.id == id) co_return ByIdOutcome{.record = QVariant::fromValue(record)};
    co_return ByIdOutcome{};
}

// The record found in what `call(id)` lists (records the server has no call of their own for).
template <class Entity, class Call> LoadRecord inItsList(Call call) {
    return [call](qint64 id) { return recordIn<Entity>(call(id), id); };
}

// An editor opened by id with the list's record, or with the record loaded by id first (`load`; an
// editor without one is built with the id alone).
ScreenBuild editorOf(const QString& parentRoute, const QString& screen, AddEditMode mode, LoadRecord load,
                     QVariant (*entityOfContext)(const RouteContext&));
template <class Entity>
ScreenBuild editor(const QString& parentRoute, const QString& screen, AddEditMode mode,
                   LoadRecord load = {}) {
    return editorOf(parentRoute, screen, mode, std::move(load), &entityOf<Entity>);
}

RouteEntry guest(const QString& pattern, ScreenBuild build);
RouteEntry unguarded(const QString& pattern, ScreenBuild build);
RouteEntry shell(const QString& pattern, ScreenBuild build);
// A route of a service module: its screen is built through the module's waiting page.
RouteEntry moduleRoute(RouteModule module, const QString& pattern, std::optional<QString> pageId,
                       ScreenBuild build);
RouteEntry ecom(const QString& pattern, std::optional<QString> pageId, ScreenBuild build);
RouteEntry wa(const QString& pattern, const QString& pageId, ScreenBuild build);
RouteEntry either(const QString& pattern, const QString& pageId, ScreenBuild build);

// A list and its editors: P, P/add, P/:id/edit (or the given edit pattern), all with one page id.
template <class Entity>
void family(QList<RouteEntry>& routes, const QString& list, const QString& pageId, ScreenBuild listScreen,
            const QString& editorScreen, LoadRecord load, const QString& editPattern = {}) {
    routes << ecom(list, pageId, std::move(listScreen))
           << ecom(list + QStringLiteral("/add"), pageId, added(editorScreen))
           << ecom(editPattern.isEmpty() ? list + QStringLiteral("/:id/edit") : editPattern, pageId,
                   editor<Entity>(list, editorScreen, AddEditMode::edit, std::move(load)));
}

// The table's routes of each area, appended in matching order (app_routes_*.cpp).
void addCatalogueRoutes(QList<RouteEntry>& r);
void addStoreRoutes(QList<RouteEntry>& r);
void addMessagingRoutes(QList<RouteEntry>& r);

} // namespace velmora::route_table
