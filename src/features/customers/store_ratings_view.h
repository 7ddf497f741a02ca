#pragma once

// The moderation of what customers say about the store: collecting ratings switched on or off, the
// approved average, the waiting, approved and hidden ratings in three tabs with their counts, twenty at a
// time; ratings approved, hidden, pinned and answered one by one or in bulk, and ratings added by hand.

#include "api/customer_endpoints.h"
#include "models/commerce/store_rating_records.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace velmora {

class CustomSwitch;
class TabStrip;
class TitleWidget;

namespace customers {

// Rating states, as the calls and the tabs number them (a tab's state is its position plus one).
enum RatingStatus : qint64 { kRatingWaiting = 1, kRatingApproved = 2, kRatingHidden = 3 };
inline constexpr qint64 kRatingsPageSize = 20;

// One state's list: the ratings shown (server order, page after page, each id once), whether a load
// runs and whether the list reflects the server since it was last marked stale, and its count.
struct RatingsTab {
    QList<StoreRatingEntity> items;
    bool loading = false;
    bool loaded = false;
    qint64 count = 0;
    quint64 loadNumber = 0; // numbers the loads: only the newest answer is applied
};

struct StoreRatingsState {
    std::array<RatingsTab, 3> tabs;
    double average = 0;
    qint64 approvedTotal = 0;
    QSet<qint64> selected;

    [[nodiscard]] RatingsTab& tab(qint64 status) { return tabs[size_t(status - 1)]; }
    [[nodiscard]] const RatingsTab& tab(qint64 status) const { return tabs[size_t(status - 1)]; }
    // The three counts, the average and the approved total of an answer (0 for what it lacks).
    void applyCounts(const StoreRatingListEntity& answer);
    // The page number the next load of the state asks for: 1 on a reset, else the page after the shown.
    [[nodiscard]] qint64 nextPage(qint64 status, bool reset) const;
    // An answered page: the counts, then its ratings not shown yet (all of them after a reset).
    void applyPage(qint64 status, const StoreRatingListEntity& answer, bool reset);
    // What a successful status change does to the lists: the ratings leave the state `from`, which loses
    // as many from its count (never below 0), `to` gains them and must load again; they leave the
    // selection. Returns how many left the list.
    int applyStatusChange(qint64 from, const QList<qint64>& ids, qint64 to);
    // Whether the state's list offers "Show more".
    [[nodiscard]] bool offersMore(qint64 status) const;
};

// What a row or the bulk bar of a state offers.
struct RatingOffers {
    bool approve = false;
    bool hide = false;
    bool pin = false;
};
[[nodiscard]] RatingOffers ratingOffers(qint64 status);
// "Waiting (4)".
[[nodiscard]] QString ratingsTabLabel(qint64 status, qint64 count);
// The rating's date "d MMM yyyy" in the interface language, from the server's UTC time; empty when absent
// or unreadable.
[[nodiscard]] QString ratingDateText(const std::optional<QString>& createdDate);
// The average with one decimal, or "—" when no rating is approved.
[[nodiscard]] QString ratingsAverageText(double average, qint64 count);
// How much of star `index` (0..4) a value fills: clamp(value - index, 0, 1).
[[nodiscard]] double starFill(double value, int index);

// What the manual rating dialog holds.
struct ManualRatingEntries {
    QString name;
    QString city;
    QString comment;
    int stars = 5;
    QDate date;
    QDate initialDate;
    bool operator==(const ManualRatingEntries&) const = default;
};
// The dialog's start: a new rating (none) or a stored one; stars kept within 1..5, and a date that is
// unreadable or after today opens as today.
[[nodiscard]] ManualRatingEntries manualRatingStart(const std::optional<StoreRatingEntity>& rating,
                                                    const QDate& today);
// What Save sends, or nothing when the name is blank; the date goes only when it was changed.
[[nodiscard]] std::optional<api::ManualStoreRatingRequest>
manualRatingRequest(const ManualRatingEntries& entries, qint64 id);

// Five stars, each grey under an amber part of its width filled from the start edge.
class RatingStars : public QWidget {
public:
    RatingStars(double value, int size, QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    int m_size;
};

class StoreRatingsView : public QWidget {
    Q_OBJECT
public:
    explicit StoreRatingsView(QWidget* parent = nullptr);

    [[nodiscard]] const StoreRatingsState& state() const { return m_state; }
    [[nodiscard]] qint64 currentStatus() const { return m_current; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] TabStrip* tabBar() const { return m_tabs; }
    [[nodiscard]] CustomSwitch* collectSwitch() const { return m_switch; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] QAbstractButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] RatingStars* summaryStars() const { return m_summaryStars; }
    [[nodiscard]] QLabel* summaryAverage() const { return m_average; }
    [[nodiscard]] std::optional<StoreRatingSettingsEntity> settings() const { return m_settings; }

    void showTab(int index);
    void toggleSelected(qint64 id);
    void clearSelection();
    QCoro::Task<> load(qint64 status, bool reset);
    QCoro::Task<> refreshPage();
    QCoro::Task<> setStatus(QList<qint64> ids, qint64 target);
    QCoro::Task<> togglePin(qint64 id);
    QCoro::Task<> toggleCollect(bool value);
    QCoro::Task<> reply(qint64 id);
    QCoro::Task<> editManual(std::optional<qint64> id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> getSettings();
    QCoro::Task<> refreshCounts(qint64 status);
    void retranslate();
    void redraw();
    void redrawList(qint64 status);
    void redrawBulkBar();
    void buildSwitch();
    void placeSwitch();
    [[nodiscard]] QWidget* ratingRow(const StoreRatingEntity& rating, qint64 status);
    [[nodiscard]] StoreRatingEntity* shown(qint64 status, qint64 id);

    StoreRatingsState m_state;
    qint64 m_current = kRatingWaiting;
    std::optional<StoreRatingSettingsEntity> m_settings;
    bool m_settingsAnswered = false;
    TitleWidget* m_frame = nullptr;
    TabStrip* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QWidget*, 3> m_lists{};
    CustomSwitch* m_switch = nullptr;
    QWidget* m_topSwitch = nullptr;
    QWidget* m_bodySwitch = nullptr;
    QAbstractButton* m_add = nullptr;
    QAbstractButton* m_refresh = nullptr;
    RatingStars* m_summaryStars = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_approvedCount = nullptr;
    QWidget* m_bulk = nullptr;
    bool m_switchEnabled = false;
    std::optional<bool> m_wide;
};

} // namespace customers
} // namespace velmora
