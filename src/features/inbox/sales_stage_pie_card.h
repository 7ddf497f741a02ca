#pragma once

// The messaging overview's card of one month's sales stages: how many conversations reached their
// current stage in that month, as a pie with a legend. A slice or a legend row opens the list of those
// conversations, page by page, and each opens its conversation.

#include "models/messaging/inbox_records.h"
#include "models/messaging/sales_stage_records.h"
#include "ui/card.h"

#include <QColor>
#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora::inbox {

// A slice's colour: the stage's, drawn 60 % of the way to grey for a stage where no sale happened.
[[nodiscard]] QColor pieSliceColor(const SalesStagePieSliceEntity& slice);
// The share of the total in whole percent, halves away from zero; 0 without a total.
[[nodiscard]] int piePercent(qint64 count, qint64 total);
// The text on a drawn slice: "42%" from 8 % on, nothing below.
[[nodiscard]] QString pieSliceLabel(qint64 count, qint64 total);
// The slices drawn on the pie: those with conversations, in the answer's order.
[[nodiscard]] QList<SalesStagePieSliceEntity> pieDrawnSlices(const SalesStagePieEntity& pie);
// Whether the card shows at all: an available answer with slices.
[[nodiscard]] bool pieShown(const std::optional<SalesStagePieEntity>& pie);

// One conversation's row of the stage chats list.
struct StageChatRowText {
    QString title; // the contact's name, else the phone, else "—"
    // A line each: the phone when a name is shown, the moment the chat entered the stage, its last message.
    QStringList lines;
    QString initial;
};
[[nodiscard]] StageChatRowText stageChatRowText(const InboxConversationEntity& conversation);

class SalesStagePieCard : public Panel {
    Q_OBJECT
public:
    SalesStagePieCard(int year, int month, QString monthLabel, int reloadKey, QWidget* parent = nullptr);

    // New fields from the overview: a change of the year, the month or the key reloads, a new label only
    // redraws.
    void setFields(int year, int month, QString monthLabel, int reloadKey);

    [[nodiscard]] const std::optional<SalesStagePieEntity>& pie() const { return m_pie; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int touched() const { return m_touched; }

    QCoro::Task<> load();
    // Opens the list of the slice's conversations (a slice without a stage opens nothing).
    void openSlice(const SalesStagePieSliceEntity& slice);
    // The slice under the pointer, by its index among the drawn slices (-1 for none).
    void touch(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    int m_year;
    int m_month;
    QString m_monthLabel;
    int m_reloadKey;
    std::optional<SalesStagePieEntity> m_pie;
    bool m_loading = true;
    int m_touched = -1;
    int m_requestSeq = 0;
    bool m_wide = false;

    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
};

// The list of one slice's conversations, 30 at a time.
class StageChatsSheet : public QWidget {
    Q_OBJECT
public:
    StageChatsSheet(SalesStagePieSliceEntity slice, QColor color, int year, int month, QString monthLabel,
                    int tzOffsetMinutes, QWidget* parent = nullptr);

    [[nodiscard]] const QList<InboxConversationEntity>& rows() const { return m_rows; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] bool busy() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    QCoro::Task<> more();

signals:
    // A row was chosen: the sheet closes and the conversation opens.
    void opened(InboxConversationEntity conversation);

private:
    void redraw();

    SalesStagePieSliceEntity m_slice;
    QColor m_color;
    int m_year;
    int m_month;
    QString m_monthLabel;
    int m_tz;
    QList<InboxConversationEntity> m_rows;
    int m_page = 0;
    bool m_loading = false;
    bool m_done = false;
    std::optional<QString> m_error;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QVBoxLayout* m_list = nullptr;
};

} // namespace velmora::inbox
