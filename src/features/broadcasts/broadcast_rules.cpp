#include "features/broadcasts/broadcast_rules.h"

#include "core/decimal.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/templates/template_text.h"
#include "l10n/counted_text.h"
#include "l10n/date_time_text.h"
#include "l10n/isolate.h"

#include <QRegularExpression>
#include <QSet>

namespace velmora::broadcasts {

namespace broadcast_rules {
using l10n::InlineText;
constexpr InlineText started{.en = "Started", .ar = "بدأ الإرسال"};
constexpr InlineText created{.en = "Created", .ar = "أُنشئت"};
constexpr InlineText notStarted{.en = "not started yet", .ar = "لم يبدأ الإرسال بعد"};
constexpr InlineText all{.en = "All", .ar = "الكل"};
constexpr InlineText chipPending{.en = "Pending", .ar = "قيد الانتظار"};
constexpr InlineText chipSent{.en = "Sent", .ar = "مُرسل"};
constexpr InlineText chipDelivered{.en = "Delivered", .ar = "تم التسليم"};
constexpr InlineText chipRead{.en = "Read", .ar = "مقروء"};
constexpr InlineText chipFailed{.en = "Failed", .ar = "فشل"};
constexpr InlineText chipSkipped{.en = "Skipped", .ar = "تخطّي"};
constexpr InlineText numbersImported{.en = "numbers imported", .ar = "رقمًا مُستوردًا"};
constexpr InlineText imported{.en = "imported", .ar = "مُستورد"};
constexpr InlineText duplicatesSkipped{.en = "duplicates skipped", .ar = "مكرر تم تخطيه"};
constexpr InlineText willSendTo{.en = "Will send to", .ar = "سيتم الإرسال إلى"};
constexpr InlineText recipients{.en = "recipients", .ar = "مستلمًا"};
constexpr InlineText excluded{.en = "Excluded", .ar = "مستبعد"};
constexpr InlineText optedOut{.en = "opted out", .ar = "ألغوا الاشتراك"};
constexpr InlineText blocked{.en = "blocked", .ar = "محظور"};
constexpr InlineText duplicates{.en = "duplicates", .ar = "مكرر"};
constexpr InlineText invalid{.en = "invalid", .ar = "غير صالح"};
constexpr InlineText deducted{.en = "Deducted from your wallet", .ar = "يُخصم من محفظتك"};
constexpr InlineText unavailable{.en = "Unavailable", .ar = "غير متاح"};
constexpr InlineText metaPrice{.en = "WhatsApp (Meta) price", .ar = "سعر واتساب (ميتا)"};
constexpr InlineText platformFee{.en = "Platform fee", .ar = "رسوم المنصة"};
constexpr InlineText platformFeeLower{.en = "platform fee", .ar = "رسوم المنصة"};
constexpr InlineText each{.en = "each", .ar = "لكل رسالة"};
constexpr InlineText metaBills{.en = "Meta bills your WhatsApp account",
                               .ar = "تفوترها ميتا على حساب واتساب الخاص بك"};
constexpr InlineText billedByMeta{.en = "billed by Meta directly, not from your wallet",
                                  .ar = "تُحتسب من ميتا مباشرة، لا من محفظتك"};
constexpr InlineText eachFromWallet{.en = "each from wallet", .ar = "لكل رسالة من المحفظة"};
constexpr InlineText meta{.en = "Meta", .ar = "ميتا"};
constexpr InlineText availableInWallet{.en = "Available in wallet", .ar = "المتاح في المحفظة"};
constexpr InlineText topUpNeeded{.en = "Top up needed", .ar = "المبلغ المطلوب شحنه"};
constexpr InlineText heldUntilCovered{.en = "The whole broadcast is held until the wallet covers it.",
                                      .ar = "لن يُرسل البث إلا بعد أن يغطي رصيد المحفظة تكلفته كاملة."};
constexpr InlineText sendNowTo{.en = "Send now to", .ar = "إرسال إلى"};

qint64 count(const std::optional<qint64>& value) {
    return value.value_or(0);
}
QString counted(qint64 n, const InlineText& word) {
    return QString::number(n) + u' ' + word.text();
}
QString mark(int slot) {
    return QStringLiteral("{{%1}}").arg(slot);
}
// The text form of a draft value: texts as they are, null as empty, anything else as JSON.
QString asText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}
Json lowerKeys(const Json& object) {
    Json out = Json::object();
    for (const auto& [key, value] : object.items())
        out[QString::fromStdString(key).toLower().toStdString()] = value;
    return out;
}
Json at(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? Json() : *it;
}
} // namespace broadcast_rules

QColor broadcastStatusColor(std::optional<qint64> status) {
    using namespace broadcast_rules;
    switch (status.value_or(-1)) {
    case 2:
        return look::broadcastBlue;
    case 3:
        return look::broadcastWhatsappGreen;
    case 4:
    case 6:
        return look::broadcastRed;
    case 5:
        return look::broadcastOrange;
    default:
        return look::broadcastBlueGrey;
    }
}

QColor recipientStatusColor(std::optional<qint64> status) {
    using namespace broadcast_rules;
    switch (status.value_or(-1)) {
    case 1:
        return look::broadcastBlue;
    case 2:
        return look::broadcastTeal;
    case 3:
        return look::broadcastWhatsappGreen;
    case 4:
        return look::broadcastRed;
    case 5:
        return look::broadcastOrange;
    default:
        return look::broadcastBlueGrey;
    }
}

qint64 broadcastProcessed(const BroadcastSummaryEntity& b) {
    using namespace broadcast_rules;
    // A cancel skips every recipient the send had not reached yet, so a cancelled broadcast (6) counts
    // only the recipients the send tried: skipped there means never sent.
    constexpr qint64 cancelled = 6;
    const qint64 tried =
        count(b.sentCount) + count(b.deliveredCount) + count(b.readCount) + count(b.failedCount);
    return b.status == cancelled ? tried : tried + count(b.skippedCount);
}

QList<BroadcastPill> broadcastCardPills(const BroadcastSummaryEntity& b) {
    using namespace broadcast_rules;
    using namespace broadcast_texts;
    QList<BroadcastPill> pills{{b.statusText.value_or(QString()), broadcastStatusColor(b.status)}};
    pills.append({QStringLiteral("%1 / %2 %3")
                      .arg(broadcastProcessed(b))
                      .arg(count(b.totalRecipients))
                      .arg(sent.text()),
                  look::broadcastBlueGrey});
    if (count(b.deliveredCount) > 0)
        pills.append({counted(*b.deliveredCount, delivered), look::broadcastTeal});
    if (count(b.readCount) > 0) pills.append({counted(*b.readCount, read), look::broadcastGreen});
    if (count(b.repliedCount) > 0) pills.append({counted(*b.repliedCount, replied), look::broadcastPurple});
    if (count(b.failedCount) > 0) pills.append({counted(*b.failedCount, failed), look::broadcastRed});
    return pills;
}

QList<BroadcastPill> broadcastSummaryPills(const BroadcastSummaryEntity& b) {
    using namespace broadcast_rules;
    using namespace broadcast_texts;
    QList<BroadcastPill> pills{
        {b.statusText.value_or(QString()), look::broadcastIndigo},
        {counted(count(b.totalRecipients), total), look::broadcastBlueGrey},
        {counted(count(b.sentCount), sent), look::broadcastBlue},
        {counted(count(b.deliveredCount), delivered), look::broadcastTeal},
        {counted(count(b.readCount), read), look::broadcastWhatsappGreen},
        {counted(count(b.repliedCount), replied), look::broadcastPurple},
    };
    if (count(b.failedCount) > 0) pills.append({counted(*b.failedCount, failed), look::broadcastRed});
    if (count(b.skippedCount) > 0) pills.append({counted(*b.skippedCount, skipped), look::broadcastOrange});
    if (count(b.pendingCount) > 0) pills.append({counted(*b.pendingCount, pending), look::broadcastGrey});
    return pills;
}

QString formatBroadcastDate(const std::optional<QString>& text) {
    using namespace broadcast_rules;
    if (!text || text->isEmpty()) return {};
    QString value = *text;
    static const QRegularExpression zone(QStringLiteral("[+-]\\d\\d:?\\d\\d$"));
    if (!value.endsWith(u'Z') && !zone.match(value).hasMatch()) value += u'Z';
    // Qt reads "+03:00" but not "+0300": give the offset its colon.
    static const QRegularExpression bareOffset(QStringLiteral("([+-]\\d\\d)(\\d\\d)$"));
    value.replace(bareOffset, QStringLiteral("\\1:\\2"));
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(value, Qt::ISODate);
    if (!parsed.isValid()) return {};
    const QDateTime local = parsed.toLocalTime();
    return l10n::formatDateTime(local, QStringLiteral("d MMM yyyy, HH:mm"));
}

QString broadcastStartLine(const BroadcastSummaryEntity& b) {
    using namespace broadcast_rules;
    if (b.startedAt && !b.startedAt->isEmpty())
        return started.text() + QStringLiteral(": ") + formatBroadcastDate(b.startedAt);
    return created.text() + QStringLiteral(": ") + formatBroadcastDate(b.createdAt) +
           QStringLiteral("  ·  ") + notStarted.text();
}

BroadcastActions broadcastActions(std::optional<qint64> status) {
    using namespace broadcast_rules;
    switch (status.value_or(-1)) {
    case 1:
    case 2:
        return {.pause = true, .cancel = true};
    case 5:
        return {.resume = true, .cancel = true};
    default:
        return {};
    }
}

QList<std::optional<qint64>> recipientFilters() {
    using namespace broadcast_rules;
    return {std::nullopt, 1, 2, 3, 4, 5, 0};
}

QString recipientFilterLabel(std::optional<qint64> status) {
    using namespace broadcast_rules;
    if (!status) return all.text();
    switch (*status) {
    case 0:
        return chipPending.text();
    case 1:
        return chipSent.text();
    case 2:
        return chipDelivered.text();
    case 3:
        return chipRead.text();
    case 4:
        return chipFailed.text();
    case 5:
        return chipSkipped.text();
    default:
        return {};
    }
}

QString recipientTitle(const BroadcastRecipientEntity& r) {
    using namespace broadcast_rules;
    // Each in its own isolate: an Arabic name in an English line (or a Latin one in an Arabic line) stays
    // before the phone, and a phone's plus stays at its front.
    const QString phone = l10n::isolate(r.phoneNumber.value_or(QString()), Qt::LeftToRight);
    if (r.name && !r.name->isEmpty())
        return l10n::isolate(*r.name, Qt::LayoutDirectionAuto) + QStringLiteral("  ·  ") + phone;
    return phone;
}

QString recipientMilestones(const BroadcastRecipientEntity& r) {
    using namespace broadcast_rules;
    using namespace broadcast_texts;
    QStringList parts;
    if (r.repliedAt) parts << replied.text();
    if (r.readAt)
        parts << read.text();
    else if (r.deliveredAt)
        parts << delivered.text();
    else if (r.sentAt)
        parts << sent.text();
    return parts.join(QStringLiteral(" · "));
}

QString resumeQuestion(std::optional<qint64> pendingCount) {
    using namespace broadcast_rules;
    static constexpr l10n::CountedText question{
        .en =
            {.text =
                 "The %1 recipients not yet sent will be sent. Their cost is reserved from your wallet now.",
             .one = "The %1 recipient not yet sent will be sent. Its cost is reserved from your wallet now."},
        .ar = {.text = "سيتم الإرسال إلى %1 مستلم متبقٍ. تُحجز تكلفتهم من محفظتك الآن.",
               .one = "سيتم الإرسال إلى مستلم واحد متبقٍ. تُحجز تكلفته من محفظتك الآن.",
               .two = "سيتم الإرسال إلى مستلمَين متبقيَين. تُحجز تكلفتهما من محفظتك الآن.",
               .few = "سيتم الإرسال إلى %1 مستلمين متبقين. تُحجز تكلفتهم من محفظتك الآن.",
               .many = "سيتم الإرسال إلى %1 مستلمًا متبقيًا. تُحجز تكلفتهم من محفظتك الآن."}};
    return question.text(pendingCount.value_or(0));
}

// ---- The composer

qint64 templateCategory(const WhatsappTemplateEntity& chosen) {
    using namespace broadcast_rules;
    return chosen.categoryId.value_or(3);
}

int broadcastSlotCount(const std::optional<QString>& body) {
    using namespace broadcast_rules;
    return templates::countTemplateParameters(body, templates::PlaceholderSpacing::blanksAllowed);
}

QList<WhatsappTemplateEntity> visibleTemplates(const QList<WhatsappTemplateEntity>& templates,
                                               bool showUtility) {
    using namespace broadcast_rules;
    QList<WhatsappTemplateEntity> out;
    for (const WhatsappTemplateEntity& t : templates)
        if (templateCategory(t) == (showUtility ? 2 : 3)) out.append(t);
    return out;
}

void chooseTemplate(BroadcastEntries& entries, std::optional<WhatsappTemplateEntity> chosen) {
    using namespace broadcast_rules;
    const int slotCount = chosen ? broadcastSlotCount(chosen->bodyContent) : 0;
    entries.chosen = std::move(chosen);
    entries.parameters = QStringList(slotCount, QString());
    entries.nameParamIndex.reset();
    entries.headerImageUrl.reset();
}

void setShowUtility(BroadcastEntries& entries, bool showUtility) {
    using namespace broadcast_rules;
    entries.showUtility = showUtility;
    if (entries.chosen && templateCategory(*entries.chosen) != (showUtility ? 2 : 3))
        chooseTemplate(entries, std::nullopt);
}

QString renderedBody(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    if (!entries.chosen) return {};
    QString text = entries.chosen->bodyContent.value_or(QString());
    for (int slot = 1; slot <= entries.parameters.size(); ++slot) {
        QString replacement;
        if (entries.nameParamIndex == slot)
            replacement = broadcast_texts::customerName.text();
        else
            replacement = entries.parameters[slot - 1].trimmed();
        if (replacement.isEmpty()) replacement = mark(slot);
        const QRegularExpression pattern(QStringLiteral("\\{\\{\\s*%1\\s*\\}\\}").arg(slot));
        // Taken literally: a value holding "\\1" or "$" is no back-reference.
        QString out;
        qsizetype from = 0;
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            out += text.mid(from, match.capturedStart() - from) + replacement;
            from = match.capturedEnd();
        }
        text = out + text.mid(from);
    }
    return text;
}

bool hasImageHeader(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    return entries.chosen &&
           entries.chosen->headerType.value_or(QString()).toUpper() == QLatin1String("IMAGE");
}

std::optional<QString> effectiveHeaderImage(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    if (!hasImageHeader(entries)) return std::nullopt;
    if (entries.headerImageUrl) return entries.headerImageUrl;
    return entries.chosen->headerContent;
}

std::optional<Json> importedRecipients(const QList<RecipientRow>& rows) {
    using namespace broadcast_rules;
    Json list = Json::array();
    for (const RecipientRow& row : rows) {
        const QString phone = row.phone.trimmed();
        if (phone.isEmpty()) continue;
        list.push_back(Json{{"Name", row.name.trimmed()}, {"Phone", phone}});
    }
    if (list.empty()) return std::nullopt;
    return list;
}

bool hasRecipients(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    if (!entries.tagIds.isEmpty() || entries.allContacts) return true;
    for (const RecipientRow& row : entries.rows)
        if (!row.phone.trimmed().isEmpty()) return true;
    return false;
}

Checked<api::BroadcastFields> checkBroadcast(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    if (!entries.chosen)
        return FieldProblem{QStringLiteral("broadcastTemplate"), broadcast_texts::pickTemplate.text()};
    if (!hasRecipients(entries)) return FieldProblem{QString(), broadcast_texts::chooseRecipients.text()};
    return broadcastFields(entries);
}

api::BroadcastFields broadcastFields(const BroadcastEntries& entries) {
    using namespace broadcast_rules;
    api::BroadcastFields fields;
    fields.allContacts = entries.allContacts;
    fields.category = entries.chosen ? templateCategory(*entries.chosen) : 3;
    fields.headerImageUrl = entries.headerImageUrl;
    fields.importedRecipients = importedRecipients(entries.rows);
    fields.languageCode = entries.chosen ? entries.chosen->language.value_or(QString()) : QString();
    const QString name = entries.name.trimmed();
    if (!name.isEmpty()) fields.name = name;
    fields.nameParamIndex = entries.nameParamIndex;
    fields.parameters = entries.parameters;
    fields.tagIds = entries.tagIds;
    fields.templateName = entries.chosen ? entries.chosen->templateName.value_or(QString()) : QString();
    return fields;
}

void prefillFromSource(BroadcastEntries& entries, const std::optional<QString>& source,
                       const QList<WhatsappTemplateEntity>& templates) {
    using namespace broadcast_rules;
    if (!source || source->isEmpty()) return;
    const Json parsed = Json::parse(source->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
    const Json draft = lowerKeys(parsed);
    entries.name = asText(at(draft, "name"));
    const QString templateName = asText(at(draft, "templatename"));
    const QString language = asText(at(draft, "languagecode"));
    std::optional<WhatsappTemplateEntity> found;
    for (const WhatsappTemplateEntity& t : templates)
        if (t.templateName.value_or(QString()) == templateName &&
            t.language.value_or(QString()) == language) {
            found = t;
            break;
        }
    if (found && templateCategory(*found) == 2) entries.showUtility = true;
    chooseTemplate(entries, found);
    const Json parameters = at(draft, "parameters");
    if (parameters.is_array())
        for (qsizetype i = 0; i < entries.parameters.size() && i < qsizetype(parameters.size()); ++i)
            entries.parameters[i] = asText(parameters[size_t(i)]);
    const Json nameSlot = at(draft, "nameparamindex");
    if (nameSlot.is_number()) entries.nameParamIndex = qint64(nameSlot.get<double>());
    entries.tagIds.clear();
    const Json tags = at(draft, "tagids");
    if (tags.is_array())
        for (const Json& tag : tags)
            if (tag.is_number() && !entries.tagIds.contains(qint64(tag.get<double>())))
                entries.tagIds.append(qint64(tag.get<double>()));
    const Json all = at(draft, "allcontacts");
    entries.allContacts = all.is_boolean() && all.get<bool>();
    const QString header = asText(at(draft, "headerimageurl"));
    if (!header.isEmpty()) entries.headerImageUrl = header;
    entries.rows.clear();
    const Json rows = at(draft, "importedrecipients");
    if (rows.is_array())
        for (const Json& row : rows) {
            if (!row.is_object()) continue;
            const Json keys = lowerKeys(row);
            entries.rows.append({asText(at(keys, "name")), asText(at(keys, "phone"))});
        }
}

// ---- The sheet import

QString digitsOnly(const QString& text) {
    using namespace broadcast_rules;
    QString out;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

ImportCount mergeImportedRows(QList<RecipientRow>& rows, const QList<Json>& answer) {
    using namespace broadcast_rules;
    QSet<QString> known;
    for (const RecipientRow& row : rows)
        if (const QString digits = digitsOnly(row.phone); !digits.isEmpty()) known.insert(digits);
    ImportCount count;
    for (const Json& entry : answer) {
        const QString phone = entry.is_object() ? asText(at(entry, "phone")) : QString();
        const QString digits = digitsOnly(phone);
        if (digits.isEmpty() || known.contains(digits)) {
            ++count.skipped;
            continue;
        }
        known.insert(digits);
        rows.append({entry.is_object() ? asText(at(entry, "name")) : QString(), phone});
        ++count.imported;
    }
    return count;
}

QString importToast(const ImportCount& count) {
    using namespace broadcast_rules;
    if (count.skipped == 0) return counted(count.imported, numbersImported);
    return counted(count.imported, imported) + QStringLiteral(" · ") +
           counted(count.skipped, duplicatesSkipped);
}

// ---- The price dialog

QString broadcastMoney(std::optional<double> amount, int places, const std::optional<QString>& currency) {
    using namespace broadcast_rules;
    const Decimal value = Decimal::fromDouble(amount.value_or(0)).value_or(Decimal());
    return value.toStringAsFixed(places) + u' ' + currency.value_or(QString());
}

PricingContent pricingContent(const BroadcastPreviewEntity& p) {
    using namespace broadcast_rules;
    PricingContent out;
    const auto money = [&p](const std::optional<double>& amount, int places) {
        return broadcastMoney(amount, places, p.currencyCode);
    };
    const auto perMessage = [&](const std::optional<double>& amount) {
        return money(amount, 4) + u' ' + each.text();
    };
    out.headline =
        willSendTo.text() + u' ' + QString::number(count(p.resolvedCount)) + u' ' + recipients.text();
    QStringList exclusions;
    if (count(p.optedOutCount) > 0) exclusions << counted(*p.optedOutCount, optedOut);
    if (count(p.blockedCount) > 0) exclusions << counted(*p.blockedCount, blocked);
    if (count(p.duplicateCount) > 0) exclusions << counted(*p.duplicateCount, duplicates);
    if (count(p.invalidCount) > 0) exclusions << counted(*p.invalidCount, invalid);
    if (!exclusions.isEmpty())
        out.excluded = excluded.text() + QStringLiteral(": ") + exclusions.join(QStringLiteral(" · "));

    const bool unavailableEstimate = p.estimateUnavailable == true;
    const bool walletPaysMeta = p.walletPaysMetaPrice == true;
    if (unavailableEstimate) {
        out.cost.append({deducted.text(), unavailable.text(), {}, true, look::broadcastDeepRed});
        out.estimateError = p.estimateError.value_or(QString());
    } else if (walletPaysMeta) {
        out.cost.append({metaPrice.text(), money(p.metaTotal, 3), perMessage(p.metaPerMessage)});
        out.cost.append({platformFee.text(), money(p.walletTotal, 3), perMessage(p.walletPerMessage), false,
                         look::broadcastDimText});
        out.cost.append({deducted.text(), money(p.totalCost, 3), perMessage(p.totalPerMessage), true});
    } else {
        out.cost.append({metaBills.text(), money(p.metaTotal, 3),
                         perMessage(p.metaPerMessage) + QStringLiteral(" · ") + billedByMeta.text(), false,
                         look::broadcastDimText});
        out.cost.append({deducted.text() + QStringLiteral(" (") + platformFeeLower.text() + u')',
                         money(p.totalCost, 3), perMessage(p.totalPerMessage), true});
    }
    const QList<BroadcastPreviewCountryEntity> countries =
        p.byCountry.value_or(QList<BroadcastPreviewCountryEntity>{});
    if (!unavailableEstimate && countries.size() > 1)
        for (const BroadcastPreviewCountryEntity& c : countries) {
            PricedLine line{c.countryCode.value_or(QStringLiteral("?")) + QStringLiteral(" × ") +
                                QString::number(count(c.recipientCount)),
                            money(c.totalPerMessage, 4) + u' ' + eachFromWallet.text(),
                            {},
                            false,
                            look::broadcastDimText};
            if (!walletPaysMeta) line.sub = meta.text() + QStringLiteral(": ") + perMessage(c.metaPerMessage);
            out.byCountry.append(line);
        }
    if (p.availableBalance) {
        out.balance = PricedLine{availableInWallet.text(), money(p.availableBalance, 3)};
        if (p.canAfford == false && !unavailableEstimate)
            out.topUp = PricedLine{topUpNeeded.text(), money(p.shortfall, 3), heldUntilCovered.text(), true,
                                   look::broadcastDeepRed};
    }
    out.fallbackNote = p.usedFallbackRate == true;
    out.metaNote = !walletPaysMeta;
    return out;
}

QString sendButtonText(const BroadcastPreviewEntity& preview) {
    using namespace broadcast_rules;
    return sendNowTo.text() + u' ' + QString::number(count(preview.resolvedCount));
}

bool canSendPreview(const BroadcastPreviewEntity& preview) {
    using namespace broadcast_rules;
    return count(preview.resolvedCount) != 0 && preview.canAfford != false &&
           preview.estimateUnavailable != true;
}

} // namespace velmora::broadcasts
