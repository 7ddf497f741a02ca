#pragma once

// The start page of messaging: for one calendar month, stepped through with two arrows, the new
// contacts and, for one chosen conversation tag, the new contacts that carry it and every contact that
// got it; a banner while Meta restricts the WhatsApp account, and two quick actions (a new template, a
// single send).

#include "models/messaging/inbox_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {
class TitleWidget;
class WizardDropdown;
class WrapLayout;
} // namespace velmora

namespace velmora::inbox {

class SalesStagePieCard;

struct OverviewMonthStep {
    int year = 0;
    int month = 0;
    friend bool operator==(const OverviewMonthStep&, const OverviewMonthStep&) = default;
};
// The month `delta` months away (−1 or 1), across the year's ends; there is no bound.
[[nodiscard]] OverviewMonthStep steppedMonth(int year, int month, int delta);
// "May 2025", "مايو 2025".
[[nodiscard]] QString overviewMonthLabel(int year, int month, bool arabic);
// The local offset from UTC of the current moment in whole minutes, east positive.
[[nodiscard]] int localOffsetMinutes();

class WhatsappOverviewView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappOverviewView(QWidget* parent = nullptr);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] int month() const { return m_month; }
    [[nodiscard]] std::optional<qint64> selectedTag() const { return m_tagId; }
    [[nodiscard]] const std::optional<OverviewTagStatsEntity>& stats() const { return m_stats; }
    [[nodiscard]] bool statsLoading() const { return m_statsLoading; }
    [[nodiscard]] bool accountRestricted() const { return m_restricted; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] WizardDropdown* tagPicker() const { return m_tagPicker; }
    [[nodiscard]] QLabel* monthLabel() const { return m_monthLabel; }
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QWidget* cards() const { return m_cards; }
    [[nodiscard]] SalesStagePieCard* pieCard() const { return m_pie; }
    [[nodiscard]] int reloadKey() const { return m_reloadKey; }

    void stepMonth(int delta);
    void chooseTag(std::optional<qint64> tagId);
    QCoro::Task<> load();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> loadStats();
    void retranslate();
    void redraw();
    void redrawCards();
    void placeQuickActions();

    int m_year;
    int m_month;
    std::optional<qint64> m_tagId;
    QList<InboxTagEntity> m_tags;
    std::optional<OverviewTagStatsEntity> m_stats;
    bool m_restricted = false;
    bool m_loading = true;
    bool m_statsLoading = true;
    int m_statsRequest = 0;
    int m_reloadKey = 0;
    bool m_loadStarted = false;

    TitleWidget* m_frame = nullptr;
    QWidget* m_topActions = nullptr;
    QWidget* m_bodyActions = nullptr;
    QList<QWidget*> m_actions;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerTitle = nullptr;
    QLabel* m_bannerText = nullptr;
    QLabel* m_thisMonth = nullptr;
    QLabel* m_monthLabel = nullptr;
    QWidget* m_previous = nullptr;
    QWidget* m_next = nullptr;
    QLabel* m_tagCaption = nullptr;
    WizardDropdown* m_tagPicker = nullptr;
    QWidget* m_cardsSpinner = nullptr;
    QWidget* m_cards = nullptr;
    WrapLayout* m_cardFlow = nullptr;
    SalesStagePieCard* m_pie = nullptr;
};

} // namespace velmora::inbox
