#include "features/storefront/site_links.h"

#include "core/store_country.h"
#include "l10n/s.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::storefront {

namespace site_links {

const QStringList& networkKinds() {
    static const QStringList kinds{QStringLiteral("instagram"), QStringLiteral("x"),
                                   QStringLiteral("tiktok"),    QStringLiteral("snapchat"),
                                   QStringLiteral("youtube"),   QStringLiteral("facebook"),
                                   QLatin1String(kWhatsapp)};
    return kinds;
}

// A value as text, whatever its type; none when it is missing.
std::optional<QString> textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Arabic-Indic (U+0660…) and Eastern Arabic-Indic (U+06F0…) digits as "0" to "9".
QString asciiDigits(QString text) {
    for (QChar& c : text) {
        const ushort u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return text;
}

bool numberOk(const QString& value) {
    static const QRegularExpression allowed(QStringLiteral(R"(^[0-9+ \-()]+$)"));
    const QString ascii = asciiDigits(value);
    if (!allowed.match(ascii).hasMatch()) return false;
    QString digits;
    for (const QChar c : ascii)
        if (c >= u'0' && c <= u'9') digits += c;
    if (digits.startsWith(QStringLiteral("00"))) digits.remove(0, 2);
    return digits.size() >= 7 && digits.size() <= 15;
}

bool addressOk(const QString& value) {
    if (value.size() > kMaxValueLength) return false;
    for (const QChar c : value)
        if (c.isSpace() || QStringView(u"\"'<>\\^`{|}").contains(c)) return false;
    static const QRegularExpression web(QStringLiteral(R"(^https?://([^/?#@]*@)?[^/?#:.]+\.[^/?#:.])"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral(R"(^[a-z][a-z0-9+.-]*:)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // \w written out: letters, digits and underscores of ASCII only.
    static const QRegularExpression bareHost(
        QStringLiteral(R"(^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)+([/?#].*)?$)"));
    if (web.match(value).hasMatch()) return true;
    if (scheme.match(value).hasMatch()) return false;
    return bareHost.match(value).hasMatch();
}

} // namespace site_links

using namespace site_links;

LinkKind linkKind(const QString& id) {
    const S& s = S::current();
    if (id == u"instagram")
        return {id, brandsIcon(0xF16D), s.SITELOOK_kindInstagram(), QStringLiteral("instagram.com/…")};
    if (id == u"x") return {id, brandsIcon(0xE61B), s.SITELOOK_kindX(), QStringLiteral("x.com/…")};
    if (id == u"tiktok")
        return {id, brandsIcon(0xE07B), s.SITELOOK_kindTiktok(), QStringLiteral("tiktok.com/@…")};
    if (id == u"snapchat")
        return {id, brandsIcon(0xF2AB), s.SITELOOK_kindSnapchat(), QStringLiteral("snapchat.com/add/…")};
    if (id == u"youtube")
        return {id, brandsIcon(0xF167), s.SITELOOK_kindYoutube(), QStringLiteral("youtube.com/@…")};
    if (id == u"facebook")
        return {id, brandsIcon(0xF39E), s.SITELOOK_kindFacebook(), QStringLiteral("facebook.com/…")};
    if (id == QLatin1String(kWhatsapp))
        return {id, brandsIcon(0xF232), s.SITELOOK_kindWhatsapp(), QStringLiteral("+966 5x xxx xxxx")};
    if (id == QLatin1String(kSaudiBusiness))
        return {id, solidIcon(u'B'), s.SITELOOK_kindSaudiBusiness(), QStringLiteral("https://…")};
    if (id == QLatin1String(kMaroof))
        return {id, solidIcon(0xF1FA), s.SITELOOK_kindMaroof(), QStringLiteral("maroof.om/…")};
    return {id, solidIcon(0xF1FA), id, QStringLiteral("https://")};
}

QStringList SiteLinks::kindsFor(const LinkRow* row) const {
    QStringList kinds = networkKinds();
    const auto usedElsewhere = [&](const QString& kind) {
        for (const LinkRow& other : rows)
            if ((!row || other.key != row->key) && other.kind == kind) return true;
        return false;
    };
    const auto offer = [&](const QString& kind, bool country) {
        if ((row && row->kind == kind) || (country && !usedElsewhere(kind))) kinds << kind;
    };
    offer(QLatin1String(kSaudiBusiness), Constants::isSaudiStore());
    offer(QLatin1String(kMaroof), Constants::isOmaniStore());
    return kinds;
}

bool SiteLinks::linkOk(const LinkRow& row) {
    const QString value = row.value.trimmed();
    if (value.isEmpty()) return true;
    return row.kind == QLatin1String(kWhatsapp) ? numberOk(value) : addressOk(value);
}

bool SiteLinks::licenseOk(const LinkRow& row) {
    return row.kind != QLatin1String(kMaroof) || row.value.trimmed().isEmpty() ||
           !row.license.trimmed().isEmpty();
}

LinkRow& SiteLinks::append(QString kind, QString value, QString name, QString license) {
    rows.append({m_nextKey++, std::move(kind), std::move(value), std::move(name), std::move(license)});
    return rows.last();
}

bool SiteLinks::fill(const Json& document) {
    if (!document.is_object()) return false;
    rows.clear();
    const auto links = document.find("links");
    if (links != document.end() && links->is_array())
        for (const Json& link : *links) {
            if (!link.is_object()) continue;
            append(textOf(link, "kind").value_or(QString()), textOf(link, "value").value_or(QString()),
                   textOf(link, "name").value_or(QString()), textOf(link, "license").value_or(QString()));
        }
    const auto floating = document.find("floatingButton");
    floatingButtonOn = floating != document.end() && floating->is_boolean() && floating->get<bool>();
    showErrors = std::any_of(rows.cbegin(), rows.cend(), [](const LinkRow& r) { return !ok(r); });
    return true;
}

LinkRow* SiteLinks::add() {
    if (!canAdd()) return nullptr;
    return &append(kindsFor(nullptr).constFirst(), {}, {}, {});
}

void SiteLinks::move(qsizetype from, qsizetype to) {
    if (from < 0 || from >= rows.size()) return;
    if (from < to) --to;
    to = std::clamp<qsizetype>(to, 0, rows.size() - 1);
    rows.move(from, to);
}

LinkRow* SiteLinks::row(int key) {
    for (LinkRow& r : rows)
        if (r.key == key) return &r;
    return nullptr;
}

void SiteLinks::remove(int key) {
    rows.removeIf([key](const LinkRow& r) { return r.key == key; });
}

void SiteLinks::setKind(int key, const QString& kind) {
    LinkRow* r = row(key);
    if (!r) return;
    r->kind = kind;
    if (kind != QLatin1String(kWhatsapp)) r->name.clear();
    if (kind != QLatin1String(kMaroof)) r->license.clear();
}

SiteLinks::Problem SiteLinks::problem() const {
    bool badLink = false;
    bool badNumber = false;
    bool badLicense = false;
    for (const LinkRow& r : rows) {
        if (!linkOk(r)) {
            badLink = true;
            badNumber = badNumber || r.kind == QLatin1String(kWhatsapp);
        } else if (!licenseOk(r)) {
            badLicense = true;
        }
    }
    if (badNumber) return Problem::number;
    if (badLink) return Problem::link;
    return badLicense ? Problem::license : Problem::none;
}

Json SiteLinks::linkObjects() const {
    Json links = Json::array();
    for (const LinkRow& r : rows) {
        const QString value = r.value.trimmed();
        if (value.isEmpty()) continue;
        Json link = Json::object();
        link["kind"] = r.kind;
        link["value"] = value;
        if (r.kind == QLatin1String(kWhatsapp) && !r.name.trimmed().isEmpty())
            link["name"] = r.name.trimmed();
        if (r.kind == QLatin1String(kMaroof)) link["license"] = r.license.trimmed();
        links.push_back(std::move(link));
    }
    return links;
}

bool SiteLinks::hasWhatsappNumber() const {
    return std::any_of(rows.cbegin(), rows.cend(), [](const LinkRow& r) {
        return r.kind == QLatin1String(kWhatsapp) && !r.value.trimmed().isEmpty();
    });
}

SiteLinksEntries siteLinksEntries(const SiteLinks& links) {
    SiteLinksEntries entries{.rows = links.rows, .floatingButtonOn = links.floatingButtonOn};
    for (LinkRow& row : entries.rows)
        row.key = 0;
    return entries;
}

} // namespace velmora::storefront
