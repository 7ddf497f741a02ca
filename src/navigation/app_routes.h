#pragma once

// The one route table of the dashboard: 105 named routes with path parameters, each with its guard and
// the screen it builds. Dashboard pages are opened by route name ("/orders/12"), so the table is also
// the vocabulary of deep links, notification targets and the global search.

#include "navigation/route_guards.h"
#include "navigation/route_path.h"
#include "navigation/screen_catalog.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <variant>

class QWidget;

namespace velmora {

// What a route's builder reads when its page is created.
struct RouteContext {
    QString name; // as opened, query included
    QString path;
    RouteParams params;
    RouteParams query;
    QVariant argument;

    // The path parameter as a decimal integer; nothing when absent or not a number.
    [[nodiscard]] std::optional<qint64> id(const QString& key = QStringLiteral("id")) const;
    // The argument is a map whose entry for `name` is the boolean true.
    [[nodiscard]] bool flag(const QString& name) const;
    // The argument when it is of type T.
    template <class T> [[nodiscard]] std::optional<T> arg() const {
        if (argument.metaType() != QMetaType::fromType<T>()) return std::nullopt;
        return argument.value<T>();
    }
};

using RouteGuard = std::variant<std::monostate, GuestOnlyMiddleware, AuthMiddleware>;

struct RouteEntry {
    QString pattern;
    RouteGuard guard;
    RouteModule module = RouteModule::none;
    std::function<QWidget*(const RouteContext&)> build;

    // The page id of its AuthMiddleware, if any.
    [[nodiscard]] std::optional<QString> pageId() const;
    // Nothing to let it open, else the route to open instead.
    [[nodiscard]] std::optional<QString> redirect(const QString& name) const;
};

class AppRoutes {
public:
    AppRoutes() = delete;

    // The 105 routes in matching order.
    [[nodiscard]] static const QList<RouteEntry>& pages();
    // "/unknown": the splash screen, for every path that no route matches.
    [[nodiscard]] static const RouteEntry& unknownRoute();
    // The first route whose pattern matches the path (query excluded), else the unknown route.
    [[nodiscard]] static const RouteEntry& resolve(const QString& path, RouteParams* params = nullptr);
    // Some route of the table matches the path.
    [[nodiscard]] static bool isRegistered(const QString& path);

    // The parent routes of a route, outermost first; never the route itself, never "/".
    [[nodiscard]] static QStringList ancestorsOf(const QString& route);
    // Opens a route over its parent chain on the root navigator, so that going back leads through the
    // lists it belongs to; when it closes with true, the chain under it is built afresh.
    static void openDeepLink(const QString& route);
};

} // namespace velmora
