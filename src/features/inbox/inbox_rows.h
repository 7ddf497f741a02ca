#pragma once

// The rows of the inbox list: one per conversation of the page, then, when the search found contacts
// without a conversation, their heading and one row per contact. A painted list: names, previews and tag
// names are drawn as plain text.

#include "features/inbox/inbox_rules.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace velmora::inbox {

class InboxRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { Conversation, ContactsHeading, Contact };
    static constexpr int KindRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    struct Content {
        QList<SharedConversation> conversations;
        QList<InboxContactEntity> contacts;
        qsizetype numberCount = 0;        // the merchant's business numbers
        std::optional<qint64> selectedId; // highlighted (two panes only)
    };
    void setContent(Content content);
    [[nodiscard]] const Content& content() const { return m_content; }

    [[nodiscard]] Kind kindAt(int row) const;
    // The conversation or contact of a row; null for another kind.
    [[nodiscard]] SharedConversation conversationAt(int row) const;
    [[nodiscard]] const InboxContactEntity* contactAt(int row) const;
    // The row of a conversation id, -1 when it is not listed.
    [[nodiscard]] int rowOf(qint64 conversationId) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    // The display role is the row's text as read aloud (the first line, then the second).
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    Content m_content;
};

class InboxRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit InboxRowDelegate(QListView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListView* m_view;
};

// The list itself: rows of varying height that follow the width, one activation per click or Enter.
class InboxRowsView : public QListView {
    Q_OBJECT
public:
    explicit InboxRowsView(QWidget* parent = nullptr);
    [[nodiscard]] InboxRowsModel* rows() const { return m_model; }

signals:
    void rowActivated(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    InboxRowsModel* m_model;
};

} // namespace velmora::inbox
