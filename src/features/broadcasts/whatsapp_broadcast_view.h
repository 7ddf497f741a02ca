#pragma once

// Every broadcast of the store as a card with its status and delivery counters, newest page of 100 as
// the server orders them. A draft opens the composer, any other broadcast its detail; the list loads
// again whenever the page it opened closes.

#include "models/messaging/broadcast_records.h"
#include "navigation/list_query.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {
class ListPage;
class TitleWidget;
} // namespace velmora

namespace velmora::broadcasts {

// One broadcast's card: a button, so that it takes the focus and opens with Enter or Space.
class BroadcastCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit BroadcastCard(BroadcastSummaryEntity broadcast, QWidget* parent = nullptr);
    [[nodiscard]] const BroadcastSummaryEntity& broadcast() const { return m_broadcast; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* startLabel() const { return m_start; }
    [[nodiscard]] QWidget* pills() const { return m_pills; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter opens the card as Space and a click do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    BroadcastSummaryEntity m_broadcast;
    QLabel* m_title;
    QLabel* m_start;
    QWidget* m_pills;
};

class WhatsappBroadcastView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappBroadcastView(QWidget* parent = nullptr);

    [[nodiscard]] const QList<BroadcastSummaryEntity>& broadcasts() const { return m_query.rows(); }
    [[nodiscard]] QList<BroadcastCard*> cards() const;
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] QWidget* newButton() const;
    [[nodiscard]] QWidget* refresh() const { return m_refresh; }
    [[nodiscard]] QLabel* emptyText() const;

    QCoro::Task<> load() { return m_query.reload(); }
    void openNew();
    void open(const BroadcastSummaryEntity& broadcast);

private:
    void redraw();
    void push(QWidget* screen);

    ListQuery<BroadcastSummaryEntity> m_query;

    ListPage* m_page = nullptr;
    QWidget* m_refresh = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace velmora::broadcasts
