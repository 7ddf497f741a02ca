#include "features/overview/statistics_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/session_facts.h"
#include "features/overview/overview_widgets.h"
#include "features/overview/statistics_charts.h"
#include "features/overview/statistics_figures.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/soft_shadow.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>

namespace velmora::overview {

namespace statistics_view {

constexpr IconGlyph ordersIcon = solidIcon(0xE4C7);
constexpr IconGlyph returnOrdersIcon = solidIcon(0xF0AB); // circle-arrow-down
constexpr IconGlyph newVisitorsIcon = solidIcon(0xF554);
constexpr IconGlyph returningVisitorsIcon = solidIcon(0xE551);
constexpr IconGlyph grossSalesIcon = solidIcon(0xF155); // dollar-sign
constexpr IconGlyph discountIcon = solidIcon(0xF02B);   // tag
constexpr IconGlyph netSalesIcon = solidIcon(0xF0D6);   // money-bill
constexpr IconGlyph storefrontIcon = solidIcon(0xF54E); // store
constexpr IconGlyph doneIcon = solidIcon(0xF058);       // circle-check
constexpr IconGlyph openIcon = solidIcon(0xF06A);       // circle-exclamation (the free outline set lacks it)
constexpr IconGlyph pendingIcon = regularIcon(0xF111);  // circle, outline
constexpr IconGlyph wrenchIcon = solidIcon(0xF0AD);

QColor color1() {
    return AppTheme::palette().color1;
}

// The round badge holding a card's icon.
class IconBadge : public QWidget {
public:
    IconBadge(IconGlyph icon, qreal iconSize, QWidget* parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_iconSize(iconSize) {
        repaintOnPaletteChange(this);
    }
    void setSide(int side) {
        setFixedSize(side + 2 * look::overviewBadgeShadowBlur, side + 2 * look::overviewBadgeShadowBlur);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal blur = look::overviewBadgeShadowBlur;
        const QRectF disc = QRectF(rect()).adjusted(blur, blur, -blur, -blur);
        QColor shadow = color1();
        shadow.setAlphaF(look::overviewBadgeShadowOpacity);
        const qreal radius = qMin<qreal>(look::overviewBadgeRadius, disc.width() / 2);
        paintSoftShadow(painter, disc, radius, shadow, blur, QPointF(0, look::overviewBadgeShadowOffsetY));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color1());
        painter.drawRoundedRect(disc, radius, radius);
        paintIcon(painter, disc, m_icon, m_iconSize, look::white);
    }

private:
    IconGlyph m_icon;
    qreal m_iconSize;
};

// A counter or money card: figure, title, "This Month", the icon badge and the explanation mark.
class FigureCard : public Card {
public:
    FigureCard(QWidget* figure, const QString& title, qreal titleMinimum, const QString& explanation,
               IconGlyph icon, qreal iconSize, QWidget* parent = nullptr)
        : Card(parent) {
        auto* row = new QHBoxLayout(this);
        m_row = row;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(look::overviewCardTextGap);
        texts->addStretch(1);
        texts->addWidget(figure);
        auto* titleLabel = new FitTextLabel(title, this);
        titleLabel->setFont(look::overviewCardTitleFont());
        titleLabel->setMaxLines(1);
        titleLabel->setMinimumFontSize(titleMinimum);
        texts->addWidget(titleLabel);
        // "This Month" shrinks with the title where four cards share a narrow row (a 992 window leaves
        // the page about 700), so that its width never pushes the row wider than the page.
        auto* month = new FitTextLabel(S::current().STATISTICS_thisMonth(), this);
        month->setFont(look::overviewThisMonthFont());
        month->setMinimumFontSize(titleMinimum);
        month->setMaxLines(1);
        month->setColor(look::overviewGreyText);
        texts->addWidget(month);
        texts->addStretch(1);
        row->addLayout(texts, 1);
        m_badge = new IconBadge(icon, iconSize, this);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
        auto* description = new QLabel(explanation);
        description->setWordWrap(true);
        m_help = new WidgetTooltip(
            description, title, {.width = look::overviewHelpWidth, .widgetSize = look::overviewHelpIconSize},
            this);
        applyWidth();
    }

    void applyWidth() {
        const int width = windowWidth(this);
        const int wideSide = differentScreenBreakpoints<int>(width, look::overviewCardSideNarrow,
                                                             std::nullopt, look::overviewCardSideWide);
        m_row->setContentsMargins(wideSide + look::overviewCardShadow, look::overviewCardPaddingY,
                                  wideSide + look::overviewCardShadow, look::overviewCardPaddingY);
        m_badge->setSide(differentScreenBreakpoints<int>(
            width, look::overviewBadgeSide, look::overviewBadgeSide700, look::overviewBadgeSide992));
        placeHelp();
    }

    // Cards side by side share the row evenly whatever their texts: none asks for more than its least.
    [[nodiscard]] QSize sizeHint() const override {
        return {minimumSizeHint().width(), Card::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Card::resizeEvent(event);
        applyWidth();
    }

private:
    void placeHelp() {
        const bool wide = isLandscape(this);
        const int inset = look::overviewCardShadow + (wide ? look::overviewHelpInset : 0);
        const int padding = wide ? 0 : look::overviewHelpInset;
        const QSize size = m_help->sizeHint() + QSize(2 * padding, 2 * padding);
        m_help->resize(m_help->sizeHint());
        const int x =
            layoutDirection() == Qt::RightToLeft ? inset + padding : width() - inset - size.width() + padding;
        m_help->move(x, inset + padding);
        m_help->raise();
    }

    QHBoxLayout* m_row;
    IconBadge* m_badge;
    WidgetTooltip* m_help;
};

FitTextLabel* figureLabel(const QString& text, QWidget* parent) {
    auto* label = new FitTextLabel(text, parent);
    label->setFont(look::overviewFigureFont());
    label->setColor(color1());
    label->setMaxLines(1);
    return label;
}

QWidget* counterFigure(const std::optional<StatisticsItemEntity>& item) {
    return figureLabel(QString::number(item ? item->count.value_or(0) : 0), nullptr);
}

QWidget* moneyFigure(const std::optional<QList<StatisticsItemEntity>>& series) {
    const std::optional<StatisticsItemEntity> row = moneyRow(series.value_or(QList<StatisticsItemEntity>{}));
    const QString amount = amountText(row ? row->value.value_or(0.0) : 0.0,
                                      row ? rowDecimals(*row) : SessionFacts::storeCurrencyDecimals());
    const QString code = row ? rowCurrencyCode(*row) : SessionFacts::storeCurrencyCode();
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::overviewCurrencyGap);
    // The code stands right after the amount (on its left in Arabic), on the amount's bottom line also
    // when the amount has shrunk; the card's spare width stays after the code.
    auto* figure = figureLabel(amount, box);
    figure->setObjectName(QStringLiteral("moneyAmount"));
    figure->setMinimumFontSize(look::overviewFigureMinimumSize);
    figure->setAlignment(Qt::AlignLeading | Qt::AlignBottom);
    line->addWidget(figure, 0, Qt::AlignBottom);
    auto* currency = new QLabel(code, box);
    currency->setObjectName(QStringLiteral("moneyCurrency"));
    currency->setFont(look::overviewCurrencyFont());
    currency->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color1())));
    currency->setAlignment(Qt::AlignLeading | Qt::AlignBottom);
    line->addWidget(currency, 0, Qt::AlignBottom);
    line->addStretch(1);
    return box;
}

// A chart card: the title line (title, the end text in grey, the explanation mark) above the chart.
QWidget* chartCard(const QString& title, const QString& endText, const QString& explanation, QWidget* chart) {
    auto* card = new Card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(look::overviewChartPadding, look::overviewChartPadding,
                               look::overviewChartPadding, look::overviewChartPadding);
    auto* head = new QHBoxLayout;
    auto* titleLabel = new FitTextLabel(title, card);
    titleLabel->setFont(look::overviewCardTitleFont());
    titleLabel->setMaxLines(1);
    head->addWidget(titleLabel, 1);
    auto* end = new QLabel(endText, card);
    end->setFont(look::overviewThisMonthFont());
    end->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::overviewGreyText)));
    head->addWidget(end);
    auto* description = new QLabel(explanation);
    description->setWordWrap(true);
    head->addWidget(new WidgetTooltip(
        description, title, {.width = look::overviewHelpWidth, .widgetSize = look::overviewHelpIconSize},
        card));
    column->addLayout(head);
    column->addWidget(chart, 1);
    return card;
}

// The done share of the set-up checklist.
class ProgressLine : public QWidget {
public:
    ProgressLine(qreal fraction, QWidget* parent)
        : QWidget(parent)
        , m_fraction(fraction) {
        setFixedHeight(look::checklistProgressHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::checklistProgressTrack);
        painter.drawRoundedRect(rect(), look::checklistProgressRadius, look::checklistProgressRadius);
        QRectF done = rect();
        done.setWidth(done.width() * m_fraction);
        if (layoutDirection() == Qt::RightToLeft) done.moveRight(rect().right() + 1);
        painter.setBrush(AppTheme::dashEnableButtonColor);
        painter.drawRoundedRect(done, look::checklistProgressRadius, look::checklistProgressRadius);
    }

private:
    qreal m_fraction;
};

// The checklist's "Fix" pill: rounded by half its height whatever height the row gives it, its wrench
// and text centred together, the wrench at the reading start.
class FixButton : public QPushButton {
public:
    FixButton(const QString& text, QWidget* parent)
        : QPushButton(text, parent) {
        setCursor(Qt::PointingHandCursor);
        setFont(look::checklistFixFont());
        setFlat(true);
        setAttribute(Qt::WA_Hover);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const int content =
            int(look::checklistFixIconSize) + look::checklistRowGap + metrics.horizontalAdvance(text());
        return {content + 2 * look::checklistFixPaddingX, look::checklistFixHeight};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::stateShade(AppTheme::dashEnableButtonColor, isDown(), underMouse()));
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        const QFontMetrics metrics(font());
        const qreal icon = look::checklistFixIconSize;
        const qreal textWidth = metrics.horizontalAdvance(text());
        const qreal content = icon + look::checklistRowGap + textWidth;
        const qreal start = (width() - content) / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF iconBox(rtl ? width() - start - icon : start, (height() - icon) / 2, icon, icon);
        const QRectF textBox(rtl ? start : start + icon + look::checklistRowGap, 0, textWidth, height());
        paintIcon(painter, iconBox, wrenchIcon, icon, look::white);
        painter.setPen(look::white);
        painter.setFont(font());
        painter.drawText(textBox, Qt::AlignCenter, text());
    }
};

// One checklist item; its "Fix" button goes below the text in a row narrower than 520.
class ChecklistRow : public QWidget {
public:
    ChecklistRow(const StoreChecklistItemEntity& item, bool setup, QWidget* parent)
        : QWidget(parent) {
        m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_box->setContentsMargins(0, look::checklistRowPadding, 0, look::checklistRowPadding);
        auto* line = new QHBoxLayout;
        line->setSpacing(look::checklistRowGap);
        IconGlyph glyph = pendingIcon;
        QColor colour = look::overviewGreyText;
        switch (checklistMark(item, setup)) {
        case ChecklistMark::done:
            glyph = doneIcon;
            colour = AppTheme::dashEnableButtonColor;
            break;
        case ChecklistMark::blocking:
            glyph = openIcon;
            colour = look::checklistBlockingIcon;
            break;
        case ChecklistMark::warning:
            glyph = openIcon;
            colour = look::checklistOrange;
            break;
        case ChecklistMark::pending:
            break;
        }
        line->addWidget(new IconView(glyph, look::checklistIconSize, colour, this), 0, Qt::AlignTop);
        const bool done = item.done.value_or(false);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(item.title.value_or(QString()), this);
        title->setFont(look::checklistItemTitleFont());
        title->setWordWrap(true);
        if (done) title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::overviewGreyText)));
        texts->addWidget(title);
        const QString message = item.message.value_or(QString());
        if (!done && !message.isEmpty()) {
            auto* text = new QLabel(this);
            text->setFont(look::checklistMessageFont());
            text->setWordWrap(true);
            text->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                              .arg(int(look::checklistMessageLineHeight * 100))
                              .arg(message.toHtmlEscaped()));
            texts->addWidget(text);
        }
        line->addLayout(texts, 1);
        m_box->addLayout(line, 1);

        const std::optional<QString> route = checklistFixRoute(item.page);
        if (!done && route && canOpenPage(*item.page)) {
            auto* fix = new FixButton(S::current().STATISTICS_checklistFix(), this);
            const QString page = *item.page;
            const QString target = *route;
            QObject::connect(fix, &QPushButton::clicked, fix, [page, target] {
                RouteState::setOpeningPageId(page);
                if (Router* router = Router::root()) router->replaceAll(target);
            });
            m_fix = fix;
            m_box->addWidget(fix, 0, Qt::AlignVCenter);
        }
    }

    [[nodiscard]] QPushButton* fixButton() const { return m_fix; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!m_fix) return;
        const bool narrow = width() < look::checklistNarrowRow;
        m_box->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_fix->setMinimumHeight(narrow ? look::checklistFixHeight : 0);
        m_fix->setMaximumHeight(narrow ? look::checklistFixHeight : QWIDGETSIZE_MAX);
        m_box->setAlignment(m_fix, narrow ? Qt::Alignment() : Qt::AlignVCenter);
    }

private:
    QBoxLayout* m_box;
    QPushButton* m_fix = nullptr;
};

QWidget* buildChecklistBox(const StoreChecklistEntity& checklist) {
    const bool setup = checklist.setup.value_or(false);
    const QList<StoreChecklistItemEntity> items = orderedChecklistItems(checklist);
    auto* box = new Card;
    box->setObjectName(QStringLiteral("checklistBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::checklistPaddingX + look::overviewCardShadow,
                               look::checklistPaddingY + look::overviewCardShadow,
                               look::checklistPaddingX + look::overviewCardShadow,
                               look::checklistPaddingY + look::overviewCardShadow);
    auto* head = new QHBoxLayout;
    head->setSpacing(look::checklistRowGap);
    int doneCount = 0;
    for (const StoreChecklistItemEntity& item : items)
        if (item.done.value_or(false)) ++doneCount;
    QString title;
    QString subtitle;
    if (setup) {
        head->addWidget(
            new IconView(storefrontIcon, look::checklistHeadIconSize, AppTheme::dashEnableButtonColor, box));
        title = S::current().STATISTICS_setupTitle();
        subtitle = S::current().STATISTICS_setupProgress({.done = doneCount, .total = int(items.size())});
    } else {
        const bool blockingFirst = !items.isEmpty() && isBlockingChecklistKey(items.first().key);
        auto* mark = new AttentionMark(blockingFirst ? look::dangerText : look::checklistOrange, box);
        mark->setObjectName(QStringLiteral("checklistMark"));
        head->addWidget(mark);
        title = S::current().STATISTICS_checklistTitle();
        subtitle = S::current().STATISTICS_checklistSubtitle();
    }
    auto* texts = new QVBoxLayout;
    // Both wrap: in a narrow window the box keeps to the page's width.
    auto* titleLabel = new QLabel(title, box);
    titleLabel->setFont(look::checklistTitleFont());
    titleLabel->setWordWrap(true);
    auto* subtitleLabel = new QLabel(subtitle, box);
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setFont(look::overviewThisMonthFont());
    subtitleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::overviewGreyText)));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    head->addLayout(texts, 1);
    column->addLayout(head);
    if (setup)
        column->addWidget(new ProgressLine(items.isEmpty() ? 0.0 : qreal(doneCount) / items.size(), box));
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame(box);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::dividerLine)));
            column->addWidget(divider);
        }
        column->addWidget(new ChecklistRow(items[i], setup, box));
    }
    return box;
}

} // namespace statistics_view

using namespace statistics_view;

StatisticsView::StatisticsView(bool fadeIn, QWidget* parent)
    : QWidget(parent)
    , m_fadeIn(fadeIn)
    , m_today(QDate::currentDate()) {
    m_body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    auto* scroll = transparentScroll(nullptr, m_body);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_checklistSlot = new QWidget(inner);
    auto* slotColumn = new QVBoxLayout(m_checklistSlot);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_checklistSlot);
    m_column->addStretch(1);
    scroll->setWidget(inner);
    bodyColumn->addWidget(scroll);

    m_frame = new TitleWidget(m_body, false, S::current().STATISTICS_StoreOverview(),
                              {.loadingBoolToCheck = true}, this);
    m_frame->setLoading(!m_fadeIn);
    if (m_fadeIn) m_body->hide();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&session::dashboardSlots(), &session::DashboardSlots::storeChecklistChanged, this,
            [this] { showChecklist(); });
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().STATISTICS_StoreOverview());
        if (m_answered) showStatistics();
        showChecklist();
    });
    showChecklist();
    // The checklist part follows the shared checklist; this asks for a fresh one (or joins the load running).
    QCoro::connect(session::updateStoreChecklist(), this, [] {});
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> StatisticsView::load() {
    QPointer<StatisticsView> self(this);
    const MonthRange month = monthOf(m_today);
    const auto response = co_await api::APICaller::instance().session().getDashStatistics(
        QDateTime(month.first, QTime(0, 0)), QDateTime(month.last, QTime(0, 0)));
    if (!self) co_return;
    // A failed answer shows the same page with zeros and empty charts.
    if (const StatisticsEntity* statistics = response.failed() ? nullptr : response.entity())
        m_statistics = *statistics;
    m_answered = true;
    m_frame->setLoading(false);
    showStatistics();
    if (m_fadeIn) {
        m_body->show();
        auto* effect = new QGraphicsOpacityEffect(m_body);
        m_body->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", effect);
        fade->setDuration(Animations::duration(look::overviewFadeInMs));
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        connect(fade, &QPropertyAnimation::finished, m_body,
                [body = m_body] { body->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void StatisticsView::showChecklist() {
    if (m_checklist) {
        m_checklist->deleteLater();
        m_checklist = nullptr;
    }
    const StoreChecklistEntity* checklist = session::dashboardSlots().storeChecklist();
    if (!checklistHasOpenItem(checklist)) {
        m_checklistSlot->hide();
        return;
    }
    m_checklist = buildChecklistBox(*checklist);
    auto* slotColumn = static_cast<QVBoxLayout*>(m_checklistSlot->layout());
    slotColumn->setContentsMargins(0, 0, 0, look::checklistBelow);
    slotColumn->addWidget(m_checklist);
    m_checklistSlot->show();
}

void StatisticsView::showStatistics() {
    if (m_content) m_content->deleteLater();
    m_heights.clear();
    m_content = new QWidget(m_column->parentWidget());
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StatisticsEntity& s = m_statistics;
    const S& t = S::current();

    const auto section = [&](QWidget* widget, int wide, int narrow) {
        column->addWidget(widget);
        m_heights << std::pair{widget, std::pair{wide, narrow}};
    };

    auto* orders =
        new FigureCard(counterFigure(s.ordersCount), t.STATISTICS_orders(), look::overviewCounterTitleMinimum,
                       t.STATISTICS_ordersInfo(), ordersIcon, look::overviewOrdersIconSize);
    auto* returns = new FigureCard(counterFigure(s.returnOrdersCount), t.STATISTICS_returnOrders(),
                                   look::overviewCounterTitleMinimum, t.STATISTICS_returnOrdersInfo(),
                                   returnOrdersIcon, look::overviewReturnsIconSize);
    auto* newVisitors = new FigureCard(counterFigure(s.newVisitorsCount), t.STATISTICS_NewVisitors(),
                                       look::overviewCounterTitleMinimum, t.STATISTICS_newVisitorsInfo(),
                                       newVisitorsIcon, look::overviewNewVisitorsIconSize);
    auto* returning = new FigureCard(counterFigure(s.returnedVisitorsCount), t.STATISTICS_returningVisitors(),
                                     look::overviewCounterTitleMinimum, t.STATISTICS_returningVisitorsInfo(),
                                     returningVisitorsIcon, look::overviewReturningIconSize);
    auto* counters = new QWidget;
    auto* countersRow = new QHBoxLayout(counters);
    countersRow->setContentsMargins(0, 0, 0, 0);
    countersRow->setSpacing(0);
    countersRow->addWidget(new OrientRowColumn({orders, returns}));
    countersRow->addWidget(new OrientRowColumn({newVisitors, returning}));
    section(counters, look::overviewCountersHeight, 2 * look::overviewCountersHeight);

    m_conversion = new ConversionChart(
        conversionWindow(s.conversionRate.value_or(QList<StatisticsItemEntity>{}), m_today),
        SessionFacts::currentLocale() == QLatin1String("ar"));
    const CurrencyRows products = inOneCurrency(s.topSalesByProducts.value_or(QList<StatisticsItemEntity>{}));
    m_products = new SalesBarChart(SalesBarChart::Kind::products, products);
    section(new OrientRowColumn(
                {chartCard(t.STATISTICS_conversionRate(), t.STATISTICS_last5Months(),
                           t.STATISTICS_percentageOfVisitorsWhoMadeAPurchase(), m_conversion),
                 chartCard(chartTitle(t.STATISTICS_salesByProductsIn(), products.currencyCode),
                           t.STATISTICS_thisMonth(), t.STATISTICS_topProductsInfo(), m_products)}),
            look::overviewChartsHeight, 2 * look::overviewChartsHeight);

    auto* gross = new FigureCard(moneyFigure(s.grossSalesValue), t.STATISTICS_grossSales(),
                                 look::overviewMoneyTitleMinimum, t.STATISTICS_grossSalesInfo(),
                                 grossSalesIcon, look::overviewGrossIconSize);
    auto* afterDiscounts =
        new FigureCard(moneyFigure(s.salesAfterDiscountsValue), t.STATISTICS_salesAfterDiscounts(),
                       look::overviewMoneyTitleMinimum, t.STATISTICS_salesAfterDiscountsInfo(), discountIcon,
                       look::overviewDiscountIconSize);
    auto* net =
        new FigureCard(moneyFigure(s.netSalesValue), t.STATISTICS_netSales(), look::overviewMoneyTitleMinimum,
                       t.STATISTICS_netSalesInfo(), netSalesIcon, look::overviewNetIconSize);
    section(new OrientRowColumn({gross, afterDiscounts, net}), look::overviewMoneyHeight,
            look::overviewMoneyNarrowHeight);

    const CurrencyRows classifications =
        inOneCurrency(s.salesByClassifications.value_or(QList<StatisticsItemEntity>{}));
    m_classifications = new SalesBarChart(SalesBarChart::Kind::classifications, classifications);
    section(chartCard(chartTitle(t.STATISTICS_salesByClassificationIn(), classifications.currencyCode),
                      t.STATISTICS_thisMonth(), t.STATISTICS_classificationsInfo(), m_classifications),
            look::overviewClassificationsHeight, look::overviewClassificationsHeight);
    column->addSpacing(look::overviewBottomSpace);

    m_column->insertWidget(1, m_content);
    applyHeights();
}

void StatisticsView::applyHeights() {
    const bool wide = isLandscape(this);
    for (const auto& [widget, heights] : m_heights)
        widget->setFixedHeight(wide ? heights.first : heights.second);
}

void StatisticsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyHeights();
}

} // namespace velmora::overview

#include "moc_statistics_view.cpp"
