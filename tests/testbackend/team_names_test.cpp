// The demo store's team and the members' own accounts keep one name per member: what a member saves in
// its account is what the team's list shows, and an account opened for the first time starts from the
// names the team has.

#include "auth_routes.h"
#include "demo_store.h"
#include "my_account_routes.h"
#include "order_routes.h"
#include "stock_routes.h"
#include "store_calls.h"
#include "team_routes.h"
#include "test_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace velmora::testbackend;

// The answer of a call as the member (the login token's "sub") of the demo store; the path may carry a
// query.
Json callOn(TestBackend& backend, const char* member, const char* method, const QString& target,
            const Json& body = Json()) {
    RecordedRequest request;
    request.method = QLatin1String(method);
    request.path = target.section(u'?', 0, 0);
    request.query = target.section(u'?', 1);
    if (!body.is_null()) request.body = QByteArray::fromStdString(body.dump());
    const QString token = AuthRoutes::makeJwt(
        Json{{"sub", member}, {"MerchantID", std::to_string(AuthRoutes::kDemoMerchantId)}});
    request.headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
    return Json::parse(backend.handler(request.method, request.path)(request).body.toStdString(), nullptr,
                       false);
}

Json renameMember(TestBackend& backend, const char* member, const char* first, const char* last) {
    return callOn(backend, member, "POST", QLatin1String(MyAccountRoutes::kUpdateAccountPath),
                  Json{{"firstName", first}, {"lastName", last}, {"phoneNo", ""}});
}

// Sets the demo store's stock of product 11 in inventory 21 by hand, as the member.
Json setStockByHand(TestBackend& backend, DemoStore& store, const char* member, qint64 quantity) {
    const Json current = store.stock.stores[StockRoutes::kOmaniMerchant].stockOf(11, 21)["qty"];
    return callOn(
        backend, member, "POST", QLatin1String(StockRoutes::kUpdateQuantitiesPath),
        Json::array({Json{
            {"inventoryID", 21}, {"productID", 11}, {"newQTY", quantity}, {"expectedCurrentQTY", current}}}));
}

// The ledger's ten latest lines, the latest first, each as "id name".
std::vector<std::string> ledgerSigners(TestBackend& backend) {
    std::vector<std::string> lines;
    const Json page = callOn(backend, AuthRoutes::kDemoEmail, "GET",
                             QString::fromLatin1(StockRoutes::kTransactionsPath) +
                                 QStringLiteral("?pageIndex=0&pageSize=10"));
    for (const Json& line : page.value("returnedValue", Json::array())) {
        const Json who = line.value("addedBy", Json::object());
        lines.push_back(std::to_string(line.value("id", 0)) + " " + who.value("firstName", std::string()) +
                        " " + who.value("lastName", std::string()));
    }
    return lines;
}

class TeamNamesTest : public ::testing::Test {
protected:
    Json callAs(const char* member, const char* method, const char* path, const Json& body = Json()) {
        return callOn(backend, member, method, QLatin1String(path), body);
    }
    Json memberRow(qint64 userId) {
        const Json list = callAs(AuthRoutes::kDemoEmail, "GET", TeamRoutes::kMembersPath)["returnedValue"];
        for (const Json& row : list)
            if (row.value("userId", Json()) == userId) return row;
        return Json();
    }

    TestBackend backend;
    DemoStore store{backend};
};

TEST_F(TeamNamesTest, TheOwnersOwnRenameIsWhatTheTeamListShows) {
    const Json saved =
        callAs(AuthRoutes::kDemoEmail, "POST", MyAccountRoutes::kUpdateAccountPath,
               Json{{"firstName", "Saleem"}, {"lastName", "Al Harthy"}, {"phoneNo", "+96899000111"}});
    ASSERT_EQ(saved.value("success", Json()), true) << saved.dump();

    const Json owner = memberRow(1);
    EXPECT_EQ(owner.value("firstName", Json()), "Saleem");
    EXPECT_EQ(owner.value("lastName", Json()), "Al Harthy");
    EXPECT_EQ(owner.value("phoneNo", Json()), "+96899000111");
    // The others keep theirs.
    EXPECT_EQ(memberRow(3).value("firstName", Json()), "Khalid");
}

TEST_F(TeamNamesTest, AMembersFirstOwnAccountStartsFromTheTeamsNamesAndItsRenameReachesTheList) {
    const char* khalid = "khalid@muscat-perfumes.example";
    const Json account = callAs(khalid, "GET", MyAccountRoutes::kAccountPath)["returnedValue"];
    EXPECT_EQ(account.value("firstName", Json()), "Khalid");
    EXPECT_EQ(account.value("lastName", Json()), "Al Rawahi");
    EXPECT_EQ(account.value("phoneNo", Json()), "+96891234567");
    EXPECT_EQ(memberRow(3).value("firstName", Json()), "Khalid"); // opening it changed nothing

    ASSERT_EQ(callAs(khalid, "POST", MyAccountRoutes::kUpdateAccountPath,
                     Json{{"firstName", "Khaled"}, {"lastName", "Al Rawahi"}, {"phoneNo", ""}})
                  .value("success", Json()),
              true);
    EXPECT_EQ(memberRow(3).value("firstName", Json()), "Khaled");
    EXPECT_EQ(memberRow(3).value("phoneNo", Json()), "");
}

// A state change or a return made now is signed by the member who made it, under the names the member's
// own account has; the seeded history keeps its own signatures.
TEST_F(TeamNamesTest, AChangeOnAnOrderIsSignedByTheMemberWhoMadeIt) {
    const qint64 order = 1207;
    const auto fullName = [](const Json& who) {
        return who.value("firstName", std::string()) + " " + who.value("lastName", std::string());
    };
    const auto details = [&] { return store.orders.details(order, false); };
    const Json seededFirst = details()["stateLog"].front()["addedBy"];

    const Json actions = store.orders.availableActions(order);
    ASSERT_FALSE(actions.empty());
    const char* khalid = "khalid@muscat-perfumes.example";
    const Json moved = callAs(khalid, "POST", OrderRoutes::kChangeStatePath,
                              Json{{"EntityID", order}, {"newStateID", actions.front()["id"]}});
    ASSERT_EQ(moved.value("success", Json()), true) << moved.dump();
    EXPECT_EQ(fullName(details()["stateLog"].back()["addedBy"]), "Khalid Al Rawahi");
    EXPECT_EQ(details()["stateLog"].back()["addedBy"].value("userID", Json()), 3);
    EXPECT_EQ(details()["stateLog"].front()["addedBy"], seededFirst);

    ASSERT_EQ(callAs(AuthRoutes::kDemoEmail, "POST", MyAccountRoutes::kUpdateAccountPath,
                     Json{{"firstName", "Saleem"}, {"lastName", "Al Harthy"}, {"phoneNo", ""}})
                  .value("success", Json()),
              true);
    const Json returned =
        callAs(AuthRoutes::kDemoEmail, "POST", OrderRoutes::kCreateReturnPath,
               Json{{"OrderID", order}, {"Items", Json::array({Json{{"orderItemID", 2}, {"qTY", 1}}})}});
    ASSERT_EQ(returned.value("success", Json()), true) << returned.dump();
    const Json made = details()["returnOrders"].back();
    EXPECT_EQ(fullName(made["addedBy"]), "Saleem Al Harthy");
    EXPECT_EQ(fullName(made["logs"].back()["addedBy"]), "Saleem Al Harthy");

    // The lines already written read the member's names as they are now.
    ASSERT_EQ(renameMember(backend, khalid, "Khaled", "Al Rawahi").value("success", Json()), true);
    const Json shown = callOn(backend, AuthRoutes::kDemoEmail, "GET",
                              QString::fromLatin1(OrderRoutes::kDetailsPath) +
                                  QStringLiteral("?orderID=1207"))["returnedValue"];
    const Json& log = shown["stateLog"];
    EXPECT_EQ(fullName(log[log.size() - 1]["addedBy"]), "Khaled Al Rawahi");
    EXPECT_EQ(log.front()["addedBy"], seededFirst);
    EXPECT_EQ(fullName(shown["returnOrders"].back()["addedBy"]), "Saleem Al Harthy");
}

// A stock ledger line written now names the member who made the change, under the names the member has
// now: a rename after the line was written shows on it too, also once the store was started again. The
// seeded lines keep the stock staff who signed them.
TEST_F(TeamNamesTest, ALedgerLineNamesItsMemberAsTheMemberIsNamedNow) {
    const std::vector<std::string> seeded = ledgerSigners(backend);
    ASSERT_FALSE(seeded.empty());
    const char* khalid = "khalid@muscat-perfumes.example";
    ASSERT_EQ(setStockByHand(backend, store, khalid, 40).value("success", Json()), true);
    ASSERT_EQ(setStockByHand(backend, store, AuthRoutes::kDemoEmail, 41).value("success", Json()), true);
    ASSERT_EQ(renameMember(backend, khalid, "Khaled", "Al Rawahi").value("success", Json()), true);

    const std::vector<std::string> lines = ledgerSigners(backend);
    ASSERT_EQ(lines.size(), seeded.size());
    EXPECT_THAT(lines[0], ::testing::EndsWith(" Salim Al Harthy"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(" Khaled Al Rawahi"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              std::vector<std::string>(seeded.begin(), seeded.end() - 2));
}

TEST(TeamNamesKept, ALedgerLineFollowsTheRenameAfterARestart) {
    using velmora::store_calls::callAs;
    velmora::store_calls::KeptStore kept;
    kept.start();
    // As the dashboard calls, so that the store keeps what each call changed (the owner's login token).
    const auto post = [&](const char* path, const Json& body) {
        return callAs(kept.network, *kept.backend, QLatin1String(path), "en", AuthRoutes::kDemoMerchantId,
                      "POST", body)
            .value("success", Json());
    };
    const auto setStock = [&](qint64 quantity) {
        const Json current = kept.store->stock.stores[StockRoutes::kOmaniMerchant].stockOf(11, 21)["qty"];
        return post(StockRoutes::kUpdateQuantitiesPath, Json::array({Json{{"inventoryID", 21},
                                                                          {"productID", 11},
                                                                          {"newQTY", quantity},
                                                                          {"expectedCurrentQTY", current}}}));
    };
    const auto renameOwner = [&](const char* first) {
        return post(MyAccountRoutes::kUpdateAccountPath,
                    Json{{"firstName", first}, {"lastName", "Al Harthy"}, {"phoneNo", ""}});
    };
    ASSERT_EQ(setStock(40), true);
    ASSERT_EQ(renameOwner("Salem"), true);
    kept.start();
    EXPECT_THAT(ledgerSigners(*kept.backend).front(), ::testing::EndsWith(" Salem Al Harthy"));
    ASSERT_EQ(renameOwner("Salim"), true);
    ASSERT_EQ(setStock(41), true);
    const std::vector<std::string> lines = ledgerSigners(*kept.backend);
    EXPECT_THAT(lines[0], ::testing::EndsWith(" Salim Al Harthy"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(" Salim Al Harthy"));
}

} // namespace
