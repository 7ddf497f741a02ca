#include "auth_routes.h"
#include "broadcast_routes.h"
#include "channel_routes.h"
#include "store_calls.h"

#include <QString>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using store_calls::callAs;
using testbackend::AuthRoutes;
using testbackend::BroadcastRoutes;
using testbackend::ChannelRoutes;

class MessagingRoutesTest : public ::testing::Test, protected store_calls::KeptStore {
protected:
    void SetUp() override { start(); }
    Json call(const QString& target, const char* language = "en", const QByteArray& verb = "GET",
              const Json& body = Json()) {
        return callAs(network, *backend, target, language, AuthRoutes::kDemoMerchantId, verb, body);
    }
    Json detail(qint64 id) {
        return call(QLatin1String(BroadcastRoutes::kDetailPath) +
                    QStringLiteral("?id=%1&page=1&pageSize=500").arg(id))["returnedValue"];
    }
    // The wallet's money free to spend, as the next broadcast's price reads it.
    double available() {
        return call(QLatin1String(BroadcastRoutes::kPreviewPath), "en", "POST",
                    Json{{"AllContacts", true}, {"Category", 3}})["returnedValue"]["availableBalance"]
            .get<double>();
    }
    Json listed(qint64 id) {
        const Json list = call(QLatin1String(BroadcastRoutes::kListPath))["returnedValue"];
        for (const Json& b : list)
            if (b.value("id", qint64(-1)) == id) return b;
        return {};
    }
};

// A queued broadcast holds what it costs in the wallet, so the next one cannot spend it too. Cancelling
// leaves the recipients not reached yet unsent: the counters and the rows say skipped, in the list and the
// detail, after a restart too (the seeded cancelled broadcast reads the same), and their share comes back.
TEST_F(MessagingRoutesTest, ACancelledBroadcastHasNoRecipientLeftPendingNorMoneyHeld) {
    const double before = available();
    const Json body{{"TemplateName", "eid_offer"}, {"AllContacts", true}, {"Category", 3}};
    const double cost =
        call(QLatin1String(BroadcastRoutes::kPreviewPath), "en", "POST", body)["returnedValue"]["totalCost"]
            .get<double>();
    ASSERT_GT(cost, 0);
    const Json created = call(QLatin1String(BroadcastRoutes::kCreatePath), "en", "POST", body);
    ASSERT_EQ(created["success"], true) << created.dump();
    EXPECT_NEAR(available(), before - cost, 1e-6);
    const qint64 id = created["returnedValue"]["broadcastId"].get<qint64>();
    const qint64 total = detail(id)["broadcast"]["totalRecipients"].get<qint64>();
    ASSERT_GT(total, 0);
    ASSERT_EQ(detail(id)["broadcast"]["pendingCount"], total);

    ASSERT_EQ(call(QLatin1String(BroadcastRoutes::kCancelPath) + QStringLiteral("?id=%1").arg(id), "en",
                   "POST")["success"],
              true);
    EXPECT_NEAR(available(), before, 1e-6);
    start();
    EXPECT_NEAR(available(), before, 1e-6);
    for (const qint64 cancelled : {id, qint64(6)}) {
        SCOPED_TRACE(cancelled);
        const Json answer = detail(cancelled);
        const Json& summary = answer["broadcast"];
        EXPECT_EQ(summary["status"], 6);
        EXPECT_EQ(summary["pendingCount"], 0);
        EXPECT_EQ(listed(cancelled)["pendingCount"], 0);
        qint64 counted = 0;
        for (const char* key : {"sentCount", "deliveredCount", "readCount", "failedCount", "skippedCount"})
            counted += summary.value(key, qint64(0));
        EXPECT_EQ(counted, summary["totalRecipients"].get<qint64>());
        for (const Json& recipient : answer["recipients"])
            EXPECT_NE(recipient["status"], 0) << recipient.dump();
    }
    const Json recipients = detail(id)["recipients"];
    ASSERT_FALSE(recipients.empty());
    EXPECT_EQ(recipients[0]["status"], 5);
    EXPECT_EQ(recipients[0]["errorMessage"], "Not sent: the broadcast was cancelled");
}

// The refusal of a webhook address that is not https names the scheme as one run, so an Arabic line reads
// "https://" and not "//:https".
TEST_F(MessagingRoutesTest, TheWebhookRefusalKeepsTheSchemeWholeInArabic) {
    const Json answer = call(QLatin1String(ChannelRoutes::kSaveWebhookPath), "ar", "POST",
                             Json{{"CallbackUrl", "http://bad url"}, {"IsActive", true}});
    ASSERT_EQ(answer["success"], false);
    const QString message = QString::fromStdString(answer["message"].get<std::string>());
    EXPECT_TRUE(message.endsWith(QStringLiteral("\u2066https://\u2069"))) << message.toStdString();
}

} // namespace
} // namespace velmora::test
