#pragma once

// The dialog in which the merchant decides which ratings the storefront homepage's ratings section shows:
// the newest approved ones, chosen by the server, or approved ratings picked and ordered by hand. It
// answers nothing when it is cancelled, an empty list for the newest ratings, or the chosen ids in their
// order.

#include "models/commerce/store_rating_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace velmora {
class TabStrip;
}

namespace velmora::customers {

inline constexpr int kMostChosenRatings = 30;

// What the picker keeps while it is open: the chosen ids (a copy of those passed in), the mode and the
// approved ratings loaded.
struct RatingsPickerState {
    enum Tab { newest = 0, chosen = 1 };

    explicit RatingsPickerState(QList<qint64> chosenIds);

    QList<qint64> ids;
    Tab tab;
    bool answered = false;
    bool failed = false;
    QList<StoreRatingEntity> ratings;
    qint64 approvedCount = 0;

    // The load's answer (none: it failed). A successful one keeps only the chosen ids it holds, and
    // with none left the picker shows the newest ratings.
    void applyAnswer(const std::optional<StoreRatingListEntity>& answer);
    // A drag of the chosen row `from` to the drop position `to`, counted before the move.
    void move(int from, int to);
    void add(qint64 id);
    void remove(int row);
    [[nodiscard]] bool canAdd() const { return ids.size() < kMostChosenRatings; }
    [[nodiscard]] const StoreRatingEntity* rating(qint64 id) const;
    // The loaded ratings not chosen, in the server's order.
    [[nodiscard]] QList<StoreRatingEntity> notChosen() const;
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] QList<qint64> result() const;
};

// n "★" then 5 − n "☆", n clamped to 0..5.
[[nodiscard]] QString ratingStarsText(std::optional<qint64> stars);
// "Chosen ratings", with the number chosen in parentheses while there is any.
[[nodiscard]] QString chosenTabText(qsizetype chosen);

// The ratings' tabs, on the ratings page and in the picker: grey on the page's ground over a line, the
// chosen one in the dashboard colour and underlined, sharing the strip's width.
[[nodiscard]] TabStrip* ratingsTabStrip(QWidget* parent);

[[nodiscard]] QCoro::Task<std::optional<QList<qint64>>> showRatingsPicker(QWidget* context,
                                                                          QList<qint64> ids);

} // namespace velmora::customers
