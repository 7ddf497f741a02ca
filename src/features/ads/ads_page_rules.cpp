#include "features/ads/ads_page_rules.h"

#include "core/date_time.h"
#include "features/ads/ad_creator_rules.h"
#include "features/ads/ads_look.h"
#include "features/inbox/sales_stages.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace velmora::ads {

namespace ads_page {

bool lost(const SalesStageEntity& stage) {
    return stage.isLost == true;
}

qint64 count(std::optional<qint64> value) {
    return value.value_or(0);
}

QString trimmed(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

// A line that may begin with a name or an amount in Latin letters still reads from the right in Arabic.
QString readingLead() {
    return l10n::arabicInterface() ? QString(QChar(0x200F)) : QString();
}

} // namespace ads_page

const QStringList& metaEvents() {
    static const QStringList events = {QStringLiteral("LeadSubmitted"), QStringLiteral("QualifiedLead"),
                                       QStringLiteral("Purchase")};
    return events;
}

std::optional<SalesStageEntity> leadStage(const QList<SalesStageEntity>& stages) {
    for (const QString& event : {QStringLiteral("QualifiedLead"), QStringLiteral("LeadSubmitted")})
        for (const SalesStageEntity& stage : stages)
            if (!ads_page::lost(stage) && stage.metaEventName == event) return stage;
    return std::nullopt;
}

std::optional<SalesStageEntity> buyStage(const QList<SalesStageEntity>& stages) {
    for (const SalesStageEntity& stage : stages)
        if (!ads_page::lost(stage) && stage.metaEventName == QStringLiteral("Purchase")) return stage;
    for (auto it = stages.crbegin(); it != stages.crend(); ++it)
        if (!ads_page::lost(*it)) return *it;
    return std::nullopt;
}

qint64 reachedBy(const WhatsappAdEntity& ad, const std::optional<SalesStageEntity>& stage) {
    if (!stage || !stage->id) return 0;
    for (const SalesFunnelStepEntity& step : ad.funnel.value_or(QList<SalesFunnelStepEntity>()))
        if (step.stageId == stage->id) return ads_page::count(step.reached);
    return 0;
}

qint64 reachedAll(const QList<WhatsappAdEntity>& ads, const std::optional<SalesStageEntity>& stage) {
    if (!stage || !stage->id) return 0;
    qint64 sum = 0;
    for (const WhatsappAdEntity& ad : ads)
        for (const SalesFunnelStepEntity& step : ad.funnel.value_or(QList<SalesFunnelStepEntity>()))
            if (step.stageId == stage->id) sum += ads_page::count(step.reached);
    return sum;
}

QString eventLabel(const std::optional<QString>& eventName) {
    if (eventName == QStringLiteral("LeadSubmitted")) return l10n::InlineText{"Lead", "عميل محتمل"}.text();
    if (eventName == QStringLiteral("QualifiedLead"))
        return l10n::InlineText{"Qualified lead", "عميل محتمل مؤهل"}.text();
    if (eventName == QStringLiteral("Purchase")) return l10n::InlineText{"Purchase", "شراء"}.text();
    return l10n::InlineText{"Not a result", "لا يُحتسب"}.text();
}

QString stageReports(const std::optional<SalesStageEntity>& stage) {
    const QString event = stage ? stage->metaEventName.value_or(QString()) : QString();
    if (event.isEmpty()) return l10n::InlineText{"not sent to Meta", "لا تُرسل لميتا"}.text();
    return l10n::InlineText{"sent to Meta as", "تُرسل لميتا"}.text() + QStringLiteral(": ") +
           eventLabel(event);
}

QString shortNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString isolated(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

QString inReadingDirection(const QString& text) {
    return ads_page::readingLead() + text;
}

QString stageArrow() {
    return l10n::arabicInterface() ? QStringLiteral(" ← ") : QStringLiteral(" → ");
}

QString resultLine(const MetaConversionEventEntity& result) {
    QString who = ads_page::trimmed(result.contactName);
    if (who.isEmpty()) who = result.contactPhone.value_or(QString());
    QString line =
        ads_page::readingLead() + isolated(who) + QStringLiteral(" · ") + eventLabel(result.eventName);
    // The amount keeps its number before its currency inside an Arabic line.
    if (result.value) {
        const QString amount = shortNumber(*result.value) + u' ' + result.currency.value_or(QString());
        line += u' ' + (l10n::arabicInterface() ? l10n::isolate(amount, Qt::LeftToRight) : amount);
    }
    return line;
}

ResultChip resultChip(const MetaConversionEventEntity& result) {
    const qint64 status = result.status.value_or(-1);
    ResultChip chip;
    if (status == 1) {
        chip = {l10n::InlineText{"✓ Sent", "✓ أُرسل"}.text(), look::adsSentText, look::adsSentFill, {}};
        return chip; // a sent result never shows an error
    }
    if (status == 0)
        chip = {
            l10n::InlineText{"Waiting", "بالانتظار"}.text(), look::adsWaitingText, look::adsWaitingFill, {}};
    else if (status == 2)
        chip = {l10n::InlineText{"⚠ Failed — retrying", "⚠ فشل — سنعيد المحاولة"}.text(),
                look::adsFailedText,
                look::adsFailedFill,
                {}};
    else
        chip = {l10n::InlineText{"⚠ Failed", "⚠ فشل"}.text(), look::adsFailedText, look::adsFailedFill, {}};
    chip.tooltip = result.lastError.value_or(QString());
    return chip;
}

QString pathNoteText(const QList<SalesStageEntity>& stages) {
    if (stages.isEmpty())
        return l10n::InlineText{"Set up your sales stages to see how far the chats of each ad go.",
                                "جهّز مراحل البيع لترى إلى أين تصل محادثات كل إعلان."}
            .text();
    QStringList names;
    for (const SalesStageEntity& stage : stages)
        if (!ads_page::lost(stage)) names << isolated(stage.name.value_or(QString()));
    return l10n::InlineText{"\"Path\" for each ad comes from your sales stages:",
                            "«المسار» لكل إعلان يأتي من مراحل البيع:"}
               .text() +
           u' ' + names.join(stageArrow());
}

QString adTitle(const WhatsappAdEntity& ad) {
    if (const QString name = ads_page::trimmed(ad.name); !name.isEmpty()) return name;
    if (const QString headline = ads_page::trimmed(ad.headline); !headline.isEmpty()) return headline;
    return u'#' + ad.sourceId.value_or(QString());
}

QString shortDay(const std::optional<QString>& serverDate) {
    const std::optional<QDateTime> local = parseServerDateToLocal(serverDate);
    if (!local) return {};
    // The day stays with its month where the ad's line wraps.
    return l10n::formatDate(local->date(), QStringLiteral("d MMM")).replace(u' ', QChar(QChar::Nbsp));
}

QString adSubLine(const WhatsappAdEntity& ad) {
    QStringList pieces;
    const QString url = ad.sourceUrl.value_or(QString());
    // The platform's name is a run of its own: in an Arabic line the day after it stays with its month.
    if (url.contains(QLatin1String("instagram.com")))
        pieces << isolated(QStringLiteral("Instagram"));
    else if (url.contains(QLatin1String("facebook.com")))
        pieces << isolated(QStringLiteral("Facebook"));
    const QString first = shortDay(ad.firstSeenAt);
    if (!first.isEmpty()) {
        const QString last = shortDay(ad.lastSeenAt);
        pieces << (last.isEmpty() || last == first ? first : first + QStringLiteral(" – ") + last);
    }
    return pieces.join(QStringLiteral(" · "));
}

QList<FunnelBar> funnelBars(const WhatsappAdEntity& ad) {
    QList<FunnelBar> bars;
    qint64 most = 0;
    for (const SalesFunnelStepEntity& step : ad.funnel.value_or(QList<SalesFunnelStepEntity>())) {
        if (step.isLost == true) continue;
        QColor color = inbox::salesStageColor(step.color);
        color.setAlphaF(look::adsFunnelAlpha);
        bars.append(
            {step.name.value_or(QString()), std::max<qint64>(0, ads_page::count(step.reached)), 0, color});
        most = std::max(most, bars.last().reached);
    }
    if (most == 0) return {};
    for (FunnelBar& bar : bars)
        bar.height =
            int(bar.reached * (look::adsFunnelHeight - look::adsFunnelMinBar) / most) + look::adsFunnelMinBar;
    return bars;
}

QString funnelTooltip(const QList<FunnelBar>& bars) {
    QStringList steps;
    for (const FunnelBar& bar : bars)
        steps << isolated(bar.name) + QStringLiteral(": ") + QString::number(bar.reached);
    return steps.join(stageArrow());
}

api::WhatsAppAdRequest renameRequest(const WhatsappAdEntity& ad, const QString& typed) {
    const QString name = typed.trimmed();
    return {.id = ad.id.value_or(0),
            .name = name.isEmpty() ? std::nullopt : std::optional<QString>(name),
            .aiInstructions = ad.aiInstructions,
            .aiUseAdText = std::nullopt};
}

void takeAdSettings(WhatsappAdEntity& listed, const WhatsappAdEntity& answer) {
    listed.name = answer.name;
    listed.aiInstructions = answer.aiInstructions;
    listed.aiUseAdText = answer.aiUseAdText;
}

bool adAiDirty(const WhatsappAdEntity& ad, bool useAdText, const QString& instructions) {
    return useAdText != ad.aiUseAdText.value_or(true) ||
           instructions.trimmed() != ads_page::trimmed(ad.aiInstructions);
}

api::WhatsAppAdRequest adAiRequest(const WhatsappAdEntity& ad, bool useAdText, const QString& instructions) {
    const QString text = instructions.trimmed();
    return {.id = ad.id.value_or(0),
            .name = ad.name,
            .aiInstructions = text.isEmpty() ? std::nullopt : std::optional<QString>(text),
            .aiUseAdText = useAdText};
}

QList<SalesStageEntity> stagePath(const QList<SalesStageEntity>& stages) {
    QList<SalesStageEntity> path;
    for (const SalesStageEntity& stage : stages)
        if (!ads_page::lost(stage)) path.append(stage);
    return path;
}

ResultsChoice initialResultsChoice(const QList<SalesStageEntity>& stages) {
    ResultsChoice choice;
    for (const QString& event : metaEvents()) {
        std::optional<qint64> id;
        for (const SalesStageEntity& stage : stages)
            if (!ads_page::lost(stage) && stage.metaEventName == event) {
                id = stage.id;
                break;
            }
        choice.stageFor.insert(event, id);
        choice.on.insert(event, id.has_value());
    }
    const SalesStageEntity* buy = nullptr;
    for (const SalesStageEntity& stage : stages)
        if (stage.metaEventName == QStringLiteral("Purchase")) {
            buy = &stage;
            break;
        }
    choice.value = buy && buy->metaEventValue ? shortNumber(*buy->metaEventValue) : QString();
    const QString currency = buy ? buy->metaEventCurrency.value_or(QString()) : QString();
    choice.currency = currency.isEmpty() ? QStringLiteral("OMR") : currency;
    return choice;
}

Checked<QList<api::SalesStageRequest>> planResultsSave(const QList<SalesStageEntity>& stages,
                                                       const ResultsChoice& choice) {
    QHash<qint64, QString> mapping;
    for (const QString& event : metaEvents()) {
        const std::optional<qint64> stage = choice.stageFor.value(event);
        if (!choice.on.value(event) || !stage) continue;
        if (mapping.contains(*stage))
            return FieldProblem{
                {},
                l10n::InlineText{"Choose a different stage for each result.", "اختر مرحلة مختلفة لكل نتيجة."}
                    .text()};
        mapping.insert(*stage, event);
    }
    std::optional<double> value;
    std::optional<QString> currency;
    bool hasPurchase = false;
    for (const QString& event : mapping)
        hasPurchase = hasPurchase || event == QStringLiteral("Purchase");
    if (hasPurchase) {
        bool ok = false;
        const double number = choice.value.trimmed().toDouble(&ok);
        const QString code = choice.currency.trimmed().toUpper();
        if (!ok || !std::isfinite(number) || number < 0 || code.size() != 3)
            return FieldProblem{
                {},
                l10n::InlineText{"Enter the order value and a 3-letter currency (e.g. 25 OMR).",
                                 "أدخل قيمة الطلب ورمز العملة من 3 أحرف (مثل 25 OMR)."}
                    .text()};
        value = number;
        currency = code;
    }
    QList<api::SalesStageRequest> saves;
    for (const SalesStageEntity& stage : stages) {
        if (!stage.id) continue;
        const std::optional<QString> event =
            mapping.contains(*stage.id) ? std::optional<QString>(mapping.value(*stage.id)) : std::nullopt;
        const bool purchase = event == QStringLiteral("Purchase");
        const std::optional<QString> current =
            stage.metaEventName && !stage.metaEventName->isEmpty() ? stage.metaEventName : std::nullopt;
        if (current == event && !purchase) continue;
        if (current == event && purchase && stage.metaEventValue == value) {
            const QString stored = stage.metaEventCurrency.value_or(QString());
            if ((stored.isEmpty() ? std::nullopt : std::optional<QString>(stored)) == currency) continue;
        }
        saves.append({.id = stage.id,
                      .name = stage.name.value_or(QString()),
                      .description = stage.description.value_or(QString()),
                      .color = stage.color.value_or(QString()),
                      .isLost = stage.isLost.value_or(false),
                      .metaEventName = event,
                      .metaEventValue = purchase ? value : std::nullopt,
                      .metaEventCurrency = purchase ? currency : std::nullopt});
    }
    return saves;
}

const QList<AdBucket>& adBuckets() {
    static const QList<AdBucket> buckets = {AdBucket::all,    AdBucket::draft,  AdBucket::running,
                                            AdBucket::review, AdBucket::paused, AdBucket::issues};
    return buckets;
}

AdBucket bucketOf(LaunchedAdGroup group) {
    switch (group) {
    case LaunchedAdGroup::Draft:
        return AdBucket::draft;
    case LaunchedAdGroup::Issues:
        return AdBucket::issues;
    case LaunchedAdGroup::Paused:
        return AdBucket::paused;
    case LaunchedAdGroup::InReview:
        return AdBucket::review;
    case LaunchedAdGroup::Running:
        return AdBucket::running;
    }
    return AdBucket::running;
}

QString bucketName(AdBucket bucket) {
    switch (bucket) {
    case AdBucket::all:
        return l10n::InlineText{"All", "الكل"}.text();
    case AdBucket::draft:
        return l10n::InlineText{"Drafts", "المسودات"}.text();
    case AdBucket::running:
        return l10n::InlineText{"Running", "تعمل"}.text();
    case AdBucket::review:
        return l10n::InlineText{"In review", "قيد المراجعة"}.text();
    case AdBucket::paused:
        return l10n::InlineText{"Paused", "متوقفة"}.text();
    case AdBucket::issues:
        return l10n::InlineText{"Need attention", "تحتاج انتباهك"}.text();
    }
    return {};
}

bool cantPay(const LaunchedAdEntity&, const AdAccountCheckEntity* check) {
    return check && check->canPay != true && check->payProblem != QStringLiteral("unknown");
}

StatusLabel statusLabel(const LaunchedAdEntity& ad, const AdAccountCheckEntity* check) {
    const QString effective = ad.effectiveStatus.value_or(QString()).toUpper();
    const bool active = ad.status == QStringLiteral("ACTIVE");
    const QColor red = look::adsRed, orange = look::adsOrange, blueGrey = look::adsBlueGrey;
    if (effective == QLatin1String("DISAPPROVED"))
        return {l10n::InlineText{"Rejected by Meta", "رفضته ميتا"}.text(), red};
    if (effective == QLatin1String("WITH_ISSUES"))
        return {l10n::InlineText{"Has issues", "به مشكلة"}.text(), orange};
    if (effective == QLatin1String("PENDING_BILLING_INFO") || (active && cantPay(ad, check)))
        return {l10n::InlineText{"Waiting for payment", "بانتظار الدفع"}.text(), orange};
    if (!active) return {l10n::InlineText{"Paused", "متوقف"}.text(), blueGrey};
    if (effective == QLatin1String("IN_PROCESS") || effective == QLatin1String("PENDING_REVIEW"))
        return {l10n::InlineText{"In review", "قيد المراجعة"}.text(), look::adsReviewAmber};
    if (effective == QLatin1String("ACTIVE"))
        return {l10n::InlineText{"Running", "يعمل"}.text(), look::adsRunningGreen};
    if (effective.contains(QLatin1String("PAUSED")))
        return {l10n::InlineText{"Paused", "متوقف"}.text(), blueGrey};
    return {l10n::InlineText{"Starting", "يبدأ"}.text(), look::adsStartingBlue};
}

QString cardPayProblem(const std::optional<QString>& code) {
    const QString c = code.value_or(QString());
    if (c == QLatin1String("no_payment_method"))
        return l10n::InlineText{"There is no payment method in Meta yet.", "لا توجد وسيلة دفع في ميتا بعد."}
            .text();
    if (c == QLatin1String("disabled"))
        return l10n::InlineText{"Meta has disabled the ad account.", "أوقفت ميتا الحساب الإعلاني."}.text();
    if (c == QLatin1String("unsettled"))
        return l10n::InlineText{"The ad account has an unpaid balance in Meta.",
                                "على الحساب الإعلاني رصيد غير مدفوع في ميتا."}
            .text();
    if (c == QLatin1String("review"))
        return l10n::InlineText{"Meta is reviewing the ad account.", "تراجع ميتا الحساب الإعلاني."}.text();
    if (c == QLatin1String("closed"))
        return l10n::InlineText{"The ad account is closed.", "الحساب الإعلاني مغلق."}.text();
    return l10n::InlineText{"Meta can't charge the ad account right now.",
                            "لا تستطيع ميتا الخصم من الحساب الإعلاني الآن."}
        .text();
}

QString money(std::optional<double> amount, const std::optional<QString>& currency) {
    if (!amount || !std::isfinite(*amount)) return QStringLiteral("—");
    const double value = *amount;
    const QString number = value == std::floor(value) && std::abs(value) < 1e15
                               ? QString::number(qint64(value))
                               : QString::number(value, 'f', 2);
    const QString text = (number + u' ' + currency.value_or(QString())).trimmed();
    // Inside an Arabic line the amount keeps its number before its currency.
    return l10n::arabicInterface() ? l10n::isolate(text, Qt::LeftToRight) : text;
}

QString cardPlacementName(const QString& code) {
    if (code == QLatin1String("facebook")) return QStringLiteral("Facebook");
    if (code == QLatin1String("instagram")) return QStringLiteral("Instagram");
    if (code == QLatin1String("instagram_story"))
        return l10n::InlineText{"Instagram Stories", "قصص إنستغرام"}.text();
    if (code == QLatin1String("whatsapp_status"))
        return l10n::InlineText{"WhatsApp Status", "حالة واتساب"}.text();
    return code;
}

double adTotal(const LaunchedAdEntity& ad) {
    if (ad.totalBudget) return *ad.totalBudget;
    return ad.dailyBudget.value_or(0) * double(ad.days.value_or(0));
}

QString adSummaryLine(const LaunchedAdEntity& ad) {
    QString line = ads_page::readingLead();
    const QString format = ad.format.value_or(QString());
    const QString dot = QStringLiteral(" · ");
    if (format == QLatin1String("carousel"))
        line += l10n::InlineText{"Carousel", "إعلان دوّار"}.text() + dot +
                QString::number(ad.cards ? ad.cards->size() : 0) + u' ' +
                l10n::InlineText{"cards", "بطاقات"}.text() + dot;
    else if (format == QLatin1String("video"))
        line += l10n::InlineText{"Video", "فيديو"}.text() + dot;
    if (ad.goal == QStringLiteral("buyers"))
        line += l10n::InlineText{"Aims at buyers", "يستهدف المشترين"}.text() + dot;
    if (ad.budgetMode == QStringLiteral("total"))
        line += money(adTotal(ad), ad.currency) + u' ' + l10n::InlineText{"in total", "إجمالاً"}.text();
    else
        line += money(ad.dailyBudget, ad.currency) + u' ' + l10n::InlineText{"/ day", "/ يوم"}.text();
    QStringList placements;
    for (const QString& code : ad.placements.value_or(QStringList()))
        placements << cardPlacementName(code);
    line += dot + (ad.days ? QString::number(*ad.days) : QStringLiteral("—")) + u' ' +
            l10n::InlineText{"days", "أيام"}.text() + dot +
            (placements.isEmpty() ? l10n::InlineText{"Automatic placements", "أماكن تلقائية"}.text()
                                  : placements.join(dot));
    return line;
}

int draftStepOf(const LaunchedAdEntity& ad) {
    return int(std::clamp<qint64>(ad.draftStep.value_or(1), 1, 4));
}

std::optional<QDateTime> cardDate(const std::optional<QString>& text) {
    return parseDateZonelessAsLocal(text);
}

QString cardDateText(const QDateTime& when) {
    return l10n::formatDateTime(when, QStringLiteral("d MMM, HH:mm"));
}

QString budgetInputText(std::optional<double> amount) {
    if (!amount || !(*amount > 0)) return {};
    if (*amount == std::floor(*amount)) return QString::number(*amount, 'f', 1);
    return QString::number(*amount, 'g', QLocale::FloatingPointShortest);
}

BudgetDialogState budgetDialogState(const LaunchedAdEntity& ad) {
    BudgetDialogState state;
    state.mode = ad.budgetMode == QStringLiteral("total") ? QStringLiteral("total") : QStringLiteral("daily");
    state.daily = budgetInputText(ad.dailyBudget);
    state.total = budgetInputText(adTotal(ad));
    state.started = !ad.startedAt.value_or(QString()).isEmpty();
    state.ends = cardDate(ad.endsAt);
    return state;
}

api::LaunchedAdBudgetRequest budgetRequest(qint64 id, const BudgetDialogState& state) {
    const auto number = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const bool daily = state.mode == QLatin1String("daily");
    return {.id = id,
            .budgetMode = state.mode,
            .dailyBudget = daily ? number(state.daily) : std::nullopt,
            .totalBudget = daily ? std::nullopt : number(state.total),
            .extraDays = state.extraDays};
}

QList<LaunchedAdEntity> draftsFirst(const QList<LaunchedAdEntity>& ads) {
    QList<LaunchedAdEntity> drafts, others;
    for (const LaunchedAdEntity& ad : ads)
        (ad.status == QStringLiteral("DRAFT") ? drafts : others).append(ad);
    return drafts + others;
}

QStringList checkedAccounts(const QList<LaunchedAdEntity>& ads) {
    QStringList accounts;
    for (const LaunchedAdEntity& ad : ads) {
        const QString account = ad.adAccountId.value_or(QString());
        if (ad.status != QStringLiteral("DRAFT") && !account.isEmpty() && !accounts.contains(account))
            accounts << account;
    }
    return accounts;
}

namespace ads_page_rules {

// "5 chats", "1 chat"; the word takes the count's plural form in Arabic.
QString chatsCount(qint64 count) {
    return QString::number(count) + u' ' + S::current().COUNT_chatsUnit({.count = int(count)});
}

} // namespace ads_page_rules

using namespace ads_page_rules;

QList<VersionLine> versionLines(const LaunchedAdEntity& ad) {
    QList<std::optional<AdTextVersionEntity>> versions = {ad.mainVersion};
    for (const AdTextVersionEntity& version : ad.versions.value_or(QList<AdTextVersionEntity>()))
        versions.append(version);
    QList<VersionLine> lines;
    for (int i = 0; i < versions.size(); ++i) {
        const AdTextVersionEntity version = versions[i].value_or(AdTextVersionEntity{});
        const int number = i + 1;
        QString text = l10n::InlineText{"Version", "النسخة"}.text() + u' ' + QString::number(number) +
                       (number == 1 ? l10n::InlineText{" (main)", " (الأساسية)"}.text() : QString()) +
                       QStringLiteral(": ") + money(version.spend, ad.currency) + QStringLiteral(" · ") +
                       chatsCount(version.conversations.value_or(0));
        if (version.costPerConversation)
            text += QStringLiteral(" · ") + money(version.costPerConversation, ad.currency) + u' ' +
                    l10n::InlineText{"per chat", "للمحادثة"}.text();
        const bool winning = ad.winningVersion == number;
        if (winning) text += QStringLiteral("  ✓ ") + l10n::InlineText{"winning", "الأفضل"}.text();
        lines.append({text, winning});
    }
    return lines;
}

QString connectAdsAddress(const QString& host, const QString& token, bool arabic) {
    return host + QStringLiteral("/api/v1/Messaging/assets/connect_ads.html#token=") + token +
           QStringLiteral("&lang=") + (arabic ? QStringLiteral("ar") : QStringLiteral("en"));
}

QString whatsappSignupAddress(const QString& host, const QString& token) {
    return host + QStringLiteral("/api/v1/Messaging/assets/embedded_signup.html#token=") + token;
}

QString pageConnectAddress(const QString& host, const QString& token) {
    return host + QStringLiteral("/api/v1/Messaging/assets/page_connect.html#token=") + token;
}

QString reconnectReasonText(const AdsConnectionEntity& connection) {
    QString account = connection.reconnectAccount.value_or(QString());
    if (account.isEmpty()) account = connection.adAccountName.value_or(QString());
    if (account.isEmpty()) account = connection.adAccountId.value_or(QString());
    const QString reason = connection.reconnectReason.value_or(QString());
    if (reason == QLatin1String("permissions"))
        return l10n::InlineText{"The ads permissions are no longer granted to Velmora.",
                                "لم تعد صلاحيات الإعلانات ممنوحة لفيلمورا."}
            .text();
    // The account's name sits inside an Arabic sentence too, so it keeps its own direction.
    const QString named = l10n::arabicInterface() ? isolated(account) : account;
    if (reason == QLatin1String("account"))
        return l10n::InlineText{"The ad account ", "الحساب الإعلاني "}.text() + named +
               l10n::InlineText{" is no longer shared with Velmora.", " لم يعد مشاركاً مع فيلمورا."}.text();
    if (reason == QLatin1String("unreadable"))
        return l10n::InlineText{"Meta no longer lets Velmora read the ad account ",
                                "لم تعد ميتا تسمح لفيلمورا بقراءة الحساب الإعلاني "}
                   .text() +
               named + u'.';
    return l10n::InlineText{
        "Velmora's access was removed in your Meta business settings, or the person who connected left the "
        "business.",
        "أُزيل وصول فيلمورا من إعدادات نشاطك التجاري في ميتا، أو غادر الشخص الذي ربط الحساب النشاط التجاري."}
        .text();
}

QStringList sharedAccounts(const AdsConnectionEntity& connection) {
    QStringList values;
    for (const AdsAssetEntity& account : connection.adAccounts.value_or(QList<AdsAssetEntity>())) {
        QString text = account.name.value_or(QString());
        if (text.isEmpty()) text = account.id.value_or(QString());
        const QString currency = account.currency.value_or(QString());
        if (!currency.isEmpty()) text += QStringLiteral(" · ") + currency;
        if (!text.isEmpty()) values << text;
    }
    return values;
}

QStringList sharedPages(const AdsConnectionEntity& connection) {
    QStringList values;
    for (const AdsAssetEntity& page : connection.pages.value_or(QList<AdsAssetEntity>())) {
        QString text = page.name.value_or(QString());
        if (text.isEmpty()) text = page.id.value_or(QString());
        if (!text.isEmpty()) values << text;
    }
    return values;
}

} // namespace velmora::ads
