#pragma once

// The demo store's messaging inbox: conversations on WhatsApp, the website chat box and Instagram with
// their threads, tags and sales stages, the merchant's tags, stages and approved templates, and the
// website visitor of the chat-box conversation. Sending, reacting, tagging and moving a stage change the
// held data and push the hub events the backend sends for them; a chat whose 24-hour window has closed
// refuses free text, media and forwarded messages, and takes a template. Texts people wrote come in the
// language of the request's "Accept-Language".
// Kept in the store file: the conversations, threads, tags, sales stages and their AI switch, history,
// templates, the chat box visitor, and the media the merchant sent or forwarded (kept files).

#include "core/json.h"
#include "kept_files.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class InboxRoutes : public QObject {
    Q_OBJECT
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kMessagesPath = "/api/v1/Messaging/WhatsApp/GetConversationMessages";
    static constexpr const char* kMarkReadPath = "/api/v1/Messaging/WhatsApp/MarkConversationRead";
    static constexpr const char* kReplyPath = "/api/v1/Messaging/WhatsApp/SendConversationReply";
    static constexpr const char* kTemplateReplyPath =
        "/api/v1/Messaging/WhatsApp/SendConversationTemplateReply";
    static constexpr const char* kReactionPath = "/api/v1/Messaging/WhatsApp/SendConversationReaction";
    static constexpr const char* kTagsPath = "/api/v1/Messaging/WhatsApp/GetTags";
    static constexpr const char* kCreateTagPath = "/api/v1/Messaging/WhatsApp/CreateTag";
    static constexpr const char* kUpdateTagPath = "/api/v1/Messaging/WhatsApp/UpdateTag";
    static constexpr const char* kDeleteTagPath = "/api/v1/Messaging/WhatsApp/DeleteTag";
    static constexpr const char* kTagStatsPath = "/api/v1/Messaging/WhatsApp/GetOverviewTagStats";
    static constexpr const char* kAddTagPath = "/api/v1/Messaging/WhatsApp/AddTagToConversation";
    static constexpr const char* kRemoveTagPath = "/api/v1/Messaging/WhatsApp/RemoveTagFromConversation";
    static constexpr const char* kStagesPath = "/api/v1/Messaging/SalesStages/GetStages";
    static constexpr const char* kStagePath = "/api/v1/Messaging/SalesStages/GetConversationStage";
    static constexpr const char* kHistoryPath = "/api/v1/Messaging/SalesStages/GetConversationHistory";
    static constexpr const char* kSetStagePath = "/api/v1/Messaging/SalesStages/SetConversationStage";
    static constexpr const char* kSaveStagePath = "/api/v1/Messaging/SalesStages/SaveStage";
    static constexpr const char* kDeleteStagePath = "/api/v1/Messaging/SalesStages/DeleteStage";
    static constexpr const char* kReorderStagesPath = "/api/v1/Messaging/SalesStages/Reorder";
    static constexpr const char* kSetupStagesPath = "/api/v1/Messaging/SalesStages/SetupDefaults";
    static constexpr const char* kStageAiPath = "/api/v1/Messaging/SalesStages/SetAi";
    static constexpr const char* kTestStageAiPath = "/api/v1/Messaging/SalesStages/TestAi";
    static constexpr const char* kStagePiePath = "/api/v1/Messaging/SalesStages/GetOverviewPie";
    static constexpr const char* kStageChatsPath = "/api/v1/Messaging/SalesStages/GetOverviewStageChats";
    static constexpr const char* kVisitorPath = "/api/v1/Messaging/ChatBoxSettings/Visitor";
    static constexpr const char* kBlockVisitorPath = "/api/v1/Messaging/ChatBoxSettings/BlockVisitor";
    static constexpr const char* kApprovedTemplatesPath =
        "/api/v1/Messaging/WhatsApp/GetWhatsAppApprovedTemplates";
    static constexpr const char* kMediaPath = "/api/v1/Messaging/WhatsApp/GetConversationMedia";
    static constexpr const char* kMediaReplyPath = "/api/v1/Messaging/WhatsApp/SendConversationMediaReply";
    static constexpr const char* kForwardPath = "/api/v1/Messaging/WhatsApp/ForwardMessages";
    static constexpr const char* kContactNamePath = "/api/v1/Messaging/WhatsApp/UpdateContactName";
    static constexpr const char* kConversationsPath = "/api/v1/Messaging/WhatsApp/GetConversations";
    static constexpr const char* kSearchPath = "/api/v1/Messaging/WhatsApp/SearchInbox";
    static constexpr const char* kNumbersPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppNumbers";

    struct Options {
        // The customer answers the merchant's replies a few seconds later, and sent messages are
        // delivered and read (the demo program; tests push what they need themselves).
        bool liveReplies = false;
        // Whether the inbox answers the business numbers call; the demo store's numbers are the
        // channels' (ChannelRoutes), which serve it there.
        bool servesNumbers = true;
    };
    InboxRoutes(TestBackend& backend, Options options);
    explicit InboxRoutes(TestBackend& backend)
        : InboxRoutes(backend, Options{}) {}

    // The conversations as held now (typed texts still in both languages); tests may change them.
    Json conversations;
    // The threads, by conversation id (as text).
    Json threads;
    Json tags;
    Json stages;
    bool stagesAi = true;
    Json history; // by conversation id (as text)
    Json templates;
    // The approved templates as the store's template list holds them, answered and sent in place of
    // `templates`; none: `templates`.
    std::function<Json()> approvedTemplates;
    Json visitor;
    // The media the server holds, by message id; a media message missing here is gone from WhatsApp.
    struct StoredMedia {
        QByteArray bytes;
        QByteArray contentType;
    };
    QHash<qint64, StoredMedia> media;
    KeptFiles files; // the media the merchant sent or forwarded, across a restart

    // The merchant's two business numbers; the conversations name theirs by "phoneNumberRowId".
    Json numbers;
    // The contacts the conversations name by "contactId" (the demo merchant's, as ContactRoutes holds
    // them). A conversation whose contact is among them reads the contact's name, opt-out and tags from it,
    // so that what the contact's page and the opt-out list change shows in the chat, and a rename or a tag
    // change in the chat changes the contact; none, or a contact not among them: as the conversation
    // carries them.
    Json* contactRecords = nullptr;
    // The contacts an inbox search finds without a conversation, for a search text; none when unset.
    std::function<Json(const RecordedRequest&, const QString& search)> contactHits;

    // The picture WhatsApp no longer keeps in the first chat is there after all (the demo program, whose
    // seeded media all show; its long thread still holds pictures the server lost).
    void keepLostPicture();
    // Sixty more chats on every channel and both numbers, over the last six weeks, with tags, stages and
    // ads (the demo program; tests that page or filter the inbox add them too).
    void addCrowd();
    // A long-standing customer's chat of 5,000 messages over two years, holding every kind a thread
    // shows: texts short and long in both scripts, pictures with and without caption, stickers, videos,
    // voice notes with and without a transcript, documents, locations, template messages, quotes,
    // reactions, edits, revocations and an ad's first message (the demo program; the long thread's
    // benchmark reads it through thread()).
    static constexpr qint64 kLongThreadId = 90;
    static constexpr int kLongThreadMessages = 5000;
    void addLongThread();
    // The approved marketing templates the cart-recovery campaigns send, with their buttons (the demo
    // program; the campaign editor's tests add them too).
    void addMarketingTemplates();
    [[nodiscard]] static Json marketingTemplates();
    // A customer writes: the message goes into the thread and the hub sends "MessageAdded" and
    // "ConversationUpserted".
    void receive(qint64 conversationId, Json body, bool arabic = false);

    // Pays for a template message the merchant sends to a number (a chat's, or a contact's that a chat
    // starts with) before it goes; the refusal, in the request's language, when it cannot be paid, and
    // nothing is sent then. None: a template costs nothing here.
    std::function<std::optional<QString>(const RecordedRequest&, qint64 templateId,
                                         const std::string& templateName, const QString& phone)>
        payForTemplate;

    // The merchant starts a conversation with a contact (a record of ContactRoutes) by sending it the
    // approved template the request names ("TemplateId", "Parameters"), paid for as it goes: the
    // conversation carries the contact's name and number, starts in the first stage of the sales path,
    // holds the sent template and comes first, in the request's language. A null conversation, nothing
    // held, and the refusal in the request's language, when the request names no approved template or
    // the template cannot be paid.
    struct Started {
        Json conversation;
        QString refusal;
    };
    [[nodiscard]] Started startConversation(const Json& contact, const RecordedRequest& request);
    // The refusal of a send that names no approved template, in the request's language.
    [[nodiscard]] static QString templateMissing(const RecordedRequest& request);

    // The conversation with that id, in the language asked; null when there is none.
    [[nodiscard]] Json conversation(qint64 id, bool arabic) const;
    // A held conversation as an answer shows it: its stage's and tags' names and colours as those
    // records are now, its last message as its thread holds it now, in the language asked.
    [[nodiscard]] Json shown(Json conversation, bool arabic) const;
    [[nodiscard]] Json shownConversations(bool arabic) const;
    [[nodiscard]] Json thread(qint64 id, bool arabic) const;
    // A message id no message has yet.
    [[nodiscard]] qint64 nextMessageId();
    // The counter moved past every message the threads hold (the seeds then count on from it).
    void passMessageIds();

signals:
    // The inbox changed what it holds by its own timer, with no request: a customer answered, a sent
    // message was delivered or read.
    void changedByItself();

private:
    void install();
    void installStageEditing();
    // The stage list as GetStages answers it: each stage with the number of conversations in it.
    [[nodiscard]] Json stageList(bool arabic) const;
    Json& heldConversation(qint64 id);
    void pushAdded(const Json& message, bool arabic);
    // "MessageStatusChanged" for a message of the thread, whose held copy takes the status.
    void pushStatus(qint64 conversationId, qint64 messageId, qint64 status);
    void answerLater(qint64 conversationId, bool arabic);
    // A message the merchant sent goes out, then (with live replies) is delivered and read, whatever it
    // holds: a text, a file, a template or a forwarded message.
    void deliver(qint64 conversationId, qint64 messageId);
    // The contact a held conversation refers to, among the contact records; none when it has none there.
    [[nodiscard]] Json* contactOf(const Json& conversation) const;
    // The message that sends the approved template the request names to that number, with its parameters
    // filled in, paid for; null, with the refusal, when there is no such template or it cannot be paid.
    [[nodiscard]] Json templateMessage(const RecordedRequest& request, qint64 conversationId,
                                       const QString& phone, QString& refusal);

    TestBackend& m_backend;
    Options m_options;
    qint64 m_lastMessageId = 5000;
    [[nodiscard]] std::optional<StoredMedia> mediaOf(qint64 messageId);
    void keepMedia(qint64 messageId, const StoredMedia& stored);
};

} // namespace velmora::testbackend
