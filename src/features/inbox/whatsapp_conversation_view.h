#pragma once

// One conversation of the messaging inbox, live through a hub connection of its own: the thread, the
// header with the contact and the sales stage, the tags bar, the website visitor bar of chat-box
// conversations, and the composer (or, with the 24-hour window closed, the strip that offers a
// template). The inbox shows it in its right pane or alone; each conversation gets a screen of its own.
//
// The conversation record is shared with the inbox row that opened it: the screen writes its tags,
// sales stage and contact name, so the row shows the change without a reload.

#include "features/inbox/conversation_rules.h"
#include "features/inbox/conversation_thread_view.h"
#include "features/inbox/media_rules.h"
#include "models/messaging/contact_records.h"
#include "models/messaging/inbox_message_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
class QUrl;
class QToolButton;
class QVBoxLayout;

namespace velmora {
class ListStatePanel;
}
namespace velmora::net {
class ResultState;
}
namespace velmora::net::signalr {
class HubConnection;
}

namespace velmora::inbox {

class ChatBoxVisitorBar;
class ConversationTagsBar;
class EmojiGrid;
class MessagePlayer;
class SalesStageChip;

using SharedConversation = std::shared_ptr<InboxConversationEntity>;

class WhatsappConversationView : public QWidget {
    Q_OBJECT
public:
    // The messaging contact editor the title opens for the conversation's contact: it saves the contact
    // itself and gives the saved record, or nothing when it was closed. While none is set, the title
    // opens the rename dialog.
    using ContactEditor =
        std::function<QCoro::Task<std::optional<ContactRowEntity>>(QWidget*, ContactRowEntity)>;
    static void setContactEditor(ContactEditor editor);

    // `onBack`: when given, the header shows a back button that calls it.
    explicit WhatsappConversationView(SharedConversation conversation, std::function<void()> onBack = {},
                                      QWidget* parent = nullptr);
    ~WhatsappConversationView() override;
    // The inbox moves the screen between its pane (no back button) and the whole window (one).
    void setOnBack(std::function<void()> onBack);

    [[nodiscard]] qint64 conversationId() const;
    [[nodiscard]] const InboxConversationEntity& conversation() const { return *m_conversation; }
    [[nodiscard]] const ConversationThread& thread() const { return m_thread; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool windowOpen() const { return m_windowOpen; }
    [[nodiscard]] bool stagesEnabled() const { return m_stagesEnabled; }
    [[nodiscard]] const std::optional<ConversationSalesStageEntity>& salesStage() const {
        return m_salesStage;
    }
    [[nodiscard]] const QList<SalesStageChangeEntity>& stageHistory() const { return m_context.history; }
    [[nodiscard]] const QList<InboxTagEntity>& tags() const { return m_tags; }
    [[nodiscard]] const QList<InboxTagEntity>& allTags() const { return m_allTags; }
    [[nodiscard]] const std::optional<InboxMessageEntity>& replyTo() const { return m_replyTo; }
    [[nodiscard]] const QSet<qint64>& selectedIds() const { return m_context.selected; }
    // The selected ids in the order they were selected.
    [[nodiscard]] const QList<qint64>& selectionOrder() const { return m_selectionOrder; }
    [[nodiscard]] bool forwarding() const { return m_forwarding; }
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] int recordedSeconds() const { return m_recordElapsed; }
    [[nodiscard]] bool dragOver() const { return m_dragOver; }
    [[nodiscard]] bool selectionMode() const { return !m_context.selected.isEmpty(); }
    [[nodiscard]] net::signalr::HubConnection* hub() const { return m_hub; }

    // The parts a person uses (tests drive them).
    [[nodiscard]] ThreadView* threadView() const { return m_threadView; }
    [[nodiscard]] QPlainTextEdit* composer() const { return m_input; }
    [[nodiscard]] QToolButton* sendButton() const { return m_send; }
    [[nodiscard]] QToolButton* emojiButton() const { return m_emojiButton; }
    [[nodiscard]] EmojiGrid* emojiPanel() const { return m_emoji; }
    [[nodiscard]] QWidget* composerRow() const { return m_composerRow; }
    [[nodiscard]] QWidget* closedWindowStrip() const { return m_closedStrip; }
    [[nodiscard]] QPushButton* sendTemplateButton() const { return m_sendTemplate; }
    [[nodiscard]] QWidget* replyPreview() const { return m_replyBar; }
    [[nodiscard]] SalesStageChip* stageChip() const { return m_stageChip; }
    [[nodiscard]] QPushButton* nextStageChip() const { return m_nextStage; }
    [[nodiscard]] ConversationTagsBar* tagsBar() const { return m_tagsBar; }
    [[nodiscard]] ChatBoxVisitorBar* visitorBar() const { return m_visitorBar; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* phoneLabel() const { return m_phone; }
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] QToolButton* attachButton() const { return m_attach; }
    [[nodiscard]] QToolButton* microphoneButton() const { return m_microphone; }
    [[nodiscard]] QToolButton* discardButton() const { return m_discard; }
    [[nodiscard]] QLabel* recordingClock() const { return m_recordClock; }
    [[nodiscard]] QWidget* recordingStrip() const { return m_recordStrip; }
    [[nodiscard]] QToolButton* forwardButton() const { return m_forward; }
    [[nodiscard]] QToolButton* editContactButton() const { return m_editContact; }
    [[nodiscard]] QWidget* dropLayer() const { return m_dropLayer; }
    [[nodiscard]] QWidget* dropTarget() const { return m_dropTarget; }

    // What the composer, the header and the menus do.
    void sendFreeForm();
    QCoro::Task<> openTemplatePicker();
    void insertEmoji(const QString& emoji);
    void toggleEmojiPanel();
    void setReplyTo(const std::optional<InboxMessageEntity>& message);
    QCoro::Task<> pickStage();
    QCoro::Task<> moveToNextStage();
    void applySalesStage(const ConversationSalesStageEntity& stage);
    QCoro::Task<> undoStageMove(qsizetype stageIndex);
    QCoro::Task<> showMessageMenu(qsizetype messageIndex, const QPoint& globalPos);
    void runMessageAction(MessageAction action, qint64 messageId);
    QCoro::Task<> react(qint64 messageId);
    void startSelection(qint64 messageId);
    void toggleSelect(qint64 messageId);
    void clearSelection();
    QCoro::Task<> toggleTag(InboxTagEntity tag, bool add);
    QCoro::Task<> reapplyTag(InboxTagEntity tag);
    QCoro::Task<> openTagPicker();
    void openAd(qsizetype messageIndex);
    // A picture opens full-window; a document tile saves its file.
    void openMedia(qsizetype messageIndex);
    // Downloads the message's medium again and offers to save it.
    QCoro::Task<> saveMedia(qint64 messageId);

    // Files: the attach button, a picked file, a pasted or dropped one, and the upload.
    QCoro::Task<> showAttachSheet();
    enum class PickKind { Photo, Video, Document };
    QCoro::Task<> pickAndSend(PickKind kind);
    QCoro::Task<> handleIncomingFile(PastedFile file);
    QCoro::Task<> pasteFromClipboard(bool fromSheet = false);
    QCoro::Task<> dropFiles(QList<QUrl> files);
    // Adds the optimistic message and starts the upload. Without `captionOverride` the composer's text
    // is the caption and the composer is cleared.
    void sendMedia(QByteArray bytes, QString fileName, QString mime,
                   std::optional<QString> captionOverride = std::nullopt, bool voice = false);

    // Voice notes.
    QCoro::Task<> startRecording();
    QCoro::Task<> stopRecordingAndSend();
    void discardRecording(bool notify = true);

    // The contact's name, and forwarding the selected messages.
    QCoro::Task<> openContactEditor();
    QCoro::Task<> openRenameDialog();
    QCoro::Task<> forwardSelected();

signals:
    // Ctrl+V or Meta+V anywhere in the window; the key still reaches the focused control.
    void pasteRequested();
    // The conversation's tags changed (a toggle, its rollback, a hub event).
    void tagsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void buildComposer(QVBoxLayout* column);
    void retranslate();
    void redraw();
    void redrawHeader();
    void redrawComposer();
    void redrawThread();
    void redrawTags();
    void scrollToBottom(bool animated = true);

    QCoro::Task<> load();
    // Ends the loading: the thread's rows are made and shown at its end.
    void showThread();
    // The stage history has come (or there is none to come).
    void historyLoaded();
    QCoro::Task<> markRead();
    QCoro::Task<> loadTags();
    QCoro::Task<> loadSalesStage();
    QCoro::Task<> connectSignalR();
    QCoro::Task<> resyncAfterReconnect();
    QCoro::Task<> loadAdThumbnail(QString address);
    QCoro::Task<> loadPicture(qint64 messageId, std::optional<QString> mime);
    // Where the thread's picture of the message is kept among the shared pictures.
    [[nodiscard]] QString pictureKey(qint64 messageId) const;
    QCoro::Task<> sendInBackground(qint64 temporaryId, QString text, std::optional<qint64> replyToMessageId);
    QCoro::Task<> sendMediaInBackground(qint64 temporaryId, QByteArray bytes, QString fileName, QString mime,
                                        QString caption, std::optional<qint64> replyToMessageId, bool voice);
    void completeSend(qint64 temporaryId, const net::ResultState& response);
    QCoro::Task<std::optional<QString>> confirmAttachment(PastedFile file);
    void endRecordingUi(bool notify = true);
    void tickRecording();
    QCoro::Task<> forwardFromDevice(ForwardResultEntity& result);
    void reportForwardResult(const std::optional<ForwardResultEntity>& result, const QString& message);
    void setDragOver(bool over);
    void placePlayers();
    void registerHubHandlers(net::signalr::HubConnection& hub);
    void onMessageAdded(const Json& payload);
    void onConversationUpserted(const Json& payload);
    void onTagsChanged(const Json& payload);
    void onSalesStageChanged(const Json& payload);
    void onMessageRevoked(const Json& payload);
    void onStatusChanged(const Json& payload);
    void onTranscribed(const Json& payload);
    void onReaction(const Json& payload);
    [[nodiscard]] bool forThisConversation(const Json& payload, const char* key) const;
    void setTags(const QList<InboxTagEntity>& tags);
    [[nodiscard]] bool hasTag(qint64 tagId) const;

    SharedConversation m_conversation;
    std::function<void()> m_onBack;
    ConversationThread m_thread;
    ThreadContext m_context;
    TemporaryMessageIds m_temporaryIds;
    bool m_loading = true;
    bool m_messagesLoaded = false;
    bool m_historyAwaited = true;
    bool m_windowOpen = false;
    bool m_stagesEnabled = false;
    bool m_showEmoji = false;
    std::optional<ConversationSalesStageEntity> m_salesStage;
    std::optional<InboxMessageEntity> m_replyTo;
    QList<InboxTagEntity> m_tags;
    QList<InboxTagEntity> m_allTags;
    QPointer<net::signalr::HubConnection> m_hub;
    const QEvent* m_lastPasteKey = nullptr;
    QSet<QString> m_thumbnailsAsked;
    QSet<qint64> m_picturesLoading;
    // The bytes of files sent from this screen, by temporary id, until the server's copy arrives.
    QHash<qint64, QByteArray> m_localMedia;
    QList<qint64> m_selectionOrder;
    bool m_forwarding = false;
    bool m_dragOver = false;
    bool m_recording = false;
    bool m_recordStarting = false;
    bool m_recordFlac = false;
    int m_recordElapsed = 0;
    QString m_recordPath;
    QTimer* m_recordTimer = nullptr;
    QHash<qint64, QPointer<MessagePlayer>> m_players;

    ThreadModel* m_model = nullptr;
    ThreadView* m_threadView = nullptr;
    QStackedLayout* m_threadStack = nullptr;
    ListStatePanel* m_threadState = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_selectionHeader = nullptr;
    QLabel* m_selectionCount = nullptr;
    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_phone = nullptr;
    QWidget* m_optOut = nullptr;
    QLabel* m_optOutText = nullptr;
    SalesStageChip* m_stageChip = nullptr;
    QPushButton* m_nextStage = nullptr;
    QToolButton* m_editContact = nullptr;
    ConversationTagsBar* m_tagsBar = nullptr;
    ChatBoxVisitorBar* m_visitorBar = nullptr;
    QWidget* m_replyBar = nullptr;
    QLabel* m_replySender = nullptr;
    QLabel* m_replyText = nullptr;
    QWidget* m_composerArea = nullptr;
    QWidget* m_composerRow = nullptr;
    QToolButton* m_attach = nullptr;
    QToolButton* m_emojiButton = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QToolButton* m_microphone = nullptr;
    QToolButton* m_send = nullptr;
    QToolButton* m_discard = nullptr;
    QWidget* m_recordStrip = nullptr;
    QWidget* m_recordDot = nullptr;
    QLabel* m_recordClock = nullptr;
    QLabel* m_recordHint = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_endSelection = nullptr;
    QWidget* m_dropTarget = nullptr;
    QWidget* m_dropLayer = nullptr;
    EmojiGrid* m_emoji = nullptr;
    QWidget* m_closedStrip = nullptr;
    QLabel* m_closedText = nullptr;
    QPushButton* m_sendTemplate = nullptr;
};

} // namespace velmora::inbox

Q_DECLARE_METATYPE(velmora::inbox::SharedConversation)
