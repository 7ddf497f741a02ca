#include "features/channels/numbers_rules.h"

#include "features/channels/channels_look.h"
#include "l10n/inline_text.h"

namespace velmora::channels {

namespace numbers_rules {
using l10n::InlineText;

constexpr IconGlyph checkCircle = solidIcon(0xF058);
constexpr IconGlyph hourglass = solidIcon(0xF254);
constexpr IconGlyph flag = solidIcon(0xF024);
constexpr IconGlyph block = solidIcon(0xF05E);
constexpr IconGlyph linkSlash = solidIcon(0xF127);
constexpr IconGlyph cancel = solidIcon(0xF057);
constexpr IconGlyph badge = solidIcon(0xF0A3);
constexpr IconGlyph errorOutline = regularIcon(0xF06A);
constexpr IconGlyph warning = solidIcon(0xF071);

QString upper(const std::optional<QString>& text) {
    return text.value_or(QString()).toUpper();
}
bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace numbers_rules

QList<WhatsappMetaBusinessEntity> metaBusinesses(const std::optional<WhatsappMetaStatusEntity>& status) {
    return status ? status->businesses.value_or(QList<WhatsappMetaBusinessEntity>{})
                  : QList<WhatsappMetaBusinessEntity>{};
}

QList<WhatsappMetaNumberEntity> metaNumbers(const std::optional<WhatsappMetaStatusEntity>& status) {
    return status ? status->numbers.value_or(QList<WhatsappMetaNumberEntity>{})
                  : QList<WhatsappMetaNumberEntity>{};
}

std::optional<WhatsappMetaNumberEntity> metaFor(const std::optional<WhatsappMetaStatusEntity>& status,
                                                const MerchantWhatsappNumberEntity& number) {
    for (const WhatsappMetaNumberEntity& meta : metaNumbers(status))
        if (meta.id == number.id) return meta;
    return std::nullopt;
}

Verification verificationOf(const WhatsappMetaBusinessEntity& business) {
    using namespace numbers_rules;
    const QString status = business.verificationStatus.value_or(QString()).toLower();
    if (status.isEmpty() && present(business.error)) return Verification::unknown;
    if (status == QLatin1String("verified")) return Verification::verified;
    if (status.contains(QLatin1String("pending")) || status.contains(QLatin1String("review")))
        return Verification::inReview;
    if (status.contains(QLatin1String("reject")) || status.contains(QLatin1String("fail")))
        return Verification::rejected;
    return Verification::notVerified;
}

Chip verificationChip(const WhatsappMetaBusinessEntity& business) {
    using namespace numbers_rules;
    switch (verificationOf(business)) {
    case Verification::unknown:
        return {
            InlineText{.en = "Unknown", .ar = "لا نعرف بعد"}.text(), look::numbersNeutral, std::nullopt, {}};
    case Verification::verified:
        return {InlineText{.en = "Business verified", .ar = "النشاط التجاري موثّق"}.text(),
                look::numbersSuccess,
                badge,
                {}};
    case Verification::inReview:
        return {InlineText{.en = "Verification in review", .ar = "التوثيق قيد المراجعة"}.text(),
                look::numbersWarning,
                hourglass,
                {}};
    case Verification::rejected:
        return {InlineText{.en = "Verification rejected", .ar = "رُفض التوثيق"}.text(),
                look::numbersDanger,
                errorOutline,
                {}};
    case Verification::notVerified:
        break;
    }
    return {InlineText{.en = "Business not verified", .ar = "النشاط التجاري غير موثّق"}.text(),
            look::numbersWarning,
            warning,
            {}};
}

bool sendingHeldBack(const WhatsappMetaBusinessEntity& business) {
    const QString canSend = numbers_rules::upper(business.canSend);
    return canSend == QLatin1String("LIMITED") || canSend == QLatin1String("BLOCKED");
}

std::optional<QString> businessExplanation(const WhatsappMetaBusinessEntity& business) {
    using namespace numbers_rules;
    const bool verified = verificationOf(business) == Verification::verified;
    const QString tier = upper(business.limitTier);
    const bool lowTier = tier.contains(QLatin1String("250")) || tier.contains(QLatin1String("TIER_50"));
    if (!verified && lowTier)
        return InlineText{
            .en = "That is why Meta limits sending for all your numbers. Verifying raises your daily "
                  "limit to 2,000, then it grows automatically with use.",
            .ar = "لهذا السبب Meta تحدّ الإرسال لكل أرقامك. التوثيق يرفع الحد اليومي إلى 2,000، ثم يرتفع "
                  "تلقائيًا مع الاستخدام."}
            .text();
    if (!verified)
        return InlineText{
            .en = "Meta shows sending as limited because your business isn't verified. Verifying "
                  "lifts that.",
            .ar = "تعرض Meta الإرسال كمحدود لأن نشاطك التجاري غير موثّق. التوثيق يرفع هذا القيد."}
            .text();
    if (sendingHeldBack(business) && present(business.reason))
        return InlineText{.en = "Meta's reason: ", .ar = "سبب Meta: "}.text() + *business.reason;
    return std::nullopt;
}

QString businessSectionNote(qsizetype businesses) {
    using numbers_rules::InlineText;
    return businesses == 1
               ? InlineText{.en = "(for all your numbers)", .ar = "(لكل أرقامك)"}.text()
               : InlineText{.en = "(for all numbers in this account)", .ar = "(لكل أرقام هذا الحساب)"}.text();
}

int ladderStepOf(const std::optional<QString>& tier) {
    const QString t = numbers_rules::upper(tier);
    if (t.isEmpty()) return -1;
    if (t.contains(QLatin1String("UNLIMITED"))) return 4;
    if (t.contains(QLatin1String("100K"))) return 3;
    if (t.contains(QLatin1String("10K"))) return 2;
    if (t.contains(QLatin1String("2K")) || t.contains(QLatin1String("1K"))) return 1;
    return 0;
}

QList<LadderStep> limitLadder(const std::optional<QString>& tier, bool verified) {
    using namespace numbers_rules;
    const QString t = upper(tier);
    const bool oneThousand = t.contains(QLatin1String("1K")) && !t.contains(QLatin1String("10K")) &&
                             !t.contains(QLatin1String("100K"));
    const QString labels[] = {QStringLiteral("250"),
                              oneThousand ? QStringLiteral("1,000") : QStringLiteral("2,000"),
                              QStringLiteral("10,000"), QStringLiteral("100,000"),
                              InlineText{.en = "No limit", .ar = "بلا حد"}.text()};
    const QString automatic = InlineText{.en = "Automatic", .ar = "تلقائيًا"}.text();
    const int current = ladderStepOf(tier);
    QList<LadderStep> steps;
    for (int i = 0; i < 5; ++i) {
        LadderStep step{.label = labels[i]};
        if (current < 0 || i < current) {
            step.mark = LadderStep::Mark::plain;
        } else if (i == current) {
            step.mark = LadderStep::Mark::current;
            step.second = InlineText{.en = "You are here", .ar = "أنت هنا"}.text();
        } else if (i == current + 1) {
            step.mark = LadderStep::Mark::next;
            step.second = !verified && current == 0
                              ? InlineText{.en = "After verifying", .ar = "بعد التوثيق"}.text()
                              : automatic;
        } else {
            step.mark = LadderStep::Mark::later;
            step.second = automatic;
        }
        steps.append(step);
    }
    return steps;
}

Chip metaStatusChip(const WhatsappMetaNumberEntity& meta) {
    using namespace numbers_rules;
    if (present(meta.error))
        return {InlineText{.en = "Unknown now", .ar = "لا نعرف الآن"}.text(), look::numbersNeutral,
                std::nullopt, *meta.error};
    const QString status = upper(meta.status);
    struct Row {
        const char* status;
        InlineText text;
        QColor color;
        IconGlyph icon;
    };
    const Row rows[] = {
        {"CONNECTED", {.en = "Connected", .ar = "متصل ومفعّل"}, look::numbersSuccess, checkCircle},
        {"PENDING", {.en = "Pending", .ar = "قيد التفعيل"}, look::numbersWarning, hourglass},
        {"FLAGGED", {.en = "Flagged", .ar = "عليه تنبيه"}, look::numbersWarning, flag},
        {"RESTRICTED", {.en = "Restricted", .ar = "مقيّد"}, look::numbersDanger, block},
        {"BANNED", {.en = "Banned", .ar = "محظور"}, look::numbersDanger, block},
        {"DISCONNECTED", {.en = "Disconnected", .ar = "غير متصل"}, look::numbersDanger, linkSlash},
        {"DELETED", {.en = "Disconnected", .ar = "غير متصل"}, look::numbersDanger, linkSlash},
    };
    for (const Row& row : rows)
        if (status == QLatin1String(row.status)) return {row.text.text(), row.color, row.icon, {}};
    return {
        present(meta.status) ? *meta.status : QStringLiteral("—"), look::numbersNeutral, std::nullopt, {}};
}

bool runsInCoexistence(const MerchantWhatsappNumberEntity& number,
                       const std::optional<WhatsappMetaNumberEntity>& meta) {
    if (meta && meta->isCoexistence) return *meta->isCoexistence;
    return number.isCoexistence.value_or(false);
}

QString hostingLine(bool coexistence) {
    using numbers_rules::InlineText;
    return coexistence ? InlineText{.en = "On the app + Velmora", .ar = "على التطبيق والمنصة معًا"}.text()
                       : InlineText{.en = "On Velmora only", .ar = "على فيلمورا فقط"}.text();
}

bool offersActivate(const MerchantWhatsappNumberEntity& number) {
    return number.isRegistered != true && number.isCoexistence != true;
}

bool offersSetDefault(const MerchantWhatsappNumberEntity& number) {
    return number.isDefault != true;
}

QString displayNameOf(const MerchantWhatsappNumberEntity& number,
                      const std::optional<WhatsappMetaNumberEntity>& meta) {
    using numbers_rules::present;
    if (meta && present(meta->verifiedName)) return *meta->verifiedName;
    if (present(number.verifiedName)) return *number.verifiedName;
    return QStringLiteral("—");
}

QString formCurrentName(const MerchantWhatsappNumberEntity& number,
                        const std::optional<WhatsappMetaNumberEntity>& meta) {
    if (meta && meta->verifiedName) return *meta->verifiedName;
    return number.verifiedName.value_or(QString());
}

std::optional<Chip> nameChip(const WhatsappMetaNumberEntity& meta) {
    using namespace numbers_rules;
    if (present(meta.error)) return std::nullopt;
    const QString inReviewTip = InlineText{.en = "The current name stays until Meta approves.",
                                           .ar = "يبقى الاسم الحالي حتى توافق Meta."}
                                    .text();
    const QString fresh = upper(meta.newNameStatus);
    if (fresh == QLatin1String("PENDING_REVIEW")) {
        if (present(meta.newDisplayName))
            return Chip{l10n::arabicInterface()
                            ? QStringLiteral("قيد المراجعة: «") + *meta.newDisplayName + QStringLiteral("»")
                            : QStringLiteral("In review: \"") + *meta.newDisplayName + QStringLiteral("\""),
                        look::numbersWarning, hourglass, inReviewTip};
        return Chip{InlineText{.en = "New name in review", .ar = "اسم جديد قيد المراجعة"}.text(),
                    look::numbersWarning, hourglass, inReviewTip};
    }
    if (fresh == QLatin1String("APPROVED"))
        return Chip{InlineText{.en = "New name approved", .ar = "وافقت Meta على الاسم الجديد"}.text(),
                    look::numbersSuccess,
                    checkCircle,
                    {}};
    if (fresh == QLatin1String("DECLINED"))
        return Chip{InlineText{.en = "New name declined", .ar = "رفضت Meta الاسم الجديد"}.text(),
                    look::numbersDanger,
                    cancel,
                    {}};
    const QString current = upper(meta.nameStatus);
    if (current == QLatin1String("APPROVED"))
        return Chip{
            InlineText{.en = "Approved", .ar = "موافق"}.text(), look::numbersSuccess, checkCircle, {}};
    if (current == QLatin1String("AVAILABLE_WITHOUT_REVIEW"))
        return Chip{
            InlineText{.en = "Available", .ar = "متاح"}.text(), look::numbersSuccess, checkCircle, {}};
    if (current == QLatin1String("PENDING_REVIEW"))
        return Chip{
            InlineText{.en = "In review", .ar = "قيد المراجعة"}.text(), look::numbersWarning, hourglass, {}};
    if (current == QLatin1String("DECLINED"))
        return Chip{InlineText{.en = "Declined", .ar = "مرفوض"}.text(), look::numbersDanger, cancel, {}};
    if (current == QLatin1String("EXPIRED"))
        return Chip{InlineText{.en = "Approval expired", .ar = "انتهت الموافقة"}.text(),
                    look::numbersWarning,
                    std::nullopt,
                    {}};
    return Chip{InlineText{.en = "Not reviewed yet", .ar = "لم يُراجع بعد"}.text(),
                look::numbersNeutral,
                std::nullopt,
                {}};
}

NameAction nameAction(const MerchantWhatsappNumberEntity& number,
                      const std::optional<WhatsappMetaNumberEntity>& meta) {
    using namespace numbers_rules;
    if (!meta || present(meta->error)) return NameAction::none;
    if (runsInCoexistence(number, meta)) return NameAction::coexistenceInfo;
    const QString fresh = upper(meta->newNameStatus);
    if (fresh == QLatin1String("APPROVED")) return NameAction::activate;
    if (meta->canChangeName != true || fresh == QLatin1String("PENDING_REVIEW")) return NameAction::none;
    return NameAction::change;
}

bool nameSendable(const QString& typed, const QString& currentName, bool sending) {
    const QString name = typed.trimmed();
    return !sending && name.size() >= look::nameMinLength && name != currentName.trimmed();
}

QUrl signupAddress(const QString& apiBase, const QString& token, bool coexistence) {
    QString base = apiBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    QString fragment = QStringLiteral("token=") + token;
    if (coexistence) fragment += QStringLiteral("&mode=coexistence");
    return QUrl(base + QStringLiteral("/api/v1/Messaging/assets/embedded_signup.html#") + fragment,
                QUrl::TolerantMode);
}

} // namespace velmora::channels
