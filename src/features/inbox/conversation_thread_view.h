#pragma once

// The thread of the conversation screen as a model and a view: one row per message, day separator and
// stage change line, painted by a delegate, so that only the rows in sight are drawn however long the
// thread is.

#include "features/inbox/conversation_rules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace velmora::inbox {

// What the rows read besides the messages: the conversation, the stage history, the selection and the
// current stage (for the undo of an AI move).
struct ThreadContext {
    std::shared_ptr<InboxConversationEntity> conversation;
    QList<SalesStageChangeEntity> history;
    QSet<qint64> selected;
    std::optional<qint64> currentStageId;
    // The ad cards' thumbnails that have arrived, by address.
    QHash<QString, QImage> adThumbnails;
    // The pictures of image and sticker messages by server id: looked up when first painted; a failed
    // lookup stays failed while the screen lives. The pictures themselves are kept in the shared picture
    // cache, decoded at the size they are shown: `pictureWanted` gives the picture, or a null image
    // while it is on its way.
    struct Picture {
        enum class State { Loading, Failed, Ready } state = State::Loading;
    };
    QHash<qint64, Picture> pictures;
    std::function<QImage(qint64 messageId)> pictureWanted;
    // The pictures of files sent from this screen, by temporary id, until the server's copy arrives.
    QHash<qint64, QImage> localPictures;
};

class ThreadModel : public QAbstractListModel {
    Q_OBJECT
public:
    ThreadModel(const ConversationThread& thread, const ThreadContext& context, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    // Reads the thread and the context again: rows added at the end are inserted, an unchanged row
    // list repaints in place, any other change rebuilds the rows.
    void refresh();

    [[nodiscard]] const QList<ThreadRow>& rows() const { return m_rows; }
    [[nodiscard]] const ThreadRow& row(int i) const { return m_rows[i]; }
    [[nodiscard]] const InboxMessageEntity& message(const ThreadRow& row) const {
        return m_thread.messages()[row.message];
    }
    [[nodiscard]] const SalesStageChangeEntity& change(const ThreadRow& row) const {
        return m_context.history[row.stage];
    }
    [[nodiscard]] const ThreadContext& context() const { return m_context; }
    [[nodiscard]] const ConversationThread& thread() const { return m_thread; }
    // The row of the message with that id; -1 when it is not shown.
    [[nodiscard]] int rowOfMessage(qint64 id) const;
    // Whether the change of a stage row offers its undo now.
    [[nodiscard]] bool undoOffered(const ThreadRow& row) const;

private:
    const ConversationThread& m_thread;
    const ThreadContext& m_context;
    QList<ThreadRow> m_rows;
    QList<qint64> m_rowKeys; // what each row shows, to tell an append from a rebuild
    // What each row was drawn from, to tell the rows that changed.
    QList<size_t> m_rowStamps;
    [[nodiscard]] size_t stamp(const ThreadRow& row, size_t shared) const;
};

// The parts of one painted row, in the row's own coordinates.
struct BubbleGeometry {
    int height = 0;
    QRect bubble;
    QRect mark;   // the selection circle
    QRect adCard; // an incoming message's ad card
    QRect undo;   // a stage row's "Undo" link
    QRect media;  // a picture, document tile or player
    enum class Media { None, Picture, Document, Audio, Video } mediaKind = Media::None;
};

class ThreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ThreadDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The geometry of a row at that width (in row coordinates).
    [[nodiscard]] static BubbleGeometry geometry(const ThreadModel& model, int row, int width);
};

class ThreadView : public QListView {
    Q_OBJECT
public:
    explicit ThreadView(ThreadModel& model, QWidget* parent = nullptr);

    [[nodiscard]] ThreadModel& threadModel() const { return m_model; }
    // Brings the end into view, over 250 ms or at once, and keeps it there while rows are added or laid
    // out again (the stage history arriving after the messages), until the person scrolls. A row's
    // height is known from its message alone: no picture or player that arrives changes it.
    void scrollToEnd(bool animated);
    // The width rows are laid out at: the view's less the scroll bar's, whether the bar shows or not, so
    // that rows keep their heights when it comes or goes. Without the bar its place stays free.
    [[nodiscard]] int rowWidth() const;
    // The part of an item's rect its row is drawn in.
    [[nodiscard]] QRect rowRect(const QRect& itemRect) const;
    [[nodiscard]] QRect rowRect(const QModelIndex& index) const { return rowRect(visualRect(index)); }
    // How many times rows were laid out, counting from the first time there were any.
    [[nodiscard]] int layoutPasses() const { return m_layoutPasses; }
    void doItemsLayout() override;

signals:
    void menuRequested(qsizetype messageIndex, const QPoint& globalPos);
    void selectionToggled(qsizetype messageIndex);
    void adClicked(qsizetype messageIndex);
    void undoClicked(qsizetype stageIndex);
    // A picture or document tile was clicked.
    void mediaClicked(qsizetype messageIndex);
    // Rows were laid out or scrolled: the players over the rows follow.
    void rowsPlaced();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ThreadModel& m_model;
    QVariantAnimation* m_scroll = nullptr;
    int m_layoutPasses = 0;
    // What the rows were last laid out for: their width, and whether rows came, went or moved since.
    int m_laidOutWidth = -1;
    bool m_rowsChanged = true;
    bool m_followEnd = false;
};

} // namespace velmora::inbox
