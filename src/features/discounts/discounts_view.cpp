#include "features/discounts/discounts_view.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "core/session_facts.h"
#include "features/discounts/discount_rules.h"
#include "features/discounts/discounts_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wrap_layout.h"
#include "ui/wrapped_cell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QTableView>

namespace velmora::discounts {

namespace discounts_list {

constexpr IconGlyph kLinkIcon = solidIcon(0xF0C1);
constexpr IconGlyph kTicketIcon = solidIcon(0xF145);
constexpr IconGlyph kTagIcon = solidIcon(0xF02B);
constexpr IconGlyph kMoneyIcon = solidIcon(0xF0D6);
constexpr IconGlyph kPercentIcon = solidIcon(0xF295);
constexpr IconGlyph kTargetIcon = solidIcon(0xF140);
constexpr IconGlyph kHelpIcon = solidIcon(0xF128);
constexpr IconGlyph kCartIcon = solidIcon(0xF07A);
constexpr IconGlyph kCardIcon = solidIcon(0xF09D);

enum Column { kId, kName, kStyle, kType, kStart, kEnd, kActive, kActions };
const QList<int> kCardColumns{kName, kStyle, kActive, kActions};
const QList<int> kCardFlex{look::discountsCardNameFlex, look::discountsCardStyleFlex,
                           look::discountsCardActiveFlex, look::discountsCardActionsFlex};

QCoro::Task<ListAnswer<ConfiguredDiscountEntity>> loadDiscounts(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().customers().getConfiguredDiscounts();
    if (response.failed() || !response.entity()) co_return {};
    co_return *response.entity();
}

// A pill: its icon and text in its colour on the same colour, faint, with rounded ends.
class Pill : public QWidget {
public:
    Pill(DiscountPill pill, qreal fillAlpha, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_pill(std::move(pill))
        , m_fillAlpha(fillAlpha) {
        setToolTip(m_pill.text);
    }

    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const int text =
            m_pill.text.isEmpty() ? 0 : metrics.horizontalAdvance(m_pill.text) + look::discountPillGap;
        return {2 * look::discountPillPaddingX + int(look::discountPillIconSize) + text,
                std::max(metrics.height(), int(look::discountPillIconSize)) + 2 * look::discountPillPaddingY};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pill wider than its cell is drawn smaller, whole, rather than cut.
        const QSize natural = sizeHint();
        if (natural.width() > width() && width() > 0) {
            const qreal scale = qreal(width()) / natural.width();
            painter.translate(0, (height() - natural.height() * scale) / 2);
            painter.scale(scale, scale);
        }
        const QRect area(QPoint(0, 0), natural.width() > width() ? natural : size());
        QColor fill = m_pill.color;
        fill.setAlphaF(m_fillAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(area), area.height() / 2.0, area.height() / 2.0);
        const QRect inner = area.adjusted(look::discountPillPaddingX, 0, -look::discountPillPaddingX, 0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int icon = int(look::discountPillIconSize);
        const QRect iconRect = QStyle::visualRect(layoutDirection(), inner,
                                                  QRect(inner.left(), inner.top(), icon, inner.height()));
        paintIcon(painter, iconRect, m_pill.icon, look::discountPillIconSize, m_pill.color);
        painter.setPen(m_pill.color);
        const QRect textRect = QStyle::visualRect(layoutDirection(), inner,
                                                  inner.adjusted(icon + look::discountPillGap, 0, 0, 0));
        painter.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_pill.text);
    }

private:
    DiscountPill m_pill;
    qreal m_fillAlpha;
};

QFont pillFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(look::discountPillTextSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

// A cell widget hides the cell's own text (the cards' text) under the table's ground.
QWidget* opaqueCell() {
    auto* cell = new QWidget;
    cell->setBackgroundRole(QPalette::Base);
    cell->setAutoFillBackground(true);
    return cell;
}

// Pills centred in their cell, side by side where they fit and wrapping onto lines of their own where
// not (one above the other in the table's column, two on a line in a narrow card's opened part).
QWidget* pillColumn(const QList<DiscountPill>& pills, qreal fillAlpha) {
    auto* cell = opaqueCell();
    auto* flow = new WrapLayout(cell, look::discountPillSpacing, look::discountPillSpacing);
    flow->setLineAlignment(Qt::AlignCenter);
    for (const DiscountPill& p : pills) {
        auto* pill = new Pill(p, fillAlpha, cell);
        pill->setFont(pillFont());
        flow->addWidget(pill);
    }
    return cell;
}

QString activeMark(const ConfiguredDiscountEntity& d) {
    return d.isActive.value_or(false) ? QStringLiteral("\u2713") : QStringLiteral("\u2715");
}

} // namespace discounts_list

DiscountPill stylePill(const ConfiguredDiscountEntity& discount) {
    using namespace discounts_list;
    const S s = S::current();
    switch (discountStyle(discount)) {
    case DiscountStyle::promoLink:
        return {s.DISCOUNT_PAGE_affiliate(), kLinkIcon, look::discountOrange};
    case DiscountStyle::coupon:
        return {s.DISCOUNT_PAGE_coupon(), kTicketIcon, look::discountDeepPurple};
    case DiscountStyle::permanent:
        break;
    }
    return {s.DISCOUNT_PAGE_permanent(), kTagIcon, look::discountTeal};
}

QList<DiscountPill> typePills(const ConfiguredDiscountEntity& discount) {
    using namespace discounts_list;
    const S s = S::current();
    QList<DiscountPill> pills;
    switch (shownDiscountType(discount.discountTypeID).value_or(0)) {
    case 1:
        pills.append({s.DISCOUNT_PAGE_fixed(), kMoneyIcon, look::discountBlue});
        break;
    case 2:
        pills.append({s.DISCOUNT_PAGE_percentage(), kPercentIcon, look::discountOrange});
        break;
    case 8:
        pills.append({s.DISCOUNT_PAGE_targetPrice(), kTargetIcon, look::discountIndigo});
        break;
    default:
        pills.append({QString(), kHelpIcon, look::discountGrey});
        break;
    }
    if (discount.minimumOrderAmount)
        pills.append({s.DISCOUNT_PAGE_minimumChip({.amount = storeAmount(*discount.minimumOrderAmount)}),
                      kCartIcon, look::discountBlueGrey});
    if (const int count = paymentMethodCount(discount); count > 0)
        pills.append({s.DISCOUNT_PAGE_paymentMethodsChip({.count = count}), kCardIcon, look::discountGreen});
    return pills;
}

QList<RecordColumn<ConfiguredDiscountEntity>> discountsColumns() {
    using D = ConfiguredDiscountEntity;
    const Qt::Alignment centred = Qt::AlignCenter;
    const auto pillTexts = [](const D& d) {
        QStringList texts;
        for (const DiscountPill& p : typePills(d))
            texts << p.text;
        return texts.join(u'\n');
    };
    // The merchant's name reads in its own language on either page ("اليوم الوطني 20%"), the code left to
    // right.
    const auto nameText = [](const D& d) {
        QString text = l10n::isolate(d.name.value_or(QString()), Qt::LayoutDirectionAuto);
        if (d.isCoupon.value_or(false) && d.couponCode)
            text += QStringLiteral("\n(") + l10n::isolate(*d.couponCode, Qt::LeftToRight) + u')';
        return text;
    };
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const D& d) { return d.id ? QString::number(*d.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::discountsIdWidth}},
        {.header = [] { return S::current().DISCOUNT_PAGE_name(); },
         .cell = nameText,
         .alignment = centred,
         .width = {.share = look::discountsLargeShare},
         // A long name wraps onto the lines it needs on a narrow card, whose line grows with it.
         .mark = [nameText, centred](const D& d) { return wrappedCell(nameText(d), centred); },
         .markFills = true},
        {.header = [] { return S::current().DISCOUNT_PAGE_style(); },
         .cell = [](const D& d) { return stylePill(d).text; },
         .alignment = centred,
         .width = {.share = 1},
         .mark =
             [](const D& d) {
                 return discounts_list::pillColumn({stylePill(d)}, look::discountStylePillFillAlpha);
             },
         .markFills = true},
        {.header = [] { return S::current().DISCOUNT_PAGE_type(); },
         .cell = pillTexts,
         .alignment = centred,
         .width = {.share = 1},
         .mark =
             [](const D& d) { return discounts_list::pillColumn(typePills(d), look::discountPillFillAlpha); },
         .markFills = true},
        {.header = [] { return S::current().DISCOUNT_PAGE_startDate(); },
         .cell = [](const D& d) { return ticksText(d.startingDateTicks); },
         .alignment = centred,
         .width = {.share = 1}},
        {.header = [] { return S::current().DISCOUNT_PAGE_endDate(); },
         .cell = [](const D& d) { return ticksText(d.endDateTicks); },
         .alignment = centred,
         .width = {.share = 1}},
        {.header = [] { return S::current().active(); },
         .cell = &discounts_list::activeMark,
         .alignment = centred,
         .width = {.fixed = look::discountsActiveWidth},
         .mark = [](const D& d) -> QWidget* {
             return new ActiveIcon(d.isActive.value_or(false), look::discountsActiveSize);
         }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::discountsActionsWidth}},
    };
}

DiscountsView::DiscountsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&discounts_list::loadDiscounts, {.clearOnFailure = true})
    , m_model(new RecordTableModel<ConfiguredDiscountEntity>(discountsColumns(), this)) {
    using namespace discounts_list;
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().DISCOUNT_PAGE_discounts(); },
         .empty =
             [] { return S::current().DISCOUNT_PAGE_youDontHaveDiscountsYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().DISCOUNT_PAGE_addDiscount(); },
         .howTo =
             [] { return S::current().HOWTO_DISCOUNTS_youCanCreatePermanentOrCouponDiscountsAssignThemTo(); },
         .add = [this] { openAdd(); },
         .cardColumns = kCardColumns,
         .card = {.flexValues = kCardFlex, .rowHeight = look::discountsRowHeight, .lineFitsMarks = true},
         .rowHeight = look::discountsRowHeight,
         .fitRows = true});
    m_page->table()->table()->setShowGrid(false);
    m_page->setRowActions(kActions, [this](int row) {
        return QList<RowAction>{editAction([this, row] { editRow(row); }),
                                deleteAction([this, row] { QCoro::connect(deleteRow(row), this, [] {}); })};
    });
    m_page->reload();
}

ActionButton* DiscountsView::editButton(int row) const {
    return m_page->rowAction(row, QStringLiteral("edit"));
}

ActionButton* DiscountsView::deleteButton(int row) const {
    return m_page->rowAction(row, QStringLiteral("delete"));
}

void DiscountsView::openAdd() {
    pushForResult(QStringLiteral("/discounts/add"), {}, this, [this] { m_page->reload(); });
}

void DiscountsView::editRow(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const ConfiguredDiscountEntity& d = m_list.rows().at(row);
    pushForResult(Routes::withId(QStringLiteral("/discounts/:id/edit"), d.id.value_or(0)),
                  QVariant::fromValue(d), this, [this] { m_page->reload(); });
}

QCoro::Task<> DiscountsView::deleteRow(int row) {
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const std::optional<qint64> id = m_list.rows().at(row).id;
    if (!id) co_return;
    QPointer<DiscountsView> self(this);
    const S s = S::current();
    const bool yes = co_await confirm(this, discounts_list::kPercentIcon,
                                      s.DISCOUNT_PAGE_areYouSureYouWantToDeleteThisDiscount(),
                                      s.DISCOUNT_PAGE_discounts());
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().deleteConfiguredDiscount(*id);
    // A delete the server did not confirm is no delete.
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    toastSuccessShow(S::current().deletedSuccessfully());
    m_page->reload();
}

} // namespace velmora::discounts

#include "moc_discounts_view.cpp"
