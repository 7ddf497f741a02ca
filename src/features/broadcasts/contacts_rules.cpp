#include "features/broadcasts/contacts_rules.h"

#include "core/color.h"
#include "core/date_time.h"
#include "core/graphemes.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::broadcasts {

namespace contacts_rules {
using l10n::InlineText;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr double kLabelDarken = 0.25;

Json idList(QList<qint64> ids) {
    Json out = Json::array();
    for (const qint64 id : ids)
        out.push_back(id);
    return out;
}
} // namespace contacts_rules

QString contactInitials(const ContactRowEntity& contact) {
    QString source = contact.displayName.value_or(QString()).trimmed();
    if (source.isEmpty()) source = contact.phoneNumber.value_or(QString());
    if (source.isEmpty()) return QStringLiteral("?");
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = source.split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += firstGrapheme(words[i]);
    return initials.isEmpty() ? QStringLiteral("?") : initials.toUpper();
}

QString contactName(const ContactRowEntity& contact) {
    return contact.displayName.value_or(QString()).trimmed();
}

TagLabelPlan planTagLabels(const QList<int>& wholeWidths, int gap, int room, int leastWidth,
                           const std::function<int(int count)>& countWidth) {
    const int total = int(wholeWidths.size());
    const auto countRoom = [&](int shown) { return shown < total ? gap + countWidth(total - shown) : 0; };
    TagLabelPlan plan;
    int used = 0;
    for (int i = 0; i < std::min(total, kShownTags); ++i) {
        const int end = used + (i > 0 ? gap : 0) + wholeWidths[i];
        if (end + countRoom(i + 1) > room) break;
        plan.widths << wholeWidths[i];
        used = end;
    }
    if (plan.widths.isEmpty() && total > 0) {
        const int left = room - countRoom(1);
        if (left >= leastWidth) {
            plan.widths << left;
            plan.shortened = true;
        }
    }
    plan.more = total - int(plan.widths.size());
    return plan;
}

QString contactPhone(const ContactRowEntity& contact) {
    const QString phone = contact.phoneNumber.value_or(QString());
    // "+968…" in a line of either direction.
    return phone.isEmpty() ? QString() : l10n::isolate(QStringLiteral("+") + phone, Qt::LeftToRight);
}

QString contactText(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

QString firstProfile(const std::optional<QString>& profiles) {
    const QString all = profiles.value_or(QString());
    const qsizetype end = all.indexOf(u'\n');
    return (end < 0 ? all : all.left(end)).trimmed();
}

std::optional<QString> contactAgo(const std::optional<QString>& date, const QDateTime& now) {
    const std::optional<QDateTime> at = parseServerDateToLocal(date);
    if (!at) return std::nullopt;
    // Whole units, truncated toward zero; a time ahead of the clock reads "just now".
    const int minutes = int(at->msecsTo(now) / 60000);
    if (minutes < 1) return contacts_rules::InlineText{.en = "just now", .ar = "الآن"}.text();
    if (minutes < 60) return S::current().TIMESPAN_minutesBefore({.count = minutes});
    const int hours = minutes / 60;
    if (hours < 24) return S::current().TIMESPAN_aboutHoursBefore({.count = hours});
    const int days = hours / 24;
    if (days < 7) return S::current().TIMESPAN_daysBefore({.count = days});
    return l10n::formatDate(at->date(), QStringLiteral("d MMM yyyy"));
}

QColor tagColor(const InboxTagEntity& tag) {
    const std::optional<Argb> color = HexColor::fromHexNullable(tag.color.value_or(QString()));
    return QColor::fromRgba(color.value_or(contacts_rules::kBlueGrey));
}

QColor tagLabelText(const InboxTagEntity& tag) {
    return QColor::fromRgba(darken(tagColor(tag).rgba(), contacts_rules::kLabelDarken));
}

QString importSummary(const ImportContactsResultEntity& result) {
    const qint64 added = result.added.value_or(0);
    const qint64 updated = result.updated.value_or(0);
    const qint64 existing = result.existing.value_or(0);
    const qint64 invalid = result.invalid.value_or(0);
    const bool arabic = l10n::arabicInterface();
    QString text =
        arabic ? QStringLiteral("أُضيف %1 · حُدّث %2 · موجود مسبقاً %3").arg(added).arg(updated).arg(existing)
               : QStringLiteral("Added %1 · updated %2 · already there %3")
                     .arg(added)
                     .arg(updated)
                     .arg(existing);
    if (invalid >= 1)
        text += (arabic ? QStringLiteral(" · غير صالح %1") : QStringLiteral(" · invalid %1")).arg(invalid);
    return text;
}

QString exportFileName(const QDateTime& localNow) {
    const QDate day = localNow.date();
    const QTime time = localNow.time();
    return QStringLiteral("contacts_%1_%2_%3_%4%5.xlsx")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

Json exportBody(const QString& search, const QList<qint64>& tagIds, const QSet<qint64>& selected) {
    Json body = Json::object();
    const QString trimmed = search.trimmed();
    body["Search"] = trimmed.isEmpty() ? Json() : Json(trimmed);
    body["TagIds"] = tagIds.isEmpty() ? Json() : contacts_rules::idList(tagIds);
    // The ticked rows in id order, so that the same ticks always ask the same.
    QList<qint64> ids(selected.begin(), selected.end());
    std::sort(ids.begin(), ids.end());
    body["Ids"] = selected.isEmpty() ? Json() : contacts_rules::idList(ids);
    return body;
}

ContactEntries contactEntries(const std::optional<ContactRowEntity>& contact) {
    if (!contact) return {};
    return {.name = contact->displayName.value_or(QString()),
            .phone = contact->phoneNumber.value_or(QString()),
            .email = contact->email.value_or(QString()),
            .company = contact->company.value_or(QString()),
            .city = contact->city.value_or(QString()),
            .country = contact->country.value_or(QString()),
            .social = contact->socialProfiles.value_or(QString())};
}

Checked<ContactEntries> checkContact(bool isNew, const ContactEntries& entries) {
    if (isNew && entries.phone.trimmed().isEmpty())
        return FieldProblem{
            QStringLiteral("contactPhone"),
            contacts_rules::InlineText{.en = "Enter the phone number.", .ar = "أدخل رقم الهاتف."}.text()};
    return entries;
}

api::ContactRequest contactSaveRequest(const std::optional<ContactRowEntity>& contact,
                                       const ContactEntries& entries) {
    api::ContactRequest request;
    request.id = contact ? contact->id.value_or(0) : 0;
    request.name = entries.name;
    if (!contact) request.phone = entries.phone;
    request.email = entries.email;
    request.company = entries.company;
    request.city = entries.city;
    request.country = entries.country;
    request.socialProfiles = entries.social;
    return request;
}

} // namespace velmora::broadcasts
