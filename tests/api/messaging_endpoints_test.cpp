// The messaging, AI console and advertising calls against the in-process test backend: what goes on the
// wire (verb, path, query, body key order) and the calls whose handling differs from the plain pattern.

#include "ai_routes.h"
#include "api/ads_endpoints.h"
#include "api/ai_console_endpoints.h"
#include "api/channel_endpoints.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "api_fixture.h"
#include "event_stream.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;
using testbackend::AuthRoutes;

namespace {

constexpr qint64 kMerchant = 1001;

class MessagingEndpointsTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // A login token that names the merchant, as the platform issues it.
        signIn(loginJwt);
        net::layerHooks().currentMerchantId = [] { return std::optional<qint64>(kMerchant); };
        for (const char* method : {"GET", "POST"})
            for (const char* prefix : {"/api/v1/Messaging/", "/api/WhatsApp/", "/api/Core/Merchant/"})
                backend.setPrefixHandler(method, prefix, [](const testbackend::RecordedRequest&) {
                    return Answer::envelope(nullptr);
                });
    }

    const QString loginJwt = AuthRoutes::makeJwt(Json::object({{"MerchantID", "1001"}}));
    testbackend::AiRoutes ai{backend};
};

template <class T> void run(net::Reply<T> reply) {
    (void)QCoro::waitFor(reply.trip());
}
template <class T> void run(QCoro::Task<T> task) {
    (void)QCoro::waitFor(std::move(task));
}

} // namespace

TEST_F(MessagingEndpointsTest, RequestsOnTheWire) {
    auto& c = api();
    api::BroadcastFields fields;
    fields.name = QStringLiteral("May offer");
    fields.templateName = QStringLiteral("offer");
    fields.languageCode = QStringLiteral("en");
    fields.parameters = {QStringLiteral("10%")};
    const char* broadcastHead =
        R"({"Name":"May offer","TemplateName":"offer","LanguageCode":"en","TemplateOwner":2,"Category":3,)"
        R"("Parameters":["10%"],"HeaderImageUrl":null,"NameParamIndex":null,"TagIds":[],"AllContacts":false,)"
        R"("ImportedRecipients":null,"SaveAsDraft":)";
    const std::string draftFalse = std::string(broadcastHead) + "false}";
    const std::string draftTrue = std::string(broadcastHead) + "true}";

    AiToolEntity tool;
    tool.toolName = QStringLiteral("stock");
    tool.endpoint = QStringLiteral("  ");
    tool.executionType = QStringLiteral("http_service");
    tool.scope = QStringLiteral("mine");
    AiToolEntity httpTool;
    httpTool.id = 7;
    httpTool.endpoint = QStringLiteral("https://shop.example/stock");
    httpTool.displayOrder = 3;
    httpTool.isActive = false;
    AiAggregatorEntity aggregator;
    aggregator.toolName = QStringLiteral("chain");

    expectWire(
        {
            // inbox
            {"searchInbox blank search and no tags", [&] { run(c.inbox().searchInbox({.search = "   "})); },
             "POST", "/api/v1/Messaging/WhatsApp/SearchInbox",
             R"({"Search":null,"TagIds":null,"PhoneNumberRowId":null,"Channel":null,"DateFrom":null,"DateTo":null,"AdId":null,"SalesStageId":null,"Page":1,"PageSize":20})"},
            {"searchInbox filled",
             [&] {
                 run(c.inbox().searchInbox({.search = " ali ",
                                            .tagIds = {3, 8},
                                            .phoneNumberRowId = 9,
                                            .dateFrom = "2026-05-01T00:00:00.000Z",
                                            .dateTo = "2026-05-01T23:59:59.000Z",
                                            .adId = 5,
                                            .salesStageId = 4,
                                            .page = 2}));
             },
             "POST", "/api/v1/Messaging/WhatsApp/SearchInbox",
             R"({"Search":"ali","TagIds":[3,8],"PhoneNumberRowId":9,"Channel":null,"DateFrom":"2026-05-01T00:00:00.000Z","DateTo":"2026-05-01T23:59:59.000Z","AdId":5,"SalesStageId":4,"Page":2,"PageSize":20})"},
            {"getInboxConversations", [&] { run(c.inbox().getInboxConversations("  ")); }, "POST",
             "/api/v1/Messaging/WhatsApp/GetConversations",
             R"({"Search":null,"TagIds":null,"PhoneNumberRowId":null,"Channel":null,"DateFrom":null,"DateTo":null,"Page":1,"PageSize":30})"},
            {"getInboxMessages from 0, 50", [&] { run(c.inbox().getInboxMessages(12)); }, "GET",
             "/api/v1/Messaging/WhatsApp/GetConversationMessages?conversationId=12&afterId=0&limit=50",
             nullptr},
            {"template start without parameters",
             [&] { run(c.inbox().startConversationWithTemplate(4, std::nullopt, 9)); }, "POST",
             "/api/v1/Messaging/WhatsApp/StartConversationWithTemplate?contactId=4",
             R"({"TemplateId":9,"Parameters":[]})"},
            {"template reply", [&] { run(c.inbox().sendConversationTemplateReply(4, QStringList{"a"}, 9)); },
             "POST", "/api/v1/Messaging/WhatsApp/SendConversationTemplateReply?conversationId=4",
             R"({"TemplateId":9,"Parameters":["a"]})"},
            {"reply", [&] { run(c.inbox().sendConversationReply(4, std::nullopt, "hi")); }, "POST",
             "/api/v1/Messaging/WhatsApp/SendConversationReply?conversationId=4",
             R"({"Text":"hi","ReplyToMessageId":null})"},
            {"reaction removed", [&] { run(c.inbox().sendConversationReaction(4, "", 77)); }, "POST",
             "/api/v1/Messaging/WhatsApp/SendConversationReaction?conversationId=4&messageId=77&emoji=",
             nullptr},
            {"reaction encoded",
             [&] { run(c.inbox().sendConversationReaction(4, QStringLiteral("👍&x=1"), 77)); }, "POST",
             "/api/v1/Messaging/WhatsApp/"
             "SendConversationReaction?conversationId=4&messageId=77&emoji=%F0%9F%91%8D%26x%3D1",
             nullptr},
            {"create tag",
             [&] {
                 run(c.inbox().createConversationTag(
                     {.name = "VIP", .color = "#112233", .aiAutoApply = true, .aiDescription = "buyers"}));
             },
             "POST", "/api/v1/Messaging/WhatsApp/CreateTag",
             R"({"Name":"VIP","Color":"#112233","AiAutoApply":true,"AiCanRemove":false,"AiDescription":"buyers","AiSignalFirstConversation":false,"AiSignalReturning":false})"},
            {"update tag has Id first",
             [&] {
                 run(c.inbox().updateConversationTag(6,
                                                     {.name = "B", .color = "#000000", .aiCanRemove = true}));
             },
             "POST", "/api/v1/Messaging/WhatsApp/UpdateTag",
             R"({"Id":6,"Name":"B","Color":"#000000","AiAutoApply":false,"AiCanRemove":true,"AiDescription":"","AiSignalFirstConversation":false,"AiSignalReturning":false})"},
            {"add tag", [&] { run(c.inbox().addTagToConversation({.conversationId = 4, .tagId = 6})); },
             "POST", "/api/v1/Messaging/WhatsApp/AddTagToConversation?conversationId=4&tagId=6&reapply=false",
             nullptr},
            {"tag stats without tag",
             [&] { run(c.inbox().getOverviewTagStats({.year = 2026, .month = 5, .tzOffsetMinutes = 240})); },
             "GET", "/api/v1/Messaging/WhatsApp/GetOverviewTagStats?year=2026&month=5&tzOffsetMinutes=240",
             nullptr},
            {"tag stats with tag",
             [&] {
                 run(c.inbox().getOverviewTagStats({.year = 2026, .month = 5, .tzOffsetMinutes = -60}, 3));
             },
             "GET",
             "/api/v1/Messaging/WhatsApp/GetOverviewTagStats?year=2026&month=5&tzOffsetMinutes=-60&tagId=3",
             nullptr},
            {"stage chats",
             [&] {
                 run(c.inbox().getOverviewStageChats({.year = 2026, .month = 5, .tzOffsetMinutes = 240}, 8,
                                                     2));
             },
             "GET",
             "/api/v1/Messaging/SalesStages/"
             "GetOverviewStageChats?stageId=8&year=2026&month=5&tzOffsetMinutes=240&page=2&pageSize=30",
             nullptr},
            {"new sales stage",
             [&] { run(c.inbox().saveSalesStage({.name = "New", .description = "d", .color = "#aabbcc"})); },
             "POST", "/api/v1/Messaging/SalesStages/SaveStage?lang=ar",
             R"({"Id":null,"Name":"New","Description":"d","Color":"#aabbcc","IsLost":false,"MetaEventName":null,"MetaEventValue":null,"MetaEventCurrency":null})"},
            {"setup stages", [&] { run(c.inbox().setupSalesStages()); }, "POST",
             "/api/v1/Messaging/SalesStages/SetupDefaults", R"({"Lang":"ar"})"},
            // templates, contacts, broadcasts
            {"contacts blank filter",
             [&] { run(c.templates().getContacts({.search = "  ", .page = 1, .pageSize = 25})); }, "POST",
             "/api/v1/Messaging/WhatsAppContacts/GetContacts",
             R"({"Search":null,"TagIds":null,"Page":1,"PageSize":25})"},
            {"new contact",
             [&] {
                 run(c.templates().saveContact({.name = "Ali",
                                                .phone = "96890000000",
                                                .email = "a@b.c",
                                                .city = "Muscat",
                                                .country = "OM"}));
             },
             "POST", "/api/v1/Messaging/WhatsAppContacts/SaveContact",
             R"({"Id":0,"Name":"Ali","Phone":"96890000000","Email":"a@b.c","Company":"","City":"Muscat","Country":"OM","SocialProfiles":""})"},
            {"broadcast detail without status", [&] { run(c.templates().getBroadcastDetail(3)); }, "GET",
             "/api/v1/Messaging/WhatsAppBroadcast/GetBroadcast?id=3&page=1&pageSize=50", nullptr},
            {"broadcast detail with status", [&] { run(c.templates().getBroadcastDetail(3, 200, 2)); }, "GET",
             "/api/v1/Messaging/WhatsAppBroadcast/GetBroadcast?id=3&page=1&pageSize=200&status=2", nullptr},
            {"preview never a draft", [&] { run(c.templates().previewBroadcast(fields)); }, "POST",
             "/api/v1/Messaging/WhatsAppBroadcast/PreviewBroadcast", draftFalse.c_str()},
            {"update never a draft", [&] { run(c.templates().updateBroadcast(3, fields)); }, "POST",
             "/api/v1/Messaging/WhatsAppBroadcast/UpdateBroadcast?id=3", draftFalse.c_str()},
            {"create sends now", [&] { run(c.templates().createBroadcast(fields)); }, "POST",
             "/api/v1/Messaging/WhatsAppBroadcast/CreateBroadcast", draftFalse.c_str()},
            {"create as draft", [&] { run(c.templates().createBroadcast(fields, true)); }, "POST",
             "/api/v1/Messaging/WhatsAppBroadcast/CreateBroadcast", draftTrue.c_str()},
            {"message cost", [&] { run(c.templates().calculateWhatsAppMessageCost(std::nullopt, "OM", 9)); },
             "POST", "/api/v1/Messaging/WhatsApp/CalculateWhatsAppMessageCost",
             R"({"templateId":9,"customerId":null,"recipientCountryCode":"OM"})"},
            {"slots",
             [&] {
                 run(c.templates().saveSlotsConfig(Json::array({Json::object({{"SlotKey", "order_paid"}})})));
             },
             "POST", "/api/WhatsApp/SaveSlotsConfig", R"({"Slots":[{"SlotKey":"order_paid"}]})"},
            // channels and settings
            {"display name keys are lower case",
             [&] { run(c.channels().requestWhatsAppDisplayName(2, "Shop")); }, "POST",
             "/api/v1/Messaging/WhatsApp/RequestWhatsAppDisplayName", R"({"id":2,"name":"Shop"})"},
            {"profile without number and vertical",
             [&] {
                 run(c.channels().updateWhatsAppBusinessProfile(
                     {.about = "a", .address = "b", .description = "c", .websites = {"https://x.example"}}));
             },
             "POST", "/api/v1/Messaging/WhatsApp/UpdateWhatsAppBusinessProfile",
             R"({"about":"a","address":"b","description":"c","email":null,"websites":["https://x.example"]})"},
            {"profile with number and vertical",
             [&] {
                 run(c.channels().updateWhatsAppBusinessProfile({.numberId = 5,
                                                                 .about = "a",
                                                                 .address = "b",
                                                                 .description = "c",
                                                                 .email = "e",
                                                                 .vertical = "RETAIL"}));
             },
             "POST", "/api/v1/Messaging/WhatsApp/UpdateWhatsAppBusinessProfile",
             R"({"numberId":5,"about":"a","address":"b","description":"c","email":"e","websites":[],"vertical":"RETAIL"})"},
            {"business profile without number",
             [&] { run(c.channels().getWhatsAppBusinessProfile(std::nullopt)); }, "GET",
             "/api/v1/Messaging/WhatsApp/GetWhatsAppBusinessProfile", nullptr},
            {"opt-out settings unset", [&] { run(c.channels().saveMarketingOptOutSettings({})); }, "POST",
             "/api/v1/Messaging/MarketingOptOut/SaveSettings",
             R"({"OptOutWordsAr":[],"OptOutWordsEn":[],"OptInWordsAr":[],"OptInWordsEn":[],"ConfirmOptOutAr":null,"ConfirmOptOutEn":null,"ConfirmOptInAr":null,"ConfirmOptInEn":null})"},
            {"opted out, blank search", [&] { run(c.channels().getOptedOutContacts(1, "  ")); }, "GET",
             "/api/v1/Messaging/MarketingOptOut/GetOptedOut?page=1&pageSize=50", nullptr},
            {"opted out, search encoded", [&] { run(c.channels().getOptedOutContacts(2, " a&page=9 ")); },
             "GET", "/api/v1/Messaging/MarketingOptOut/GetOptedOut?page=2&pageSize=50&search=a%26page%3D9",
             nullptr},
            {"card payment without saved card",
             [&] { run(c.channels().subscribeWhatsAppViaThawani({.saveCard = true, .savedCardId = 0})); },
             "POST", "/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaThawani?saveCard=true", nullptr},
            {"card payment with saved card",
             [&] { run(c.channels().subscribeWhatsAppViaThawani({.saveCard = false, .savedCardId = 31})); },
             "POST", "/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaThawani?saveCard=false&savedCardId=31",
             nullptr},
            {"number inbound",
             [&] { run(c.channels().setWhatsAppNumberInbound({.id = 5, .enabled = true})); }, "POST",
             "/api/v1/Messaging/WhatsApp/SetWhatsAppNumberInbound?id=5&enabled=true", nullptr},
            {"webhook config",
             [&] { run(c.channels().saveWhatsAppWebhookConfig({.callbackUrl = "https://x.example/h"})); },
             "POST", "/api/v1/Messaging/WhatsAppWebhook/SaveConfig",
             R"({"CallbackUrl":"https://x.example/h","IsActive":false})"},
            {"template activation",
             [&] { run(c.templates().setWhatsAppTemplateActive({.templateId = 9, .isActive = true})); },
             "POST", "/api/v1/Messaging/WhatsApp/SetTemplateActive?templateId=9&isActive=true", nullptr},
            {"visitor block",
             [&] { run(c.inbox().blockChatBoxVisitor({.conversationId = 4, .block = true})); }, "POST",
             "/api/v1/Messaging/ChatBoxSettings/BlockVisitor", R"({"ConversationId":4,"Block":true})"},
            // AI console
            {"tool list is scoped", [&] { run(c.aiConsole().getAiConsoleTools()); }, "GET",
             "/api/VelmoraAi/Tool/List?channelTypeId=4&merchantId=1001", nullptr},
            {"rule presets carry no scope", [&] { run(c.aiConsole().getAiConsoleRulePresets()); }, "GET",
             "/api/VelmoraAi/Qa/ListRulePresets", nullptr},
            {"new tool without endpoint", [&] { run(c.aiConsole().createAiConsoleTool(tool)); }, "POST",
             "/api/VelmoraAi/Tool/Create",
             R"({"channelTypeId":4,"merchantId":1001,"toolName":"stock","category":null,"triggerDescription":null,"triggerPhrases":null,)"
             R"("outputInstructions":null,"parameters":null,"processingInstructions":null,"executionType":null,"targetService":null,)"
             R"("endpoint":"  ","httpMethod":null,"scope":null,"paramMap":null,"responseTemplate":null,"displayOrder":0,"isActive":true})"},
            {"tool with endpoint", [&] { run(c.aiConsole().updateAiConsoleTool(httpTool)); }, "PUT",
             "/api/VelmoraAi/Tool/Update",
             R"({"channelTypeId":4,"merchantId":1001,"id":7,"toolName":null,"category":null,"triggerDescription":null,"triggerPhrases":null,)"
             R"("outputInstructions":null,"parameters":null,"processingInstructions":null,"executionType":"http_service","targetService":"external",)"
             R"("endpoint":"https://shop.example/stock","httpMethod":null,"scope":null,"paramMap":null,"responseTemplate":null,"displayOrder":3,"isActive":false})"},
            {"new multi-step tool", [&] { run(c.aiConsole().createAiConsoleAggregator(aggregator)); }, "POST",
             "/api/VelmoraAi/Aggregator/Create",
             R"({"channelTypeId":4,"merchantId":1001,"toolName":"chain","category":null,"triggerDescription":null,"triggerPhrases":null,)"
             R"("parameters":null,"executionPolicy":"sequence","aggregatorDefinition":null,"displayOrder":0,"isActive":true})"},
            {"delete by id carries no scope", [&] { run(c.aiConsole().deleteAiConsoleRule(5)); }, "DELETE",
             "/api/VelmoraAi/Qa/DeleteRule?id=5", nullptr},
            {"new rule", [&] { run(c.aiConsole().createAiConsoleRule({.ruleText = "Be brief"})); }, "POST",
             "/api/VelmoraAi/Qa/CreateRule",
             R"({"channelTypeId":4,"merchantId":1001,"ruleText":"Be brief","displayOrder":0,"isActive":true})"},
            {"new question",
             [&] { run(c.aiConsole().createAiConsoleQa({.question = "Open?", .answer = "Yes"})); }, "POST",
             "/api/VelmoraAi/Qa/Create",
             R"({"channelTypeId":4,"merchantId":1001,"question":"Open?","answer":"Yes","groupId":null,"displayOrder":0,"isActive":true})"},
            {"question update has the id after the scope",
             [&] {
                 run(c.aiConsole().updateAiConsoleQa(
                     7,
                     {.question = "Q", .answer = "A", .groupId = 2, .displayOrder = 3, .isActive = false}));
             },
             "PUT", "/api/VelmoraAi/Qa/Update",
             R"({"channelTypeId":4,"merchantId":1001,"id":7,"question":"Q","answer":"A","groupId":2,"displayOrder":3,"isActive":false})"},
            {"reference terms as one text",
             [&] {
                 run(c.aiConsole().createAiConsoleReference(
                     {.terms = Json::object({{"ar", "قميص"}, {"en", "shirt"}})}));
             },
             "POST", "/api/VelmoraAi/Qa/CreateReference",
             R"({"channelTypeId":4,"merchantId":1001,"terms":"{\"ar\":\"قميص\",\"en\":\"shirt\"}","displayOrder":0,"isActive":true})"},
            {"remove language, code last and encoded",
             [&] { run(c.aiConsole().removeAiConsoleReferenceLanguage("ar")); }, "DELETE",
             "/api/VelmoraAi/Qa/RemoveReferenceLanguage?channelTypeId=4&merchantId=1001&code=ar", nullptr},
            {"remove language, hostile code",
             [&] { run(c.aiConsole().removeAiConsoleReferenceLanguage("x&merchantId=7")); }, "DELETE",
             "/api/VelmoraAi/Qa/"
             "RemoveReferenceLanguage?channelTypeId=4&merchantId=1001&code=x%26merchantId%3D7",
             nullptr},
            {"schedule defaults", [&] { run(c.aiConsole().saveAutoReplySchedule({})); }, "POST",
             "/api/v1/Messaging/WhatsAppAutoReply/SaveSchedule",
             R"({"ScheduleMode":0,"TimeZoneId":null,"HumanPauseMinutes":0,"AdChatsAlwaysReply":false,"Hours":[]})"},
            // ads
            {"account check without id", [&] { run(c.ads().getAdAccountCheck()); }, "GET",
             "/api/v1/Messaging/WhatsAppAds/GetAdAccountCheck?adAccountId=&history=true", nullptr},
            {"account check encoded",
             [&] { run(c.ads().getAdAccountCheck({.adAccountId = "act_1&x", .history = false})); }, "GET",
             "/api/v1/Messaging/WhatsAppAds/GetAdAccountCheck?adAccountId=act_1%26x&history=false", nullptr},
            {"locations, empty country", [&] { run(c.ads().searchAdLocations("مسقط", "")); }, "GET",
             "/api/v1/Messaging/WhatsAppAds/SearchAdLocations?q=%D9%85%D8%B3%D9%82%D8%B7", nullptr},
            {"locations with country", [&] { run(c.ads().searchAdLocations("Sur", "OM")); }, "GET",
             "/api/v1/Messaging/WhatsAppAds/SearchAdLocations?q=Sur&country=OM", nullptr},
            {"ads without days", [&] { run(c.ads().getWhatsAppAds(std::nullopt)); }, "GET",
             "/api/v1/Messaging/WhatsAppAds/GetAds", nullptr},
            {"disconnect sends an empty object", [&] { run(c.ads().disconnectAds()); }, "POST",
             "/api/v1/Messaging/WhatsAppAds/DisconnectAds", "{}"},
            {"rename ad", [&] { run(c.ads().updateWhatsAppAd({.id = 4, .name = "Spring"})); }, "POST",
             "/api/v1/Messaging/WhatsAppAds/UpdateAd",
             R"({"Id":4,"Name":"Spring","AiInstructions":null,"AiUseAdText":null})"},
            {"copy versions",
             [&] {
                 run(c.ads().writeAdCopy({.idea = "sale", .language = "en", .pageId = "p1", .version = 1}));
             },
             "POST", "/api/v1/Messaging/WhatsAppAds/WriteAdCopy",
             R"({"Idea":"sale","Language":"en","PageId":"p1","Version":1,"Previous":[],"PictureNotes":null,"Occasion":null})"},
            {"carousel notes keep their places",
             [&] {
                 run(c.ads().writeAdCarousel(
                     {.idea = "sale", .language = "ar", .pageId = "p1", .cardNotes = {"red", std::nullopt}}));
             },
             "POST", "/api/v1/Messaging/WhatsAppAds/WriteAdCarousel",
             R"({"Idea":"sale","Language":"ar","PageId":"p1","CardNotes":["red",null],"Occasion":null})"},
            {"budget",
             [&] {
                 run(c.ads().updateLaunchedAdBudget(
                     {.id = 9, .budgetMode = "daily", .dailyBudget = 5.5, .extraDays = 2}));
             },
             "POST", "/api/v1/Messaging/WhatsAppAds/UpdateLaunchedAdBudget",
             R"({"Id":9,"BudgetMode":"daily","DailyBudget":5.5,"TotalBudget":null,"ExtraDays":2})"},
            {"page channel",
             [&] { run(c.ads().togglePageChannel({.id = 3, .channel = "instagram", .enabled = true})); },
             "POST", "/api/v1/Messaging/PageConnect/ToggleChannel",
             R"({"Id":3,"Channel":"instagram","Enabled":true})"},
        },
        loginJwt);
}

TEST_F(MessagingEndpointsTest, MediaReplyFormLeavesOutWhatIsNotGiven) {
    auto& c = api();
    run(c.inbox().sendConversationMediaReply({.conversationId = 4,
                                              .bytes = "IMG",
                                              .fileName = "a.jpg",
                                              .contentType = "image/jpeg",
                                              .caption = "   "}));
    QByteArray body = backend.lastRequestTo("/api/v1/Messaging/WhatsApp/SendConversationMediaReply")->body;
    EXPECT_TRUE(body.contains("name=\"file\"; filename=\"a.jpg\""));
    EXPECT_TRUE(body.contains("name=\"contentType\""));
    EXPECT_FALSE(body.contains("name=\"caption\""));
    EXPECT_FALSE(body.contains("name=\"voice\""));
    EXPECT_FALSE(body.contains("name=\"replyToMessageId\""));

    run(c.inbox().sendConversationMediaReply({.conversationId = 4,
                                              .bytes = "OGG",
                                              .fileName = "v.ogg",
                                              .contentType = "audio/ogg",
                                              .caption = " hi ",
                                              .replyToMessageId = 55,
                                              .voice = true}));
    body = backend.lastRequestTo("/api/v1/Messaging/WhatsApp/SendConversationMediaReply")->body;
    EXPECT_TRUE(body.contains("name=\"caption\"\r\n\r\nhi\r\n"));
    EXPECT_TRUE(body.contains("name=\"replyToMessageId\"\r\n\r\n55\r\n"));
    EXPECT_TRUE(body.contains("name=\"voice\"\r\n\r\ntrue\r\n"));
}

TEST_F(MessagingEndpointsTest, ImportedRecipientsReadTheEnvelopeThemselves) {
    const char* path = "/api/v1/Messaging/WhatsAppBroadcast/ImportNumbersFromExcel";
    struct Case {
        const char* name;
        Answer answer;
        QStringList rows;
    };
    const Case cases[] = {
        {"refused",
         Answer::envelope(Json::array({Json::object({{"name", "A"}, {"phone", "1"}})}), false, "Bad file"),
         {}},
        {"no list", Answer::envelope(Json::object()), {}},
        {"no object", Answer::json(Json::array()), {}},
        {"rows",
         Answer::envelope(Json::array(
             {Json::object({{"name", "Ali"}, {"phone", "968"}}), Json::object({{"phone", 96890}})})),
         {R"({"name":"Ali","phone":"968"})", R"({"name":null,"phone":"96890"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.setAnswer("POST", path, c.answer);
        const QList<Json> rows =
            QCoro::waitFor(api().templates().importBroadcastRecipients("XLS", "list.xlsx"));
        QStringList texts;
        for (const Json& row : rows)
            texts.append(jsonText(row));
        EXPECT_EQ(texts, c.rows);
        EXPECT_TRUE(feedback.errors.isEmpty());
    }
    EXPECT_TRUE(backend.lastRequestTo(path)->body.contains("filename=\"list.xlsx\""));
}

TEST_F(MessagingEndpointsTest, AdDraftShowsTheServersMessageOnlyWhenAsked) {
    backend.setAnswer("POST", "/api/v1/Messaging/WhatsAppAds/SaveAdDraft",
                      Answer::envelope(nullptr, false, "Budget too low"));
    const auto silent = QCoro::waitFor(api().ads().saveAdDraft(Json::object({{"Name", "x"}})));
    ASSERT_FALSE(silent.unanswered()); // the failed envelope comes back for the creator to read
    EXPECT_EQ(silent.success(), false);
    EXPECT_TRUE(feedback.errors.isEmpty());

    const auto shown = QCoro::waitFor(api().ads().saveAdDraft(Json::object({{"Name", "x"}}), true));
    EXPECT_TRUE(shown.failed());
    EXPECT_EQ(feedback.errorTexts(), QStringList({"Budget too low"}));
}

TEST_F(MessagingEndpointsTest, SilentAndShownFailures) {
    // A silent list hands the failed envelope back; an action shows the server's message.
    backend.setAnswer("GET", "/api/v1/Messaging/WhatsApp/GetTags",
                      Answer::envelope(nullptr, false, "No tags"));
    const auto tags = QCoro::waitFor(api().inbox().getConversationTags());
    ASSERT_EQ(tags.success(), false);
    EXPECT_TRUE(feedback.errors.isEmpty());
    backend.setAnswer("POST", "/api/v1/Messaging/WhatsApp/DeleteTag",
                      Answer::envelope(nullptr, false, "Tag in use"));
    EXPECT_TRUE(QCoro::waitFor(api().inbox().deleteConversationTag(3)).failed());
    EXPECT_EQ(feedback.errorTexts(), QStringList({"Tag in use"}));
}

TEST_F(MessagingEndpointsTest, MediaAddressAndBytes) {
    EXPECT_EQ(api().inbox().inboxMediaUrl(42),
              at("/api/v1/Messaging/WhatsApp/GetConversationMedia?messageId=42"));
    backend.setAnswer("GET", "/api/v1/Messaging/WhatsApp/GetConversationMedia", Answer{200, {}, "JPEGDATA"});
    EXPECT_EQ(QCoro::waitFor(api().inbox().getInboxMediaBytes(42)), QByteArray("JPEGDATA"));
    EXPECT_EQ(
        backend.lastRequestTo("/api/v1/Messaging/WhatsApp/GetConversationMedia")->header("authorization"),
        "Bearer " + loginJwt.toUtf8());
    backend.setAnswer("GET", "/api/v1/Messaging/WhatsApp/GetConversationMedia", Answer::withStatus(404));
    EXPECT_FALSE(QCoro::waitFor(api().inbox().getInboxMediaBytes(42)));
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(MessagingEndpointsTest, AiCallsArePlainAndScoped) {
    ai.setAnswer("Qa/ListRules", Json::array({Json::object({{"id", 3}, {"ruleText", "Be brief"}})}));
    const auto rules = QCoro::waitFor(api().aiConsole().getAiConsoleRules());
    ASSERT_FALSE(rules.failed());
    ASSERT_EQ(rules.entity()->size(), 1);
    EXPECT_EQ(rules.entity()->first().ruleText, QStringLiteral("Be brief"));

    // Without a known merchant the scope is the channel alone and the body says null; this backend,
    // like the platform, refuses a scope that is not the token's merchant.
    net::layerHooks().currentMerchantId = [] { return std::optional<qint64>(); };
    EXPECT_EQ(api::AiConsoleEndpoints::aiScope().text(), "?channelTypeId=4");
    EXPECT_EQ(jsonText(api::AiConsoleEndpoints::aiScoped(Json::object({{"a", 1}}))),
              R"({"channelTypeId":4,"merchantId":null,"a":1})");
    EXPECT_TRUE(QCoro::waitFor(api().aiConsole().createAiConsoleRule({.ruleText = "x"})).failed());
    EXPECT_EQ(feedback.errors.size(), 1); // a transport failure of a plain call is the request layer's toast

    net::layerHooks().currentMerchantId = [] { return std::optional<qint64>(2002); };
    const auto other = QCoro::waitFor(api().aiConsole().getAiConsoleTools());
    EXPECT_TRUE(other.failed());
    EXPECT_EQ(backend.requests().last().target(), "/api/VelmoraAi/Tool/List?channelTypeId=4&merchantId=2002");
}

TEST_F(MessagingEndpointsTest, TheDemoStoreKeepsEachMerchantsOwnEntries) {
    auto& console = api().aiConsole();
    const auto names = [&] {
        QStringList shown;
        const auto tools = QCoro::waitFor(console.getAiConsoleTools());
        for (const AiToolEntity& tool : *tools.entity())
            shown << tool.toolName.value_or(QString()) + (tool.merchantId ? QString() : QStringLiteral("*"));
        return shown;
    };
    ai.tools.push_back(Json{{"id", 500}, {"merchantId", 2002}, {"toolName", "theirs"}});
    EXPECT_EQ(names(), QStringList({"check_stock", "gift_wrap_note", "order_status*"}));

    AiToolEntity tool;
    tool.toolName = QStringLiteral("size_guide");
    const auto created = QCoro::waitFor(console.createAiConsoleTool(tool));
    ASSERT_FALSE(created.failed());
    tool.id = created.entity()->id;
    tool.triggerDescription = QStringLiteral("Sizes");
    EXPECT_FALSE(QCoro::waitFor(console.updateAiConsoleTool(tool)).failed());
    EXPECT_EQ(names().last(), "size_guide");
    EXPECT_EQ(ai.tools.back()["triggerDescription"], "Sizes");

    // The platform's and another merchant's entries stay; the merchant's own goes.
    EXPECT_TRUE(QCoro::waitFor(console.deleteAiConsoleTool(3)).failed());
    EXPECT_TRUE(QCoro::waitFor(console.deleteAiConsoleTool(500)).failed());
    EXPECT_FALSE(QCoro::waitFor(console.deleteAiConsoleTool(*tool.id)).failed());
    EXPECT_EQ(names(), QStringList({"check_stock", "gift_wrap_note", "order_status*"}));
    EXPECT_EQ(ai.tools.size(), 4u);

    // A preset choice replaces the category's rule; none removes it.
    const auto presetOf = [&](const char* category) -> std::optional<qint64> {
        const auto rules = QCoro::waitFor(console.getAiConsoleRules());
        for (const AiRuleEntity& rule : *rules.entity())
            if (rule.merchantId && rule.presetCategory == QLatin1String(category)) return rule.presetId;
        return std::nullopt;
    };
    EXPECT_EQ(presetOf("tone"), 1);
    EXPECT_FALSE(QCoro::waitFor(console.setAiConsoleRulePreset("tone", 2)).failed());
    EXPECT_EQ(presetOf("tone"), 2);
    EXPECT_FALSE(QCoro::waitFor(console.setAiConsoleRulePreset("tone", std::nullopt)).failed());
    EXPECT_EQ(presetOf("tone"), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(console.setAiConsoleRulePreset("tone", 6)).failed()); // another group's

    // A language removed takes its terms out of the merchant's entries.
    EXPECT_FALSE(QCoro::waitFor(console.removeAiConsoleReferenceLanguage("en")).failed());
    const auto codes = QCoro::waitFor(console.getAiConsoleReferenceLanguages());
    ASSERT_TRUE(codes.entity());
    const QList<AiReferenceLanguageEntity> languages = *codes.entity();
    ASSERT_EQ(languages.size(), 1);
    EXPECT_EQ(languages[0].code, "ar");
    const auto references = QCoro::waitFor(console.getAiConsoleReferences());
    for (const AiReferenceEntity& entry : *references.entity())
        EXPECT_EQ(entry.termsMap().entries.size(), entry.merchantId ? 1 : 2) << entry.id.value_or(0);
}

namespace {
struct ChatRun {
    QStringList events;
    int finished = 0;
};

ChatRun runChat(api::AiChatStream* stream,
                std::function<void(api::AiChatStream*, const ChatRun&)> onEvent = {}, int maxMs = 5000) {
    ChatRun out;
    QEventLoop loop;
    QObject::connect(stream, &api::AiChatStream::eventReceived, &loop, [&](const AiChatEventEntity& event) {
        out.events.append(jsonText(event.toJson()));
        if (onEvent) onEvent(stream, out);
    });
    QObject::connect(stream, &api::AiChatStream::finished, &loop, [&] {
        ++out.finished;
        QTimer::singleShot(50, &loop, &QEventLoop::quit); // anything after the end would show up here
    });
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    stream->start();
    loop.exec();
    stream->deleteLater();
    return out;
}

QString typeOf(const QString& eventText) {
    return QString::fromStdString(parseJson(eventText.toStdString())["type"].get<std::string>());
}
QString codeOf(const QString& eventText) {
    return QString::fromStdString(parseJson(eventText.toStdString())["code"].get<std::string>());
}
} // namespace

TEST_F(MessagingEndpointsTest, ChatStreamsEventsWithoutScope) {
    const Json messages = Json::array({Json::object({{"role", "user"}, {"content", "Hi"}})});
    backend.setAnswer("POST", "/api/VelmoraAi/SendStream",
                      testbackend::eventStream({{"data: {\"type\":\"token\",\"text\":\"Hello\"}\n\n", 0},
                                                {"data: {\"type\":\"usage\",\"totalIn\":12}\n\n", 10}}));
    const ChatRun run = runChat(api().aiConsole().sendAiConsoleChat(messages));
    ASSERT_EQ(run.events.size(), 2);
    EXPECT_EQ(typeOf(run.events[0]), "token");
    EXPECT_EQ(typeOf(run.events[1]), "usage");
    EXPECT_EQ(run.finished, 1);
    const auto sent = backend.lastRequestTo("/api/VelmoraAi/SendStream");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->target(), "/api/VelmoraAi/SendStream");
    EXPECT_EQ(QString::fromUtf8(sent->body),
              R"({"messages":[{"role":"user","content":"Hi"}],"maxTokens":1024,"temperature":0.3})");
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(MessagingEndpointsTest, ChatFailureIsOneErrorEvent) {
    const std::pair<int, const char*> cases[] = {
        {401, "session_expired"}, {403, "not_permitted"}, {500, "unavailable"}, {502, "unavailable"}};
    for (const auto& [status, code] : cases) {
        SCOPED_TRACE(status);
        backend.setAnswer("POST", "/api/VelmoraAi/SendStream", Answer::withStatus(status));
        const ChatRun run = runChat(api().aiConsole().sendAiConsoleChat(Json::array()));
        ASSERT_EQ(run.events.size(), 1);
        EXPECT_EQ(typeOf(run.events[0]), "error");
        EXPECT_EQ(codeOf(run.events[0]), QLatin1String(code));
        EXPECT_EQ(run.finished, 1);
    }
    // No token to be had is "unavailable" too, and nothing is sent.
    api::APICaller::loginToken().deleteToken();
    backend.clearRequests();
    const ChatRun noToken = runChat(api().aiConsole().sendAiConsoleChat(Json::array()));
    ASSERT_EQ(noToken.events.size(), 1);
    EXPECT_EQ(codeOf(noToken.events[0]), "unavailable");
    EXPECT_TRUE(backend.requestsTo("/api/VelmoraAi/SendStream").isEmpty());
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(MessagingEndpointsTest, CancellingTheChatEndsIt) {
    backend.setAnswer("POST", "/api/VelmoraAi/SendStream",
                      testbackend::eventStream({{"data: {\"type\":\"token\",\"text\":\"a\"}\n\n", 0},
                                                {"data: {\"type\":\"token\",\"text\":\"b\"}\n\n", 300}}));
    const ChatRun run = runChat(
        api().aiConsole().sendAiConsoleChat(Json::array()),
        [](api::AiChatStream* s, const ChatRun&) { s->cancel(); }, 800);
    EXPECT_EQ(run.events.size(), 1);
    EXPECT_EQ(run.finished, 0);
}
