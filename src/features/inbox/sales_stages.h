#pragma once

// The merchant's sales stages as every messaging screen uses them: the one process-wide copy of the
// stage list, the colour and order rules, the one call that moves a conversation to a stage, the stage
// menu, the coloured stage chip and the line a stage change leaves in a conversation's thread.

#include "models/messaging/inbox_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QFontMetrics;
class QPainter;

namespace velmora::inbox {

class SalesStagesCache {
public:
    SalesStagesCache() = delete;
    // The cached list, loaded first when there is none or `force` asks for a fresh one. A failed load
    // keeps the earlier list; an empty list when none was ever loaded.
    [[nodiscard]] static QCoro::Task<QList<SalesStageEntity>> load(bool force = false);
    // Replaces the cached list (the sales stages editor, with every list the server returns to it).
    static void set(const QList<SalesStageEntity>& stages);
    // The list of this moment, without loading; empty when none is cached.
    [[nodiscard]] static QList<SalesStageEntity> current();
    static void resetForTests();
};

// The stage's colour; blue-grey for a missing or unreadable one.
[[nodiscard]] QColor salesStageColor(const std::optional<QString>& hex);

// The next stage of the path (lost stages are no part of it): the first one when there is no current
// stage; nothing after the last, for a lost stage or an unknown id.
[[nodiscard]] std::optional<SalesStageEntity> nextSalesStageIn(const QList<SalesStageEntity>& stages,
                                                               std::optional<qint64> currentStageId);
// The same over the cached list of this moment.
[[nodiscard]] std::optional<SalesStageEntity> nextSalesStage(std::optional<qint64> currentStageId);

// Moves the conversation to the stage, or takes its stage away (nothing), under the loading overlay;
// reports its own failure and answers nothing then. `page` ends the overlay when it closes first.
[[nodiscard]] QCoro::Task<std::optional<ConversationSalesStageEntity>>
moveChatToSalesStage(qint64 conversationId, std::optional<qint64> stageId, QObject* page = nullptr);

// The entries of the stage menu, in order.
struct SalesStageMenuEntry {
    enum class Kind { Heading, Stage, Divider, Remove };
    Kind kind = Kind::Stage;
    QString text;
    std::optional<SalesStageEntity> stage;
    bool current = false;
};
[[nodiscard]] QList<SalesStageMenuEntry> salesStageMenuEntries(const QList<SalesStageEntity>& stages,
                                                               std::optional<qint64> currentStageId);

// The stage menu under `anchor`, then the move; nothing when it was dismissed, the current stage was
// chosen again, or the move failed.
[[nodiscard]] QCoro::Task<std::optional<ConversationSalesStageEntity>>
pickSalesStage(QWidget* anchor, qint64 conversationId, std::optional<qint64> currentStageId);

// A stage's coloured label: solid on the dark conversation header (`filled`), tinted elsewhere. It is a
// button: the header opens the stage menu from it.
class SalesStageChip : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<QString> color;
        bool byAi = false;
        bool dense = false;
        bool filled = false;
    };
    explicit SalesStageChip(Options options, QWidget* parent = nullptr);
    void setOptions(Options options);
    [[nodiscard]] const Options& options() const { return m_options; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
};

// What a stage chip reads in `room` pixels of `metrics`: the label, cut with "…" where it does not fit and
// read in its own direction (an Arabic name on an English page ends with its "…" after the last word
// shown). A label that ends with the menu's " ▾" keeps it whole after the cut name.
[[nodiscard]] QString salesStageChipText(const QString& label, const QFontMetrics& metrics, int room);

// The centred line a stage change leaves in the thread: "from → to · ✨ Velmora AI · time · Undo".
// The thread paints it in its rows; the widget serves screens that place it themselves.
class SalesStageChangeLine : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString fromName;
        std::optional<QString> toName; // none: the stage was taken away
        std::optional<QString> toColor;
        bool byAi = false;
        QString time;
        bool undo = false; // an "Undo" link
    };
    explicit SalesStageChangeLine(Content content, QWidget* parent = nullptr);

    // The line's text pieces as read: arrow, stage, AI mark, time and the link.
    [[nodiscard]] static QString text(const Content& content);
    // The height the line takes at this width, and its painting; `undoRect` receives the link's place.
    [[nodiscard]] static int heightFor(const Content& content, int width);
    static void paint(QPainter& painter, const QRect& rect, const Content& content,
                      QRect* undoRect = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

signals:
    void undoClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Content m_content;
    QRect m_undo;
};

// The content of the line for a change of the thread.
[[nodiscard]] SalesStageChangeLine::Content stageLineContent(const SalesStageChangeEntity& change, bool undo);

} // namespace velmora::inbox
