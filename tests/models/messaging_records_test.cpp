#include "core/json_convert.h"
#include "models/messaging/ai_console_records.h"
#include "models/messaging/broadcast_records.h"
#include "models/messaging/contact_records.h"
#include "models/messaging/inbox_records.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/template_records.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::j;
using velmora::test::keysOf;

TEST(SlotBindings, WorkingMarksStartFalseAndSurviveMissingOrNullKeys) {
    for (const char* input : {"{}", R"({"markedAsUpdated": null, "markedForDelete": null})"}) {
        const Json out = WhatsappSlotBindings::fromJson(j(input)).toJson();
        EXPECT_EQ(out["markedAsUpdated"], false) << input;
        EXPECT_EQ(out["markedForDelete"], false) << input;
        EXPECT_TRUE(out["parameterBindings"].is_null()) << input;
    }
    EXPECT_TRUE(WhatsappSlotBindings::fromJson(j(R"({"markedForDelete": true})")).markedForDelete);
}

TEST(SlotBindings, ParameterBindingsReadAsTextsInOrder) {
    const auto binding =
        WhatsappSlotBindings::fromJson(j(R"({"parameterBindings": {"2": "cart_total", "1": 2}})"));
    ASSERT_TRUE(binding.parameterBindings);
    EXPECT_EQ(*binding.parameterBindings, (TextMap{{{QStringLiteral("2"), QStringLiteral("cart_total")},
                                                    {QStringLiteral("1"), QStringLiteral("2")}}}));
    EXPECT_EQ(binding.toJson()["parameterBindings"].dump(), R"({"2":"cart_total","1":"2"})");
    EXPECT_EQ(WhatsappSlotBindings::fromJson(j(R"({"parameterBindings": {}})")).toJson()["parameterBindings"],
              Json::object());
}

TEST(SlotBindings, ABadMapFailsTheBindingTheSlotAndTheSlotList) {
    for (const char* bad : {R"({"1": null})", "[]", R"("text")"}) {
        const Json binding = Json{{"language", "ar"}, {"parameterBindings", j(bad)}};
        EXPECT_THROW((void)WhatsappSlotBindings::fromJson(binding), ConversionError) << bad;
        const Json slot = Json{{"slotKey", "order_shipped"}, {"bindings", Json::array({binding})}};
        EXPECT_THROW((void)WhatsappSlotEntity::fromJson(slot), ConversionError) << bad;
        EXPECT_FALSE(jsonConvert().convert<WhatsappSlotEntity>(slot)) << bad;
        EXPECT_THROW((void)JsonConvert::fromJsonAsT<QList<WhatsappSlotEntity>>(Json::array({slot})),
                     ConversionError)
            << bad;
    }
}

TEST(MessagingRecords, WriteEveryKeyOfTheirTables) {
    WhatsappTemplateEntity draft; // what the editor fills for a new template
    draft.templateName = QStringLiteral("order_update");
    draft.categoryId = 2;
    draft.language = QStringLiteral("ar");
    draft.bodyContent = QStringLiteral("Hello {{1}}");
    const Json templateJson = draft.toJson();
    for (const char* unfilled : {"id", "status", "statusName", "qualityScore", "isActive", "createdAt",
                                 "updatedAt", "metaApprovedAt", "metaDeletedAt"})
        EXPECT_TRUE(templateJson[unfilled].is_null()) << unfilled;

    const Json conversation = InboxConversationEntity::fromJson(j(R"({"id": 4})")).toJson();
    EXPECT_TRUE(conversation["channel"].is_null());
    EXPECT_TRUE(conversation["tags"].is_null());
    EXPECT_TRUE(conversation["salesStage"].is_null());
}

TEST(MessagingRecords, HubConversationPayloadRoundTripsInTableOrder) {
    const Json payload = j(R"({
        "id": 7, "contactId": 3, "contactName": "Sara", "contactPhone": "96890000000", "channel": 2,
        "phoneNumberRowId": 1, "businessNumber": "+968 9000", "unreadCount": 2, "lastMessagePreview": "hi",
        "lastMessageAt": "2025-01-02T10:00:00", "lastMessageDirection": 0, "customerWindowExpiresAt": null,
        "windowOpen": true, "status": 1, "marketingOptOut": false,
        "tags": [{"id": 1, "name": "VIP", "color": "#90A4AE", "aiAutoApply": true, "aiCanRemove": false,
                  "aiDescription": null, "aiSignalFirstConversation": null, "aiSignalReturning": null,
                  "assignedByAi": true, "assignCount": 5}],
        "adId": null, "adName": null,
        "salesStage": {"conversationId": 7, "stageId": 2, "name": "Lead", "color": "FF8800",
                       "isLost": false, "byAi": true, "setAt": "2025-01-02T09:00:00Z"}
    })");
    EXPECT_EQ(InboxConversationEntity::fromJson(payload).toJson(), payload);
    // A null tag fails the conversation: the hub handler gets nothing rather than a half-read record.
    Json broken = payload;
    broken["tags"].push_back(nullptr);
    EXPECT_FALSE(jsonConvert().convert<InboxConversationEntity>(broken));
}

TEST(MessagingRecords, AnyValueKeysAreHeldAsReceived) {
    const auto row = WhatsappMessageHistoryEntity::fromJson(
        j(R"({"sentAt": 20250101, "failedAt": 17, "errorMessage": {"a": 1}, "customerName": "x"})"));
    EXPECT_EQ(row.sentAt, QStringLiteral("20250101"));
    const Json out = row.toJson();
    EXPECT_EQ(out["failedAt"], 17);
    EXPECT_EQ(out["errorMessage"].dump(), R"({"a":1})");
    EXPECT_EQ(keysOf(out).back(), "customerName");
}

TEST(MessagingRecords, SecretsTravelButNeverShowInText) {
    const auto created = WhatsappApiKeyCreatedEntity::fromJson(j(R"({"id": 1, "apiKey": "vk_live_123456"})"));
    const auto webhook =
        WhatsAppWebhookConfigEntity::fromJson(j(R"({"isConfigured": true, "signingSecret": "whsec_9"})"));
    EXPECT_EQ(created.toJson()["apiKey"], "vk_live_123456");
    EXPECT_EQ(webhook.toJson()["signingSecret"], "whsec_9");
    EXPECT_FALSE(created.toString().contains(QStringLiteral("vk_live")));
    EXPECT_FALSE(webhook.toString().contains(QStringLiteral("whsec")));
    EXPECT_TRUE(created.toString().contains(QStringLiteral(R"("apiKey":"***")")));
    // A key the server did not send stays null rather than looking like a masked one.
    EXPECT_TRUE(WhatsappApiKeyCreatedEntity().toString().contains(QStringLiteral(R"("apiKey":null)")));
}

TEST(MessagingRecords, BothBroadcastCountryRecordsWriteTheSameJson) {
    const Json line = j(R"({"countryCode": "OM", "recipientCount": "12", "metaPerMessage": 1,
                            "walletPerMessage": 0.004, "totalPerMessage": null, "extra": 1})");
    const Json preview = BroadcastPreviewCountryEntity::fromJson(line).toJson();
    EXPECT_EQ(preview, BroadcastQuoteCountryEntity::fromJson(line).toJson());
    EXPECT_EQ(
        preview.dump(),
        R"({"countryCode":"OM","recipientCount":12,"metaPerMessage":1.0,"walletPerMessage":0.004,"totalPerMessage":null})");
}

TEST(MessagingRecords, LaunchedAdNestsTheAdCreatorRecords) {
    const auto ad = LaunchedAdEntity::fromJson(j(R"({
        "days": 7.9, "dailyBudget": 5, "placements": ["facebook"],
        "locations": [{"type": "city", "key": "123", "name": "Muscat", "countryCode": "OM", "region": null, "radiusKm": 10}],
        "mainVersion": {"headline": "Sale", "spend": 3}
    })"));
    EXPECT_EQ(ad.days, 7);
    const Json out = ad.toJson();
    EXPECT_TRUE(out["dailyBudget"].is_number_float());
    EXPECT_EQ(out["locations"][0].size(), 6u);
    EXPECT_EQ(out["mainVersion"].size(), 8u);
    EXPECT_TRUE(out["cards"].is_null());
    EXPECT_TRUE(LaunchedAdEntity::fromJson(j("{}")).toJson()["mainVersion"].is_null());
}

TEST(AiReference, TermsMapKeepsTheObjectsOrderAndGivesTexts) {
    AiReferenceEntity reference;
    reference.terms = QStringLiteral(R"({"ar":"x","en":null,"n":5,"b":true})");
    EXPECT_EQ(reference.termsMap(), (TextMap{{{QStringLiteral("ar"), QStringLiteral("x")},
                                              {QStringLiteral("en"), QString()},
                                              {QStringLiteral("n"), QStringLiteral("5")},
                                              {QStringLiteral("b"), QStringLiteral("true")}}}));
    EXPECT_EQ(reference.terms, QStringLiteral(R"({"ar":"x","en":null,"n":5,"b":true})"));

    for (const char* blank : {"", "   ", "[1]", "not json", R"("text")", "null", "{"}) {
        reference.terms = QString::fromUtf8(blank);
        EXPECT_TRUE(reference.termsMap().isEmpty()) << blank;
    }
    reference.terms.reset();
    EXPECT_TRUE(reference.termsMap().isEmpty());
}

TEST(AiChatImage, PreviewPrefersANonEmptyThumbnail) {
    struct Case {
        std::optional<QString> thumbnail, image;
        QString expected;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("u"), QStringLiteral("u")},
        {QStringLiteral(" "), QStringLiteral("u"), QStringLiteral(" ")},
        {QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("t")},
        {std::nullopt, QString(), QString()},
        {std::nullopt, std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        AiChatImageEntity image;
        image.thumbnailUrl = c.thumbnail;
        image.imageUrl = c.image;
        EXPECT_EQ(image.preview(), c.expected) << c.thumbnail.value_or("(none)").toStdString();
    }
}
