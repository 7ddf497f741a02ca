#pragma once

// The store overview: this month's counters and money totals, the conversion rate of the last five months,
// the best-selling products and the sales by classification, and the set-up checklist while any of its
// items is open.

#include "models/store/dashboard_start_records.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace velmora {

class TitleWidget;

namespace overview {

class ConversionChart;
class SalesBarChart;

class StatisticsView : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsView(bool fadeIn = false, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool answered() const { return m_answered; }
    // The checklist box while it is shown, else nullptr.
    [[nodiscard]] QWidget* checklistBox() const { return m_checklist; }
    [[nodiscard]] ConversionChart* conversionChart() const { return m_conversion; }
    [[nodiscard]] SalesBarChart* productsChart() const { return m_products; }
    [[nodiscard]] SalesBarChart* classificationsChart() const { return m_classifications; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    void showStatistics();
    void showChecklist();
    void applyHeights();

    bool m_fadeIn;
    bool m_answered = false;
    QDate m_today;
    StatisticsEntity m_statistics;
    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_checklistSlot = nullptr;
    QWidget* m_checklist = nullptr;
    QWidget* m_content = nullptr;
    QList<std::pair<QWidget*, std::pair<int, int>>> m_heights; // section, wide and narrow height
    ConversionChart* m_conversion = nullptr;
    SalesBarChart* m_products = nullptr;
    SalesBarChart* m_classifications = nullptr;
};

} // namespace overview
} // namespace velmora
