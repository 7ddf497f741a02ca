#include "overview_routes.h"

#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace {

Json notification(int id, const char* titleEn, const char* titleAr, const char* descriptionEn,
                  const char* descriptionAr, const char* target, int hoursAgo, bool read) {
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursAgo);
    return Json{{"id", id},
                {"titleEn", titleEn},
                {"titleAr", titleAr},
                {"descriptionEn", descriptionEn},
                {"descriptionAr", descriptionAr},
                {"forwardToPage", target},
                {"createdAt", at.toString(Qt::ISODate).toStdString()},
                {"isRead", read},
                {"category", "store"}};
}

int unreadCount(const Json& list) {
    int count = 0;
    for (const Json& n : list)
        if (!n.value("isRead", false)) ++count;
    return count;
}

Json omr() {
    return Json{{"currencyCode", "OMR"}, {"decimalPlaces", 3}};
}

Json money(double value) {
    return Json::array({Json{{"value", value}, {"currency", omr()}}});
}

} // namespace

Json OverviewRoutes::demoStatistics(const Json& requestBody) {
    QDate month = QDate::currentDate();
    if (requestBody.is_object() && requestBody.contains("ordersCount")) {
        const QDate from = QDate::fromString(
            QString::fromStdString(requestBody["ordersCount"].value("FromDate", std::string())), Qt::ISODate);
        if (from.isValid()) month = from;
    }
    const QDate first(month.year(), month.month(), 1);
    Json conversion = Json::array();
    const double percentages[] = {1.8, 2.4, 2.1, 3.2, 2.7};
    const int orders[] = {41, 58, 52, 77, 64};
    for (int back = 4; back >= 0; --back) {
        const QDate start = first.addMonths(-back);
        const int i = 4 - back;
        conversion.push_back(Json{{"fromDate", start.toString(Qt::ISODate).toStdString() + "T00:00:00"},
                                  {"percentage", percentages[i]},
                                  {"count", orders[i]},
                                  {"value", double(orders[i]) * 100 / percentages[i]}});
    }
    return Json{
        {"ordersCount", Json{{"count", 64}}},
        {"returnOrdersCount", Json{{"count", 3}}},
        {"newVisitorsCount", Json{{"count", 1870}}},
        {"returnedVisitorsCount", Json{{"count", 512}}},
        {"grossSalesValue", money(4812.5)},
        {"salesAfterDiscountsValue", money(4390.25)},
        {"netSalesValue", money(4205.75)},
        {"conversionRate", conversion},
        {"topSalesByProducts",
         Json::array(
             {Json{{"id", 11}, {"name", "Oud Royale 100 ml"}, {"value", 1640.0}, {"currency", omr()}},
              Json{{"id", 12}, {"name", "Amber Musk 50 ml"}, {"value", 1185.5}, {"currency", omr()}},
              Json{{"id", 13}, {"name", "Rose Attar 12 ml"}, {"value", 740.0}, {"currency", omr()}}})},
        {"salesByClassifications",
         Json::array({Json{{"name", "Oud"}, {"value", 2150.0}, {"currency", omr()}},
                      Json{{"name", "Musk"}, {"value", 1320.0}, {"currency", omr()}},
                      Json{{"name", "Attar"}, {"value", 610.25}, {"currency", omr()}},
                      Json{{"name", "Gift sets"}, {"value", 310.0}, {"currency", omr()}}})}};
}

Json OverviewRoutes::demoChecklist() {
    return Json{
        {"setup", false},
        {"items", Json::array({Json{{"key", "delivery"},
                                    {"title", "Add a delivery policy"},
                                    {"message", "Customers outside Muscat cannot check out until a delivery "
                                                "policy covers their city."},
                                    {"page", "delivery_policies"},
                                    {"done", false}},
                               Json{{"key", "no_payment"},
                                    {"title", "Turn on a payment method"},
                                    {"message", "Without one, customers can only pay on delivery."},
                                    {"page", "payment_gateways"},
                                    {"done", false}},
                               Json{{"key", "no_products"},
                                    {"title", "Add products"},
                                    {"page", "products"},
                                    {"done", true}}})}};
}

Json OverviewRoutes::demoBugLog() {
    return Json::array({Json{{"id", 3},
                             {"created", "2026-12-14T08:05:09Z"},
                             {"description", "Payment callback arrived twice"},
                             {"merchantId", 1042},
                             {"dep", "pay"}},
                        Json{{"id", 2},
                             {"created", "2026-12-02T17:40:00Z"},
                             {"description", "Image upload timed out"},
                             {"merchantId", 1042}}});
}

OverviewRoutes::OverviewRoutes(TestBackend& backend)
    : notifications(Json::array(
          {notification(205, "New order #1207", "طلب جديد #1207",
                        "A customer ordered 2 items for 38.500 OMR.", "طلب عميل منتجين بقيمة 38.500 ر.ع.",
                        "OrderDetailsView2:1207", 1, false),
           notification(204, "Wallet balance is low", "رصيد المحفظة منخفض",
                        "Top up your wallet to keep sending messages.", "اشحن محفظتك لمواصلة إرسال الرسائل.",
                        "WalletView", 5, false),
           notification(203, "Template approved", "تمت الموافقة على القالب",
                        "Your template \"welcome_offer\" can now be sent.",
                        "يمكنك الآن إرسال القالب \"welcome_offer\".", "WhatsAppTemplatesView", 26, false),
           notification(202, "Subscription renewed", "تم تجديد الاشتراك", "Your plan runs for another year.",
                        "يستمر اشتراكك لمدة عام آخر.", "SubscriptionView", 72, true),
           notification(201, "Welcome to your dashboard", "مرحبًا بك في لوحة التحكم",
                        "Start by adding your first products.", "ابدأ بإضافة منتجاتك الأولى.", "", 240,
                        true)})) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.setHandler(get, QLatin1String(kNotificationsPath), [this](const RecordedRequest& request) {
        const QUrlQuery query(request.query);
        const int index = qMax(0, query.queryItemValue(QStringLiteral("pageIndex")).toInt());
        const int size = qMax(1, query.queryItemValue(QStringLiteral("pageSize")).toInt());
        Json page = Json::array();
        for (size_t i = size_t(index) * size_t(size); i < notifications.size() && page.size() < size_t(size);
             ++i)
            page.push_back(notifications[i]);
        return Answer::envelope(Json{{"unreadCount", unreadCount(notifications)}, {"notifications", page}});
    });
    backend.setHandler(post, QLatin1String(kMarkReadPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json ids = body.is_object() ? body.value("IDs", Json::array()) : Json::array();
        for (Json& n : notifications)
            for (const Json& id : ids)
                if (n["id"] == id) n["isRead"] = true;
        return Answer::envelope(Json::array());
    });
    backend.setHandler(post, QLatin1String(kMarkAllReadPath), [this](const RecordedRequest&) {
        for (Json& n : notifications)
            n["isRead"] = true;
        return Answer::envelope(true);
    });
    backend.setHandler(post, QLatin1String(kStatisticsPath), [](const RecordedRequest& request) {
        return Answer::envelope(demoStatistics(request.json()));
    });
    backend.setHandler(get, QLatin1String(kChecklistPath),
                       [](const RecordedRequest&) { return Answer::envelope(demoChecklist()); });
    // The bug log answers with the list itself.
    backend.setHandler(get, QLatin1String(kBugLogPath),
                       [](const RecordedRequest&) { return Answer::json(demoBugLog()); });
}

} // namespace velmora::testbackend
