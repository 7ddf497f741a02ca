#include "auth_routes.h"
#include "demo_store.h"
#include "store_calls.h"
#include "test_backend.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using store_calls::callAs;
using testbackend::AuthRoutes;
using testbackend::BroadcastRoutes;
using testbackend::ChannelRoutes;
using testbackend::DemoStore;
using testbackend::MessagingPlanRoutes;
using testbackend::PaymentRoutes;
using testbackend::PlanRoutes;
using testbackend::SubscriptionRoutes;
using testbackend::TeamRoutes;
using testbackend::TestBackend;

constexpr qint64 kDemo = AuthRoutes::kDemoMerchantId;

// The demo store on a database of its own, started again on it as often as a test asks.
class MoneyRoutesTest : public ::testing::Test, protected store_calls::KeptStore {
protected:
    void SetUp() override { start(); }
    Json call(const QString& target, const QByteArray& verb = "GET", const Json& body = Json()) {
        return callAs(network, *backend, target, "en", kDemo, verb, body);
    }
    // What a call answered, after checking it succeeded.
    Json value(const QString& target, const QByteArray& verb = "GET", const Json& body = Json()) {
        const Json answer = call(target, verb, body);
        EXPECT_EQ(answer.value("success", Json()), true) << target.toStdString() << ": " << answer.dump();
        return answer.value("returnedValue", Json());
    }
    // Pays a payment request on the checkout page, as the browser does; the page's text.
    QString pay(const QString& request) {
        const Json address = value(QLatin1String(PaymentRoutes::kPaymentMainPath), "POST",
                                   Json{{"Text", request.toStdString()}});
        if (!address.is_string()) return {};
        const QUrl url(QString::fromStdString(address.get<std::string>()));
        return QString::fromUtf8(store_calls::fetch(network, QNetworkRequest(url), "GET").body);
    }
    double balance() { return value(QLatin1String(PaymentRoutes::kWalletPath))["balance"].get<double>(); }
    double reserved() {
        return value(QLatin1String(PaymentRoutes::kWalletPath))["reservedBalance"].get<double>();
    }
    // The wallet's newest movement.
    Json lastLine() {
        return value(QLatin1String(PaymentRoutes::kTransactionsPath) +
                     QStringLiteral("?pageIndex=0&pageSize=1"))[0];
    }
    // The body of a single send of an approved template to a number of Oman.
    Json singleSend(const char* templateName, const char* phone) {
        for (const Json& t : value(QLatin1String(BroadcastRoutes::kApprovedTemplatesPath)))
            if (t["templateName"] == templateName)
                return Json{
                    {"templateId", t["id"]}, {"recipientPhone", phone}, {"recipientCountryCode", "OM"}};
        ADD_FAILURE() << templateName << " is not approved";
        return {};
    }
    // Every page that shows the wallet, as they show it: {available} figures that must agree.
    void expectOneBalance() {
        const double available = balance() - reserved();
        const Json billing = value(QLatin1String(PlanRoutes::kBillingPath));
        EXPECT_DOUBLE_EQ(billing["walletBalance"].get<double>(), balance());
        EXPECT_DOUBLE_EQ(billing["walletReservedBalance"].get<double>(), reserved());
        EXPECT_NEAR(value(QLatin1String(SubscriptionRoutes::kGetPath))["walletAvailable"].get<double>(),
                    available, 1e-9);
        EXPECT_NEAR(
            value(QLatin1String(SubscriptionRoutes::kMessagingGetPath))["walletAvailable"].get<double>(),
            available, 1e-9);
        const Json messaging = value(QLatin1String(MessagingPlanRoutes::kPagePath));
        EXPECT_DOUBLE_EQ(messaging["walletBalance"].get<double>(), balance());
        EXPECT_DOUBLE_EQ(messaging["walletReservedBalance"].get<double>(), reserved());
        const Json broadcast = value(QLatin1String(BroadcastRoutes::kPreviewPath), "POST",
                                     Json{{"AllContacts", true}, {"Category", 3}});
        EXPECT_NEAR(broadcast["availableBalance"].get<double>(), available, 1e-9);
    }
};

TEST_F(MoneyRoutesTest, EveryPaymentTakesFromOneWalletAsALineOfItsListAndAllIsKeptAcrossARestart) {
    expectOneBalance();

    // A top-up paid on its checkout page.
    const double opening = balance();
    const Json topUp =
        value(QLatin1String(PaymentRoutes::kTopUpPath), "POST", Json{{"Amount", "100"}, {"CurrencyID", 1}});
    pay(QString::fromStdString(topUp["data"].get<std::string>()));
    EXPECT_NEAR(balance(), opening + 100, 1e-9);
    EXPECT_EQ(lastLine()["amountCredited"], 100.0);

    // The store's add-ons: the quoted amount, no more.
    const Json changes = Json::array({Json{{"typeId", 1}, {"quantity", 1}}});
    const double payNow =
        value(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", Json{{"changes", changes}})["payNow"]
            .get<double>();
    ASSERT_GT(payNow, 0);
    double before = balance();
    value(QLatin1String(SubscriptionRoutes::kSavePath), "POST",
          Json{{"requestId", "00112233aabbccdd"}, {"changes", changes}, {"maxTotal", payNow}});
    EXPECT_NEAR(balance(), before - payNow, 1e-9);
    EXPECT_EQ(lastLine()["amountDebited"], payNow);

    // Another messaging plan than the current one: its monthly fee, and it becomes current.
    before = balance();
    const Json enterprise =
        value(QLatin1String(MessagingPlanRoutes::kViaWalletPath) + QStringLiteral("?planType=3"), "POST");
    EXPECT_EQ(enterprise["planType"], 3);
    EXPECT_NEAR(balance(), before - 49, 1e-9);
    EXPECT_EQ(lastLine()["amountDebited"], 49.0);

    // A store plan: the quoted price.
    const Json quote = value(QLatin1String(PlanRoutes::kQuotePath) + QStringLiteral("?planid=3&periodID=1"));
    before = balance();
    value(QLatin1String(PlanRoutes::kViaWalletPath), "POST", Json{{"planID", 3}, {"periodID", 1}});
    EXPECT_NEAR(balance(), before - quote["price"].get<double>(), 1e-9);
    EXPECT_EQ(lastLine()["amountDebited"], quote["price"]);

    // One WhatsApp message sent on its own: the price its send showed, as a WhatsApp message line that
    // names its template.
    const Json message = singleSend("cart_reminder_ar", "96891234567");
    const double price =
        value(QLatin1String(BroadcastRoutes::kCostPath), "POST", message)["costInMerchantCurrency"]
            .get<double>();
    ASSERT_GT(price, 0);
    before = balance();
    EXPECT_EQ(
        value(QLatin1String(BroadcastRoutes::kSendMessagePath), "POST", message)["costInMerchantCurrency"],
        price);
    EXPECT_NEAR(balance(), before - price, 1e-9);
    const Json sent = lastLine();
    EXPECT_EQ(sent["typeID"], 3);
    EXPECT_EQ(sent["amountDebited"], price);
    EXPECT_EQ(sent["description"], "WhatsApp (cart_reminder_ar) sent to +96891234567");
    EXPECT_EQ(value(QLatin1String(BroadcastRoutes::kHistoryPath))[0]["costInMerchantCurrency"], price);
    expectOneBalance();

    const double kept = balance();
    start();
    EXPECT_DOUBLE_EQ(balance(), kept);
    expectOneBalance();
    EXPECT_EQ(value(QLatin1String(testbackend::SessionRoutes::kPlanPath))["planType"], 3);
    EXPECT_EQ(value(QLatin1String(PlanRoutes::kBillingPath))["total"]["planId"], 3);
}

// A single send the wallet's free money does not cover (what is held counts as spent) is refused in the
// merchant's language: nothing is taken and nothing is listed as sent.
TEST_F(MoneyRoutesTest, ASingleSendTheWalletCannotPayIsRefusedAndNotListed) {
    // A broadcast to one tag's contacts holds all but 0.030: less than one message's 0.050 is free.
    const Json broadcast{{"TemplateName", "eid_offer"}, {"TagIds", Json::array({1})}, {"Category", 3}};
    store->payments.setBalance(
        kDemo,
        value(QLatin1String(BroadcastRoutes::kPreviewPath), "POST", broadcast)["totalCost"].get<double>() +
            0.03);
    value(QLatin1String(BroadcastRoutes::kCreatePath), "POST", broadcast);
    ASSERT_LT(balance() - reserved(), 0.05);
    ASSERT_GT(balance(), 0.05);
    const Json history = value(QLatin1String(BroadcastRoutes::kHistoryPath));
    const Json lines =
        value(QLatin1String(PaymentRoutes::kTransactionsPath) + QStringLiteral("?pageIndex=0&pageSize=500"));
    for (const auto& [language, refusal] : {std::pair{"en", "Your wallet does not cover this message."},
                                            std::pair{"ar", "رصيد المحفظة لا يغطي هذه الرسالة."}}) {
        const Json answer = callAs(network, *backend, QLatin1String(BroadcastRoutes::kSendMessagePath),
                                   language, kDemo, "POST", singleSend("cart_reminder_ar", "96891234567"));
        EXPECT_EQ(answer["success"], false) << language;
        EXPECT_EQ(answer["message"], refusal);
    }
    EXPECT_EQ(value(QLatin1String(BroadcastRoutes::kHistoryPath)), history);
    EXPECT_EQ(
        value(QLatin1String(PaymentRoutes::kTransactionsPath) + QStringLiteral("?pageIndex=0&pageSize=500")),
        lines);
}

TEST_F(MoneyRoutesTest, APlanPaidByCardChargesTheCardWhatThePlanCostsAndBecomesCurrent) {
    const double wallet = balance();
    // The messaging plan the store is on renews at its monthly bill; another one costs its fee.
    const double bill =
        value(QLatin1String(MessagingPlanRoutes::kPagePath))["monthlyTotal"]["total"].get<double>();
    const Json renewal =
        value(QLatin1String(MessagingPlanRoutes::kViaCardPath) + QStringLiteral("?saveCard=false"), "POST");
    EXPECT_TRUE(pay(QString::fromStdString(renewal.get<std::string>()))
                    .contains(QStringLiteral("%1 OMR").arg(bill, 0, 'f', 3)));
    const Json order =
        value(QLatin1String(MessagingPlanRoutes::kViaCardPath) + QStringLiteral("?saveCard=false&planType=3"),
              "POST");
    EXPECT_TRUE(pay(QString::fromStdString(order.get<std::string>())).contains(QStringLiteral("49.000 OMR")));
    EXPECT_EQ(value(QLatin1String(MessagingPlanRoutes::kConfirmPath), "POST")["planType"], 3);

    const Json quote = value(QLatin1String(PlanRoutes::kQuotePath) + QStringLiteral("?planid=3&periodID=2"));
    const Json plan =
        value(QLatin1String(PlanRoutes::kGeneratePath), "POST", Json{{"PlanID", 3}, {"PeriodID", 2}});
    EXPECT_TRUE(pay(QString::fromStdString(plan["data"].get<std::string>()))
                    .contains(QStringLiteral("%1 OMR").arg(quote["price"].get<double>(), 0, 'f', 3)));
    EXPECT_EQ(value(QLatin1String(PlanRoutes::kBillingPath))["total"]["planId"], 3);
    EXPECT_DOUBLE_EQ(balance(), wallet); // the card paid, not the wallet
}

TEST_F(MoneyRoutesTest, TheStoreAddOnsCountFromWhatTheCurrentPlanIncludes) {
    // Type id to included units, as the add-ons dialog and the store's subscription read them.
    using Units = std::map<qint64, std::pair<Json, Json>>;
    const auto included = [this] {
        Units units;
        const Json page = value(QLatin1String(SubscriptionRoutes::kGetPath));
        for (const Json& addition : page.value("additions", Json::array()))
            units[addition["typeId"].get<qint64>()].first = addition["included"];
        const Json subscription = value(QLatin1String(testbackend::SessionRoutes::kSubscriptionPath));
        for (const Json& limit : subscription.value("additions", Json::array()))
            units[limit["typeId"].get<qint64>()].second = limit["included"];
        return units;
    };
    const auto branchesDown = [this] {
        return call(QLatin1String(SubscriptionRoutes::kQuotePath), "POST",
                    Json{{"changes", Json::array({Json{{"typeId", 2}, {"quantity", 0}}})}})["success"];
    };
    const auto both = [](qint64 inventories, qint64 branches, qint64 team, qint64 pos) {
        return Units{
            {1, {inventories, inventories}}, {2, {branches, branches}}, {3, {team, team}}, {4, {pos, pos}}};
    };
    EXPECT_EQ(included(), both(4, 2, 3, 3)); // Growth
    EXPECT_EQ(branchesDown(), true);         // the store's two branches, two included
    call(QLatin1String(testbackend::StockRoutes::kCreateBranchPath), "POST", Json{{"nameEn", "Sohar"}});
    EXPECT_EQ(branchesDown(), false); // a third branch needs the paid one

    const Json quote = value(QLatin1String(PlanRoutes::kQuotePath) + QStringLiteral("?planid=3&periodID=2"));
    const Json plan =
        value(QLatin1String(PlanRoutes::kGeneratePath), "POST", Json{{"PlanID", 3}, {"PeriodID", 2}});
    EXPECT_TRUE(pay(QString::fromStdString(plan["data"].get<std::string>()))
                    .contains(QStringLiteral("%1 OMR").arg(quote["price"].get<double>(), 0, 'f', 3)));
    for (const char* when : {"paid", "after a restart"}) {
        if (when != std::string_view("paid")) start();
        EXPECT_EQ(included(), both(10, 5, 10, 10)) << when; // Pro
        EXPECT_EQ(branchesDown(), true) << when;            // the paid branch is no longer needed
    }
}

// One more inventory (1.500 a month) bought during the store's yearly period costs the calendar months
// left, a month begun counted whole; the save takes what the quote said, no more.
TEST_F(MoneyRoutesTest, AnAddOnBoughtDuringThePeriodCostsTheMonthsLeft) {
    const Json oneInventory = Json{{"changes", Json::array({Json{{"typeId", 1}, {"quantity", 1}}})}};
    value(QLatin1String(SubscriptionRoutes::kGetPath)); // the store's add-ons, seeded
    Json& period = store->subscriptions.stores[std::to_string(kDemo)]["services"]["ecommerce"];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* left;
        QDateTime end;
        double payNow;
    } cases[] = {
        {"11 months", now.addMonths(11), 16.5},
        {"11 months and a day", now.addMonths(11).addDays(1), 18},
        {"a month", now.addMonths(1), 1.5},
        {"five days", now.addDays(5), 1.5},
    };
    for (const auto& c : cases) {
        period["periodEndsAt"] = c.end.toString(Qt::ISODate).toStdString();
        EXPECT_DOUBLE_EQ(value(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", oneInventory)["payNow"]
                             .get<double>(),
                         c.payNow)
            << c.left;
    }
    period["periodEndsAt"] = now.addMonths(11).toString(Qt::ISODate).toStdString();
    const double before = balance();
    Json save = oneInventory;
    save["requestId"] = "a1b2c3d4e5f60718";
    save["maxTotal"] = 16.5;
    value(QLatin1String(SubscriptionRoutes::kSavePath), "POST", save);
    EXPECT_NEAR(balance(), before - 16.5, 1e-9);
}

TEST_F(MoneyRoutesTest, TheStoreTeamMembersInUseAreTheTeamsAndOnlyThoseBeyondThePlanAreBilled) {
    // The team members' {included, in use, least extra}.
    using Seats = std::array<Json, 3>;
    const auto seats = [this] {
        const Json page = value(QLatin1String(SubscriptionRoutes::kGetPath));
        for (const Json& addition : page.value("additions", Json::array()))
            if (addition["typeId"] == SubscriptionRoutes::kStoreMembers)
                return Seats{addition["included"], addition["inUse"], addition["minimum"]};
        return Seats{};
    };
    const auto extra = [](qint64 quantity) {
        return Json{{"changes", Json::array({Json{{"typeId", SubscriptionRoutes::kStoreMembers},
                                                  {"quantity", quantity}}})}};
    };
    const auto billed = [this] {
        std::map<qint64, Json> lines; // type id to quantity
        const Json bill = value(QLatin1String(PlanRoutes::kBillingPath));
        for (const Json& line : bill["total"]["additions"])
            lines[line["typeId"].get<qint64>()] = line["quantity"];
        return lines;
    };
    const auto member = [this](const char* email) {
        for (const Json& m : value(QLatin1String(TeamRoutes::kMembersPath)))
            if (m["email"] == email) return m["userId"];
        return Json();
    };

    // The owner, the viewer, the store manager and the invited order handler all work in the store: one
    // beyond the three the plan includes, on the seat the store pays for, so nothing is due until the
    // team grows; the seat cannot be given up.
    EXPECT_EQ(seats(), (Seats{3, 4, 1}));
    EXPECT_EQ(billed()[SubscriptionRoutes::kStoreMembers], 1);
    EXPECT_EQ(value(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", extra(1))["payNow"], 0);
    EXPECT_EQ(call(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", extra(0))["success"], false);

    // Each change of the team counts at once: an invited support agent works in messaging only.
    struct Step {
        const char* what;
        std::function<void()> change;
        Seats expected;
    };
    const std::vector<Step> steps{
        {"a support agent invited",
         [&] {
             value(QLatin1String(TeamRoutes::kInvitePath), "POST",
                   Json{{"firstName", "Huda"}, {"email", "huda@muscat-perfumes.example"}, {"roleId", 5}});
         },
         {3, 4, 1}},
        {"a viewer invited",
         [&] {
             value(QLatin1String(TeamRoutes::kInvitePath), "POST",
                   Json{{"firstName", "Noura"},
                        {"email", "noura@muscat-perfumes.example"},
                        {"roleId", TeamRoutes::kViewerRoleId}});
         },
         {3, 5, 2}},
        {"the store manager disabled",
         [&] {
             value(QLatin1String(TeamRoutes::kUpdatePath), "POST",
                   Json{{"userId", member("khalid@muscat-perfumes.example")}, {"isActive", false}});
         },
         {3, 4, 1}},
        {"the store manager enabled again",
         [&] {
             value(QLatin1String(TeamRoutes::kUpdatePath), "POST",
                   Json{{"userId", member("khalid@muscat-perfumes.example")}, {"isActive", true}});
         },
         {3, 5, 2}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(seats(), step.expected) << step.what;
    }

    // The second seat paid for is billed from then on, and while the team needs it it cannot be given up.
    const double payNow =
        value(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", extra(2))["payNow"].get<double>();
    EXPECT_GT(payNow, 0);
    Json save = extra(2);
    save["requestId"] = "0123456789abcdef";
    save["maxTotal"] = payNow;
    value(QLatin1String(SubscriptionRoutes::kSavePath), "POST", save);
    EXPECT_EQ(billed()[SubscriptionRoutes::kStoreMembers], 2);
    EXPECT_EQ(seats(), (Seats{3, 5, 2}));
    EXPECT_EQ(call(QLatin1String(SubscriptionRoutes::kQuotePath), "POST", extra(1))["success"], false);
}

TEST_F(MoneyRoutesTest, TheMessagingAddOnsCountFromThePlanTheTeamAndTheNumbers) {
    using Units = std::map<qint64, std::pair<Json, Json>>; // type id to {included, in use}
    const auto units = [this] {
        Units out;
        const Json page = value(QLatin1String(SubscriptionRoutes::kMessagingGetPath));
        for (const Json& addition : page.value("additions", Json::array()))
            out[addition["typeId"].get<qint64>()] = {addition["included"], addition["inUse"]};
        return out;
    };
    const auto numbers = [this] { return value(QLatin1String(ChannelRoutes::kNumbersPath)); };
    const auto numbersAllowed = [this](qint64 quantity) {
        const Json change =
            Json::array({Json{{"typeId", SubscriptionRoutes::kWhatsAppNumbers}, {"quantity", quantity}}});
        return call(QLatin1String(SubscriptionRoutes::kMessagingQuotePath), "POST",
                    Json{{"changes", change}})["success"];
    };
    const auto currentCardAdmins = [this] {
        const Json page = value(QLatin1String(MessagingPlanRoutes::kPagePath));
        for (const Json& card : page["plans"])
            if (card["isCurrent"] == true) return card["allowedAdmins"];
        return Json();
    };

    // The Subscription's card includes three members; the owner and the viewer work in messaging, the store
    // manager and the order handler do not. All three numbers the channels list are in use.
    ASSERT_EQ(numbers().size(), 3u);
    EXPECT_EQ(currentCardAdmins(), 3);
    EXPECT_EQ(units(), (Units{{11, {3, 2}}, {12, {1, 3}}}));
    const Json bill = value(QLatin1String(MessagingPlanRoutes::kPagePath))["monthlyTotal"];
    ASSERT_EQ(bill["additions"].size(), 1u) << bill.dump(); // no member beyond the plan is billed
    EXPECT_EQ(bill["additions"][0]["typeId"], SubscriptionRoutes::kWhatsAppNumbers);
    EXPECT_EQ(bill["additions"][0]["quantity"], 2);
    EXPECT_EQ(numbersAllowed(1), false); // three numbers connected, one included

    // An invited support agent takes a place, an invited order handler none; a removed number frees one.
    for (const auto& [email, role] :
         {std::pair{"huda@muscat-perfumes.example", 5}, {"omar@muscat-perfumes.example", 4}})
        value(QLatin1String(TeamRoutes::kInvitePath), "POST",
              Json{{"firstName", "New"}, {"email", email}, {"roleId", role}});
    value(QLatin1String(ChannelRoutes::kDeregisterPath) +
              QStringLiteral("?id=%1").arg(numbers()[0]["id"].get<qint64>()),
          "POST");
    EXPECT_EQ(units(), (Units{{11, {3, 3}}, {12, {1, 2}}}));
    EXPECT_EQ(numbersAllowed(1), true);

    // On Pay As You Go the members included are that plan's.
    value(QLatin1String(MessagingPlanRoutes::kSwitchPath), "POST");
    EXPECT_EQ(currentCardAdmins(), 1);
    EXPECT_EQ(units()[11].first, 1);
}

TEST_F(MoneyRoutesTest, ABroadcastDetailListsTheNumbersOfItsPhoneListAmongItsRecipients) {
    const Json rows = Json::array({Json{{"Name", "Khalid"}, {"Phone", "96895551122"}},
                                   Json{{"Name", "Maryam"}, {"Phone", "+968 9555 3344"}},
                                   Json{{"Name", "Again"}, {"Phone", "968 9555 3344"}},
                                   Json{{"Name", ""}, {"Phone", "791234567"}},
                                   Json{{"Name", "No digits"}, {"Phone", "n/a"}}});
    const auto detail = [this, &rows](const Json& tags) {
        Json body{{"Name", "Numbers"},
                  {"TemplateName", "cart_vip"},
                  {"LanguageCode", "en"},
                  {"Category", 3},
                  {"Parameters", Json::array({"Mona", "oud", "Muscat"})},
                  {"AllContacts", false},
                  {"ImportedRecipients", rows},
                  {"SaveAsDraft", false}};
        body["TagIds"] = tags;
        const Json created = value(QLatin1String(BroadcastRoutes::kCreatePath), "POST", body);
        return value(QLatin1String(BroadcastRoutes::kDetailPath) +
                     QStringLiteral("?id=%1&page=1&pageSize=200").arg(created["broadcastId"].get<qint64>()));
    };
    const auto phones = [](const Json& answer, size_t count = 200) {
        std::vector<std::string> out;
        for (const Json& recipient : answer["recipients"])
            if (out.size() < count) out.push_back(recipient["phoneNumber"].get<std::string>());
        return out;
    };
    const std::vector<std::string> listed{"96895551122", "96895553344", "791234567"};

    // Only the phone list: its three numbers, by the names they were imported with.
    const Json numbersOnly = detail(Json::array());
    EXPECT_EQ(phones(numbersOnly), listed);
    EXPECT_EQ(numbersOnly["broadcast"]["totalRecipients"], 3);
    EXPECT_EQ(numbersOnly["recipients"][0]["name"], "Khalid");
    EXPECT_TRUE(numbersOnly["recipients"][2]["name"].is_null());

    // A tag and the list: the list's numbers, then the tag's 48 contacts who take marketing, as many as
    // the broadcast counts.
    const Json withTag = detail(Json::array({1}));
    ASSERT_EQ(withTag["recipients"].size(), size_t(withTag["broadcast"]["totalRecipients"].get<qint64>()));
    EXPECT_EQ(phones(withTag, 3), listed);
    EXPECT_EQ(phones(withTag).size(), 51u);
}

TEST_F(MoneyRoutesTest, AMethodRestrictedAtItsGatewayIsTheOneTheProductsChooseFor) {
    // The demo store's card gateway (102) restricts its card method (4).
    value(QLatin1String(PaymentRoutes::kRestrictionPath), "POST",
          Json{{"MerchantpaymentGetwayID", 102}, {"PaymentMeanID", 4}, {"IsActive", true}});
    const Json restricted =
        value(QLatin1String(PaymentRoutes::kPaymentMeansPath) + QStringLiteral("?restrictedOnly=true"));
    ASSERT_EQ(restricted.size(), 1u) << restricted.dump();
    EXPECT_EQ(restricted[0]["id"], 10204);
    EXPECT_EQ(restricted[0]["getwayMean"]["paymentGetway"]["getwayNameEn"], "Thawani");
    EXPECT_EQ(restricted[0]["paymentMean"]["titleEn"], "Debit and credit cards");

    const auto allow = [this](qint64 mean) {
        return call(QLatin1String(testbackend::ProductEditorRoutes::kRestrictedMeansPath), "POST",
                    Json{{"Items", Json::array({Json{{"ProductID", 1},
                                                     {"MerchantPaymentMeanID", mean},
                                                     {"Allowed", true}}})}})["success"];
    };
    EXPECT_EQ(allow(10204), true);
    EXPECT_EQ(allow(10206), false); // Apple Pay is not restricted
}

} // namespace
} // namespace velmora::test
