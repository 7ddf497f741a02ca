#include "models/messaging/inbox_message_rules.h"
#include "models/messaging/launched_ad_status.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

InboxMessageEntity message(std::optional<qint64> id, qint64 type, std::optional<QString> body,
                           qint64 direction = 1) {
    InboxMessageEntity m;
    m.id = id;
    m.messageType = type;
    m.body = std::move(body);
    m.direction = direction;
    return m;
}

} // namespace

TEST(TemporaryMessages, IdsCountDownFromMinusOne) {
    TemporaryMessageIds ids;
    EXPECT_EQ(ids.next(), -1);
    EXPECT_EQ(ids.next(), -2);
    EXPECT_EQ(ids.next(), -3);
}

TEST(TemporaryMessages, MimeTypeChoosesTheMessageType) {
    EXPECT_EQ(messageTypeForMimeType(QStringLiteral("image/png")), InboxMessageType::Image);
    EXPECT_EQ(messageTypeForMimeType(QStringLiteral("video/mp4")), InboxMessageType::Video);
    EXPECT_EQ(messageTypeForMimeType(QStringLiteral("audio/ogg")), InboxMessageType::Audio);
    EXPECT_EQ(messageTypeForMimeType(QStringLiteral("application/pdf")), InboxMessageType::Document);
    EXPECT_EQ(messageTypeForMimeType(QString()), InboxMessageType::Document);
}

TEST(TemporaryMessages, EchoesReplaceTheirTemporariesInSendingOrder) {
    QList<InboxMessageEntity> thread = {message(40, 0, QStringLiteral("hi")),
                                        message(-1, 0, QStringLiteral("hi")),
                                        message(-2, 0, QStringLiteral("hi")), message(-3, 1, std::nullopt)};
    // Each echo takes the first temporary that matches; the screen then drops it and appends the echo.
    const auto deliver = [&](const InboxMessageEntity& echo) {
        const qsizetype at = temporaryMessageForEcho(thread, echo);
        if (at >= 0) thread.removeAt(at);
        thread.push_back(echo);
        return at;
    };
    EXPECT_EQ(deliver(message(41, 0, QStringLiteral("hi"))), 1);
    EXPECT_EQ(thread[1].id, -2);
    EXPECT_EQ(deliver(message(42, 0, QStringLiteral("hi"))), 1);
    // An empty body matches an absent one, but only for the same type.
    EXPECT_EQ(temporaryMessageForEcho(thread, message(43, 0, QString())), -1);
    EXPECT_EQ(temporaryMessageForEcho(thread, message(43, 1, QString())), 1);
    // An incoming message never replaces a temporary.
    EXPECT_EQ(temporaryMessageForEcho(thread, message(44, 1, std::nullopt, 0)), -1);
}

TEST(TemporaryMessages, HubStatusOnlyMovesForwardExceptFailed) {
    struct Case {
        std::optional<qint64> current;
        qint64 update, expected;
    };
    const Case cases[] = {{std::nullopt, 1, 1},
                          {std::nullopt, 0, 0},
                          {1, 2, 2},
                          {3, 2, 3},
                          {3, 3, 3},
                          {3, 4, 4},
                          {4, 3, 4},
                          {0, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(advancedMessageStatus(c.current, c.update), c.expected)
            << c.current.value_or(-1) << " <- " << c.update;
}

TEST(LaunchedAdStatus, FirstMatchingRuleGroupsTheAd) {
    AdAccountCheckEntity cannotPay;
    cannotPay.canPay = false;
    cannotPay.payProblem = QStringLiteral("no_payment_method");
    AdAccountCheckEntity unknownProblem;
    unknownProblem.canPay = false;
    unknownProblem.payProblem = QStringLiteral("unknown");
    AdAccountCheckEntity canPay;
    canPay.canPay = true;

    struct Case {
        const char* status;
        const char* effective;
        const AdAccountCheckEntity* check;
        LaunchedAdGroup expected;
    };
    const Case cases[] = {
        {"DRAFT", "DISAPPROVED", &cannotPay, LaunchedAdGroup::Draft},
        {"ACTIVE", "with_issues", &canPay, LaunchedAdGroup::Issues},
        {"PAUSED", "PENDING_BILLING_INFO", nullptr, LaunchedAdGroup::Issues},
        {"ACTIVE", "ACTIVE", &cannotPay, LaunchedAdGroup::Issues},
        {"ACTIVE", "ACTIVE", &unknownProblem, LaunchedAdGroup::Running},
        {"PAUSED", "ACTIVE", &cannotPay, LaunchedAdGroup::Paused},
        {nullptr, nullptr, nullptr, LaunchedAdGroup::Paused},
        {"ACTIVE", "CAMPAIGN_PAUSED", nullptr, LaunchedAdGroup::Paused},
        {"ACTIVE", "pending_review", &canPay, LaunchedAdGroup::InReview},
        {"ACTIVE", "IN_PROCESS", nullptr, LaunchedAdGroup::InReview},
        {"ACTIVE", nullptr, nullptr, LaunchedAdGroup::Running},
    };
    for (const auto& c : cases) {
        LaunchedAdEntity ad;
        if (c.status) ad.status = QString::fromUtf8(c.status);
        if (c.effective) ad.effectiveStatus = QString::fromUtf8(c.effective);
        EXPECT_EQ(launchedAdGroup(ad, c.check), c.expected)
            << (c.status ? c.status : "(none)") << " / " << (c.effective ? c.effective : "(none)");
    }
}
