#include "navigation/route_path.h"

#include <QStringList>
#include <QUrlQuery>

namespace velmora {

namespace route_path {

bool isParameterChar(QChar c) {
    if (c.isLetterOrNumber() || c == u'_') return c.unicode() < 0x80;
    static const QString extra = QStringLiteral("%+,-.~!$&'()*;=:@");
    return extra.contains(c);
}

bool isParameterText(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!isParameterChar(c)) return false;
    return true;
}

// Replaces the first whole segment ":name" of the pattern.
QString replaceSegment(QString pattern, const QString& segment, const QString& value) {
    QStringList parts = pattern.split(u'/');
    for (QString& part : parts) {
        if (part == segment) {
            part = value;
            break;
        }
    }
    return parts.join(u'/');
}

} // namespace route_path

using namespace route_path;

RouteName splitRouteName(const QString& name) {
    RouteName result;
    const qsizetype mark = name.indexOf(u'?');
    result.path = mark < 0 ? name : name.left(mark);
    if (mark >= 0) {
        const QUrlQuery query(name.mid(mark + 1));
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            if (!result.query.contains(key)) result.query.insert(key, value);
    }
    return result;
}

std::optional<RouteParams> matchRoutePattern(const QString& pattern, const QString& path) {
    if (!path.startsWith(u'/')) return std::nullopt;
    QStringView rest(path);
    if (rest.size() > 1 && rest.endsWith(u'/') && pattern != QLatin1String("/")) rest.chop(1);
    if (pattern == QLatin1String("/")) {
        if (rest != u"/") return std::nullopt;
        return RouteParams{};
    }
    const QList<QStringView> wanted = QStringView(pattern).mid(1).split(u'/');
    const QList<QStringView> given = rest.mid(1).split(u'/');
    if (wanted.size() != given.size()) return std::nullopt;
    RouteParams params;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted[i].startsWith(u':')) {
            if (!isParameterText(given[i])) return std::nullopt;
            params.insert(wanted[i].mid(1).toString(), given[i].toString());
        } else if (wanted[i] != given[i]) {
            return std::nullopt;
        }
    }
    return params;
}

std::optional<qint64> parseRouteId(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && (c == u'-' || c == u'+') && text.size() > 1))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

namespace Routes {
QString withId(const QString& pattern, qint64 id, std::optional<qint64> orderId) {
    QString route = replaceSegment(pattern, QStringLiteral(":id"), QString::number(id));
    if (orderId) route = replaceSegment(route, QStringLiteral(":orderId"), QString::number(*orderId));
    return route;
}
} // namespace Routes

} // namespace velmora
