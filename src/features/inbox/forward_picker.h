#pragma once

// Choosing up to ten conversations to forward messages to: a searchable list of the inbox's
// conversations with whether each one's 24-hour window is open. Only the answer to the newest search is
// shown.

#include "models/messaging/inbox_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {
class ListStatePanel;
}

namespace velmora::inbox {

inline constexpr int kMostForwardTargets = 10;

// "3 messages selected", "1 message selected"; in Arabic "3 رسالة محددة".
[[nodiscard]] QString forwardCountText(int selectedMessages);

class ForwardPicker : public QWidget {
    Q_OBJECT
public:
    explicit ForwardPicker(int selectedMessages, QWidget* parent = nullptr);

    // As wide as the style table has it; a narrow window's dialog gives it less.
    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] QLineEdit* search() const { return m_search; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QPushButton* forwardButton() const { return m_forward; }
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] bool loading() const { return m_query.busy(); }
    [[nodiscard]] const QList<InboxConversationEntity>& conversations() const { return m_query.rows(); }
    // The ticked conversations, in the order they were ticked.
    [[nodiscard]] QList<InboxConversationEntity> chosen() const;
    // Ticks or unticks; a tick past the tenth is refused with a message (false).
    bool toggle(const InboxConversationEntity& conversation, bool selected);
    // The conversations for the search text now, at once.
    void load();

signals:
    void forwardClicked();

private:
    void redraw();
    void showRows();
    void retranslate();

    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    // The spinner before the first answer, and the empty text.
    ListStatePanel* m_state = nullptr;
    QPushButton* m_forward = nullptr;
    int m_selectedMessages = 0;
    // The conversations found for the search (typing waits for a pause; Enter searches at once).
    ListQuery<InboxConversationEntity> m_query;
    QList<qint64> m_order;                          // ticked ids, oldest first
    QMap<qint64, InboxConversationEntity> m_chosen; // by id
};

// Opens the picker over the context's window; the chosen conversations, or nothing when it was closed.
[[nodiscard]] QCoro::Task<std::optional<QList<InboxConversationEntity>>>
showForwardPicker(QWidget* context, int selectedMessages);

} // namespace velmora::inbox
