#include "net_fixture.h"

#include <QFileInfo>

using namespace velmora;
using namespace velmora::test;

TEST_F(NetTest, LoginTokenStateFollowsTheStoredText) {
    net::TokenObject login = api::APICaller::loginToken();
    EXPECT_FALSE(login.isLoggedIn());
    // Stored without an expiry: signed in, whatever the expiry says.
    secrets.write(login.tokenKey(), QStringLiteral("t"));
    EXPECT_TRUE(login.isLoggedIn());
    EXPECT_TRUE(net::SessionState::instance().isSignedIn());
    EXPECT_FALSE(login.getExpireDate());
    login.deleteToken();
    EXPECT_FALSE(net::SessionState::instance().isSignedIn());
    EXPECT_FALSE(api::APICaller::appToken().isLoggedIn());

    // Expiry texts keep their zone: "Z" is UTC, none is local time.
    login.saveToken(QStringLiteral("t"), QStringLiteral("2030-01-02T03:04:05Z"));
    EXPECT_EQ(login.getExpireDate()->toUTC(), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(prefs->text(login.expireDateKey()), "2030-01-02T03:04:05Z");
    login.saveToken(QStringLiteral("t"), QStringLiteral("2030-01-02T03:04:05"));
    EXPECT_EQ(login.getExpireDate()->timeSpec(), Qt::LocalTime);
}

TEST_F(NetTest, DescriptorsDoNotShareTheirBodies) {
    net::TokenObject a = api::APICaller::loginToken();
    a.body()["email"] = "x";
    EXPECT_EQ(api::APICaller::loginToken().body().dump(), "{}");
    EXPECT_EQ(api::APICaller::appToken().tokenAddress(), at("/api/Auth/Identity/Token"));
    EXPECT_EQ(api::APICaller::loginToken().tokenAddress(), at("/api/Auth/Identity/MerchantEmailLogin"));
}

TEST(FileSecretStoreTest, KeepsSecretsInAFileOnlyTheUserCanRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nested/secrets.json"));
    {
        platform::FileSecretStore store(path);
        EXPECT_FALSE(store.read("a"));
        store.write("a", "1");
        store.write("b", "2");
        store.remove("b");
    }
    const auto rights = QFileInfo(path).permissions();
    EXPECT_TRUE(rights.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(rights & 0x0077, 0); // nothing for the group or others
    platform::FileSecretStore reopened(path);
    EXPECT_EQ(reopened.read("a"), "1");
    EXPECT_FALSE(reopened.read("b"));
}
