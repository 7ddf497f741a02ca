#include "auth_routes.h"
#include "broadcast_routes.h"
#include "channel_routes.h"
#include "contact_routes.h"
#include "inbox_routes.h"
#include "payment_routes.h"
#include "store_calls.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using store_calls::callAs;
using testbackend::AuthRoutes;
using testbackend::BroadcastRoutes;
using testbackend::ChannelRoutes;
using testbackend::ContactRoutes;
using testbackend::InboxRoutes;
using testbackend::PaymentRoutes;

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
    // The inbox's search for a text in a language: its conversations and its contacts without a chat.
    Json searched(const QString& text, const char* language) {
        return call(QLatin1String(InboxRoutes::kSearchPath), language, "POST",
                    Json{{"Search", text.toStdString()}, {"Page", 1}, {"PageSize", 20}})["returnedValue"];
    }
    Json startChat(qint64 contactId, qint64 templateId, const Json& parameters, const char* language = "ar") {
        return call(QLatin1String(ContactRoutes::kStartPath) + QStringLiteral("?contactId=%1").arg(contactId),
                    language, "POST", Json{{"TemplateId", templateId}, {"Parameters", parameters}});
    }
    // The contacts as the contacts list shows them in English, by number: those carrying a tag, or all.
    std::map<std::string, Json> contacts(std::optional<qint64> tag = std::nullopt) {
        std::map<std::string, Json> out;
        for (qint64 page = 1; page < 20; ++page) {
            Json body{{"Page", page}, {"PageSize", 100}};
            if (tag) body["TagIds"] = Json::array({*tag});
            const Json items =
                call(QLatin1String(ContactRoutes::kListPath), "en", "POST", body)["returnedValue"]["items"];
            for (const Json& c : items)
                out[c["phoneNumber"].get<std::string>()] = c;
            if (items.size() < 100) break;
        }
        return out;
    }
    // The wallet's lines, newest first.
    Json walletLines() {
        return call(QLatin1String(PaymentRoutes::kTransactionsPath) +
                    QStringLiteral("?pageIndex=0&pageSize=500"))["returnedValue"];
    }
    // The inbox row of a chat, as the list's search answers it in a language.
    Json inboxRow(qint64 id, const char* language) {
        const Json found = call(QLatin1String(InboxRoutes::kSearchPath), language, "POST",
                                Json{{"Page", 1}, {"PageSize", 200}})["returnedValue"]["conversations"];
        for (const Json& c : found)
            if (c.value("id", qint64(0)) == id) return c;
        return {};
    }
};

// A queued broadcast holds what it costs in the wallet, so the next one cannot spend it too. Cancelling
// leaves the recipients not reached yet unsent: the counters and the rows say skipped, in the list and the
// detail, after a restart too (the seeded cancelled broadcast reads the same), and their share comes back.
// The wallet's hold and its release name the broadcast and its template, as an order's hold names its
// order.
TEST_F(MessagingRoutesTest, ACancelledBroadcastHasNoRecipientLeftPendingNorMoneyHeld) {
    const double before = available();
    const Json body{
        {"Name", "عرض رأس السنة"}, {"TemplateName", "eid_offer"}, {"AllContacts", true}, {"Category", 3}};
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
    const Json lines = call(QLatin1String(PaymentRoutes::kTransactionsPath) +
                            QStringLiteral("?pageIndex=0&pageSize=2"))["returnedValue"];
    ASSERT_EQ(lines.size(), 2u) << lines.dump();
    const std::string named = "WhatsApp broadcast #" + std::to_string(id) + " (eid_offer)";
    EXPECT_EQ(lines[1]["typeID"], 4);
    EXPECT_EQ(lines[1]["amountReserved"], cost);
    EXPECT_EQ(lines[1]["description"], named + ": عرض رأس السنة");
    EXPECT_EQ(lines[0]["typeID"], 6);
    EXPECT_EQ(lines[0]["amountUnreserved"], cost);
    EXPECT_EQ(lines[0]["description"], named + " cancelled: عرض رأس السنة");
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

// The customers who stopped promotions are the store's contacts who did, page by page and found by number,
// in the merchant's language. A resubscribe changes the contact itself: the contacts list, the broadcasts'
// audience and the count agree with the list, after a restart too; one who stopped from WhatsApp itself,
// or who takes promotions already, is refused and stays as it was.
TEST_F(MessagingRoutesTest, TheCustomersWhoStoppedAreTheContactsWhoDidAndAResubscribeChangesTheContact) {
    const auto optedOut = [this](const char* language, const QString& query = QStringLiteral("page=1")) {
        return call(QLatin1String(ChannelRoutes::kOptedOutPath) + u'?' + query +
                        QStringLiteral("&pageSize=50"),
                    language)["returnedValue"];
    };
    const auto stoppedContacts = [this] {
        std::set<qint64> ids;
        for (const auto& [phone, c] : contacts())
            if (c["marketingOptOut"] == true) ids.insert(c["id"].get<qint64>());
        return ids;
    };
    const auto listedIds = [&] {
        std::set<qint64> ids;
        const Json page = optedOut("en");
        for (const Json& row : page["items"])
            ids.insert(row["contactId"].get<qint64>());
        return ids;
    };
    const auto allContactsExcluded = [this] {
        return call(QLatin1String(BroadcastRoutes::kPreviewPath), "en", "POST",
                    Json{{"AllContacts", true}, {"Category", 3}})["returnedValue"]["optedOutCount"];
    };
    const std::set<qint64> stopped = stoppedContacts();
    ASSERT_GT(stopped.size(), 1u);
    ASSERT_LT(stopped.size(), 50u);
    EXPECT_EQ(optedOut("en")["total"], stopped.size());
    EXPECT_EQ(listedIds(), stopped);
    EXPECT_EQ(call(QLatin1String(ChannelRoutes::kOptOutPath))["returnedValue"]["optedOutCount"],
              stopped.size());
    EXPECT_EQ(allContactsExcluded(), stopped.size());

    // Each row is its contact as the contacts list shows it, in either language.
    const std::map<std::string, Json> english = contacts();
    const Json arabicRows = optedOut("ar")["items"];
    const Json englishRows = optedOut("en")["items"];
    const Json* resubscribable = nullptr;
    const Json* fromWhatsApp = nullptr;
    for (const Json& row : englishRows) {
        const Json& contact = english.at(row["phone"].get<std::string>());
        EXPECT_EQ(row["contactId"], contact["id"]);
        EXPECT_EQ(row["name"], contact.value("displayName", Json(""))) << row.dump();
        EXPECT_TRUE(row["since"].is_string()) << row.dump();
        (row["canResubscribe"] == true ? resubscribable : fromWhatsApp) = &row;
    }
    ASSERT_TRUE(resubscribable && fromWhatsApp);
    EXPECT_EQ((*fromWhatsApp)["source"], "whatsapp");
    bool arabicName = false;
    for (const Json& row : arabicRows)
        arabicName = arabicName || QString::fromStdString(row["name"].get<std::string>()).contains(u'ا');
    EXPECT_TRUE(arabicName) << arabicRows.dump();
    const QString phone = QString::fromStdString((*resubscribable)["phone"].get<std::string>());
    const Json found = optedOut("en", QStringLiteral("page=1&search=") + phone);
    EXPECT_EQ(found["total"], 1);
    EXPECT_EQ(found["items"][0]["phone"], phone.toStdString());

    const auto resubscribe = [this](const Json& id, const char* language = "en") {
        return call(QLatin1String(ChannelRoutes::kResubscribePath), language, "POST",
                    Json{{"ContactId", id}});
    };
    const Json refusedWhatsApp = resubscribe((*fromWhatsApp)["contactId"], "ar");
    EXPECT_EQ(refusedWhatsApp["success"], false);
    EXPECT_EQ(refusedWhatsApp["message"], "العميل وحده يمكنه التراجع");
    const qint64 back = (*resubscribable)["contactId"].get<qint64>();
    const qint64 stays = (*fromWhatsApp)["contactId"].get<qint64>();
    ASSERT_EQ(resubscribe(back)["success"], true);
    EXPECT_EQ(resubscribe(back)["success"], false);
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) start();
        std::set<qint64> now = stopped;
        now.erase(back);
        EXPECT_EQ(stoppedContacts(), now);
        EXPECT_EQ(listedIds(), now);
        EXPECT_TRUE(now.contains(stays));
        EXPECT_EQ(optedOut("en")["total"], now.size());
        EXPECT_EQ(call(QLatin1String(ChannelRoutes::kOptOutPath))["returnedValue"]["optedOutCount"],
                  now.size());
        EXPECT_EQ(allContactsExcluded(), now.size());
    }
}

// A draft sent and a paused broadcast resumed pay as a new broadcast does: a draft holds what its
// recipients cost, a resume what the recipients not reached yet cost, unless the hold taken as it was queued
// still covers them; when the wallet's free money does not cover it, it is refused in the merchant's
// language and stays as it was. The hold names the broadcast in the merchant's language, and a draft sent
// is queued without a start, as a new broadcast is. A cancel afterwards lets go of what the unsent ones held.
TEST_F(MessagingRoutesTest, ADraftSentAndAPausedBroadcastResumedHoldWhatTheyCost) {
    const auto act = [this](const char* path, qint64 id, const char* language = "en") {
        return call(QLatin1String(path) + QStringLiteral("?id=%1").arg(id), language, "POST");
    };
    const auto priced = [this](const Json& body) {
        return call(QLatin1String(BroadcastRoutes::kPreviewPath), "en", "POST", body)["returnedValue"].value(
            "totalCost", 0.0);
    };
    // The draft costs what its saved request would; the paused broadcast what its pending recipients would.
    const double draftCost = priced(Json::parse(detail(7)["broadcast"]["sourceJson"].get<std::string>()));
    Json pendingNumbers = Json::array();
    const Json paused = detail(11);
    for (const Json& recipient : paused["recipients"])
        if (recipient["status"] == 0) pendingNumbers.push_back(Json{{"Phone", recipient["phoneNumber"]}});
    ASSERT_EQ(qint64(pendingNumbers.size()), listed(11)["pendingCount"].get<qint64>());
    const double resumeCost = priced(Json{{"ImportedRecipients", pendingNumbers}, {"Category", 3}});
    ASSERT_GT(draftCost, 0);
    ASSERT_GT(resumeCost, 0);

    const double wallet = available();
    for (const auto& [id, cost, status, held] : {std::tuple{qint64(7), draftCost, 0, ": عرض العيد (مسودة)"},
                                                 {qint64(11), resumeCost, 5, " resumed: وصل حديثًا"}}) {
        SCOPED_TRACE(id);
        store->payments.setBalance(AuthRoutes::kDemoMerchantId, cost - 0.001);
        const Json lines = walletLines();
        for (const auto& [language, refusal] :
             {std::pair{"en", "Your wallet does not cover this broadcast."},
              std::pair{"ar", "رصيد المحفظة لا يغطي هذه الرسالة الجماعية."}}) {
            const Json answer = act(BroadcastRoutes::kSendPath, id, language);
            EXPECT_EQ(answer["success"], false);
            EXPECT_EQ(answer["message"], refusal);
        }
        EXPECT_EQ(listed(id)["status"], status);
        EXPECT_EQ(walletLines(), lines);

        store->payments.setBalance(AuthRoutes::kDemoMerchantId, wallet);
        const bool started = listed(id).contains("startedAt");
        ASSERT_EQ(act(BroadcastRoutes::kSendPath, id, "ar")["success"], true);
        EXPECT_EQ(listed(id)["status"], 1);
        EXPECT_EQ(listed(id).contains("startedAt"), started);
        EXPECT_NEAR(available(), wallet - cost, 1e-6);
        const Json line = walletLines()[0];
        EXPECT_EQ(line["typeID"], 4);
        EXPECT_NEAR(line["amountReserved"].get<double>(), cost, 1e-9);
        EXPECT_EQ(line["description"], "WhatsApp broadcast #" + std::to_string(id) + " (eid_offer)" + held);
        // A pause keeps what is held, and resuming takes nothing more.
        ASSERT_EQ(act(BroadcastRoutes::kPausePath, id)["success"], true);
        ASSERT_EQ(act(BroadcastRoutes::kSendPath, id)["success"], true);
        EXPECT_NEAR(available(), wallet - cost, 1e-6);
        ASSERT_EQ(act(BroadcastRoutes::kCancelPath, id)["success"], true);
        EXPECT_NEAR(available(), wallet, 1e-6);
    }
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

// The row's last line is the chat's last message as the chat reads now: Omar's was edited and the
// message after it revoked, Sara's is a picture without caption (both rows were seeded with an older
// line). A restart on the stored file reads the same.
TEST_F(MessagingRoutesTest, TheInboxRowShowsTheChatsLastMessageAsItReadsNow) {
    struct Case {
        qint64 id;
        const char* language;
        const char* line;
    };
    const Case cases[] = {{78, "en", "This message was deleted"},
                          {78, "ar", "تم حذف هذه الرسالة"},
                          {77, "en", "📷 Photo"},
                          {77, "ar", "📷 صورة"}};
    for (const bool restarted : {false, true}) {
        if (restarted) start();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.id << " " << c.language << (restarted ? " restarted" : ""));
            const Json row = inboxRow(c.id, c.language);
            EXPECT_EQ(row.value("lastMessagePreview", Json()), Json(c.line));
            const Json thread = call(QLatin1String(InboxRoutes::kMessagesPath) +
                                     QStringLiteral("?conversationId=%1").arg(c.id))["returnedValue"];
            ASSERT_FALSE(thread.empty());
            EXPECT_EQ(row.value("lastMessageAt", Json()), thread.back()["messageTimestamp"]);
        }
    }
}

// A contact found by the inbox search without a chat says whether it stopped promotions, as the contact
// itself does.
TEST_F(MessagingRoutesTest, AContactFoundWithoutAChatSaysWhetherItStoppedPromotions) {
    std::map<bool, int> checked;
    for (const auto& [phone, c] : contacts()) {
        if (c.value("hasConversation", true) || checked[c["marketingOptOut"] == true] > 0) continue;
        SCOPED_TRACE(phone);
        const Json hits = searched(QString::fromStdString(phone), "en")["contacts"];
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0]["marketingOptOut"], c["marketingOptOut"]);
        ++checked[c["marketingOptOut"] == true];
    }
    EXPECT_EQ(checked[true], 1);
    EXPECT_EQ(checked[false], 1);
}

// A chat started with a contact from a search holds the sent template, carries the contact's name and
// number and the first stage of the sales path, comes first in the list and is found by name and number
// (the contact no longer as one without a chat), after a restart too; the next start gets an id of its
// own and the contact cannot be started again.
TEST_F(MessagingRoutesTest, AChatStartedWithAContactIsListedFirstWithItsTemplateNameAndStage) {
    const QString number = QStringLiteral("96891063352");
    const Json hits = searched(number, "ar")["contacts"];
    ASSERT_EQ(hits.size(), 1u);
    const qint64 contact = hits[0]["id"].get<qint64>();
    EXPECT_EQ(hits[0]["displayName"], "عمر الرواحي");
    const Json answer = startChat(contact, 9, Json::array({"عمر", "1099"}));
    ASSERT_EQ(answer["success"], true) << answer.dump();
    const Json started = answer["returnedValue"];
    const qint64 id = started["id"].get<qint64>();
    EXPECT_EQ(started["contactName"], "عمر الرواحي");
    EXPECT_EQ(started["contactPhone"], "+96891063352");
    EXPECT_EQ(started["salesStage"]["name"], "عميل جديد");
    EXPECT_EQ(started["lastMessageDirection"], 1);

    for (const bool restarted : {false, true}) {
        if (restarted) start();
        SCOPED_TRACE(restarted ? "restarted" : "as started");
        const Json first = searched(QString(), "en")["conversations"][0];
        EXPECT_EQ(first["id"], id);
        EXPECT_EQ(first["contactName"], "Omar Al Rawahi");
        EXPECT_EQ(first["salesStage"]["name"], "New lead");
        EXPECT_EQ(first["lastMessagePreview"], "Hello عمر, your order 1099 is on its way.");
        for (const QString& text : {number, QStringLiteral("عمر الرواحي")}) {
            const Json found = searched(text, "ar");
            ASSERT_EQ(found["conversations"].size(), 1u) << text.toStdString();
            EXPECT_EQ(found["conversations"][0]["id"], id);
            // Another contact of that name may still be found without a chat; this one is not.
            for (const Json& hit : found["contacts"])
                EXPECT_NE(hit["id"], contact);
        }
        const Json thread = call(QLatin1String(InboxRoutes::kMessagesPath) +
                                 QStringLiteral("?conversationId=%1").arg(id))["returnedValue"];
        ASSERT_EQ(thread.size(), 1u);
        EXPECT_EQ(thread[0]["templateName"], "order_update");
        EXPECT_EQ(thread[0]["direction"], 1);
    }
    EXPECT_EQ(startChat(contact, 9, Json::array({"a", "b"}))["success"], false);
    const Json other = searched(QStringLiteral("الرواحي"), "ar")["contacts"];
    ASSERT_FALSE(other.empty());
    const Json next = startChat(other[0]["id"].get<qint64>(), 9, Json::array({"x", "y"}));
    ASSERT_EQ(next["success"], true);
    EXPECT_GT(next["returnedValue"]["id"].get<qint64>(), id);
}

// A chat with a contact shows the contact as it is now: resubscribed from the opt-out list, renamed on
// the contact's page, tagged in the chat; a rename in the chat renames the contact. After a restart too.
TEST_F(MessagingRoutesTest, AChatShowsItsContactAsTheContactIsNow) {
    const Json* chosen = nullptr;
    const std::map<std::string, Json> all = contacts();
    for (const auto& [phone, c] : all)
        if (!chosen && c["marketingOptOut"] == true && c["hasConversation"] == false &&
            c.value("optOut", Json::object()).value("source", "") != "whatsapp" &&
            !c.value("tags", Json::array()).empty())
            chosen = &c;
    ASSERT_TRUE(chosen);
    const Json contact = *chosen;
    const qint64 contactId = contact["id"].get<qint64>();
    const Json started = startChat(contactId, 9, Json::array({"a", "1"}), "en");
    ASSERT_EQ(started["success"], true) << started.dump();
    const qint64 chat = started["returnedValue"]["id"].get<qint64>();
    EXPECT_EQ(started["returnedValue"]["marketingOptOut"], true);
    const auto tagIds = [](const Json& tags) {
        std::set<qint64> ids;
        for (const Json& t : tags)
            ids.insert(t["id"].get<qint64>());
        return ids;
    };
    std::set<qint64> tags = tagIds(contact["tags"]);
    EXPECT_EQ(tagIds(started["returnedValue"]["tags"]), tags);

    ASSERT_EQ(call(QLatin1String(ChannelRoutes::kResubscribePath), "en", "POST",
                   Json{{"ContactId", contactId}})["success"],
              true);
    ASSERT_EQ(call(QLatin1String(ContactRoutes::kSavePath), "en", "POST",
                   Json{{"Id", contactId}, {"Name", "Salma Page"}, {"Email", ""}})["success"],
              true);
    const qint64 complaint = 4;
    ASSERT_FALSE(tags.contains(complaint));
    call(QLatin1String(InboxRoutes::kAddTagPath) +
             QStringLiteral("?conversationId=%1&tagId=%2").arg(chat).arg(complaint),
         "en", "POST");
    tags.insert(complaint);
    for (const bool restarted : {false, true}) {
        if (restarted) start();
        SCOPED_TRACE(restarted ? "restarted" : "as changed");
        const Json row = inboxRow(chat, "en");
        EXPECT_EQ(row["contactName"], "Salma Page");
        EXPECT_EQ(row["marketingOptOut"], false);
        EXPECT_EQ(tagIds(row["tags"]), tags);
        EXPECT_EQ(searched(QStringLiteral("Salma Page"), "en")["conversations"].size(), 1u);
        EXPECT_EQ(tagIds(contacts().at(contact["phoneNumber"].get<std::string>())["tags"]), tags);
    }

    call(QLatin1String(InboxRoutes::kContactNamePath), "en", "POST",
         Json{{"ConversationId", chat}, {"Name", "Salma Chat"}});
    start();
    EXPECT_EQ(contacts().at(contact["phoneNumber"].get<std::string>())["displayName"], "Salma Chat");
    EXPECT_EQ(inboxRow(chat, "ar")["contactName"], "Salma Chat");
}

// A broadcast's recipients are the store's own contacts, by its audience: every contact, those carrying
// any chosen tag, or the numbers of its phone list (a contact's number being that contact, another number
// reached as written), less those who opted out of marketing, whom the price counts apart. The detail names
// each by the contact's name and number as the contacts list shows them, a contact renamed since included,
// after a restart too. The seeded broadcasts reach contacts as well, their skipped ones having opted out.
TEST_F(MessagingRoutesTest, ABroadcastReachesTheStoresOwnContactsByItsAudience) {
    const std::map<std::string, Json> everyone = contacts();
    ASSERT_EQ(everyone.size(), 214u);
    // The first named contact who takes marketing and the first who opted out, for the phone list.
    const Json* taking = nullptr;
    const Json* optedOut = nullptr;
    for (const auto& [phone, c] : everyone) {
        if (!taking && c["marketingOptOut"] == false && c.contains("displayName")) taking = &c;
        if (!optedOut && c["marketingOptOut"] == true) optedOut = &c;
    }
    ASSERT_TRUE(taking && optedOut);
    const std::string stranger = "96899990000";
    struct Case {
        const char* name;
        Json audience;
        std::map<std::string, Json> reached; // the contacts reached or left out, by number
        std::map<std::string, Json> others;  // the numbers that are no contacts, with the row's name
    };
    std::map<std::string, Json> twoTags = contacts(2);
    twoTags.merge(contacts(4));
    ASSERT_LT(twoTags.size(), contacts(2).size() + contacts(4).size()) << "the tags share contacts";
    const std::string takingPhone = (*taking)["phoneNumber"].get<std::string>();
    const std::string optedOutPhone = (*optedOut)["phoneNumber"].get<std::string>();
    const Case cases[] = {
        {"all contacts", Json{{"AllContacts", true}}, everyone, {}},
        {"two tags", Json{{"TagIds", Json::array({2, 4})}}, twoTags, {}},
        {"phone list",
         Json{{"ImportedRecipients", Json::array({Json{{"Name", "Row name"}, {"Phone", "+" + takingPhone}},
                                                  Json{{"Name", ""}, {"Phone", optedOutPhone}},
                                                  Json{{"Name", "Guest"}, {"Phone", stranger}}})}},
         {{takingPhone, *taking}, {optedOutPhone, *optedOut}},
         {{stranger, "Guest"}}},
    };
    std::vector<std::pair<qint64, std::map<std::string, Json>>> created;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json body = c.audience;
        body["TemplateName"] = "eid_offer";
        body["Category"] = 3;
        std::map<std::string, Json> expected = c.others;
        qint64 excluded = 0;
        for (const auto& [phone, contact] : c.reached)
            if (contact["marketingOptOut"] == true)
                ++excluded;
            else
                expected[phone] = contact.value("displayName", Json());
        ASSERT_GT(excluded, 0);
        const Json priced =
            call(QLatin1String(BroadcastRoutes::kPreviewPath), "en", "POST", body)["returnedValue"];
        EXPECT_EQ(priced["resolvedCount"], expected.size());
        EXPECT_EQ(priced["optedOutCount"], excluded);
        const Json answer = call(QLatin1String(BroadcastRoutes::kCreatePath), "en", "POST", body);
        ASSERT_EQ(answer["success"], true) << answer.dump();
        created.emplace_back(answer["returnedValue"]["broadcastId"].get<qint64>(), expected);
    }
    const auto reached = [this](qint64 id) {
        std::map<std::string, Json> out;
        const Json answer = detail(id);
        for (const Json& r : answer["recipients"])
            out[r["phoneNumber"].get<std::string>()] = r["name"];
        return out;
    };
    for (const bool restarted : {false, true}) {
        if (restarted) start();
        for (const auto& [id, expected] : created) {
            SCOPED_TRACE(testing::Message() << "broadcast " << id << (restarted ? " restarted" : ""));
            EXPECT_EQ(detail(id)["broadcast"]["totalRecipients"], expected.size());
            EXPECT_EQ(reached(id), expected);
        }
    }

    // A contact renamed since is named as it is now.
    const Json saved = call(QLatin1String(ContactRoutes::kSavePath), "en", "POST",
                            Json{{"Id", (*taking)["id"]}, {"Name", "Renamed Contact"}});
    ASSERT_EQ(saved["success"], true) << saved.dump();
    EXPECT_EQ(reached(created.back().first)[takingPhone], "Renamed Contact");

    // The seeded broadcast's recipients are contacts too; those it skipped opted out.
    const Json seeded = detail(12)["recipients"];
    ASSERT_EQ(seeded.size(), 120u);
    std::set<std::string> phones;
    for (const Json& r : seeded) {
        const std::string phone = r["phoneNumber"].get<std::string>();
        phones.insert(phone);
        ASSERT_TRUE(everyone.contains(phone)) << r.dump();
        EXPECT_EQ(everyone.at(phone)["marketingOptOut"], r["status"] == 5) << r.dump();
    }
    EXPECT_EQ(phones.size(), seeded.size());
}

// A template sent in a chat, and the one a chat starts with, are paid from the wallet as a single send of
// it is: the price the single send shows, as one wallet line that names the template and the number; a
// free reply inside the 24 hours costs nothing. What was paid is kept across a restart. When the wallet's
// free money does not cover the price, both are refused in the merchant's language: nothing is sent and
// nothing is taken.
TEST_F(MessagingRoutesTest, ATemplateSentInAChatIsPaidFromTheWalletAsASingleSendIs) {
    const double price = call(QLatin1String(BroadcastRoutes::kCostPath), "en", "POST",
                              Json{{"templateId", 9},
                                   {"recipientCountryCode", "OM"}})["returnedValue"]["costInMerchantCurrency"]
                             .get<double>();
    ASSERT_GT(price, 0);
    const auto templateReply = [this](qint64 conversation, const char* language = "en") {
        return call(QLatin1String(InboxRoutes::kTemplateReplyPath) +
                        QStringLiteral("?conversationId=%1").arg(conversation),
                    language, "POST", Json{{"TemplateId", 9}, {"Parameters", Json::array({"Omar", "1099"})}});
    };
    const auto threadSize = [this](qint64 conversation) {
        return call(QLatin1String(InboxRoutes::kMessagesPath) +
                    QStringLiteral("?conversationId=%1").arg(conversation))["returnedValue"]
            .size();
    };
    const double before = available();
    const size_t linesBefore = walletLines().size();

    // Omar's chat, whose window has closed, takes a template.
    ASSERT_EQ(templateReply(78)["success"], true);
    Json lines = walletLines();
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_EQ(lines[0]["typeID"], 3);
    EXPECT_EQ(lines[0]["amountDebited"], price);
    EXPECT_EQ(lines[0]["description"], "WhatsApp (order_update) sent to +971501112233");
    EXPECT_NEAR(available(), before - price, 1e-9);

    // A free reply in Sara's open window is not charged.
    ASSERT_EQ(call(QLatin1String(InboxRoutes::kReplyPath) + QStringLiteral("?conversationId=77"), "en",
                   "POST", Json{{"Text", "On its way"}})["success"],
              true);
    EXPECT_EQ(walletLines().size(), linesBefore + 1);

    // A chat started with a contact.
    const Json hits = searched(QStringLiteral("96891063352"), "ar")["contacts"];
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(startChat(hits[0]["id"].get<qint64>(), 9, Json::array({"عمر", "1099"}))["success"], true);
    lines = walletLines();
    ASSERT_EQ(lines.size(), linesBefore + 2);
    EXPECT_EQ(lines[0]["amountDebited"], price);
    EXPECT_EQ(lines[0]["description"], "WhatsApp (order_update) sent to +96891063352");
    EXPECT_NEAR(available(), before - 2 * price, 1e-9);

    start();
    EXPECT_NEAR(available(), before - 2 * price, 1e-9);
    EXPECT_EQ(walletLines(), lines);

    // Less than one message free: refused, nothing sent, nothing taken.
    store->payments.setBalance(AuthRoutes::kDemoMerchantId, price / 2);
    const size_t omarsThread = threadSize(78);
    const Json other = searched(QStringLiteral("الرواحي"), "ar")["contacts"];
    ASSERT_FALSE(other.empty());
    const qint64 conversations = qint64(store->inbox.conversations.size());
    for (const auto& [language, refusal] : {std::pair{"en", "Your wallet does not cover this message."},
                                            std::pair{"ar", "رصيد المحفظة لا يغطي هذه الرسالة."}}) {
        SCOPED_TRACE(language);
        const Json inChat = templateReply(78, language);
        EXPECT_EQ(inChat["success"], false);
        EXPECT_EQ(inChat["message"], refusal);
        const Json starting = startChat(other[0]["id"].get<qint64>(), 9, Json::array({"x", "y"}), language);
        EXPECT_EQ(starting["success"], false);
        EXPECT_EQ(starting["message"], refusal);
    }
    EXPECT_EQ(threadSize(78), omarsThread);
    EXPECT_EQ(qint64(store->inbox.conversations.size()), conversations);
    bool stillWithoutChat = false;
    const Json found = searched(QStringLiteral("الرواحي"), "ar");
    for (const Json& hit : found["contacts"])
        stillWithoutChat = stillWithoutChat || hit["id"] == other[0]["id"];
    EXPECT_TRUE(stillWithoutChat);
    EXPECT_EQ(walletLines(), lines);
}

// A start with a template the store has not approved sends nothing: the contact still has no chat.
TEST_F(MessagingRoutesTest, AStartWithAnUnknownTemplateIsRefusedAndTheContactStaysWithoutAChat) {
    const Json hits = searched(QStringLiteral("96891063352"), "ar")["contacts"];
    ASSERT_EQ(hits.size(), 1u);
    const qint64 conversations = qint64(store->inbox.conversations.size());
    const Json answer = startChat(hits[0]["id"].get<qint64>(), 999, Json::array());
    EXPECT_EQ(answer["success"], false);
    EXPECT_EQ(answer["message"], "القالب غير موجود");
    EXPECT_EQ(qint64(store->inbox.conversations.size()), conversations);
    EXPECT_EQ(searched(QStringLiteral("96891063352"), "ar")["contacts"].size(), 1u);
}

// A chat whose last entry is an edit's notice shows the text it was edited to, or that a message was
// edited when the notice carries none; a file shows its caption, else its kind.
TEST_F(MessagingRoutesTest, TheInboxRowReadsEditsAndFilesLikeTheChat) {
    const Json edited{{"messageType", 9}, {"notice", "edited"}, {"direction", 0}};
    const Json voice{{"messageType", 4}, {"mediaMimeType", "audio/ogg"}, {"direction", 1}};
    struct Case {
        Json last;
        Json body;
        const char* en;
        const char* ar;
    };
    const Case cases[] = {
        {edited, Json{{"@en", "Received it today."}, {"@ar", "وصلت اليوم."}}, "Received it today.",
         "وصلت اليوم."},
        {edited, Json("  "), "Edited a message", "عُدّلت رسالة"},
        {voice, Json("Call me"), "Call me", "Call me"},
        {voice, Json(), "🎤 Voice message", "🎤 رسالة صوتية"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        Json last = c.last;
        last["id"] = store->inbox.nextMessageId();
        last["conversationId"] = 80;
        last["messageTimestamp"] = "2026-01-02T10:00:00";
        if (!c.body.is_null()) last["body"] = c.body;
        store->inbox.threads["80"].push_back(last);
        for (const auto& [language, line] : {std::pair{"en", c.en}, std::pair{"ar", c.ar}}) {
            const Json row = inboxRow(80, language);
            EXPECT_EQ(row.value("lastMessagePreview", Json()), Json(line)) << language;
            EXPECT_EQ(row.value("lastMessageDirection", Json()), c.last["direction"]);
        }
    }
}

} // namespace
} // namespace velmora::test
