#include "features/orders/order_action_bar.h"

#include "core/session_facts.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/question.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <qcoro/qcorosignal.h>

namespace velmora::orders {

namespace order_action_bar {

constexpr IconGlyph kBarReturn = solidIcon(0xF3E5);   // reply
constexpr IconGlyph kBarPayments = solidIcon(0xF3D1); // money bill wave
constexpr IconGlyph kChevron = solidIcon(0xF054);
constexpr IconGlyph kChevronBack = solidIcon(0xF053);
constexpr IconGlyph kComment = solidIcon(0xF4AD); // comment dots

// A raised button of the bar: its colour, an icon, a gap and a label that shrinks to fit.
class BarButton : public QAbstractButton {
public:
    BarButton(const QColor& fill, IconGlyph icon, const QColor& ink, int iconGap, const QString& label,
              QWidget* parent)
        : QAbstractButton(parent)
        , m_fill(fill)
        , m_icon(icon)
        , m_ink(ink)
        , m_gap(iconGap) {
        setText(label);
        setAccessibleName(label);
        setToolTip(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(look::ordersBarButtonHeight);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(look::ordersBarButtonFont());
        return {2 * look::ordersBarGap + int(look::ordersBarIconSize) + m_gap +
                    metrics.horizontalAdvance(text()),
                look::ordersBarButtonHeight};
    }
    // A narrow bar shrinks the label (down to its smallest size, then cut), never the window.
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {2 * look::ordersBarGap + int(look::ordersBarIconSize), look::ordersBarButtonHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.45);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QColor fill = m_fill;
        if (isDown()) fill = fill.darker(look::pressedShade);
        painter.fillPath(shape, fill);
        if (hasFocus()) {
            painter.setPen(QPen(look::black, 1.5));
            painter.drawPath(shape);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int icon = int(look::ordersBarIconSize);
        const QFont font = look::ordersBarButtonFont();
        const int room = std::max(0, width() - 2 * look::ordersBarGap - icon - m_gap);
        const QFont fitted = fitFont(font, text(), room, look::ordersLinesMoneyMinSize);
        const int textWidth = std::min(room, QFontMetrics(fitted).horizontalAdvance(text()));
        const int content = icon + m_gap + textWidth;
        int x = (width() - content) / 2;
        const QRect iconRect(rtl ? width() - x - icon : x, (height() - icon) / 2, icon, icon);
        painter.drawPixmap(iconRect, iconPixmap(m_icon, icon, m_ink));
        x += icon + m_gap;
        const QRect textRect(rtl ? width() - x - textWidth : x, 0, textWidth, height());
        painter.setFont(fitted);
        painter.setPen(m_ink);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter,
                         elidedToFit(QFontMetrics(fitted), text(), Qt::ElideRight, textWidth + 1));
    }

private:
    QColor m_fill;
    IconGlyph m_icon;
    QColor m_ink;
    int m_gap;
};

// The caption before the state buttons: on one line, at a smaller size where the buttons leave it less
// room; where even its smallest size does not hold it on one line, on two.
class StateCaption : public FitTextLabel {
public:
    using FitTextLabel::FitTextLabel;

protected:
    void resizeEvent(QResizeEvent* event) override {
        FitTextLabel::resizeEvent(event);
        const int lines = width() <= smallestWidth() ? 2 : 1;
        if (lines != maxLines()) setMaxLines(lines);
    }
};

// "lead marked": the marked part in the dashboard colour darkened by 10 (a plain #rrggbb, which rich
// text reads).
QString markedTitle(const QString& lead, const QString& marked) {
    const QColor dark = QColor::fromRgba(AppTheme::darken(AppTheme::palette().color1.rgba(), 10));
    return QStringLiteral("%1 <span style=\"color:%2\">%3</span>")
        .arg(lead.toHtmlEscaped(), dark.name(QColor::HexRgb), marked.toHtmlEscaped());
}

} // namespace order_action_bar

using namespace order_action_bar;

QString stateChangeTitle(const QString& stateName) {
    const QString mark =
        SessionFacts::currentLocale() == QLatin1String("ar") ? QStringLiteral("؟") : QStringLiteral("?");
    return markedTitle(S::current().ORDER_DETAILS_changeStateTo(), stateName + mark);
}

QString markedDialogTitle(const QString& lead, const QString& marked) {
    return markedTitle(lead, marked);
}

QString paymentTitle() {
    return markedTitle(S::current().ORDER_DETAILS_confirmPayment(), S::current().ORDER_DETAILS_received());
}

QCoro::Task<std::optional<QString>> askComment(QWidget* context, QString titleHtml) {
    if (!context) co_return std::nullopt;
    auto* title = new QLabel;
    title->setTextFormat(Qt::RichText);
    title->setText(titleHtml);
    title->setWordWrap(true);
    title->setFont(look::ordersCommentTitleFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::black)));
    const QuestionAnswer answer = co_await ask(
        context,
        {.icon = kComment,
         .words = {.yes = [] { return S::current().ORDER_DETAILS_confirm(); },
                   .no = [] { return S::current().ORDER_DETAILS_cancel(); },
                   .yesFill = QColor::fromRgba(AppTheme::palette().color1.rgba()),
                   .noColour = look::black},
         .body = title,
         .field = QuestionField{.hint = [] { return S::current().ORDER_DETAILS_writeACommentHereIfNeeded(); },
                                .lines = true},
         .width = look::ordersCommentDialogWidth});
    if (!answer.yes) co_return std::nullopt;
    co_return answer.typed;
}

OrderActionBar::OrderActionBar(const OrderEntity& order, std::optional<QList<OrderStateEntity>> offered,
                               bool linesScanned, OrderActionBarHandlers handlers, QWidget* parent)
    : QWidget(parent)
    , m_plan(actionBarPlan(order, offered.value_or(QList<OrderStateEntity>{}), linesScanned))
    , m_waiting(!offered) {
    if (m_waiting) {
        build({}, false, {});
        return;
    }
    // The state, payment and return buttons change the order: the edit level of the orders page.
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    const S& s = S::current();
    QList<QAbstractButton*> actions;
    if (m_plan.returnButton) {
        QAbstractButton* button =
            barButton(look::ordersBarRed, kBarReturn, s.ORDER_DETAILS_returnOrder2(), this);
        button->setEnabled(mayEdit);
        connect(button, &QAbstractButton::clicked, this, [create = handlers.createReturn] {
            if (create) create();
        });
        m_return = button;
        actions.append(button);
    }
    if (m_plan.paymentButton) {
        QAbstractButton* button =
            barButton(look::ordersBarRed, kBarPayments, s.ORDER_DETAILS_paymentReceived(), this);
        button->setEnabled(mayEdit && m_plan.paymentEnabled);
        connect(button, &QAbstractButton::clicked, this, [confirm = handlers.confirmPayment] {
            if (confirm) confirm();
        });
        m_payment = button;
        actions.append(button);
    }
    build(actions, false, handlers.changeState);
}

OrderActionBar::OrderActionBar(QList<QAbstractButton*> actions,
                               std::optional<QList<ActionBarPlan::StateButton>> states,
                               std::function<void(const OrderStateEntity&)> changeState, QWidget* parent)
    : QWidget(parent)
    , m_waiting(!states) {
    m_plan.states = states.value_or(QList<ActionBarPlan::StateButton>{});
    if (m_waiting) {
        qDeleteAll(actions);
        actions.clear();
    }
    build(actions, true, std::move(changeState));
}

QAbstractButton* OrderActionBar::barButton(const QColor& fill, IconGlyph icon, const QString& label,
                                           QWidget* parent) {
    return new BarButton(fill, icon, look::white, look::ordersBarIconGap, label, parent);
}

// The bar may be built before it stands in the page: the chevron follows the direction it gets there.
void OrderActionBar::pointChevron() {
    if (m_chevron) m_chevron->setGlyph(layoutDirection() == Qt::RightToLeft ? kChevronBack : kChevron);
}

void OrderActionBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) pointChevron();
}

void OrderActionBar::build(const QList<QAbstractButton*>& actionButtons, bool returnStates,
                           std::function<void(const OrderStateEntity&)> changeState) {
    setObjectName(QStringLiteral("OrderActionBar"));
    const bool wide = isLandscape(this);
    m_wide = wide;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(look::ordersBarGap, look::ordersBarGap, look::ordersBarGap,
                              wide ? look::ordersBarGap : look::ordersBarBottomNarrow);
    outer->setSpacing(look::ordersBarGap);
    if (m_waiting) {
        auto* ring = new ProgressRing(&DashboardPalette::color1, 3, this);
        ring->setFixedSize(look::ordersBarSpinnerSize, look::ordersBarSpinnerSize);
        outer->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    const S& s = S::current();
    QList<QWidget*> actions;
    for (QAbstractButton* button : actionButtons) {
        button->setParent(this);
        actions.append(button);
    }

    QWidget* stateRow = nullptr;
    if (!m_plan.states.isEmpty()) {
        stateRow = new QWidget(this);
        auto* row = new QHBoxLayout(stateRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(look::ordersBarGap);
        auto* label = new StateCaption(s.ORDER_DETAILS_changeTo(), stateRow);
        label->setObjectName(QStringLiteral("stateCaption"));
        label->setFont(look::ordersBarLabelFont());
        label->setMinimumFontSize(look::ordersLinesMoneyMinSize);
        row->addWidget(label);
        m_chevron = new IconView(
            kChevron, look::ordersBarIconSize,
            returnStates ? ThemeColor(&DashboardPalette::color1) : ThemeColor(look::black), stateRow);
        pointChevron();
        row->addWidget(m_chevron);
        if (wide) row->addSpacing(look::ordersBarStateGap - look::ordersBarGap);
        for (const ActionBarPlan::StateButton& offeredState : m_plan.states) {
            const OrderStateEntity& state = offeredState.state;
            const qint64 id = state.id.value_or(0);
            // A return's state takes its colour by the state's own flag, its icon and text from the
            // return states' palette.
            const bool sales =
                returnStates ? state.isOrderState.value_or(false) : state.isOrderState.value_or(true);
            const bool marks = returnStates ? false : sales;
            const TextStyle style = AppThemeMarks::getStateStyle(marks, id);
            const QString name = AppThemeMarks::orderStateLabel(state.stateNameEn, state.stateNameAr);
            auto* button = new BarButton(
                AppThemeMarks::getStateColor(sales, id), AppThemeMarks::getStateIcon(marks, id),
                style.color.value_or(look::black),
                id == 7 ? look::ordersBarIconGapShipped : look::ordersBarIconGap, name, stateRow);
            button->setEnabled(mayEdit && offeredState.enabled);
            connect(button, &QAbstractButton::clicked, this, [change = changeState, state] {
                if (change) change(state);
            });
            m_states.append(button);
            row->addWidget(button);
        }
    }

    if (wide) {
        auto* line = new QHBoxLayout;
        line->setSpacing(look::ordersBarGap);
        for (QWidget* action : actions) {
            // Their own width where the bar has the room, narrower where it has not.
            action->setMaximumWidth(returnStates ? look::ordersRefundButtonWidth
                                                 : look::ordersBarButtonWidth);
            line->addWidget(action, 1);
        }
        line->addStretch(1);
        if (stateRow) line->addWidget(stateRow);
        outer->addLayout(line);
        return;
    }
    if (!actions.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(look::ordersBarGap);
        for (QWidget* action : actions)
            line->addWidget(action, 1);
        outer->addLayout(line);
    }
    if (stateRow) outer->addWidget(stateRow, 0, Qt::AlignHCenter);
}

} // namespace velmora::orders

#include "moc_order_action_bar.cpp"
