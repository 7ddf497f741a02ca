#pragma once

// The plans side by side: their limits and, group by group, which features each includes. Its labels are
// fixed English and Arabic pairs, chosen by the interface language.

#include "models/store/subscription_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace velmora::subscriptions {

// "Compare Features" in the interface language: the dialog's title and the plan card's button.
[[nodiscard]] QString featuresLabel();

// One row of the table: a group's band (no cells), or a label with one text per plan; `included` marks a
// cell drawn as a check mark (false: a faded "-"), unset for a counter's value.
struct ComparisonRow {
    QString group; // the group key of a band; empty for a row
    QString label;
    QStringList cells;
    QList<std::optional<bool>> included;
};
[[nodiscard]] QList<ComparisonRow> comparisonRows(const QList<SubscriptionPlanEntity>& plans);
// What a plan card says it holds: its limits two to a line ("Inventories: 4 · Branches: 2"), its orders
// per month, and how many of the features it includes ("Features included: 22 of 27").
[[nodiscard]] QStringList planSummary(const SubscriptionPlanEntity& plan);
// The table for the plans in their order, each plan's texts in its colour.
[[nodiscard]] QWidget* buildComparison(const QList<SubscriptionPlanEntity>& plans,
                                       const std::function<QColor(const SubscriptionPlanEntity&)>& colorOf);
// The dialog's width: 100 per plan and 150 for the labels, never wider than the window less 10.
[[nodiscard]] int comparisonWidth(int plans, int windowWidth);
// Opens the comparison over the context's window.
void showComparison(QWidget* context, const QList<SubscriptionPlanEntity>& plans);

} // namespace velmora::subscriptions
