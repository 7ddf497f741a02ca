#include "features/orders/order_return_creation.h"

#include "api/api_caller.h"
#include "core/session_facts.h"
#include "features/orders/order_details_view.h"
#include "features/orders/order_figures.h"
#include "features/orders/order_products_list.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/toasts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <cmath>

namespace velmora::orders {

namespace order_return_creation {

constexpr IconGlyph kCreationWarning = solidIcon(0xF071);
constexpr IconGlyph kLess = solidIcon(0xF053);
constexpr IconGlyph kMore = solidIcon(0xF054);

QString amount(double value) {
    return QString::number(value, 'f', SessionFacts::storeCurrencyDecimals());
}

// "Delivery still refundable on this order: OMR 1.500", the amount isolated left to right.
QString refundLeftText(double refundLeft) {
    return S::current().ORDER_DETAILS_deliveryRefundMax() + u' ' +
           l10n::isolate(SessionFacts::storeCurrencyCode() + u' ' + amount(refundLeft), Qt::LeftToRight);
}

} // namespace order_return_creation

using namespace order_return_creation;

ReturnPlan returnPlan(const OrderEntity& order) {
    ReturnPlan plan;
    for (const ReturnOrderEntity& earlier : order.returnOrders.value_or(QList<ReturnOrderEntity>{})) {
        for (const ReturnOrderItemEntity& line : earlier.items.value_or(QList<ReturnOrderItemEntity>{}))
            if (line.orderItemID) plan.returned[*line.orderItemID] += line.qty.value_or(0);
        plan.refundLeft -= earlier.deliveryRefundAmount.value_or(0);
    }
    plan.deliveryPrice = order.deliveryPrice.value_or(0);
    plan.refundLeft =
        std::clamp(plan.deliveryPrice + plan.refundLeft, 0.0, std::max(0.0, plan.deliveryPrice));
    for (const OrderItemEntity& line : order.items.value_or(QList<OrderItemEntity>{})) {
        if (!line.id) continue;
        const qint64 left = line.qty.value_or(0) - plan.returned.value(*line.id, 0);
        if (left <= 0) continue;
        plan.lines.append(line);
        plan.returnable.append(left);
        ReturnOrderCreateEntity choice;
        choice.orderItemID = line.id;
        choice.qTY = 1;
        choice.checked = false;
        plan.choices.append(choice);
    }
    return plan;
}

Checked<qint64> raiseReturnQuantity(const ReturnPlan& plan, int line) {
    const qint64 chosen = plan.choices[line].qTY.value_or(1);
    const qint64 ordered = plan.lines[line].qty.value_or(1);
    const qint64 left = ordered - plan.returned.value(plan.lines[line].id.value_or(0), 0);
    if (chosen < left) return chosen + 1;
    return FieldProblem{{},
                        QStringLiteral("You can return only ") + QString::number(left) +
                            QStringLiteral(" items for this product")};
}

QString proposedDeliveryRefund(const ReturnPlan& plan) {
    if (plan.refundLeft <= 0) return {};
    for (qsizetype i = 0; i < plan.choices.size(); ++i)
        if (plan.choices[i].checked != true || plan.choices[i].qTY.value_or(0) < plan.returnable[i])
            return {};
    return amount(plan.refundLeft);
}

Checked<double> readDeliveryRefund(const QString& typed, double refundLeft) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < 0 || !std::isfinite(value))
        return FieldProblem{QStringLiteral("deliveryRefund"), S::current().ORDER_DETAILS_deliveryRefund()};
    // The amount as shown (with the store's decimals) is what may be refunded.
    if (value > refundLeft + 1e-9)
        return FieldProblem{QStringLiteral("deliveryRefund"), refundLeftText(refundLeft)};
    return value;
}

api::ReturnOrderRequest returnRequest(const ReturnPlan& plan, qint64 orderId, const QString& reason,
                                      double refund) {
    api::ReturnOrderRequest request{
        .orderID = orderId, .returnReason = reason, .deliveryRefundAmount = refund};
    for (const ReturnOrderCreateEntity& choice : plan.choices) {
        if (choice.checked != true) continue;
        ReturnOrderCreateEntity item;
        item.orderItemID = choice.orderItemID;
        item.qTY = choice.qTY;
        request.items.append(item);
    }
    return request;
}

QCoro::Task<> showReturnCreationDialog(OrderDetailsView2* screen) {
    QPointer<OrderDetailsView2> self(screen);
    if (!self || !self->order()) co_return;
    auto plan = std::make_shared<ReturnPlan>(returnPlan(*self->order()));
    if (plan->lines.isEmpty()) {
        toastInfoShow(QStringLiteral("No products can be returned"));
        co_return;
    }
    const S& s = S::current();
    const OrderEntity order = *self->order();
    const bool wide = isLandscape(screen);

    auto* heading = new QLabel;
    heading->setTextFormat(Qt::RichText);
    const QColor dark = QColor::fromRgba(AppTheme::darken(AppTheme::palette().color1.rgba(), 10));
    heading->setText(QStringLiteral("%1<span style=\"color:%2\">%3</span>")
                         .arg(s.ORDER_DETAILS_pleaseSelectProductsToBe().toHtmlEscaped(),
                              dark.name(QColor::HexRgb), s.ORDER_DETAILS_returned().toHtmlEscaped()));
    heading->setFont(look::ordersFormatLabelFont());
    heading->setWordWrap(true);
    auto* headingRow = new QWidget;
    auto* headingLine = new QHBoxLayout(headingRow);
    headingLine->setContentsMargins(0, 0, 0, 0);
    headingLine->addWidget(heading, 1);

    // The lines: tick, product id, picture, name, final price, quantity stepper.
    const QList<PanelColumn> columns = wide ? QList<PanelColumn>{{.width = look::ordersReturnTickWidth},
                                                                 {.width = look::ordersLinesIdWidth},
                                                                 {.width = look::ordersLinesImageWidth},
                                                                 {.stretch = 3},
                                                                 {.stretch = 2},
                                                                 {.width = look::ordersReturnQtyWidth}}
                                            : QList<PanelColumn>{{.width = look::ordersReturnTickWidth},
                                                                 {.stretch = 2},
                                                                 {.stretch = 3},
                                                                 {.width = look::ordersReturnQtyWidth}};
    QStringList titles{QString()};
    if (wide) titles << s.id();
    titles << s.ORDER_DETAILS_image() << s.ORDER_DETAILS_productName();
    if (wide) titles << s.ORDER_DETAILS_finalPricenperUnit();
    titles << s.ORDER_DETAILS_qty();
    auto* table = new PanelBox;
    auto* rows = new QVBoxLayout(table);
    rows->setSpacing(0);
    rows->addWidget(panelHeading(columns, titles, look::ordersReturnHeadingHeight, table));

    auto* refundField = new CustomTextField([&] {
        CustomTextField::Options options;
        options.label = s.ORDER_DETAILS_deliveryRefund();
        options.hint = s.ORDER_DETAILS_deliveryRefund();
        options.icon = std::nullopt;
        options.inputFormatter = Constants::decimalFormatter();
        options.enabled = plan->refundLeft > 0;
        // The store's currency comes before the amount, at the field's start in either language: "OMR  0.2".
        options.prefix = panelText(SessionFacts::storeCurrencyCode() + QStringLiteral("  "),
                                   look::ordersTableCellFont(), look::greyText, nullptr);
        options.prefix->setObjectName(QStringLiteral("deliveryRefundCurrency"));
        return options;
    }());
    refundField->setObjectName(QStringLiteral("deliveryRefund"));
    auto refundEdited = std::make_shared<bool>(false);
    // The form's Confirm, once the form is built.
    auto confirmButton = std::make_shared<QPointer<QAbstractButton>>();
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    // What every change redraws: the proposed refund and whether Confirm may be pressed.
    const auto refresh = [plan, refundField, refundEdited, confirmButton, mayEdit] {
        bool any = false;
        for (const ReturnOrderCreateEntity& choice : plan->choices)
            any = any || choice.checked == true;
        if (*confirmButton) (*confirmButton)->setEnabled(any && mayEdit);
        if (!*refundEdited && plan->deliveryPrice > 0) {
            const QString proposed = proposedDeliveryRefund(*plan);
            if (refundField->text() != proposed) {
                const QSignalBlocker quiet(refundField->input());
                refundField->setText(proposed);
            }
        }
    };
    QObject::connect(refundField->input(), &QLineEdit::textEdited, refundField,
                     [refundEdited] { *refundEdited = true; });

    const int rowHeight = look::ordersReturnRowHeightNarrow;
    for (int i = 0; i < plan->lines.size(); ++i) {
        const OrderItemEntity& line = plan->lines[i];
        rows->addWidget(panelDivider(table));
        auto* tick = new QCheckBox;
        tick->setAccessibleName(line.productDisplayName());
        QObject::connect(tick, &QCheckBox::toggled, tick, [plan, i, refresh](bool on) {
            plan->choices[i].checked = on;
            refresh();
        });
        auto* tickCell = new QWidget;
        (new QHBoxLayout(tickCell))->addWidget(tick, 0, Qt::AlignCenter);
        tickCell->layout()->setContentsMargins(0, 0, 0, 0);
        auto* quantity = panelText(QString::number(plan->choices[i].qTY.value_or(1)),
                                   look::ordersReturnQtyFont(), look::black, nullptr);
        quantity->setObjectName(QStringLiteral("quantity"));
        // A number's stepper reads left to right in either language: "<" lowers it, ">" raises it.
        auto* stepper = new QWidget;
        stepper->setLayoutDirection(Qt::LeftToRight);
        auto* stepLine = new QHBoxLayout(stepper);
        stepLine->setContentsMargins(0, 0, 0, 0);
        auto* less = new ActionButton(
            look::black, kLess,
            [plan, i, quantity, refresh] {
                const qint64 chosen = plan->choices[i].qTY.value_or(1);
                if (chosen <= 1) return;
                plan->choices[i].qTY = chosen - 1;
                quantity->setText(QString::number(chosen - 1));
                refresh();
            },
            {.title = s.ORDER_DETAILS_qty()}, stepper);
        less->setObjectName(QStringLiteral("less"));
        auto* more = new ActionButton(
            look::black, kMore,
            [plan, i, quantity, refresh] {
                const Checked<qint64> raised = raiseReturnQuantity(*plan, i);
                if (!raised) {
                    toastInfoShow(raised.error());
                    return;
                }
                plan->choices[i].qTY = *raised;
                quantity->setText(QString::number(*raised));
                refresh();
            },
            {.title = s.ORDER_DETAILS_qty()}, stepper);
        more->setObjectName(QStringLiteral("more"));
        stepLine->addWidget(less);
        stepLine->addWidget(quantity, 1);
        stepLine->addWidget(more);
        QList<QWidget*> cells{tickCell};
        if (wide)
            cells << panelText(line.product && line.product->id ? QString::number(*line.product->id)
                                                                : QString(),
                               look::ordersTableCellFont(), look::black, nullptr);
        cells << lineThumbnail(line, QStringLiteral("home"), nullptr);
        if (wide) {
            cells << new OrderItemNameWithOptions(line);
            QLabel* price =
                panelText(amount(line.finalPriceIncludingVat()) + u'\n' + SessionFacts::storeCurrencyCode(),
                          look::ordersTableCellFont(), look::black, nullptr);
            cells << price;
        } else {
            QLabel* name =
                panelText(line.productDisplayName(), look::ordersTableCellFont(), look::black, nullptr);
            name->setWordWrap(true);
            cells << name;
        }
        cells << stepper;
        rows->addWidget(
            panelRow(columns, cells, wide ? OrderItemNameWithOptions::rowHeight(line) : rowHeight, table));
    }

    QList<QWidget*> children{headingRow, table};
    if (plan->deliveryPrice > 0) {
        children << refundField;
        QLabel* left = panelText(
            plan->refundLeft > 0 ? refundLeftText(plan->refundLeft) : s.ORDER_DETAILS_deliveryRefundSpent(),
            look::ordersFormatHintFont(), look::greyText, nullptr, Qt::AlignLeading | Qt::AlignVCenter);
        left->setWordWrap(true);
        children << left;
    } else {
        delete refundField;
        refundField = nullptr;
    }
    auto* reason = new QPlainTextEdit;
    // Tab leaves for the dialog's buttons, as in every other field (a keyboard user is not trapped).
    reason->setTabChangesFocus(true);
    reason->setObjectName(QStringLiteral("reason"));
    reason->setPlaceholderText(s.ORDER_DETAILS_returnReason());
    reason->setMinimumHeight(reason->fontMetrics().lineSpacing() * look::ordersCommentLines + 12);
    reason->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 6px; }")
                              .arg(look::css(look::greyText)));
    children << reason;

    const qint64 orderId = order.id.value_or(self->orderId());
    const std::function<FormCheck<api::ReturnOrderRequest>(FormDialog&)> build =
        [&children, &refresh, confirmButton, plan, refundField, reason,
         orderId](FormDialog& form) -> FormCheck<api::ReturnOrderRequest> {
        for (QWidget* child : children)
            form.addWidget(child);
        *confirmButton = form.saveButton();
        if (refundField)
            refresh();
        else
            form.saveButton()->setEnabled(false);
        return [plan, refundField, reason, orderId]() -> Checked<api::ReturnOrderRequest> {
            const Checked<double> refund =
                readDeliveryRefund(refundField ? refundField->text() : QString(), plan->refundLeft);
            if (!refund) return refund.problem();
            return returnRequest(*plan, orderId, reason->toPlainText(), *refund);
        };
    };
    // The return is created with the dialog open: a refusal keeps the choice and the reason.
    const FormSend<api::ReturnOrderRequest, bool> send =
        [](api::ReturnOrderRequest request) -> QCoro::Task<std::optional<bool>> {
        const auto answer = co_await api::APICaller::instance().orders().createReturnOrder(request);
        if (answer.failed() || answer.success() != true) co_return std::nullopt;
        co_return true;
    };
    QWidget* window = screen->window();
    const std::optional<bool> created = co_await showFormDialog<api::ReturnOrderRequest, bool>(
        screen, [] { return S::current().ORDER_DETAILS_returnOrder2(); }, build, send,
        {.icon = kCreationWarning,
         .width = look::ordersReturnDialogWidth,
         .maxHeight = window->height() * 3 / 4,
         .saveText = [] { return S::current().ORDER_DETAILS_confirm(); },
         .saveName = QStringLiteral("confirm")});
    if (!self || !created) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_returnOrderCreatedSuccessfully());
    co_await self->getOrderDetails();
    if (!self) co_return;
    self->markStateChanged();
}

} // namespace velmora::orders
