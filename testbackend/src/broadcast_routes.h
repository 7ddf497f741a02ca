#pragma once

// The demo store's broadcasts and single sends: broadcasts in every status with their counters and
// recipients (a draft among them, reopened from its stored request), the recipients being the merchant's
// contacts (all of them, or those of the chosen tags, opted-out and blocked ones left out) and the numbers
// of the phone list, price previews in both forms (the
// wallet pays Meta's price for a marketing template; Meta bills the merchant's own account for a
// utility one) with a line per recipient country, the wallet's balance and what is missing from it;
// creating, updating, sending, pausing, cancelling and deleting (a broadcast queued, new or a draft sent,
// holds what it costs in the wallet, and a paused one resumed what its unsent recipients cost unless that
// is held already, each refused when the wallet's free money does not cover it); the workbook import's rows;
// the messaging customers, the price of one message and its send; and the sent-message history, one failed
// entry carrying Meta's error object. The approved templates gain a utility template with an image
// header, a marketing one of medium quality and an authentication one.
// Kept in the store file: the broadcasts, with whom each reaches (its contacts by their ids, the phone list's
// numbers as written), and their history.

#include "core/json.h"
#include "kept_lists.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class BroadcastRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kListPath = "/api/v1/Messaging/WhatsAppBroadcast/GetBroadcasts";
    static constexpr const char* kDetailPath = "/api/v1/Messaging/WhatsAppBroadcast/GetBroadcast";
    static constexpr const char* kPreviewPath = "/api/v1/Messaging/WhatsAppBroadcast/PreviewBroadcast";
    static constexpr const char* kCreatePath = "/api/v1/Messaging/WhatsAppBroadcast/CreateBroadcast";
    static constexpr const char* kUpdatePath = "/api/v1/Messaging/WhatsAppBroadcast/UpdateBroadcast";
    static constexpr const char* kSendPath = "/api/v1/Messaging/WhatsAppBroadcast/SendBroadcast";
    static constexpr const char* kPausePath = "/api/v1/Messaging/WhatsAppBroadcast/PauseBroadcast";
    static constexpr const char* kCancelPath = "/api/v1/Messaging/WhatsAppBroadcast/CancelBroadcast";
    static constexpr const char* kDeletePath = "/api/v1/Messaging/WhatsAppBroadcast/DeleteBroadcast";
    static constexpr const char* kImportPath = "/api/v1/Messaging/WhatsAppBroadcast/ImportNumbersFromExcel";
    static constexpr const char* kCustomersPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppCustomers";
    static constexpr const char* kCostPath = "/api/v1/Messaging/WhatsApp/CalculateWhatsAppMessageCost";
    static constexpr const char* kSendMessagePath = "/api/v1/Messaging/WhatsApp/SendWhatsAppMessage";
    static constexpr const char* kHistoryPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppMessageHistory";
    static constexpr const char* kApprovedTemplatesPath =
        "/api/v1/Messaging/WhatsApp/GetWhatsAppApprovedTemplates";

    // `approvedTemplates`: the store's approved templates as another group keeps and serves them; the
    // broadcast templates join that list (without one, none is served).
    BroadcastRoutes(TestBackend& backend, Json* approvedTemplates = nullptr);

    // The broadcasts as held now (statusText in both languages); tests may change them.
    Json broadcasts;
    Json extraTemplates;
    Json customers;
    Json history;
    // The available balance of the request's merchant's wallet, in OMR, where the payments keep the one
    // wallet; none: a wallet of 25.000.
    std::function<double(const RecordedRequest&)> walletBalance;
    // Holds an amount of the request's merchant's wallet for a queued broadcast (a negative amount lets
    // what is held go again), as a line of the wallet's list; none: nothing is held.
    std::function<void(const RecordedRequest&, double amount, const std::string& description)> holdInWallet;
    // Takes a single send's price (in OMR) from the request's merchant's wallet as a WhatsApp message line;
    // false, and nothing taken, when its free money does not cover it. None: nothing is taken.
    std::function<bool(const RecordedRequest&, double amount, const std::string& description)> chargeWallet;
    // The messaging contacts of the request's merchant as the contacts' routes hold them, whom "all
    // contacts", the tags and the phone list's numbers reach; none: the store has no contacts.
    std::function<const Json&(const RecordedRequest&)> contactsOf;

    // Pays for one template message sent to a number outside this page (a chat's template, a chat started
    // with a contact) as a single send of it is paid: at the same price for the template and the number's
    // country (by its dialling code), as the same wallet line. The refusal, in the request's language,
    // when the wallet's free money does not cover it: nothing is taken and nothing may be sent.
    [[nodiscard]] std::optional<QString> payForTemplate(const RecordedRequest& request, qint64 templateId,
                                                        const std::string& templateName,
                                                        const QString& phone) const;

    // The list a single send's template id is looked up in, for its name in the history (the store's
    // templates where another group keeps them).
    void nameTemplatesFrom(const Json* list) { m_templates = list; }

    [[nodiscard]] Json* find(qint64 id);
    // The price of the broadcast the body describes to the merchant's contacts, against the wallet's
    // available balance.
    [[nodiscard]] Json preview(const Json& body, const Json& contacts, double balance) const;

private:
    void install(TestBackend& backend, Json* approvedTemplates);
    [[nodiscard]] double balanceOf(const RecordedRequest& request) const;
    // The price of one message of a single send's body ({"templateId", "customerId",
    // "recipientCountryCode"}), in OMR, with the country it is priced for.
    [[nodiscard]] std::pair<double, QString> singleSendPrice(const Json& body) const;
    // Takes a message's price from the wallet as the line of a message of that template ("—": none) sent
    // to that number; the refusal when the wallet's free money does not cover it.
    [[nodiscard]] std::optional<QString> pay(const RecordedRequest& request, double cost,
                                             const std::string& templateName, std::string to) const;
    [[nodiscard]] const Json& contactsFor(const RecordedRequest& request) const;
    // Queues the broadcast to whom its request `body` reaches now, as a new broadcast is: settles them and
    // holds what the send will cost in the wallet. The refusal, and nothing changed, when the wallet's free
    // money does not cover it.
    [[nodiscard]] std::optional<QString> queue(const RecordedRequest& request, Json& broadcast,
                                               const Json& body) const;
    // Holds in the wallet what a paused broadcast's recipients not reached yet cost, unless what was held
    // when it was queued still does; the refusal, and nothing held, when the free money does not cover it.
    [[nodiscard]] std::optional<QString> holdRemaining(const RecordedRequest& request, Json& broadcast) const;
    const Json* m_templates = &extraTemplates; // the approved templates a message may name
    qint64 m_lastId = 0;
    qint64 m_lastHistory = 0;
};

} // namespace velmora::testbackend
