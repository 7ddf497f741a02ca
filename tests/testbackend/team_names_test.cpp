// The demo store's team and the members' own accounts keep one name per member: what a member saves in
// its account is what the team's list shows, and an account opened for the first time starts from the
// names the team has.

#include "auth_routes.h"
#include "demo_store.h"
#include "my_account_routes.h"
#include "order_routes.h"
#include "team_routes.h"
#include "test_backend.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::testbackend;

class TeamNamesTest : public ::testing::Test {
protected:
    // The answer of a call as the member (the login token's "sub") of the demo store.
    Json callAs(const char* member, const char* method, const char* path, const Json& body = Json()) {
        RecordedRequest request;
        request.method = QLatin1String(method);
        request.path = QLatin1String(path);
        if (!body.is_null()) request.body = QByteArray::fromStdString(body.dump());
        const QString token = AuthRoutes::makeJwt(
            Json{{"sub", member}, {"MerchantID", std::to_string(AuthRoutes::kDemoMerchantId)}});
        request.headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
        return Json::parse(backend.handler(request.method, request.path)(request).body.toStdString(), nullptr,
                           false);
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
}

} // namespace
