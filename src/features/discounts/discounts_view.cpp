#include "features/discounts/discounts_view.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "core/session_facts.h"
#include "features/discounts/discount_rules.h"
#include "features/discounts/discounts_look.h"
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

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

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
constexpr int kCardActionsPosition = 3;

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

// Pills stacked and centred in their cell.
// A cell widget hides the cell's own text (the cards' text) under the table's ground.
QWidget* opaqueCell() {
    auto* cell = new QWidget;
    cell->setBackgroundRole(QPalette::Base);
    cell->setAutoFillBackground(true);
    return cell;
}

QWidget* pillColumn(const QList<DiscountPill>& pills, qreal fillAlpha) {
    auto* cell = opaqueCell();
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::discountPillSpacing);
    column->addStretch();
    for (const DiscountPill& p : pills) {
        auto* pill = new Pill(p, fillAlpha);
        pill->setFont(pillFont());
        column->addWidget(pill, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return cell;
}

QWidget* centred(QWidget* content) {
    auto* cell = opaqueCell();
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 0, Qt::AlignCenter);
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
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const D& d) { return d.id ? QString::number(*d.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().DISCOUNT_PAGE_name(); },
         .cell =
             [](const D& d) {
                 QString text = d.name.value_or(QString());
                 if (d.isCoupon.value_or(false) && d.couponCode)
                     text += QStringLiteral("\n(") + *d.couponCode + u')';
                 return text;
             },
         .alignment = centred},
        {.header = [] { return S::current().DISCOUNT_PAGE_style(); },
         .cell = [](const D& d) { return stylePill(d).text; },
         .alignment = centred},
        {.header = [] { return S::current().DISCOUNT_PAGE_type(); }, .cell = pillTexts, .alignment = centred},
        {.header = [] { return S::current().DISCOUNT_PAGE_startDate(); },
         .cell = [](const D& d) { return ticksText(d.startingDateTicks); },
         .alignment = centred},
        {.header = [] { return S::current().DISCOUNT_PAGE_endDate(); },
         .cell = [](const D& d) { return ticksText(d.endDateTicks); },
         .alignment = centred},
        {.header = [] { return S::current().active(); },
         .cell = &discounts_list::activeMark,
         .alignment = centred},
        {.header = [] { return S::current().actions(); }, .cell = [](const D&) { return QString(); }},
    };
}

DiscountsView::DiscountsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&discounts_list::loadDiscounts, {.clearOnFailure = true})
    , m_model(new RecordTableModel<ConfiguredDiscountEntity>(discountsColumns(), this)) {
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* add = new StyledIconButton(
        AppTheme::dashAddEditButton(), icons::plus, look::discountsAddIconSize, [this] { openAdd(); }, top);
    add->setFixedSize(look::discountsAddSide, look::discountsAddSide);
    m_add = add;
    topRow->addWidget(add);
    topRow->addStretch(1);
    m_howTo = new QWidget(top);
    topRow->addWidget(m_howTo);

    m_table =
        new ResponsiveTable(m_model, discounts_list::kCardColumns,
                            {.flexValues = discounts_list::kCardFlex, .rowHeight = look::discountsRowHeight});
    QTableView* table = m_table->table();
    table->verticalHeader()->setDefaultSectionSize(look::discountsRowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setShowGrid(false);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_table, 1);
    m_state = new ListStatePanel(body);
    bindStatePanel(m_state, &m_list);
    column->addWidget(m_state);

    m_frame = new TitleWidget(body, false, QString(), {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    bindTableRows(&m_list, m_model, m_frame);
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(m_list.reload(), this, [] {});
}

void DiscountsView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.DISCOUNT_PAGE_discounts());
    m_add->setToolTip(s.DISCOUNT_PAGE_addDiscount());
    m_state->setTexts({.empty = s.DISCOUNT_PAGE_youDontHaveDiscountsYetPleaseCreateOneFromButton()});
    // The explanation is built with its text: a new one in the new language.
    auto* howTo = new HowToUseTooltip(s.HOWTO_DISCOUNTS_youCanCreatePermanentOrCouponDiscountsAssignThemTo(),
                                      true, {}, std::nullopt, look::discountsHowToWidth);
    delete m_howTo->parentWidget()->layout()->replaceWidget(m_howTo, howTo);
    m_howTo->deleteLater();
    m_howTo = howTo;
}

void DiscountsView::redraw() {
    m_table->setVisible(!m_list.rows().isEmpty());
    QList<QWidget*> tabs;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const ConfiguredDiscountEntity& d = m_list.rows().at(row);
        QTableView* table = m_table->table();
        table->setIndexWidget(m_model->index(row, discounts_list::kStyle),
                              discounts_list::pillColumn({stylePill(d)}, look::discountStylePillFillAlpha));
        table->setIndexWidget(m_model->index(row, discounts_list::kType),
                              discounts_list::pillColumn(typePills(d), look::discountPillFillAlpha));
        table->setIndexWidget(
            m_model->index(row, discounts_list::kActive),
            discounts_list::centred(new ActiveIcon(d.isActive.value_or(false), look::discountsActiveSize)));
        QWidget* inTable = rowActions(row);
        QWidget* onCard = rowActions(row);
        table->setIndexWidget(m_model->index(row, discounts_list::kActions), inTable);
        m_table->cards()->setIndexWidget(m_model->index(row, 0),
                                         new CardCellWidget(onCard, discounts_list::kCardFlex,
                                                            discounts_list::kCardActionsPosition,
                                                            look::discountsRowHeight));
        for (ActionButton* button : inTable->findChildren<ActionButton*>())
            tabs << button;
        for (ActionButton* button : onCard->findChildren<ActionButton*>())
            tabs << button;
    }
    QWidget* previous = m_add;
    for (QWidget* button : tabs) {
        setTabOrder(previous, button);
        previous = button;
    }
    fitColumns();
}

QWidget* DiscountsView::rowActions(int row) {
    auto* actions = new QWidget;
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    const S s = S::current();
    auto* edit = new ActionButton(
        look::discountBlue, AppTheme::dashEditIcon, [this, row] { editRow(row); },
        {.title = s.edit(), .size = look::discountsActionSize, .iconSize = look::discountsActionIconSize});
    edit->setObjectName(QStringLiteral("editDiscount"));
    buttons->addWidget(edit);
    auto* remove = new ActionButton(AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
                                    [this, row] { QCoro::connect(deleteRow(row), this, [] {}); },
                                    {.title = s.delete_(),
                                     .requiresEdit = true,
                                     .size = look::discountsActionSize,
                                     .iconSize = look::discountsActionIconSize});
    remove->setObjectName(QStringLiteral("deleteDiscount"));
    buttons->addWidget(remove);
    buttons->addStretch();
    return actions;
}

ActionButton* DiscountsView::editButton(int row) const {
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, discounts_list::kActions));
    return cell ? cell->findChild<ActionButton*>(QStringLiteral("editDiscount")) : nullptr;
}

ActionButton* DiscountsView::deleteButton(int row) const {
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, discounts_list::kActions));
    return cell ? cell->findChild<ActionButton*>(QStringLiteral("deleteDiscount")) : nullptr;
}

void DiscountsView::reload() {
    QCoro::connect(m_list.reload(), this, [] {});
}

void DiscountsView::openAdd() {
    pushForResult(QStringLiteral("/discounts/add"), {}, this, [this] { reload(); });
}

void DiscountsView::editRow(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const ConfiguredDiscountEntity& d = m_list.rows().at(row);
    pushForResult(Routes::withId(QStringLiteral("/discounts/:id/edit"), d.id.value_or(0)),
                  QVariant::fromValue(d), this, [this] { reload(); });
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
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    toastSuccessShow(S::current().deletedSuccessfully());
    reload();
}

void DiscountsView::fitColumns() {
    using namespace discounts_list;
    QHeaderView* header = m_table->table()->horizontalHeader();
    const int fixed = look::discountsIdWidth + look::discountsActiveWidth + look::discountsActionsWidth;
    const int free = std::max(0, m_table->table()->viewport()->width() - fixed);
    // The name takes two shares, the style, type and the two dates one each.
    const int shares = look::discountsLargeShare + 4;
    const int medium = free / shares;
    header->resizeSection(kId, look::discountsIdWidth);
    header->resizeSection(kName, free - 4 * medium);
    for (int c : {kStyle, kType, kStart, kEnd})
        header->resizeSection(c, medium);
    header->resizeSection(kActive, look::discountsActiveWidth);
    header->resizeSection(kActions, look::discountsActionsWidth);
}

void DiscountsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

} // namespace velmora::discounts

#include "moc_discounts_view.cpp"
