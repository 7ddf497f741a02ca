#include "features/payments/wallet_rules.h"

#include "core/date_time.h"
#include "features/payments/payments_look.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/date_text_format.h"

#include <QRegularExpression>

namespace velmora::payments {

namespace wallet_rules {

// The figure of a number at `places` decimals, a missing or unreadable one as 0.
QString fixed(std::optional<double> value, int places) {
    const std::optional<Decimal> exact = value ? Decimal::fromDouble(*value) : std::nullopt;
    return exact.value_or(Decimal(0)).toStringAsFixed(std::max(places, 0));
}

bool positive(std::optional<double> value) {
    return value && *value > 0;
}

std::optional<CurrencyEntity> byCode(const QList<CurrencyEntity>& currencies, const QString& code) {
    for (const CurrencyEntity& currency : currencies)
        if (currency.currencyCode && currency.currencyCode->compare(code, Qt::CaseInsensitive) == 0)
            return currency;
    return std::nullopt;
}

using TextOf = QString (l10n::Texts::*)() const;

struct KindLook {
    qint64 typeId;
    TextOf name;
    IconGlyph icon;
    const QColor* colour;
};

const std::array<KindLook, 16>& kindLooks() {
    static const std::array<KindLook, 16> looks{{
        {1, &l10n::Texts::WALLETVIEW_typeTopup, solidIcon(0xF055), &look::walletGreen},  // circle plus
        {2, &l10n::Texts::WALLETVIEW_typeRefund, solidIcon(0xF2EA), &look::walletGreen}, // rotate left
        {3, &l10n::Texts::WALLETVIEW_typeWhatsappMessage, brandsIcon(0xF232), &look::walletTeal},  // WhatsApp
        {4, &l10n::Texts::WALLETVIEW_typeDeliveryReserve, solidIcon(0xF023), &look::walletOrange}, // lock
        {5, &l10n::Texts::WALLETVIEW_typeDeliveryCharge, solidIcon(0xF48B),
         &look::walletIndigo}, // truck fast
        {6, &l10n::Texts::WALLETVIEW_typeDeliveryCancel, solidIcon(0xF3C1),
         &look::walletBlueGrey}, // lock open
        {7, &l10n::Texts::WALLETVIEW_typeBackgroundRemoval, solidIcon(0xE2CA), &look::walletPurple}, // wand
        {8, &l10n::Texts::WALLETVIEW_typePlatformOrderFee, solidIcon(0xF543), &look::walletRed}, // receipt
        {9, &l10n::Texts::WALLETVIEW_typeStarterCredit, solidIcon(0xF06B), &look::walletGreen},  // gift
        {10, &l10n::Texts::WALLETVIEW_typeAiReplies, solidIcon(0xF544), &look::walletPurple},    // robot
        {11, &l10n::Texts::WALLETVIEW_typeWhatsappSubscription, brandsIcon(0xF232), &look::walletTeal},
        {12, &l10n::Texts::WALLETVIEW_typeExtraTeamSeat, solidIcon(0xF234), &look::walletRed}, // user plus
        {13, &l10n::Texts::WALLETVIEW_typeAiAutoTag, solidIcon(0xF02C), &look::walletPurple},  // tags
        {14, &l10n::Texts::WALLETVIEW_typeEcommerceSubscription, solidIcon(0xF54F), &look::walletRed}, // shop
        {15, &l10n::Texts::WALLETVIEW_typeWhatsappInbound, brandsIcon(0xF232), &look::walletTeal},
        {16, &l10n::Texts::WALLETVIEW_typeSubscriptionAddition, solidIcon(0xF217),
         &look::walletRed}, // cart plus
    }};
    return looks;
}

} // namespace wallet_rules

const QList<Decimal>& topUpAmounts() {
    static const QList<Decimal> amounts{1, 2, 3, 5, 10, 20, 50};
    return amounts;
}

std::optional<QString> convertedTopUpLine(const Decimal& amount, const QList<CurrencyEntity>& supported,
                                          const std::optional<CurrencyEntity>& walletCurrency) {
    using namespace wallet_rules;
    if (!walletCurrency || !walletCurrency->currencyCode) return std::nullopt;
    const QString code = *walletCurrency->currencyCode;
    if (code == QLatin1String(kTopUpCurrencyCode)) return std::nullopt;
    const std::optional<CurrencyEntity> rial = byCode(supported, QLatin1String(kTopUpCurrencyCode));
    const std::optional<CurrencyEntity> target = byCode(supported, code);
    if (!rial || !target) return std::nullopt;
    const std::optional<Decimal> converted = Utilities::convertCurrency(*rial, *target, amount);
    if (!converted) return std::nullopt;
    const int places = int(std::max<qint64>(target->decimalPlaces.value_or(0), 0));
    return QStringLiteral("≈ %1 %2").arg(converted->rounded(places).toString(), code);
}

QString walletCardFigure(std::optional<double> value, int storeDecimals) {
    return wallet_rules::fixed(value.value_or(0), storeDecimals + 1);
}

std::optional<QString> walletReservedLine(std::optional<double> reserved,
                                          const std::optional<CurrencyEntity>& currency, int storeDecimals) {
    if (!wallet_rules::positive(reserved)) return std::nullopt;
    const QString code = currency ? currency->currencyCode.value_or(QString()) : QString();
    const QString amount = (walletCardFigure(reserved, storeDecimals) + u' ' + code).trimmed();
    return S::current().WALLETVIEW_reservedAmount({.amount = l10n::isolate(amount, Qt::LeftToRight)});
}

QString walletTableFigure(std::optional<double> value, int storeDecimals) {
    return wallet_rules::fixed(value, storeDecimals);
}

WalletAmountCell walletAmountCell(const WalletTransactionEntity& movement, int storeDecimals) {
    using wallet_rules::positive;
    const S s = S::current();
    const auto figure = [storeDecimals](std::optional<double> value) {
        return walletTableFigure(value, storeDecimals);
    };
    const auto hold = [&] { return s.WALLETVIEW_hold() + u' ' + figure(movement.amountReserved); };
    const auto release = [&] { return s.WALLETVIEW_released() + u' ' + figure(movement.amountUnreserved); };
    // Under a credit or a debit: what it released, else what it held.
    const auto note = [&] {
        if (positive(movement.amountUnreserved)) return release();
        if (positive(movement.amountReserved)) return hold();
        return QString();
    };
    // A signed figure keeps its sign in front in a right-to-left line too.
    const auto withSign = [&](QChar sign, std::optional<double> value) {
        return l10n::isolate(sign + figure(value), Qt::LeftToRight);
    };
    if (positive(movement.amountCredited))
        return {withSign(u'+', movement.amountCredited), note(), WalletTone::credit};
    if (positive(movement.amountDebited))
        return {withSign(u'-', movement.amountDebited), note(), WalletTone::debit};
    if (positive(movement.amountReserved)) return {hold(), {}, WalletTone::hold};
    if (positive(movement.amountUnreserved)) return {release(), {}, WalletTone::release};
    return {figure(0), {}, WalletTone::none};
}

QColor walletToneColour(WalletTone tone) {
    switch (tone) {
    case WalletTone::credit:
        return look::walletGreen;
    case WalletTone::debit:
        return look::walletRed;
    case WalletTone::hold:
        return look::walletOrange;
    case WalletTone::release:
        return look::walletBlueGrey;
    case WalletTone::none:
        break;
    }
    return look::walletGrey;
}

WalletTransactionType walletTransactionType(std::optional<qint64> typeId) {
    const S s = S::current();
    for (const wallet_rules::KindLook& kind : wallet_rules::kindLooks())
        if (typeId == kind.typeId) return {(s.*kind.name)(), kind.icon, *kind.colour};
    WalletTransactionEntity other;
    other.typeID = typeId;
    return {other.typeLabel([&s](std::string_view) { return s.WALLETVIEW_typeOther(); }), regularIcon(0xF059),
            look::walletGrey}; // circle question
}

std::optional<QString> walletReferenceOf(const std::optional<QString>& description) {
    if (!description) return std::nullopt;
    static const QRegularExpression order(QStringLiteral("\\border\\s+#?(\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch found = order.match(*description); found.hasMatch())
        return S::current().WALLETVIEW_orderNumber({.orderNumber = found.captured(1)});
    if (!description->toLower().startsWith(QLatin1String("whatsapp"))) return std::nullopt;
    // Only the first match counts: a category word there names no template, even when one follows.
    static const QRegularExpression named(QStringLiteral("\\(([a-z0-9_]+)\\)|Message:\\s*([a-z0-9_]+)"));
    const QRegularExpressionMatch found = named.match(*description);
    if (!found.hasMatch()) return std::nullopt;
    const QString name = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
    static const QStringList categories{QStringLiteral("authentication"), QStringLiteral("utility"),
                                        QStringLiteral("marketing"), QStringLiteral("unknown")};
    if (name.isEmpty() || categories.contains(name)) return std::nullopt;
    return S::current().WALLETVIEW_templateName({.templateName = name});
}

QString walletCreatedAtText(const std::optional<QString>& createdAt) {
    const std::optional<QDateTime> local = parseServerDateToLocal(createdAt);
    return local ? Constants::formatterWithLine().format(*local) : QString();
}

QString walletEmptyText(int pageIndex, bool typesChosen) {
    const S s = S::current();
    if (pageIndex != 0) return s.WALLETVIEW_pleaseReturnToPreviousPage();
    return typesChosen ? s.WALLETVIEW_noTransactionsForSelectedTypes() : s.WALLETVIEW_noTransactionsMadeYet();
}

} // namespace velmora::payments
