#include "features/ads/ad_creator_rules.h"

#include "core/date_time.h"
#include "frame/status_marks.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace velmora::ads {

namespace ad_rules {

Json orNull(const std::optional<QString>& text) {
    return text ? Json(*text) : Json(nullptr);
}

std::optional<QString> presentOrNone(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

// A whole trimmed number, or nothing.
std::optional<qint64> readWhole(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

Decimal fromDouble(std::optional<double> value) {
    if (!value) return Decimal();
    return Decimal::fromDouble(*value).value_or(Decimal());
}

// The smallest whole number not below a positive amount.
Decimal ceilWhole(const Decimal& amount) {
    Decimal whole = amount.rounded(0);
    if (whole < amount) whole += Decimal(1);
    return whole;
}

const AdsAssetEntity* chosenAccount(const AdCreatorState& state) {
    if (!state.connection || !state.connection->adAccounts || !state.adAccountId) return nullptr;
    for (const AdsAssetEntity& account : *state.connection->adAccounts)
        if (account.id == state.adAccountId) return &account;
    return nullptr;
}

// a × b, or nothing when the product is beyond what a Decimal holds (a budget typed or saved with
// absurd figures must not end the program).
std::optional<Decimal> times(const Decimal& a, const Decimal& b) {
    try {
        return a * b;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// How many whole times `part` fits in a non-negative `amount` (part above 0), computed in decimals and
// held at the largest qint64 when the count is beyond it: never a double converted out of range.
qint64 wholeTimes(const Decimal& amount, const Decimal& part) {
    Decimal whole;
    try {
        whole = amount.dividedBy(part, 0);
        while (whole > Decimal() && whole * part > amount)
            whole -= Decimal(1);
        while ((whole + Decimal(1)) * part <= amount)
            whole += Decimal(1);
    } catch (const std::overflow_error&) {
        return std::numeric_limits<qint64>::max();
    }
    bool ok = false;
    const qint64 count = whole.toString().toLongLong(&ok);
    return ok ? count : std::numeric_limits<qint64>::max();
}

// The first characters of a text, with an ellipsis when it was longer.
QString cut(const QString& text, int length) {
    return text.size() > length ? text.left(length) + QStringLiteral("…") : text;
}

const AdsAssetEntity* chosenPage(const AdCreatorState& state) {
    if (!state.connection || !state.connection->pages || !state.pageId) return nullptr;
    for (const AdsAssetEntity& page : *state.connection->pages)
        if (page.id == state.pageId) return &page;
    return nullptr;
}

// The chosen Page's name, else the connection's.
std::optional<QString> knownPageName(const AdCreatorState& state) {
    if (const AdsAssetEntity* page = chosenPage(state); page && page->name) return page->name;
    if (state.connection && state.connection->pageName) return state.connection->pageName;
    return std::nullopt;
}

} // namespace ad_rules

QStringList adStepNames() {
    return {l10n::InlineText{"Your ad", "إعلانك"}.text(), l10n::InlineText{"The chat", "المحادثة"}.text(),
            l10n::InlineText{"Who & where", "لمن وأين"}.text(),
            l10n::InlineText{"Budget & publish", "الميزانية والنشر"}.text()};
}

void applyDraft(AdCreatorState& state, const LaunchedAdEntity& ad) {
    state.savedDraftId = ad.id;
    state.step = int(std::clamp<qint64>(ad.draftStep.value_or(1) - 1, 0, kAdSteps - 1));
    if (ad.adAccountId) state.adAccountId = ad.adAccountId;
    if (ad.pageId) state.pageId = ad.pageId;
    state.imageUrl = ad.imageUrl;
    state.imageTallUrl = ad.imageTallUrl;
    state.imageWideUrl = ad.imageWideUrl;
    state.videoUrl = ad.videoUrl;
    state.videoThumbUrl = ad.videoThumbUrl;
    state.videoName = ad.videoUrl ? std::optional<QString>(fileNameOf(*ad.videoUrl)) : std::nullopt;
    state.primaryText = ad.primaryText.value_or(QString());
    state.headline = ad.headline.value_or(QString());
    state.description = ad.description.value_or(QString());
    state.greeting = ad.greeting.value_or(QString());
    state.prefilledMessage = ad.prefilledMessage.value_or(QString());
    state.aiInstructions = ad.aiInstructions.value_or(QString());
    const QStringList iceBreakers = ad.iceBreakers.value_or(QStringList());
    state.useQuestions = !iceBreakers.isEmpty() || state.prefilledMessage.isEmpty();
    state.questions.append(iceBreakers);
    state.aiEnabled = ad.aiEnabled.value_or(true);
    const QString format = ad.format.value_or(QString());
    state.carousel = format == QLatin1String("carousel");
    state.video = format == QLatin1String("video");
    state.versions = ad.versions.value_or(QList<AdTextVersionEntity>());
    state.testVersions = !state.versions.isEmpty();
    state.goal = ad.goal == QStringLiteral("buyers") ? QStringLiteral("buyers") : QStringLiteral("chats");
    state.cardsBestFirst = ad.cardsBestFirst.value_or(true);
    for (const AdCardEntity& card : ad.cards.value_or(QList<AdCardEntity>()))
        state.cards.append(
            {card.imageUrl, card.headline.value_or(QString()), card.description.value_or(QString())});
    state.locations.append(ad.locations.value_or(QList<AdLocationEntity>()));
    state.ageMin = double(std::clamp<qint64>(ad.ageMin.value_or(18), 18, 65));
    state.ageMax = double(std::clamp<qint64>(ad.ageMax.value_or(65), 18, 65));
    state.gender = ad.gender.value_or(0);
    if (ad.placements && !ad.placements->isEmpty()) {
        state.autoPlacements = false;
        state.placements = *ad.placements;
    }
    state.budgetMode =
        ad.budgetMode == QStringLiteral("total") ? QStringLiteral("total") : QStringLiteral("daily");
    const auto amount = [](std::optional<double> value) {
        return value ? Decimal::fromDouble(*value) : std::nullopt;
    };
    const bool total = state.budgetMode == QLatin1String("total");
    state.dailyBudget = total ? QString() : plainAmount(amount(ad.dailyBudget));
    state.totalBudget = total ? plainAmount(amount(ad.totalBudget)) : QString();
    state.days = ad.days ? QString::number(*ad.days) : QStringLiteral("7");

    // A name the server filled from the ad's own words is no name of the merchant's.
    const QString name = ad.name.value_or(QString());
    bool repeated = name == QLatin1String("Draft") || name == ad.headline.value_or(QString()) ||
                    ad.primaryText.value_or(QString()).startsWith(name);
    for (const AdCardDraft& card : state.cards)
        repeated = repeated || name == card.headline.trimmed();
    state.name = repeated ? QString() : name;

    state.savedAt = parseServerDateToLocal(ad.updatedAt);
    if (!state.savedAt) state.savedAt = parseServerDateToLocal(ad.createdAt);
    state.previewTab = tabForStep(state, state.step);
}

QString tabForStep(const AdCreatorState& state, int step) {
    switch (step) {
    case 1:
        return QStringLiteral("chat");
    case 2:
        return !state.autoPlacements && !state.placements.contains(QLatin1String("whatsapp_status"))
                   ? QStringLiteral("instagram")
                   : QStringLiteral("status");
    case 3:
        return QStringLiteral("instagram");
    default:
        return QStringLiteral("facebook");
    }
}

Checked<int> checkStep(const AdCreatorState& state, int step) {
    switch (step) {
    case 0:
        if (state.carousel) {
            if (state.cards.size() < 2)
                return FieldProblem{QStringLiteral("adAddCard"),
                                    l10n::InlineText{"A carousel needs at least 2 cards.",
                                                     "يحتاج الإعلان الدوّار إلى بطاقتين على الأقل."}
                                        .text()};
            for (const AdCardDraft& card : state.cards)
                if (!ad_rules::presentOrNone(card.imageUrl))
                    return FieldProblem{
                        QString(),
                        l10n::InlineText{"Every card needs a picture.", "كل بطاقة تحتاج إلى صورة."}.text()};
        } else if (state.video) {
            if (!ad_rules::presentOrNone(state.videoUrl))
                return FieldProblem{
                    QStringLiteral("adChooseVideo"),
                    l10n::InlineText{"Choose a video for the ad.", "اختر فيديو للإعلان."}.text()};
        } else if (!ad_rules::presentOrNone(state.imageUrl)) {
            return FieldProblem{
                QStringLiteral("adAddPicture"),
                l10n::InlineText{"Choose a picture for the ad.", "اختر صورة للإعلان."}.text()};
        }
        if (state.primaryText.trimmed().isEmpty())
            return FieldProblem{QStringLiteral("adPrimaryText"),
                                l10n::InlineText{"Write the ad text.", "اكتب نص الإعلان."}.text()};
        break;
    case 1:
        if (state.useQuestions && !questionList(state).isEmpty() && state.greeting.trimmed().isEmpty())
            return FieldProblem{QStringLiteral("adGreeting"),
                                l10n::InlineText{"Write the greeting that comes before the quick questions.",
                                                 "اكتب الترحيب الذي يظهر قبل الأسئلة السريعة."}
                                    .text()};
        break;
    case 2:
        if (state.locations.isEmpty())
            return FieldProblem{
                QStringLiteral("adPlaceSearch"),
                l10n::InlineText{"Choose where to show the ad.", "اختر أين يظهر الإعلان."}.text()};
        if (!state.autoPlacements && state.placements.isEmpty())
            return FieldProblem{QString(), l10n::InlineText{"Choose at least one place for the ad.",
                                                            "اختر مكاناً واحداً على الأقل للإعلان."}
                                               .text()};
        break;
    case 3:
        if (dayCount(state) < 1 || dayCount(state) > 90)
            return FieldProblem{
                QStringLiteral("adDays"),
                l10n::InlineText{"Choose between 1 and 90 days.", "اختر بين 1 و90 يوماً."}.text()};
        if (totalValue(state) <= Decimal())
            return FieldProblem{QStringLiteral("adAmount"),
                                l10n::InlineText{"Enter the budget.", "أدخل الميزانية."}.text()};
        break;
    default:
        break;
    }
    return step + 1;
}

bool hasContent(const AdCreatorState& state) {
    if (state.savedDraftId || ad_rules::presentOrNone(state.imageUrl) ||
        ad_rules::presentOrNone(state.videoUrl))
        return true;
    for (const AdCardDraft& card : state.cards)
        if (ad_rules::presentOrNone(card.imageUrl)) return true;
    return !state.primaryText.trimmed().isEmpty() || !state.headline.trimmed().isEmpty() ||
           !state.greeting.trimmed().isEmpty() || !state.locations.isEmpty();
}

QStringList questionList(const AdCreatorState& state) {
    QStringList out;
    for (const QString& question : state.questions) {
        const QString text = question.trimmed();
        if (!text.isEmpty() && out.size() < kAdMaxQuestions) out.append(text);
    }
    return out;
}

Json targetingPayload(const AdCreatorState& state) {
    Json body = Json::object();
    body["AdAccountId"] = ad_rules::orNull(state.adAccountId);
    body["PageId"] = ad_rules::orNull(state.pageId);
    Json placements = Json::array();
    if (!state.autoPlacements)
        for (const QString& placement : state.placements)
            placements.push_back(placement);
    body["Placements"] = placements;
    Json locations = Json::array();
    for (const AdLocationEntity& location : state.locations)
        locations.push_back(location.toJson());
    body["Locations"] = locations;
    body["AgeMin"] = qint64(std::lround(state.ageMin));
    body["AgeMax"] = qint64(std::lround(state.ageMax));
    body["Gender"] = state.gender;
    return body;
}

Json adPayload(const AdCreatorState& state) {
    Json body = Json::object();
    body["Id"] = state.savedDraftId ? Json(*state.savedDraftId) : Json(nullptr);
    body["DraftStep"] = state.step + 1;
    const Json targeting = targetingPayload(state);
    for (const auto& [key, value] : targeting.items())
        body[key] = value;
    body["Name"] = state.name.trimmed();
    const bool total = state.budgetMode == QLatin1String("total");
    body["BudgetMode"] = state.budgetMode;
    body["DailyBudget"] = total ? Json(0) : Json(readAmount(state.dailyBudget).toDouble());
    body["TotalBudget"] = total ? Json(readAmount(state.totalBudget).toDouble()) : Json(nullptr);
    body["Days"] = dayCount(state);
    body["PrimaryText"] = state.primaryText.trimmed();
    body["Headline"] = state.headline.trimmed();
    body["Description"] = state.description.trimmed();
    body["Greeting"] = state.greeting.trimmed();
    body["PrefilledMessage"] = state.useQuestions ? QString() : state.prefilledMessage.trimmed();
    Json questions = Json::array();
    if (state.useQuestions)
        for (const QString& question : questionList(state))
            questions.push_back(question);
    body["IceBreakers"] = questions;
    body["ImageUrl"] = ad_rules::orNull(state.imageUrl);
    body["ImageTallUrl"] = ad_rules::orNull(state.imageTallUrl);
    body["ImageWideUrl"] = ad_rules::orNull(state.imageWideUrl);
    body["AiEnabled"] = state.aiEnabled;
    body["AiInstructions"] = state.aiInstructions.trimmed();
    body["Format"] = state.carousel ? "carousel" : state.video ? "video" : "single";
    Json cards = Json::array();
    for (const AdCardDraft& card : state.cards)
        cards.push_back(Json{{"ImageUrl", ad_rules::orNull(card.imageUrl)},
                             {"Headline", card.headline.trimmed()},
                             {"Description", card.description.trimmed()}});
    body["Cards"] = cards;
    body["CardsBestFirst"] = state.cardsBestFirst;
    body["VideoUrl"] = ad_rules::orNull(state.videoUrl);
    body["VideoThumbUrl"] = ad_rules::orNull(state.videoThumbUrl);
    Json versions = Json::array();
    if (state.testVersions && !state.carousel)
        for (const AdTextVersionEntity& version : state.versions)
            versions.push_back(Json{{"PrimaryText", ad_rules::orNull(version.primaryText)},
                                    {"Headline", ad_rules::orNull(version.headline)},
                                    {"Description", ad_rules::orNull(version.description)}});
    body["Versions"] = versions;
    body["Goal"] = state.goal;
    return body;
}

Json createPayload(const AdCreatorState& state, bool publish) {
    Json body = adPayload(state);
    body["Publish"] = publish;
    return body;
}

Decimal readAmount(const QString& text) {
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

qint64 dayCount(const AdCreatorState& state) {
    return ad_rules::readWhole(state.days).value_or(0);
}

Decimal totalValue(const AdCreatorState& state) {
    if (state.budgetMode == QLatin1String("total")) return readAmount(state.totalBudget);
    // A product beyond a Decimal counts as no budget; the step refuses its days first.
    return ad_rules::times(readAmount(state.dailyBudget), Decimal(dayCount(state))).value_or(Decimal());
}

Decimal dailyValue(const AdCreatorState& state) {
    if (state.budgetMode != QLatin1String("total")) return readAmount(state.dailyBudget);
    const qint64 days = dayCount(state);
    if (days <= 0) return Decimal();
    try {
        return totalValue(state).dividedBy(Decimal(days), 6);
    } catch (const std::overflow_error&) {
        return Decimal();
    }
}

QString adCurrency(const AdCreatorState& state) {
    if (const AdsAssetEntity* account = ad_rules::chosenAccount(state); account && account->currency)
        return *account->currency;
    if (state.accountCheck && state.accountCheck->currency) return *state.accountCheck->currency;
    if (state.connection && state.connection->currency) return *state.connection->currency;
    return QStringLiteral("USD");
}

Decimal minDaily(const AdCreatorState& state) {
    if (state.accountCheck && state.accountCheck->minDailyBudget)
        return ad_rules::fromDouble(state.accountCheck->minDailyBudget);
    // Meta's lowest daily budget for a dollar account when the check has not said.
    return adCurrency(state) == QLatin1String("USD") ? *Decimal::parse(u"2.01") : Decimal();
}

QList<Decimal> budgetPresets(const AdCreatorState& state) {
    const Decimal minimum = minDaily(state);
    if (minimum <= Decimal()) return {};
    QList<Decimal> out;
    for (const char* factor : {"1.5", "2.5", "5"}) {
        Decimal amount = (*Decimal::parse(QString::fromLatin1(factor)) * minimum).rounded(0);
        if (amount < minimum) amount = ad_rules::ceilWhole(minimum);
        out.append(amount);
    }
    return out;
}

BudgetCheck budgetCheck(const AdCreatorState& state) {
    BudgetCheck check;
    const Decimal minimum = minDaily(state);
    const qint64 days = dayCount(state);
    const Decimal total = totalValue(state);
    if (minimum > Decimal() && days > 0)
        check.needed = ad_rules::times(minimum, Decimal(days)).value_or(Decimal()).rounded(2);
    // needed above total + 0.001, written so that a total at a Decimal's limit is not added to.
    check.tooLow =
        total > Decimal() && check.needed > total && check.needed - total > *Decimal::parse(u"0.001");
    if (minimum > Decimal() && total > Decimal()) check.daysItPays = ad_rules::wholeTimes(total, minimum);
    return check;
}

std::optional<ExpectedChats> expectedChats(const AdCreatorState& state) {
    if (!state.accountCheck) return std::nullopt;
    const qint64 chats = state.accountCheck->historyChats.value_or(0);
    const Decimal spend = ad_rules::fromDouble(state.accountCheck->historySpend);
    if (chats < 3 || spend <= Decimal()) return std::nullopt;
    ExpectedChats out;
    out.costPerChat = spend.dividedBy(Decimal(chats), 6);
    const Decimal total = totalValue(state);
    if (total > Decimal() && out.costPerChat > Decimal())
        out.chats = ad_rules::wholeTimes(total, out.costPerChat);
    return out;
}

void setBudgetMode(AdCreatorState& state, const QString& mode) {
    if (mode == state.budgetMode) return;
    if (mode == QLatin1String("total")) {
        state.totalBudget = plainAmount(totalValue(state));
    } else {
        state.dailyBudget =
            dayCount(state) < 1 ? plainAmount(Decimal()) : plainAmount(dailyValue(state).rounded(2));
    }
    state.budgetMode = mode;
}

void usePreset(AdCreatorState& state, const Decimal& perDay) {
    if (state.budgetMode == QLatin1String("total"))
        state.totalBudget =
            plainAmount(ad_rules::times(perDay, Decimal(std::max<qint64>(1, dayCount(state)))));
    else
        state.dailyBudget = plainAmount(perDay);
}

bool fillRecommended(AdCreatorState& state) {
    const QList<Decimal> presets = budgetPresets(state);
    if (!state.dailyBudget.trimmed().isEmpty() || !state.totalBudget.trimmed().isEmpty() || presets.isEmpty())
        return false;
    usePreset(state, presets[kRecommendedPreset]);
    return true;
}

QString adMoney(const QString& currency, const Decimal& amount) {
    const QString number = amount.scale() == 0 ? amount.toString() : amount.toStringAsFixed(2);
    // Inside an Arabic line the amount keeps its number before its currency.
    const QString text = (number + u' ' + currency).trimmed();
    return l10n::arabicInterface() ? l10n::isolate(text, Qt::LeftToRight) : text;
}

QString plainAmount(const std::optional<Decimal>& amount) {
    if (!amount || *amount <= Decimal()) return {};
    return amount->scale() == 0 ? amount->toString() : amount->toStringAsFixed(2);
}

QString compactCount(std::optional<qint64> count) {
    if (!count) return QStringLiteral("—");
    const bool arabic = l10n::arabicInterface();
    const qint64 value = *count;
    const auto shortened = [](double amount) {
        // One decimal below ten, none above: 1.2K, 12K, 120K.
        const int places = amount < 10 ? 1 : 0;
        QString text = QString::number(amount, 'f', places);
        if (text.endsWith(QLatin1String(".0"))) text.chop(2);
        return text;
    };
    // An Arabic count with its word reads from the right, number first, wherever it stands: also between
    // the left-to-right isolates of a range.
    const auto withWord = [arabic](const QString& number, const QString& letter, const QString& word) {
        return arabic ? l10n::isolate(number + u' ' + word, Qt::RightToLeft) : number + letter;
    };
    if (std::llabs(value) >= 1000000)
        return withWord(shortened(double(value) / 1e6), QStringLiteral("M"), QStringLiteral("مليون"));
    if (std::llabs(value) >= 1000)
        return withWord(shortened(double(value) / 1e3), QStringLiteral("K"), QStringLiteral("ألف"));
    return QString::number(value);
}

QString accountName(const AdCreatorState& state) {
    if (const AdsAssetEntity* account = ad_rules::chosenAccount(state); account && account->name)
        return *account->name;
    if (state.connection && state.connection->adAccountName) return *state.connection->adAccountName;
    return l10n::InlineText{"your ad account", "حسابك الإعلاني"}.text();
}

QString pageName(const AdCreatorState& state) {
    if (const auto name = ad_rules::knownPageName(state)) return *name;
    return state.pageId.value_or(QString());
}

QString payProblemText(const std::optional<QString>& code) {
    const QString value = code.value_or(QString());
    if (value == QLatin1String("no_payment_method"))
        return l10n::InlineText{"No payment method in Meta yet. Add one, then come back.",
                                "لا توجد وسيلة دفع في ميتا بعد. أضف واحدة ثم عد."}
            .text();
    if (value == QLatin1String("disabled"))
        return l10n::InlineText{"Meta has disabled this ad account.", "أوقفت ميتا هذا الحساب الإعلاني."}
            .text();
    if (value == QLatin1String("unsettled"))
        return l10n::InlineText{"This ad account has an unpaid balance in Meta.",
                                "على هذا الحساب الإعلاني رصيد غير مدفوع في ميتا."}
            .text();
    if (value == QLatin1String("review"))
        return l10n::InlineText{"Meta is reviewing this ad account.", "تراجع ميتا هذا الحساب الإعلاني."}
            .text();
    if (value == QLatin1String("closed"))
        return l10n::InlineText{"This ad account is closed.", "هذا الحساب الإعلاني مغلق."}.text();
    return l10n::InlineText{"Couldn't read this ad account's payment status.",
                            "تعذّرت قراءة حالة الدفع لهذا الحساب الإعلاني."}
        .text();
}

bool cannotPay(const AdCreatorState& state) {
    return state.accountCheck && state.accountCheck->canPay != true;
}

QString placementName(const QString& code) {
    if (code == QLatin1String("facebook")) return QStringLiteral("Facebook");
    if (code == QLatin1String("instagram"))
        return l10n::InlineText{"Instagram feed", "منشورات إنستغرام"}.text();
    if (code == QLatin1String("instagram_story"))
        return l10n::InlineText{"Instagram Stories", "قصص إنستغرام"}.text();
    if (code == QLatin1String("whatsapp_status"))
        return l10n::InlineText{"WhatsApp Status", "حالة واتساب"}.text();
    return code;
}

QString genderName(qint64 gender) {
    if (gender == 1) return l10n::InlineText{"men", "رجال"}.text();
    if (gender == 2) return l10n::InlineText{"women", "نساء"}.text();
    // The step never sets another code; anything else reads as everyone, which is what Meta then targets.
    return l10n::InlineText{"everyone", "الكل"}.text();
}

QString adSummary(const AdCreatorState& state) {
    QStringList parts;
    const QString words =
        !state.headline.trimmed().isEmpty() ? state.headline.trimmed() : state.primaryText.trimmed();
    if (!words.isEmpty()) parts << QStringLiteral("“") + ad_rules::cut(words, 50) + QStringLiteral("”");
    if (state.carousel) {
        parts << l10n::InlineText{"carousel", "إعلان دوّار"}.text()
              << l10n::CountedText{.en = {.text = "%1 cards", .one = "%1 card"},
                                   .ar = {.text = "%1 بطاقة",
                                          .one = "بطاقة واحدة",
                                          .two = "بطاقتان",
                                          .few = "%1 بطاقات"}}
                     .text(state.cards.size());
    } else if (state.video) {
        parts << l10n::InlineText{"video", "فيديو"}.text();
    } else {
        QString format = l10n::InlineText{"picture", "صورة"}.text();
        if (ad_rules::presentOrNone(state.imageTallUrl))
            format += QStringLiteral(" + ") + l10n::InlineText{"tall picture", "صورة طولية"}.text();
        if (ad_rules::presentOrNone(state.imageWideUrl))
            format += QStringLiteral(" + ") + l10n::InlineText{"wide picture", "صورة عريضة"}.text();
        parts << format;
    }
    parts << l10n::InlineText{"Page", "الصفحة"}.text() + u' ' + pageName(state);
    parts << l10n::InlineText{"paid from", "يُدفع من"}.text() + u' ' + accountName(state);
    return parts.join(QStringLiteral(" · "));
}

QString chatSummary(const AdCreatorState& state) {
    QStringList parts;
    parts << (state.greeting.trimmed().isEmpty() ? l10n::InlineText{"No greeting", "بدون ترحيب"}.text()
                                                 : l10n::InlineText{"Greeting", "ترحيب"}.text());
    if (state.useQuestions && !questionList(state).isEmpty())
        parts << l10n::CountedText{.en = {.text = "%1 quick questions", .one = "%1 quick question"},
                                   .ar = {.text = "%1 سؤال سريع",
                                          .one = "سؤال سريع واحد",
                                          .two = "سؤالان سريعان",
                                          .few = "%1 أسئلة سريعة",
                                          .many = "%1 سؤالًا سريعًا"}}
                     .text(questionList(state).size());
    if (!state.useQuestions && !state.prefilledMessage.trimmed().isEmpty())
        parts << l10n::InlineText{"a ready message", "رسالة جاهزة"}.text();
    if (state.aiEnabled)
        parts << (state.aiInstructions.trimmed().isEmpty()
                      ? l10n::InlineText{"Velmora AI answers", "يرد فيلمورا AI"}.text()
                      : l10n::InlineText{"Velmora AI answers with this ad's instructions",
                                         "يرد فيلمورا AI بتعليمات هذا الإعلان"}
                            .text());
    else
        parts
            << l10n::InlineText{"your team answers (Velmora AI off)", "يرد فريقك (فيلمورا AI متوقف)"}.text();
    return parts.join(QStringLiteral(" · "));
}

QString locationName(const AdLocationEntity& place) {
    // Meta names its places in English: a Gulf country reads in the interface language.
    // A country's key is its code.
    const std::optional<QString> code = place.countryCode ? place.countryCode : place.key;
    if (place.type == QStringLiteral("country") && code) {
        const QString local = countryName(*code);
        if (local != *code) return local;
    }
    return place.name.value_or(QString());
}

QString whoSummary(const AdCreatorState& state) {
    QStringList parts;
    QStringList places;
    for (const AdLocationEntity& location : state.locations) {
        QString place = l10n::isolate(locationName(location), Qt::LayoutDirectionAuto);
        if (location.type == QStringLiteral("city") && location.radiusKm.value_or(0) > 0)
            place += u' ' + l10n::isolate(u'+' + QString::number(*location.radiusKm) + QStringLiteral(" km"),
                                          Qt::LeftToRight);
        places << place;
    }
    if (!places.isEmpty()) parts << places.join(QStringLiteral("، "));
    const qint64 end = std::lround(state.ageMax);
    // The ages without spaces around their dash ("18–65+"), each end in its own left-to-right run.
    parts << l10n::isolate(QString::number(std::lround(state.ageMin)), Qt::LeftToRight) +
                 QStringLiteral("–") +
                 l10n::isolate(QString::number(end) + (end == 65 ? QStringLiteral("+") : QString()),
                               Qt::LeftToRight);
    parts << genderName(state.gender);
    if (state.autoPlacements) {
        parts << l10n::InlineText{"automatic placements", "أماكن تلقائية"}.text();
    } else {
        QStringList names;
        for (const QString& code : state.placements)
            names << placementName(code);
        if (!names.isEmpty()) parts << names.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" · "));
}

QString writingLanguageOf(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return QStringLiteral("ar");
    return QStringLiteral("en");
}

Json instructionsBody(const AdCreatorState& state, const std::optional<QString>& pictureNotes) {
    Json body = Json::object();
    body["PageId"] = ad_rules::orNull(state.pageId);
    body["Headline"] = state.headline.trimmed();
    body["PrimaryText"] = state.primaryText.trimmed();
    body["Greeting"] = state.greeting.trimmed();
    Json questions = Json::array();
    if (state.useQuestions)
        for (const QString& question : questionList(state))
            questions.push_back(question);
    body["Questions"] = questions;
    body["Language"] = writingLanguageOf(state.primaryText);
    body["PictureNotes"] = ad_rules::orNull(pictureNotes);
    return body;
}

bool samePlace(const AdLocationEntity& a, const AdLocationEntity& b) {
    return a.key == b.key && a.type == b.type;
}

QString locationLabel(const AdLocationEntity& place) {
    const QString name = place.name.value_or(QString());
    const QString type = place.type.value_or(QString());
    const QString kind = type == QLatin1String("country")  ? l10n::InlineText{"country", "دولة"}.text()
                         : type == QLatin1String("region") ? l10n::InlineText{"region", "منطقة"}.text()
                                                           : l10n::InlineText{"city", "مدينة"}.text();
    QString label = name + QStringLiteral(" · ") + kind;
    QStringList more;
    for (const std::optional<QString>& part : {place.region, place.countryCode})
        if (part && !part->isEmpty() && *part != name) more << *part;
    if (!more.isEmpty()) label += QStringLiteral(" · ") + more.join(QStringLiteral(", "));
    return label;
}

QString locationChipText(const AdLocationEntity& place) {
    const QString name = l10n::isolate(locationName(place), Qt::LayoutDirectionAuto);
    if (place.type == QStringLiteral("country"))
        return name + QStringLiteral(" · ") + l10n::InlineText{"whole country", "كل الدولة"}.text();
    if (place.type == QStringLiteral("city") && place.radiusKm.value_or(0) > 0)
        return name + QStringLiteral(" · +") + QString::number(*place.radiusKm) + QStringLiteral(" km");
    return name;
}

void togglePlacement(AdCreatorState& state, const QString& code, bool on) {
    const auto add = [&](const QString& value) {
        if (!state.placements.contains(value)) state.placements.append(value);
    };
    if (on) {
        add(code);
        if (code == QLatin1String("whatsapp_status")) add(QStringLiteral("instagram_story"));
    } else {
        state.placements.removeAll(code);
        if (code == QLatin1String("instagram_story"))
            state.placements.removeAll(QStringLiteral("whatsapp_status"));
    }
}

bool goodAudienceSize(const AdAudienceEstimateEntity& estimate) {
    return estimate.upper.value_or(0) >= 50000;
}

QString versionLanguageLabel(const QString& writeLanguage, int version) {
    if (writeLanguage == QLatin1String("en")) return QStringLiteral("English");
    if (writeLanguage == QLatin1String("ar")) return QStringLiteral("العربية");
    if (version == 1) return QStringLiteral("English");
    if (version == 2) return QStringLiteral("العربية");
    return {};
}

QString copyLanguageName(const AdCopyVersionEntity& copy) {
    return copy.language == QStringLiteral("ar") ? QStringLiteral("العربية") : QStringLiteral("English");
}

QString occasionLabel(const AdOccasionEntity& occasion) {
    const bool arabic = l10n::arabicInterface();
    const QString name = arabic && occasion.nameAr ? *occasion.nameAr : occasion.nameEn.value_or(QString());
    const qint64 days = occasion.daysLeft.value_or(0);
    const QString when = days != 0 ? S::current().TIMESPAN_inDays({.count = int(days)})
                                   : l10n::InlineText{"today", "اليوم"}.text();
    return name + QStringLiteral(" · ") + when;
}

QString briefHint(const AdCreatorState& state) {
    const QString plain = l10n::InlineText{"In one sentence: what do you want to advertise?",
                                           "في جملة واحدة: عن ماذا تريد أن تعلن؟"}
                              .text();
    if (state.carousel) {
        const bool pictured =
            std::any_of(state.cards.begin(), state.cards.end(),
                        [](const AdCardDraft& card) { return card.imageUrl && !card.imageUrl->isEmpty(); });
        return pictured ? l10n::InlineText{"In one sentence: what do you want to advertise? (optional — "
                                           "Velmora AI also looks "
                                           "at your cards)",
                                           "في جملة واحدة: عن ماذا تريد أن تعلن؟ (اختياري — فيلمورا AI ينظر "
                                           "إلى بطاقاتك أيضاً)"}
                              .text()
                        : plain;
    }
    if (!state.imageUrl || state.imageUrl->isEmpty()) return plain;
    return l10n::InlineText{
        "In one sentence: what do you want to advertise? (optional — Velmora AI also looks at your "
        "picture)",
        "في جملة واحدة: عن ماذا تريد أن تعلن؟ (اختياري — فيلمورا AI ينظر إلى صورتك أيضاً)"}
        .text();
}

std::optional<QString> writerPicture(const AdCreatorState& state) {
    return ad_rules::presentOrNone(state.video ? state.videoThumbUrl : state.imageUrl);
}

QStringList answerQuestions(const std::optional<QStringList>& questions) {
    QStringList out;
    for (const QString& question : questions.value_or(QStringList())) {
        const QString text = question.trimmed();
        if (!text.isEmpty() && out.size() < kAdMaxQuestions) out.append(text);
    }
    return out;
}

void useCopy(AdCreatorState& state, int index) {
    if (index < 0 || index >= state.copies.size()) return;
    const AdCopyVersionEntity& copy = state.copies[index];
    const QStringList questions = answerQuestions(copy.questions);
    state.chosenCopy = index;
    if (state.testVersions) syncExtraVersions(state);
    state.primaryText = copy.primaryText.value_or(QString());
    state.headline = copy.headline.value_or(QString());
    state.description = copy.description.value_or(QString());
    const QString greeting = copy.greeting.value_or(QString()).trimmed();
    if (!greeting.isEmpty()) state.greeting = greeting;
    if (!questions.isEmpty()) {
        state.questions = questions;
        state.useQuestions = true;
    }
}

void syncExtraVersions(AdCreatorState& state) {
    if (state.copies.isEmpty()) return;
    QList<AdTextVersionEntity> versions;
    for (int i = 0; i < state.copies.size() && versions.size() < 2; ++i) {
        const AdCopyVersionEntity& copy = state.copies[i];
        if (i == state.chosenCopy || copy.primaryText.value_or(QString()).trimmed().isEmpty()) continue;
        AdTextVersionEntity version;
        version.primaryText = copy.primaryText;
        version.headline = copy.headline;
        version.description = copy.description;
        versions.append(version);
    }
    state.versions = versions;
}

void applyCarouselCopy(AdCreatorState& state, const AdCarouselCopyEntity& answer) {
    const QStringList questions = answerQuestions(answer.questions);
    if (answer.primaryText) state.primaryText = *answer.primaryText;
    const QString greeting = answer.greeting.value_or(QString()).trimmed();
    if (!greeting.isEmpty()) state.greeting = greeting;
    if (!questions.isEmpty()) {
        state.questions = questions;
        state.useQuestions = true;
    }
    const QList<AdCardEntity> cards = answer.cards.value_or(QList<AdCardEntity>());
    for (int i = 0; i < state.cards.size() && i < cards.size(); ++i) {
        state.cards[i].headline = cards[i].headline.value_or(QString());
        state.cards[i].description = cards[i].description.value_or(QString());
    }
}

QString previewPageName(const AdCreatorState& state) {
    return ad_rules::knownPageName(state).value_or(l10n::InlineText{"Your Page", "صفحتك"}.text());
}

std::optional<QString> previewPagePicture(const AdCreatorState& state) {
    const AdsAssetEntity* page = ad_rules::chosenPage(state);
    return page ? ad_rules::presentOrNone(page->pictureUrl) : std::nullopt;
}

QString previewText(const AdCreatorState& state) {
    const QString text = state.primaryText.trimmed();
    return text.isEmpty() ? l10n::InlineText{"Your ad text shows here.", "يظهر نص إعلانك هنا."}.text() : text;
}

QString fileNameOf(const QString& address) {
    return address.mid(address.lastIndexOf(u'/') + 1);
}

} // namespace velmora::ads
