#include "features/overview/statistics_charts.h"

#include "features/media/table_image.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/elided_text.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace velmora::overview {

namespace statistics_charts {

constexpr IconGlyph brokenPictureIcon = solidIcon(0xF03E); // image (drawn crossed out)

QChart* bareChart() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(look::chartEndMargin, look::chartTopMargin, look::chartEndMargin, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(Animations::instant() ? QChart::NoAnimation : QChart::SeriesAnimations);
    chart->setAnimationDuration(Animations::duration(look::chartAnimationMs));
    return chart;
}

QChartView* viewOf(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setMouseTracking(true);
    return view;
}

// A hidden axis across the positions 0..last.
QValueAxis* positionAxis(qreal from, qreal to) {
    auto* axis = new QValueAxis;
    axis->setRange(from, to);
    axis->setVisible(false);
    return axis;
}

// A product picture in a circle, or the red crossed-out picture when it has none.
QWidget* productPicture(const std::optional<QString>& address, QWidget* parent) {
    return new media::TableImage(address,
                                 {.decodeWidth = look::chartPictureDecodeWidth,
                                  .box = QSize(look::chartPictureSide, look::chartPictureSide),
                                  .margin = look::chartPictureInset,
                                  .round = true,
                                  .missingIcon = brokenPictureIcon,
                                  .missingSize = look::chartPictureSide * 0.8,
                                  .missingColour = look::dangerText,
                                  .missingStroke = look::chartBrokenStroke},
                                 0, {}, parent);
}

// Charts read as the page does: on an Arabic page time runs from the right, the value axis stands on the
// right and the first bar is the rightmost. The charts place everything in left-to-right coordinates and
// mirror the positions themselves.
bool chartsMirrored() {
    return l10n::arabicInterface();
}

// The position of the index-th of `count` points or bars, from the start edge.
int positionOf(int index, int count, bool mirrored) {
    return mirrored ? count - 1 - index : index;
}

// The axis band and the chart side by side (the band at the start edge), the bottom labels under the chart.
void layOut(QWidget* owner, QWidget* axisBand, QWidget* view, QWidget* bottomBand, bool mirrored) {
    owner->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const int axisColumn = mirrored ? 1 : 0;
    const int chartColumn = mirrored ? 0 : 1;
    grid->addWidget(axisBand, 0, axisColumn, 2, 1); // room for the half of the 0 label below the chart
    grid->addWidget(view, 0, chartColumn);
    grid->addWidget(bottomBand, 1, chartColumn);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(chartColumn, 1);
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace statistics_charts

using namespace statistics_charts;

ValueAxisBand::ValueAxisBand(QCategoryAxis* axis, const NiceAxis& nice, const QString& suffix, int width,
                             QWidget* parent)
    : QWidget(parent)
    , m_mirrored(chartsMirrored()) {
    setFixedWidth(width);
    // The first grid line sits on 0 itself: the axis starts a hair below it.
    axis->setStartValue(-nice.interval * 1e-6);
    const int steps = int(std::lround(nice.top / nice.interval));
    for (int i = 0; i <= steps; ++i) {
        const double value = i * nice.interval;
        m_texts << axisLabel(value, nice.interval) + suffix;
        m_values << value;
        axis->append(m_texts.last(), value);
        auto* label = new QLabel(m_texts.last(), this);
        label->setFont(look::chartAxisFont());
        // Beside the chart: right-aligned left of it, left-aligned right of it.
        label->setAlignment(Qt::AlignVCenter | (m_mirrored ? Qt::AlignLeft : Qt::AlignRight) |
                            Qt::AlignAbsolute);
        m_labels << label;
    }
    axis->setRange(0, nice.top);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsVisible(false);
    axis->setGridLineColor(look::chartGridLine);
    axis->setLineVisible(false);
}

void ValueAxisBand::place(QChart* chart, QChartView* view, QAbstractSeries* series) {
    const int lineHeight = fontMetrics().height();
    for (int i = 0; i < m_labels.size(); ++i) {
        const QPointF onChart = chart->mapToPosition(QPointF(0, m_values[i]), series);
        const int y = view->mapTo(parentWidget(), view->mapFromScene(onChart)).y() - pos().y();
        m_labels[i]->setGeometry(m_mirrored ? look::chartAxisLabelGap : 0, y - lineHeight / 2,
                                 width() - look::chartAxisLabelGap, lineHeight);
    }
}

SalesBarChart::SalesBarChart(Kind kind, CurrencyRows rows, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_mirrored(chartsMirrored())
    , m_rows(std::move(rows))
    , m_chart(bareChart())
    , m_series(new QBarSeries)
    , m_bars(new QBarSet(QString()))
    , m_valueAxis(new QCategoryAxis) {
    double maximum = 0;
    for (const StatisticsItemEntity& row : m_rows.rows)
        maximum = qMax(maximum, row.value.value_or(0.0));
    m_axis = niceAxis(maximum, look::chartBarEmptyMax);

    const int positions = kind == Kind::products ? look::chartProductSlots : qMax(1, int(m_rows.rows.size()));
    for (int position = 0; position < positions; ++position) {
        const int i = positionOf(position, positions, m_mirrored);
        m_bars->append(i < m_rows.rows.size() ? m_rows.rows[i].value.value_or(0.0) : 0.0);
    }
    m_bars->setColor(look::chartBar);
    m_bars->setBorderColor(look::chartBar);
    m_series->append(m_bars);
    m_chart->addSeries(m_series);

    auto* positionsAxis = new QBarCategoryAxis;
    for (int i = 0; i < positions; ++i)
        positionsAxis->append(QString::number(i));
    positionsAxis->setVisible(false);
    m_chart->addAxis(positionsAxis, Qt::AlignBottom);
    m_series->attachAxis(positionsAxis);
    m_axisBand = new ValueAxisBand(m_valueAxis, m_axis, QString(), look::chartBarAxisWidth, this);
    m_chart->addAxis(m_valueAxis, m_mirrored ? Qt::AlignRight : Qt::AlignLeft);
    m_series->attachAxis(m_valueAxis);

    m_view = viewOf(m_chart, this);
    m_band = new QWidget(this);
    m_band->setFixedHeight(kind == Kind::products ? look::chartProductBand : look::chartClassificationBand);
    layOut(this, m_axisBand, m_view, m_band, m_mirrored);

    for (int i = 0; i < m_rows.rows.size() && i < positions; ++i) {
        const StatisticsItemEntity& row = m_rows.rows[i];
        if (kind == Kind::products) {
            QWidget* picture = productPicture(row.imageURLString, m_band);
            picture->setToolTip(row.name.value_or(QString()));
            m_labels << picture;
        } else {
            auto* name = new QLabel(m_band);
            name->setFont(look::chartAxisFont());
            name->setAlignment(Qt::AlignCenter);
            name->setProperty("fullText", row.name.value_or(QString()));
            name->setToolTip(row.name.value_or(QString()));
            m_labels << name;
        }
    }

    connect(m_bars, &QBarSet::hovered, this, [this](bool status, int position) {
        const int index = positionOf(position, m_bars->count(), m_mirrored);
        if (status && index < m_rows.rows.size())
            QToolTip::showText(QCursor::pos(), barTooltip(index), m_view);
        else
            QToolTip::hideText();
    });
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeBottomLabels(); });
}

QStringList SalesBarChart::axisLabels() const {
    return m_axisBand->texts();
}

double SalesBarChart::axisTop() const {
    return m_valueAxis->max();
}

int SalesBarChart::barCount() const {
    return m_bars->count();
}

QString SalesBarChart::barTooltip(int index) const {
    if (index < 0 || index >= m_rows.rows.size()) return {};
    const StatisticsItemEntity& row = m_rows.rows[index];
    const QString amount =
        amountText(row.value.value_or(0.0), rowDecimals(row)) + u' ' + rowCurrencyCode(row);
    return QStringLiteral("<div align=\"center\"><span style=\"color:%1; font-size:%2px;\">%3</span><br>"
                          "<b style=\"color:%4; font-size:%5px;\">%6</b></div>")
        .arg(look::css(look::chartTooltipDim))
        .arg(look::chartTooltipNameSize)
        .arg(escaped(row.name.value_or(QString())))
        .arg(look::css(look::white))
        .arg(look::chartTooltipAmountSize)
        .arg(escaped(amount));
}

void SalesBarChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBottomLabels();
}

void SalesBarChart::placeBottomLabels() {
    const QRectF plot = m_chart->plotArea();
    if (plot.width() <= 0) return;
    const int positions = m_bars->count();
    const qreal slot = plot.width() / positions;
    qreal barWidth = look::chartBarWidth;
    if (m_kind == Kind::classifications) {
        const qreal slotWidth = (width() - look::chartClassificationInset) / qreal(qMax(1, positions));
        barWidth =
            qBound<qreal>(look::chartBarMinWidth, slotWidth * look::chartBarSlotShare, look::chartBarWidth);
    }
    m_series->setBarWidth(qBound<qreal>(0.01, barWidth / slot, 1.0));
    m_axisBand->place(m_chart, m_view, m_series);
    const QPoint origin = m_view->mapTo(this, QPoint(0, 0)) - m_band->pos();
    for (int i = 0; i < m_labels.size(); ++i) {
        const qreal centre = origin.x() + plot.left() + slot * (positionOf(i, positions, m_mirrored) + 0.5);
        QWidget* label = m_labels[i];
        if (m_kind == Kind::products) {
            label->move(int(centre - label->width() / 2.0), 0);
        } else {
            const int room = qMax(0, int(slot) - look::chartClassificationNameInset);
            auto* name = static_cast<QLabel*>(label);
            name->setText(elidedToFit(name->fontMetrics(), name->property("fullText").toString(),
                                      Qt::ElideRight, room));
            name->setGeometry(int(centre - room / 2.0), look::chartClassificationNameGap, room,
                              m_band->height() - look::chartClassificationNameGap);
        }
    }
}

ConversionChart::ConversionChart(QList<StatisticsItemEntity> window, bool arabic, QWidget* parent)
    : QWidget(parent)
    , m_window(std::move(window))
    , m_mirrored(chartsMirrored())
    , m_chart(bareChart())
    , m_line(new QLineSeries)
    , m_dots(new QScatterSeries)
    , m_across(positionAxis(0, look::chartConversionMonths - 1))
    , m_valueAxis(new QCategoryAxis) {
    double maximum = 0;
    for (const StatisticsItemEntity& row : m_window)
        maximum = qMax(maximum, row.percentage.value_or(0.0));
    m_axis = niceAxis(maximum);
    for (int i = 0; i < m_window.size(); ++i) {
        const QPointF point(positionOf(i, look::chartConversionMonths, m_mirrored),
                            m_window[i].percentage.value_or(0.0));
        m_line->append(point);
        m_dots->append(point);
    }
    m_line->setColor(look::chartBar);
    m_line->setPen(QPen(look::chartBar, look::chartLineWidth));
    m_dots->setColor(look::chartBar);
    m_dots->setBorderColor(look::chartBar);
    m_dots->setMarkerSize(look::chartDotSize);
    m_chart->addSeries(m_line);
    m_chart->addSeries(m_dots);
    m_chart->addAxis(m_across, Qt::AlignBottom);
    m_line->attachAxis(m_across);
    m_dots->attachAxis(m_across);
    m_axisBand =
        new ValueAxisBand(m_valueAxis, m_axis, QStringLiteral("%"), look::chartConversionAxisWidth, this);
    m_chart->addAxis(m_valueAxis, m_mirrored ? Qt::AlignRight : Qt::AlignLeft);
    m_line->attachAxis(m_valueAxis);
    m_dots->attachAxis(m_valueAxis);

    m_view = viewOf(m_chart, this);
    m_band = new QWidget(this);
    m_band->setFixedHeight(look::chartConversionBand);
    layOut(this, m_axisBand, m_view, m_band, m_mirrored);
    for (const StatisticsItemEntity& row : m_window) {
        const int month = row.fromDate && row.fromDate->isValid() ? row.fromDate->date().month() : 1;
        auto* label = new QLabel(shortMonthName(month, arabic), m_band);
        label->setFont(look::chartMonthFont());
        label->setAlignment(Qt::AlignCenter);
        m_labels << label;
    }

    connect(m_dots, &QScatterSeries::hovered, this, [this](const QPointF& point, bool state) {
        const int index = positionOf(int(std::lround(point.x())), look::chartConversionMonths, m_mirrored);
        if (state)
            QToolTip::showText(QCursor::pos(), pointTooltip(index), m_view);
        else
            QToolTip::hideText();
    });
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeBottomLabels(); });
}

QStringList ConversionChart::axisLabels() const {
    return m_axisBand->texts();
}

int ConversionChart::pointCount() const {
    return m_line->count();
}

QList<QRectF> ConversionChart::dotBoxes() const {
    QList<QRectF> boxes;
    const qreal side = look::chartDotSize;
    for (const QPointF& point : m_dots->points()) {
        const QPointF centre = m_chart->mapToPosition(point, m_dots);
        boxes << QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    return boxes;
}

QRectF ConversionChart::plotBox() const {
    return m_chart->plotArea();
}

QString ConversionChart::pointTooltip(int index) const {
    if (index < 0 || index >= m_window.size()) return {};
    const StatisticsItemEntity& row = m_window[index];
    const QString second = S::current().STATISTICS_orders() + QStringLiteral(": ") +
                           (row.count ? QString::number(*row.count) : QStringLiteral("0")) +
                           QStringLiteral("  ·  ") + S::current().STATISTICS_visitors() +
                           QStringLiteral(": ") + QString::number(std::llround(row.value.value_or(0.0)));
    return QStringLiteral("<div align=\"center\" style=\"background:%1;\"><b style=\"color:%2;\">%3%</b><br>"
                          "<span style=\"color:%4; font-size:%5px;\">%6</span></div>")
        .arg(look::css(look::chartConversionTooltipFill))
        .arg(look::css(look::white))
        .arg(QString::number(row.percentage.value_or(0.0), 'f', 2))
        .arg(look::css(look::chartTooltipDim))
        .arg(look::chartTooltipNameSize)
        .arg(escaped(second));
}

void ConversionChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBottomLabels();
}

// The chart draws nothing outside its plot area, and the first and last months, every 0 % and a
// maximum close to the top lie on its edges: the ranges reach one dot radius beyond the values, so
// those dots show whole.
void ConversionChart::keepDotsWhole(const QRectF& plot) {
    const qreal reach = look::chartDotSize / 2 + look::chartLineWidth;
    if (plot.width() <= 2 * reach || plot.height() <= 2 * reach) return;
    const qreal last = look::chartConversionMonths - 1;
    const qreal across = last * reach / (plot.width() - 2 * reach);
    m_across->setRange(-across, last + across);
    const qreal down = m_axis.top * reach / (plot.height() - 2 * reach);
    m_valueAxis->setRange(-down, m_axis.top + down);
}

void ConversionChart::placeBottomLabels() {
    const QRectF plot = m_chart->plotArea();
    if (plot.width() <= 0) return;
    keepDotsWhole(plot);
    m_axisBand->place(m_chart, m_view, m_line);
    const QPoint origin = m_view->mapTo(this, QPoint(0, 0)) - m_band->pos();
    const qreal step = plot.width() / (look::chartConversionMonths - 1);
    for (int i = 0; i < m_labels.size(); ++i) {
        const int width = qMin(int(step), m_labels[i]->sizeHint().width());
        const qreal position = positionOf(i, look::chartConversionMonths, m_mirrored);
        const qreal centre = origin.x() + m_chart->mapToPosition(QPointF(position, 0), m_line).x();
        // The first and the last month stay inside the card.
        const int x = qBound(0, int(centre - width / 2.0), qMax(0, m_band->width() - width));
        m_labels[i]->setGeometry(x, 0, width, m_band->height());
    }
}

} // namespace velmora::overview

#include "moc_statistics_charts.cpp"
