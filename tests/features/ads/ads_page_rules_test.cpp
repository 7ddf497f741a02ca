#include "features/ads/ads_page_rules.h"

#include <gtest/gtest.h>

namespace velmora::ads {
namespace {

SalesStageEntity stage(qint64 id, const char* name, std::optional<QString> event = std::nullopt,
                       bool lost = false) {
    SalesStageEntity s;
    s.id = id;
    s.name = QString::fromUtf8(name);
    s.color = QStringLiteral("#42A5F5");
    s.isLost = lost;
    s.metaEventName = std::move(event);
    return s;
}

SalesFunnelStepEntity step(qint64 stageId, std::optional<qint64> reached, bool lost = false) {
    SalesFunnelStepEntity s;
    s.stageId = stageId;
    s.name = QStringLiteral("s%1").arg(stageId);
    s.reached = reached;
    s.isLost = lost;
    return s;
}

TEST(AdsPageRules, TheLeadAndBuyStagesFollowTheirEventsThenTheirFallbacks) {
    const QString qualified = QStringLiteral("QualifiedLead"), lead = QStringLiteral("LeadSubmitted"),
                  purchase = QStringLiteral("Purchase");
    struct Case {
        const char* what;
        QList<SalesStageEntity> stages;
        std::optional<qint64> lead;
        std::optional<qint64> buy;
    };
    const Case cases[] = {
        {"qualified lead wins wherever it stands",
         {stage(1, "a", lead), stage(2, "b"), stage(3, "c", qualified)},
         3,
         3},
        {"no purchase: the last stage that is not lost",
         {stage(1, "a", lead), stage(2, "b"), stage(3, "x", purchase, true),
          stage(4, "y", std::nullopt, true)},
         1,
         2},
        {"purchase on a lost stage does not count",
         {stage(1, "a"), stage(2, "b", purchase, true)},
         std::nullopt,
         1},
        {"every stage lost",
         {stage(1, "a", lead, true), stage(2, "b", purchase, true)},
         std::nullopt,
         std::nullopt},
        {"no stages", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto leadStageFound = leadStage(c.stages);
        const auto buyStageFound = buyStage(c.stages);
        EXPECT_EQ(leadStageFound ? leadStageFound->id : std::nullopt, c.lead) << c.what;
        EXPECT_EQ(buyStageFound ? buyStageFound->id : std::nullopt, c.buy) << c.what;
    }
    EXPECT_EQ(stageReports(std::nullopt), "not sent to Meta");
    EXPECT_EQ(stageReports(stage(1, "a", purchase)), "sent to Meta as: Purchase");
}

TEST(AdsPageRules, ReachedCountsAdUpPerStageAndTheFunnelDrawsItsBars) {
    WhatsappAdEntity one, two;
    one.funnel = QList<SalesFunnelStepEntity>{step(1, 10), step(2, 5), step(3, 0), step(9, 7, true)};
    two.funnel = QList<SalesFunnelStepEntity>{step(2, 3), step(1, std::nullopt)};
    EXPECT_EQ(reachedBy(one, stage(2, "b")), 5);
    EXPECT_EQ(reachedBy(one, stage(4, "d")), 0);
    SalesStageEntity noId = stage(2, "b");
    noId.id.reset();
    EXPECT_EQ(reachedBy(one, noId), 0);
    EXPECT_EQ(reachedAll({one, two}, stage(2, "b")), 8);
    EXPECT_EQ(reachedAll({one, two}, stage(1, "a")), 10);

    const QList<FunnelBar> bars = funnelBars(one);
    ASSERT_EQ(bars.size(), 3); // the lost step is no bar
    EXPECT_EQ(bars[0].height, 28);
    EXPECT_EQ(bars[1].height, 16);
    EXPECT_EQ(bars[2].height, 4);
    EXPECT_EQ(bars[0].color.alpha(), 191);
    EXPECT_EQ(funnelTooltip(bars),
              QStringLiteral("\u2068s1\u2069: 10 → \u2068s2\u2069: 5 → \u2068s3\u2069: 0"));

    WhatsappAdEntity none;
    none.funnel = QList<SalesFunnelStepEntity>{step(1, 0), step(2, 4, true)};
    EXPECT_TRUE(funnelBars(none).isEmpty());
    EXPECT_TRUE(funnelBars(WhatsappAdEntity{}).isEmpty());
}

TEST(AdsPageRules, AnAdIsTitledByItsNameHeadlineOrMetaIdAndRenamedWithoutBlankNames) {
    WhatsappAdEntity ad;
    ad.id = 4;
    ad.sourceId = QStringLiteral("1203");
    ad.name = QStringLiteral("  ");
    ad.headline = QStringLiteral(" ");
    ad.aiInstructions = QStringLiteral("Be brief");
    EXPECT_EQ(adTitle(ad), "#1203");
    ad.headline = QStringLiteral(" Amber nights ");
    EXPECT_EQ(adTitle(ad), "Amber nights");
    ad.name = QStringLiteral("Winter");
    EXPECT_EQ(adTitle(ad), "Winter");

    const api::WhatsAppAdRequest blank = renameRequest(ad, QStringLiteral("   "));
    EXPECT_EQ(blank.toJson(),
              Json::parse(R"({"Id":4,"Name":null,"AiInstructions":"Be brief","AiUseAdText":null})"));
    EXPECT_EQ(renameRequest(ad, QStringLiteral(" Eid ")).name, "Eid");

    ad.sourceUrl = QStringLiteral("https://www.instagram.com/p/x");
    ad.firstSeenAt = QStringLiteral("2026-03-05T10:00:00");
    ad.lastSeenAt = QStringLiteral("2026-03-05T11:00:00");
    // The platform's name a run of its own (FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE).
    const QString instagram = QChar(0x2068) + QStringLiteral("Instagram") + QChar(0x2069);
    // A day and its month are joined by a space that does not break.
    EXPECT_EQ(adSubLine(ad), instagram + " · 5\u00A0Mar");
    ad.lastSeenAt = QStringLiteral("2026-03-09T11:00:00");
    EXPECT_EQ(adSubLine(ad), instagram + " · 5\u00A0Mar – 9\u00A0Mar");
    ad.firstSeenAt = QStringLiteral("not a date");
    EXPECT_EQ(adSubLine(ad), instagram);
}

TEST(AdsPageRules, TheAssistantSettingsAreDirtyOnlyForARealChangeAndKeepTheName) {
    WhatsappAdEntity ad;
    ad.id = 9;
    ad.aiInstructions = QStringLiteral("Say hi");
    EXPECT_FALSE(adAiDirty(ad, true, QStringLiteral("  Say hi "))); // a missing switch reads as on
    EXPECT_TRUE(adAiDirty(ad, false, QStringLiteral("Say hi")));
    EXPECT_TRUE(adAiDirty(ad, true, QString()));
    const api::WhatsAppAdRequest cleared = adAiRequest(ad, true, QStringLiteral("  "));
    EXPECT_EQ(cleared.toJson(),
              Json::parse(R"({"Id":9,"Name":null,"AiInstructions":null,"AiUseAdText":true})"));
}

TEST(AdsPageRules, TheResultsSaveSendsOnlyTheStagesWhoseEventChanges) {
    const QString purchase = QStringLiteral("Purchase");
    SalesStageEntity won = stage(4, "Won", purchase);
    won.metaEventValue = 25.0;
    won.metaEventCurrency = QStringLiteral("OMR");
    const QList<SalesStageEntity> stages = {stage(1, "New", QStringLiteral("LeadSubmitted")),
                                            stage(2, "Talking"), won,
                                            stage(5, "Lost", QStringLiteral("QualifiedLead"), true)};
    const ResultsChoice start = initialResultsChoice(stages);
    EXPECT_EQ(start.value, "25");
    EXPECT_EQ(start.currency, "OMR");
    EXPECT_EQ(start.stageFor.value(QStringLiteral("QualifiedLead")),
              std::nullopt); // lost stages are never offered

    // Nothing changed but the lost stage, which loses its event.
    auto plan = planResultsSave(stages, start);
    ASSERT_TRUE(plan);
    auto saves = plan.request();
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].id, 5);
    EXPECT_FALSE(saves[0].metaEventName);

    // Moving the purchase saves both stages; the currency is read in capitals.
    ResultsChoice moved = start;
    moved.stageFor[purchase] = 2;
    moved.currency = QStringLiteral(" omr ");
    saves = planResultsSave(stages, moved).request();
    ASSERT_EQ(saves.size(), 3);
    EXPECT_EQ(saves[0].toJson(), Json::parse(R"({"Id":2,"Name":"Talking","Description":"","Color":"#42A5F5",
        "IsLost":false,"MetaEventName":"Purchase","MetaEventValue":25.0,"MetaEventCurrency":"OMR"})"));
    EXPECT_EQ(saves[1].id, 4);
    EXPECT_FALSE(saves[1].metaEventName);
    EXPECT_FALSE(saves[1].metaEventValue);

    ResultsChoice twice = start;
    twice.on[QStringLiteral("QualifiedLead")] = true;
    twice.stageFor[QStringLiteral("QualifiedLead")] = 1;
    EXPECT_EQ(planResultsSave(stages, twice).error(), "Choose a different stage for each result.");

    struct Value {
        const char* value;
        const char* currency;
        bool accepted;
    };
    for (const Value& v : {Value{"0", "OMR", true}, Value{"12.5", "usd", true}, Value{"-1", "OMR", false},
                           Value{"", "OMR", false}, Value{"abc", "OMR", false}, Value{"25", "om", false},
                           Value{"25", "OMRS", false}}) {
        ResultsChoice choice = start;
        choice.value = QString::fromLatin1(v.value);
        choice.currency = QString::fromLatin1(v.currency);
        EXPECT_EQ(planResultsSave(stages, choice).ok(), v.accepted) << v.value << v.currency;
    }
}

TEST(AdsPageRules, ResultsReadTheirEventValueAndStatus) {
    MetaConversionEventEntity result;
    result.contactName = QStringLiteral("  ");
    result.contactPhone = QStringLiteral("+968 9123");
    result.eventName = QStringLiteral("Purchase");
    result.value = 25.0;
    result.currency = QStringLiteral("OMR");
    EXPECT_EQ(resultLine(result), QStringLiteral("\u2068+968 9123\u2069 · Purchase 25 OMR"));
    result.value = 12.5;
    result.currency.reset();
    EXPECT_EQ(resultLine(result), QStringLiteral("\u2068+968 9123\u2069 · Purchase 12.5 "));
    result.eventName = QStringLiteral("Other");
    result.value.reset();
    EXPECT_EQ(resultLine(result), QStringLiteral("\u2068+968 9123\u2069 · Not a result"));

    result.lastError = QStringLiteral("bad time");
    result.status = 2;
    EXPECT_EQ(resultChip(result).text, "⚠ Failed — retrying");
    EXPECT_EQ(resultChip(result).tooltip, "bad time");
    result.status = 7;
    EXPECT_EQ(resultChip(result).text, "⚠ Failed");
    result.status = 1;
    EXPECT_EQ(resultChip(result).text, "✓ Sent");
    EXPECT_TRUE(resultChip(result).tooltip.isEmpty());
}

TEST(AdsPageRules, ALaunchedAdIsLabelledByItsStatusMetaAndItsAccount) {
    AdAccountCheckEntity closed;
    closed.canPay = false;
    closed.payProblem = QStringLiteral("closed");
    AdAccountCheckEntity unknown = closed;
    unknown.payProblem = QStringLiteral("unknown");
    AdAccountCheckEntity silent;
    silent.canPay = false;
    struct Case {
        const char* status;
        const char* effective;
        const AdAccountCheckEntity* check;
        const char* label;
        AdBucket bucket;
    };
    const Case cases[] = {
        {"ACTIVE", "ACTIVE", &closed, "Waiting for payment", AdBucket::issues},
        {"ACTIVE", "ACTIVE", &unknown, "Running", AdBucket::running},
        {"ACTIVE", "ACTIVE", &silent, "Waiting for payment", AdBucket::issues},
        {"PAUSED", "ACTIVE", &closed, "Paused", AdBucket::paused},
        {"ACTIVE", "campaign_paused", nullptr, "Paused", AdBucket::paused},
        {"ACTIVE", "", nullptr, "Starting", AdBucket::running},
        {"ACTIVE", "PENDING_REVIEW", nullptr, "In review", AdBucket::review},
        {"ACTIVE", "DISAPPROVED", nullptr, "Rejected by Meta", AdBucket::issues},
        {"PAUSED", "PENDING_BILLING_INFO", nullptr, "Waiting for payment", AdBucket::issues},
    };
    for (const Case& c : cases) {
        LaunchedAdEntity ad;
        ad.status = QString::fromLatin1(c.status);
        ad.effectiveStatus = QString::fromLatin1(c.effective);
        EXPECT_EQ(statusLabel(ad, c.check).text, QString::fromUtf8(c.label))
            << c.status << ' ' << c.effective;
        EXPECT_EQ(bucketOf(launchedAdGroup(ad, c.check)), c.bucket) << c.status << ' ' << c.effective;
    }
    EXPECT_EQ(cardPayProblem(QStringLiteral("closed")), "The ad account is closed.");
    EXPECT_EQ(cardPayProblem(std::nullopt), "Meta can't charge the ad account right now.");
}

TEST(AdsPageRules, MoneyBudgetsAndDraftStepsReadAsTheCardShowsThem) {
    EXPECT_EQ(money(20, QStringLiteral("USD")), "20 USD");
    EXPECT_EQ(money(20.5, QStringLiteral("USD")), "20.50 USD");
    EXPECT_EQ(money(20, std::nullopt), "20");
    EXPECT_EQ(money(std::nullopt, QStringLiteral("USD")), "—");

    LaunchedAdEntity ad;
    ad.id = 3;
    ad.dailyBudget = 5;
    ad.days = 7;
    ad.currency = QStringLiteral("USD");
    BudgetDialogState state = budgetDialogState(ad);
    EXPECT_EQ(state.mode, "daily");
    EXPECT_EQ(state.daily, "5.0");
    EXPECT_EQ(state.total, "35.0");
    state.extraDays = 2;
    EXPECT_EQ(budgetRequest(3, state).toJson().dump(),
              R"({"Id":3,"BudgetMode":"daily","DailyBudget":5.0,"TotalBudget":null,"ExtraDays":2})");
    state.daily = QStringLiteral(" ");
    EXPECT_FALSE(budgetRequest(3, state).dailyBudget);

    ad.budgetMode = QStringLiteral("total");
    ad.placements = QStringList{};
    EXPECT_EQ(adSummaryLine(ad), "35 USD in total · 7 days · Automatic placements");
    ad.dailyBudget.reset();
    EXPECT_EQ(adSummaryLine(ad).left(15), "0 USD in total ");

    for (const auto& [stored, shown] :
         {std::pair<std::optional<qint64>, int>{std::nullopt, 1}, {0, 1}, {3, 3}, {7, 4}}) {
        LaunchedAdEntity draft;
        draft.draftStep = stored;
        EXPECT_EQ(draftStepOf(draft), shown);
    }
}

TEST(AdsPageRules, TheVersionsBoxNumbersTheMainVersionFirstAndMarksTheWinner) {
    LaunchedAdEntity ad;
    ad.currency = QStringLiteral("USD");
    AdTextVersionEntity main, second, third;
    main.spend = 8.25;
    main.conversations = 5;
    main.costPerConversation = 1.65;
    second.spend = 6;
    ad.mainVersion = main;
    ad.versions = QList<AdTextVersionEntity>{second, third};
    ad.winningVersion = 2;
    const QList<VersionLine> lines = versionLines(ad);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text, "Version 1 (main): 8.25 USD · 5 chats · 1.65 USD per chat");
    EXPECT_EQ(lines[1].text, "Version 2: 6 USD · 0 chats  ✓ winning");
    EXPECT_TRUE(lines[1].winning);
    EXPECT_EQ(lines[2].text, "Version 3: — · 0 chats");
}

TEST(AdsPageRules, TheHandOffPagesCarryTheTokenOnlyInTheirFragment) {
    const QString token = QStringLiteral("a+b/c=");
    const QUrl ads(connectAdsAddress(QStringLiteral("https://api.velmora.test"), token, false));
    EXPECT_EQ(ads.toString(),
              "https://api.velmora.test/api/v1/Messaging/assets/connect_ads.html#token=a+b/c=&lang=en");
    EXPECT_TRUE(ads.query().isEmpty());
    EXPECT_EQ(pageConnectAddress(QStringLiteral("http://h"), token),
              "http://h/api/v1/Messaging/assets/page_connect.html#token=a+b/c=");

    AdsConnectionEntity connection;
    connection.reconnectReason = QStringLiteral("account");
    connection.adAccountId = QStringLiteral("act_1");
    EXPECT_EQ(reconnectReasonText(connection), "The ad account act_1 is no longer shared with Velmora.");
    connection.adAccountName = QStringLiteral("Gulf");
    EXPECT_EQ(reconnectReasonText(connection), "The ad account Gulf is no longer shared with Velmora.");
    AdsAssetEntity account;
    account.name = QStringLiteral("Gulf");
    account.currency = QStringLiteral("OMR");
    AdsAssetEntity bare;
    bare.id = QStringLiteral("act_2");
    connection.adAccounts = QList<AdsAssetEntity>{account, bare};
    EXPECT_EQ(sharedAccounts(connection), (QStringList{"Gulf · OMR", "act_2"}));
}

} // namespace
} // namespace velmora::ads
