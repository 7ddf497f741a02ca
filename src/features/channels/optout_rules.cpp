#include "features/channels/optout_rules.h"

#include "core/date_time.h"
#include "core/graphemes.h"
#include "l10n/counted_text.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"

namespace velmora::channels {

namespace optout_rules {
using l10n::InlineText;

bool inList(const std::optional<QStringList>& list, const QString& lower) {
    for (const QString& entry : list.value_or(QStringList()))
        if (entry.toLower() == lower) return true;
    return false;
}

// The word of a built-in list that a reply in that script shows: the first of its script, else the
// first of all, upper-cased for English.
QString shownWord(const std::optional<QStringList>& list, bool arabic) {
    const QStringList words = list.value_or(QStringList());
    if (words.isEmpty()) return {};
    QString chosen = words.first();
    for (const QString& w : words)
        if (isArabicWord(w) == arabic) {
            chosen = w;
            break;
        }
    return arabic ? chosen : chosen.toUpper();
}

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}
} // namespace optout_rules

OptOutLimits optOutLimits(const std::optional<MarketingOptoutSettingsEntity>& settings) {
    OptOutLimits limits;
    if (!settings) return limits;
    if (settings->maxWords) limits.maxWords = int(*settings->maxWords);
    if (settings->maxWordLength) limits.maxWordLength = int(*settings->maxWordLength);
    if (settings->maxConfirmLength) limits.maxConfirmLength = int(*settings->maxConfirmLength);
    return limits;
}

bool isArabicWord(const QString& word) {
    for (const QChar c : word)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

QString displayWord(const QString& word) {
    return isArabicWord(word) ? word : word.toUpper();
}

Checked<QString> checkNewWord(const QStringList& cardWords, const QString& typed,
                              const MarketingOptoutSettingsEntity& settings, const OptOutLimits& limits) {
    using optout_rules::InlineText;
    const auto refused = [](const QString& why) { return FieldProblem{QStringLiteral("newWord"), why}; };
    const QString word = typed.trimmed();
    if (word.isEmpty()) return refused({});
    const QString lower = word.toLower();
    if (optout_rules::inList(settings.coreOptOutWords, lower) ||
        optout_rules::inList(settings.coreOptInWords, lower) ||
        optout_rules::inList(settings.buttonLabels, lower))
        return refused(
            InlineText{.en = "This word always works already.", .ar = "هذه الكلمة تعمل دائماً بالفعل."}
                .text());
    // Lengths in UTF-16 units, as the server counts them.
    if (word.size() < 2 || word.size() > limits.maxWordLength)
        return refused(l10n::CountedText{.en = {.text = "A word must be 2–%1 characters."},
                                         .ar = {.text = "يجب أن تكون الكلمة بين 2 و%1 حرف.",
                                                .few = "يجب أن تكون الكلمة بين 2 و%1 أحرف.",
                                                .many = "يجب أن تكون الكلمة بين 2 و%1 حرفاً."}}
                           .text(limits.maxWordLength));
    for (const QString& entry : cardWords)
        if (entry.trimmed().toLower() == lower)
            return refused(
                InlineText{.en = "This word is already in the list.", .ar = "هذه الكلمة موجودة في القائمة."}
                    .text());
    const bool arabic = isArabicWord(word);
    int sameScript = 0;
    for (const QString& entry : cardWords)
        if (isArabicWord(entry) == arabic) ++sameScript;
    if (sameScript >= limits.maxWords)
        return refused(l10n::CountedText{
            .en = {.text = "Up to %1 words per language.", .one = "Up to %1 word per language."},
            .ar = {.text = "الحد الأقصى %1 كلمة لكل لغة.",
                   .one = "الحد الأقصى كلمة واحدة لكل لغة.",
                   .two = "الحد الأقصى كلمتان لكل لغة.",
                   .few = "الحد الأقصى %1 كلمات لكل لغة."}}
                           .text(limits.maxWords));
    return word;
}

std::optional<QString> renderedConfirmation(const std::optional<QString>& text, bool arabic,
                                            const MarketingOptoutSettingsEntity& settings) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    QString out = *text;
    const QString business = settings.businessName.value_or(QString()).trimmed();
    const QString name = QStringLiteral("{business}");
    if (!business.isEmpty()) {
        out.replace(name, business);
    } else {
        // Without a name the phrase that carries it goes, with its leading space.
        out.replace(QStringLiteral(" من {business}"), QString());
        out.replace(QStringLiteral(" from {business}"), QString());
        out.replace(name, QString());
    }
    out.replace(QStringLiteral("{stop}"), optout_rules::shownWord(settings.coreOptOutWords, arabic));
    out.replace(QStringLiteral("{start}"), optout_rules::shownWord(settings.coreOptInWords, arabic));
    return out.trimmed();
}

MarketingOptoutSettingsEntity optOutSaveRecord(const OptOutEdits& edits) {
    MarketingOptoutSettingsEntity record;
    QStringList outAr, outEn, inAr, inEn;
    for (const QString& w : edits.outWords)
        (isArabicWord(w) ? outAr : outEn) << w;
    for (const QString& w : edits.inWords)
        (isArabicWord(w) ? inAr : inEn) << w;
    record.optOutWordsAr = outAr;
    record.optOutWordsEn = outEn;
    record.optInWordsAr = inAr;
    record.optInWordsEn = inEn;
    record.confirmOptOutAr = optout_rules::trimmedOrNone(edits.confirmOutAr);
    record.confirmOptOutEn = optout_rules::trimmedOrNone(edits.confirmOutEn);
    record.confirmOptInAr = optout_rules::trimmedOrNone(edits.confirmInAr);
    record.confirmOptInEn = optout_rules::trimmedOrNone(edits.confirmInEn);
    return record;
}

OptOutEdits optOutEdits(const MarketingOptoutSettingsEntity& settings) {
    return {.outWords = settings.optOutWordsAr.value_or(QStringList()) +
                        settings.optOutWordsEn.value_or(QStringList()),
            .inWords =
                settings.optInWordsAr.value_or(QStringList()) + settings.optInWordsEn.value_or(QStringList()),
            .confirmOutAr = settings.confirmOptOutAr.value_or(QString()),
            .confirmOutEn = settings.confirmOptOutEn.value_or(QString()),
            .confirmInAr = settings.confirmOptInAr.value_or(QString()),
            .confirmInEn = settings.confirmOptInEn.value_or(QString())};
}

QString optedOutName(const OptedOutContactEntity& row) {
    return row.name.value_or(QString()).trimmed();
}

QString optedOutInitial(const OptedOutContactEntity& row) {
    const QString name = optedOutName(row);
    return name.isEmpty() ? QStringLiteral("#") : firstGrapheme(name);
}

QString optedOutSource(const OptedOutContactEntity& row) {
    using optout_rules::InlineText;
    const QString source = row.source.value_or(QString());
    if (source == QLatin1String("keyword")) {
        const QString word = row.word.value_or(QString());
        if (word.isEmpty()) return InlineText{.en = "Typed a stop word", .ar = "كتب كلمة إيقاف"}.text();
        return l10n::arabicInterface() ? QStringLiteral("كتب «%1»").arg(word)
                                       : QStringLiteral("Typed \"%1\"").arg(word);
    }
    if (source == QLatin1String("button"))
        return InlineText{.en = "Tapped \"Stop promotions\"", .ar = "ضغط زر «إيقاف العروض»"}.text();
    if (source == QLatin1String("whatsapp"))
        return InlineText{.en = "From WhatsApp itself", .ar = "من واتساب نفسه"}.text();
    if (source == QLatin1String("staff"))
        return InlineText{.en = "By a team member", .ar = "أوقفها موظف"}.text();
    return InlineText{.en = "Unknown", .ar = "غير معروف"}.text();
}

QString optedOutSince(const std::optional<QString>& since, const QDate& today) {
    const std::optional<QDateTime> at = parseServerDateToLocal(since);
    if (!at) return {};
    const int days = int(at->date().daysTo(today));
    if (days < 1) return optout_rules::InlineText{.en = "Today", .ar = "اليوم"}.text();
    if (days == 1) return optout_rules::InlineText{.en = "Yesterday", .ar = "أمس"}.text();
    if (days < 30) return S::current().TIMESPAN_daysBefore({.count = days});
    return l10n::formatDate(at->date(), QStringLiteral("d MMM yyyy"));
}

} // namespace velmora::channels
