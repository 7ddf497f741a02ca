#pragma once

// The grammar of route names: a path of "/"-separated segments, a pattern segment ":name" standing for
// one path parameter, and an optional query after "?". Every navigation, the ancestors of a deep link
// and the lists that open records by id read route names through these few functions.

#include <QHash>
#include <QString>

#include <optional>

namespace velmora {

using RouteParams = QHash<QString, QString>;

// A route name split into its path and its query parameters (decoded; the first of repeated names).
struct RouteName {
    QString path;
    RouteParams query;
};
[[nodiscard]] RouteName splitRouteName(const QString& name);

// The path parameters when `path` matches `pattern` as a whole, else nothing. A parameter takes exactly
// one non-empty segment of letters, digits and "_%+,-.~!$&'()*;=:@"; one trailing "/" on the path is
// accepted.
[[nodiscard]] std::optional<RouteParams> matchRoutePattern(const QString& pattern, const QString& path);

// A path parameter read as a decimal integer; nothing for an absent or non-numeric text.
[[nodiscard]] std::optional<qint64> parseRouteId(const QString& text);

namespace Routes {
// The first ":id" of the pattern replaced by `id` and, when given, the first ":orderId" by `orderId`:
// withId("/orders/:orderId/returns/:id", 3, 7) is "/orders/7/returns/3".
[[nodiscard]] QString withId(const QString& pattern, qint64 id, std::optional<qint64> orderId = std::nullopt);
} // namespace Routes

} // namespace velmora
