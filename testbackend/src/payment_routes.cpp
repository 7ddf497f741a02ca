#include "payment_routes.h"

#include "auth_routes.h"
#include "location_routes.h"
#include "stock_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

#include <cmath>

namespace velmora::testbackend {

namespace payment_routes {

constexpr qint64 kRialId = 1;
constexpr qint64 kRiyalId = 2;

// One seeded movement: its kind, its amount and the server's description of it.
struct Event {
    qint64 type;
    double amount;
    const char* description;
};

// The demo store's last three months, oldest first.
constexpr Event kDemoEvents[] = {
    {9, 5.0, "Starter credit for your new store"},
    {1, 20.0, "Wallet top-up by card"},
    {4, 2.5, "Shipping hold for Order #1187"},
    {5, 2.25, "Shipping for Order #1187"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9123 4567"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9876 5432"},
    {8, 0.35, "Platform fee for Order #1188"},
    {4, 3.0, "Shipping hold for Order #1190"},
    {6, 3.0, "Shipping hold released for Order #1190 (cancelled)"},
    {10, 0.8, "AI replies for 40 customer chats"},
    {3, 0.05, "WhatsApp (marketing) Message: autumn_sale"},
    {7, 0.3, "Background removal for 6 product photos"},
    {1, 10.0, "Wallet top-up by card"},
    {4, 2.5, "Shipping hold for Order #1201"},
    {5, 2.1, "Shipping for Order #1201"},
    {8, 0.42, "Platform fee for Order #1201"},
    {11, 4.0, "WhatsApp subscription, November"},
    {13, 0.15, "AI auto-tagging of 30 products"},
    {3, 0.012, "Whatsapp Message: welcome"},
    {15, 0.2, "WhatsApp inbound messages, week 46"},
    {2, 1.5, "Refund of the shipping charge for Order #1201"},
    {4, 2.75, "Shipping hold for Order #1214"},
    {5, 2.6, "Shipping for Order #1214"},
    {12, 1.0, "Extra team seat for Salim"},
    {8, 0.28, "Platform fee for Order #1214"},
    {3, 0.012, "WhatsApp (shipping_update) sent to +968 9345 6789"},
    {14, 9.0, "Store subscription, Growth plan, December"},
    {1, 25.0, "Wallet top-up by card"},
    {16, 2.0, "Subscription additions: 500 extra products"},
    {10, 0.6, "AI replies for 30 customer chats"},
    {4, 2.5, "Shipping hold for Order #1230"},
    {5, 2.5, "Shipping for Order #1230"},
    {7, 0.15, "Background removal for 3 product photos"},
    {3, 0.05, "WhatsApp (utility) Message: order_ready"},
    {8, 0.5, "Platform fee for Order #1230"},
    {15, 0.25, "WhatsApp inbound messages, week 49"},
    {4, 3.25, "Shipping hold for Order #1234"},
    {5, 3.1, "Shipping for Order #1234"},
    {3, 0.012, "WhatsApp (order_update) sent to +968 9234 5678"},
    {13, 0.1, "AI auto-tagging of 20 products"},
    {4, 2.5, "Shipping hold for Order #1241"},
    {11, 4.0, "WhatsApp subscription, December"},
    {17, 0.5, "Goodwill credit from the support team"}, // a kind newer than the dashboard
    {4, 1.2, "Shipping hold for Order #1244"},
};

constexpr Event kNewStoreEvents[] = {
    {9, 2.0, "Starter credit for your new store"},
};

constexpr Event kSaudiEvents[] = {
    {9, 50.0, "Starter credit for your new store"},
    {1, 100.0, "Wallet top-up by card"},
    {4, 25.0, "Shipping hold for Order #3012"},
    {5, 23.5, "Shipping for Order #3012"},
    {3, 0.12, "WhatsApp (order_update) sent to +966 55 123 4567"},
    {8, 3.5, "Platform fee for Order #3012"},
};

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The movement's four amounts by its kind: credits, debits, holds, and a charge or a cancel that
// releases the hold before it.
Json movementOf(const Event& event, double lastHold, int decimals) {
    Json movement{{"typeID", event.type}, {"description", event.description},
                  {"amountCredited", 0},  {"amountDebited", 0},
                  {"amountReserved", 0},  {"amountUnreserved", 0}};
    const double amount = rounded(event.amount, decimals);
    switch (event.type) {
    case 1:
    case 2:
    case 9:
    case 17:
        movement["amountCredited"] = amount;
        break;
    case 4:
        movement["amountReserved"] = amount;
        break;
    case 5:
        movement["amountDebited"] = amount;
        movement["amountUnreserved"] = lastHold;
        break;
    case 6:
        movement["amountUnreserved"] = amount;
        break;
    default:
        movement["amountDebited"] = amount;
        break;
    }
    return movement;
}

template <std::size_t N>
Json walletWith(qint64 currencyId, int decimals, const Event (&events)[N], const QDateTime& first,
                qint64 stepMinutes) {
    const std::optional<Json> currency = LocationRoutes::currency(currencyId);
    Json wallet{{"wallet",
                 {{"id", currencyId * 100 + 1},
                  {"balance", 0},
                  {"reservedBalance", 0},
                  {"currencyID", currencyId},
                  {"currency", currency ? *currency : Json(nullptr)},
                  {"updatedAt", first.toString(Qt::ISODate).toStdString()}}},
                {"transactions", Json::array()}};
    double lastHold = 0;
    QDateTime at = first;
    for (const Event& event : events) {
        Json movement = movementOf(event, lastHold, decimals);
        if (event.type == 4) lastHold = rounded(event.amount, decimals);
        movement["createdAt"] = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
        PaymentRoutes::addMovement(wallet, movement);
        at = at.addSecs(stepMinutes * 60);
    }
    return wallet;
}

double number(const Json& record, const char* key) {
    return record.contains(key) && record[key].is_number() ? record[key].get<double>() : 0.0;
}

} // namespace payment_routes

Json PaymentRoutes::seededWallet(qint64 merchant) {
    using namespace payment_routes;
    const QDateTime start(QDate(2026, 9, 16), QTime(8, 30), Qt::UTC);
    if (merchant == AuthRoutes::kDemoMerchantId) return walletWith(kRialId, 3, kDemoEvents, start, 2970);
    if (merchant == StockRoutes::kSaudiMerchant)
        return walletWith(kRiyalId, 2, kSaudiEvents, start.addDays(60), 4000);
    if (merchant == AuthRoutes::kNewStoreMerchantId)
        return walletWith(kRialId, 3, kNewStoreEvents, QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC),
                          0);
    const Event none[] = {{9, 0.0, "Wallet opened"}};
    return walletWith(kRialId, 3, none, QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC), 0);
}

void PaymentRoutes::addMovement(Json& wallet, const Json& movement) {
    using payment_routes::number;
    Json& record = wallet["wallet"];
    double balance =
        number(record, "balance") + number(movement, "amountCredited") - number(movement, "amountDebited");
    double reserved = number(record, "reservedBalance") + number(movement, "amountReserved") -
                      number(movement, "amountUnreserved");
    balance = payment_routes::rounded(balance, 4);
    reserved = std::max(0.0, payment_routes::rounded(reserved, 4));
    record["balance"] = balance;
    record["reservedBalance"] = reserved;
    Json& list = wallet["transactions"];
    Json kept = movement;
    kept["id"] = nextIdIn(list);
    kept["afterTransactionBalance"] = balance;
    kept["afterTransactionReserved"] = reserved;
    kept["currencyID"] = record.value("currencyID", Json(nullptr));
    kept["currency"] = record.value("currency", Json(nullptr));
    kept["addedByID"] = nullptr;
    kept["addedBy"] = nullptr;
    if (kept.contains("createdAt")) record["updatedAt"] = kept["createdAt"];
    list.push_back(std::move(kept));
}

Json& PaymentRoutes::walletOf(qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!wallets.contains(key) || !wallets[key].is_object()) wallets[key] = seededWallet(merchant);
    return wallets[key];
}

Json& PaymentRoutes::walletOf(const RecordedRequest& request) {
    return walletOf(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
}

bool PaymentRoutes::refused(const RecordedRequest& request) const {
    const Json claims = AuthRoutes::bearerClaims(request);
    return claims.is_object() && claims.contains("sub") && claims["sub"].is_string() &&
           viewOnlyMembers.contains(QString::fromStdString(claims["sub"].get<std::string>()));
}

PaymentRoutes::PaymentRoutes(TestBackend& backend) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kWalletPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(walletOf(r)["wallet"]); });
    backend.serve(get, QLatin1String(kTransactionsPath), [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const qint64 pageIndex =
            std::max<qint64>(query.queryItemValue(QStringLiteral("pageIndex")).toLongLong(), 0);
        qint64 pageSize = query.queryItemValue(QStringLiteral("pageSize")).toLongLong();
        if (pageSize <= 0) pageSize = 20;
        QSet<qint64> types;
        for (const QString& id : query.allQueryItemValues(QStringLiteral("typeIds")))
            types.insert(id.toLongLong());
        Json matching = Json::array();
        const Json& all = walletOf(r)["transactions"];
        // Newest first.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const qint64 type = it->contains("typeID") && (*it)["typeID"].is_number_integer()
                                    ? (*it)["typeID"].get<qint64>()
                                    : 0;
            if (types.isEmpty() || types.contains(type)) matching.push_back(*it);
        }
        Json page = Json::array();
        for (qint64 i = pageIndex * pageSize; i < qint64(matching.size()) && i < (pageIndex + 1) * pageSize;
             ++i)
            page.push_back(matching[std::size_t(i)]);
        return Answer::envelope(page);
    });
    backend.serve(post, QLatin1String(kTopUpPath), [this](const RecordedRequest& r) {
        if (refused(r))
            return Answer::envelope(kWalletArea, false, QStringLiteral("Permission denied"), 1403);
        const Json body = r.json();
        const QString amount = body.is_object() && body.contains("Amount") && body["Amount"].is_string()
                                   ? QString::fromStdString(body["Amount"].get<std::string>())
                                   : QString();
        bool readable = false;
        const double value = amount.toDouble(&readable);
        if (!readable || value <= 0)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Choose an amount to top up"),
                                                 QStringLiteral("اختر مبلغ الشحن")));
        const qint64 currencyId = body.contains("CurrencyID") && body["CurrencyID"].is_number_integer()
                                      ? body["CurrencyID"].get<qint64>()
                                      : 0;
        if (!LocationRoutes::currency(currencyId))
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The wallet's currency is unknown"),
                                                 QStringLiteral("عملة المحفظة غير معروفة")));
        const QString token =
            QStringLiteral("topup-%1-%2").arg(++m_issued).arg(QDateTime::currentMSecsSinceEpoch());
        m_pending.insert(
            token, {AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId), amount, currencyId});
        return Answer::envelope(Json{{"data", token.toStdString()}, {"code", nullptr}, {"link", nullptr}});
    });
    backend.serve(post, QLatin1String(kPaymentMainPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const QString text = body.is_object() && body.contains("Text") && body["Text"].is_string()
                                 ? QString::fromStdString(body["Text"].get<std::string>())
                                 : QString();
        if (text.isEmpty())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The payment request is missing"),
                                                 QStringLiteral("طلب الدفع غير موجود")));
        if (noCheckoutAddress) return Answer::envelope("");
        return Answer::envelope(
            (r.origin() + QLatin1String(kCheckoutPath) + QStringLiteral("?session=") + text).toStdString());
    });
    // The checkout page: paying credits the wallet once per payment request.
    backend.serve(get, QLatin1String(kCheckoutPath), [this](const RecordedRequest& r) {
        const QString session = QUrlQuery(r.query).queryItemValue(QStringLiteral("session"));
        const auto pending = m_pending.constFind(session);
        if (pending == m_pending.cend())
            return Answer{.status = 404,
                          .body =
                              QByteArrayLiteral("<html><body>This payment link has expired.</body></html>")};
        Json& wallet = walletOf(pending->merchant);
        const Json rial = LocationRoutes::currency(payment_routes::kRialId).value_or(Json::object());
        const Json target = LocationRoutes::currency(pending->currencyId).value_or(rial);
        const double rialRate = payment_routes::number(rial, "exchangeRate");
        const double targetRate = payment_routes::number(target, "exchangeRate");
        const int decimals = target.value("decimalPlaces", 3);
        const double credited = rialRate > 0 ? pending->amount.toDouble() / rialRate * targetRate : 0.0;
        addMovement(wallet,
                    Json{{"typeID", 1},
                         {"description", "Wallet top-up by card"},
                         {"amountCredited", payment_routes::rounded(credited, decimals)},
                         {"amountDebited", 0},
                         {"amountReserved", 0},
                         {"amountUnreserved", 0},
                         {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
        m_pending.remove(session);
        Answer page;
        page.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8")}};
        page.body =
            QByteArrayLiteral("<html><body><h2>Payment received</h2><p>Your wallet has been topped up."
                              " You can close this page.</p></body></html>");
        return page;
    });
}

} // namespace velmora::testbackend
