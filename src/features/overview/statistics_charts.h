#pragma once

// The store overview's charts: the sales bars (best-selling products with their pictures, or sales by
// classification with their names) and the five months of conversion rate.

#include "features/overview/statistics_figures.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QAbstractSeries;
class QBarSet;
class QBarSeries;
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace velmora::overview {

// The value axis's labels, one per interval from 0 to the top, drawn in a band at the chart's start edge
// (the chart's own axis would cut them short in a low chart) over the grid lines of `axis`.
class ValueAxisBand : public QWidget {
public:
    ValueAxisBand(QCategoryAxis* axis, const NiceAxis& nice, const QString& suffix, int width,
                  QWidget* parent);
    [[nodiscard]] const QStringList& texts() const { return m_texts; }
    // Puts each label beside its grid line; `chart` maps values to the view's coordinates.
    void place(QChart* chart, QChartView* view, QAbstractSeries* series);

private:
    bool m_mirrored;
    QStringList m_texts;
    QList<double> m_values;
    QList<QLabel*> m_labels;
};

class SalesBarChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { products, classifications };
    SalesBarChart(Kind kind, CurrencyRows rows, QWidget* parent = nullptr);

    [[nodiscard]] const NiceAxis& axis() const { return m_axis; }
    // The value axis's labels, bottom first, and its top.
    [[nodiscard]] QStringList axisLabels() const;
    [[nodiscard]] double axisTop() const;
    [[nodiscard]] int barCount() const;
    [[nodiscard]] QList<QWidget*> bottomLabels() const { return m_labels; }
    // The two lines of a bar's tooltip.
    [[nodiscard]] QString barTooltip(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBottomLabels();

    Kind m_kind;
    bool m_mirrored;
    CurrencyRows m_rows;
    NiceAxis m_axis;
    QChart* m_chart;
    QChartView* m_view;
    QBarSeries* m_series;
    QBarSet* m_bars;
    QCategoryAxis* m_valueAxis;
    ValueAxisBand* m_axisBand;
    QWidget* m_band;
    QList<QWidget*> m_labels;
};

class ConversionChart : public QWidget {
    Q_OBJECT
public:
    ConversionChart(QList<StatisticsItemEntity> window, bool arabic, QWidget* parent = nullptr);

    [[nodiscard]] const NiceAxis& axis() const { return m_axis; }
    [[nodiscard]] QStringList axisLabels() const;
    [[nodiscard]] int pointCount() const;
    [[nodiscard]] QList<QLabel*> monthLabels() const { return m_labels; }
    // Where each dot is drawn and the plot area that clips them, in the chart's coordinates.
    [[nodiscard]] QList<QRectF> dotBoxes() const;
    [[nodiscard]] QRectF plotBox() const;
    [[nodiscard]] QString pointTooltip(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBottomLabels();
    void keepDotsWhole(const QRectF& plot);

    QList<StatisticsItemEntity> m_window;
    bool m_mirrored;
    NiceAxis m_axis;
    QChart* m_chart;
    QChartView* m_view;
    QLineSeries* m_line;
    QScatterSeries* m_dots;
    QValueAxis* m_across;
    QCategoryAxis* m_valueAxis;
    ValueAxisBand* m_axisBand;
    QWidget* m_band;
    QList<QLabel*> m_labels;
};

} // namespace velmora::overview
