#pragma once

// The console's Chat tab: the merchant talks to the assistant as a customer would. The answer streams in
// with a status line, the pictures a tool found, and the tokens and cost of the turn under it. The
// conversation lives only as long as the tab; the whole of it is sent with every message.

#include "features/ai/ai_chat.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QListView;
class QPlainTextEdit;
class QStackedLayout;

namespace velmora::api {
class AiChatStream;
}

namespace velmora {
class ProgressRing;
}

namespace velmora::ai {

// The pictures of the conversation's tools, fetched once each (http and https addresses only).
class ChatPictures : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The picture, or null while it loads and when it cannot be had (`failed` tells them apart).
    [[nodiscard]] QImage picture(const QString& address);
    [[nodiscard]] bool failed(const QString& address) const { return m_failed.contains(address); }

signals:
    void arrived(const QString& address);

private:
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};

// The bubbles as a list model: one row per bubble, the bubble itself under Qt::UserRole.
class ChatBubbleModel : public QAbstractListModel {
public:
    explicit ChatBubbleModel(ChatConversation& chat, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_chat(chat) {}
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] const ChatBubble* bubble(const QModelIndex& index) const;
    void toggleExpanded(const QModelIndex& index);
    // After the conversation changed: rows added at the end, the last row changed, or everything.
    void appended(int count);
    void lastChanged();
    void changedAll();

private:
    ChatConversation& m_chat;
    int m_rows = 0;
};

class AiConsoleChatTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleChatTab(QWidget* parent = nullptr);
    ~AiConsoleChatTab() override;

    // Sends the composer's text (nothing for a blank one or while an answer runs).
    void send();
    // Cancels a running answer and empties the conversation; the welcome view returns.
    void clearChat();

    [[nodiscard]] const ChatConversation& conversation() const { return m_chat; }
    [[nodiscard]] QPlainTextEdit* composer() const { return m_composer; }
    [[nodiscard]] QAbstractButton* sendButton() const { return m_send; }
    [[nodiscard]] QListView* list() const { return m_list; }
    [[nodiscard]] ChatBubbleModel* model() const { return m_model; }
    [[nodiscard]] QWidget* welcome() const { return m_welcome; }
    [[nodiscard]] QWidget* statusLine() const { return m_statusRow; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool streaming() const { return m_stream != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEvent(int turn, const AiChatEventEntity& event);
    void onDone(int turn);
    void stopStream();
    void redraw();
    void retranslate();
    void scrollToEnd();
    void fitComposer();

    ChatConversation m_chat;
    ChatBubbleModel* m_model;
    ChatPictures* m_pictures;
    api::AiChatStream* m_stream = nullptr; // the running answer, a child of the tab
    int m_turn = 0;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_welcome = nullptr;
    QLabel* m_welcomeLine = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_statusRow = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_composer = nullptr;
    QAbstractButton* m_send = nullptr;
    ProgressRing* m_sendRing = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace velmora::ai
