#include "features/orders/order_payments.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/media/pdf_viewer.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "frame/status_marks.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace velmora::orders {

namespace order_payments {

constexpr IconGlyph kPaymentsMoney = solidIcon(0xF53A); // money bill wave
constexpr IconGlyph kInvoiceReceipt = solidIcon(0xF543);
constexpr IconGlyph kInvoicePdf = solidIcon(0xF1C1);
constexpr IconGlyph kRegenerate = solidIcon(0xF021);
constexpr IconGlyph kDocument = solidIcon(0xF15C);

const QString kInvoiceDate = QStringLiteral("yyyy/MM/d\nHH:mm");
const QString kPaymentDate = QStringLiteral("yyyy-MM-dd\nHH:mm");

// The width of the rows' expand arrows, which the heading leaves empty.
int arrowWidth() {
    return look::ordersLinesTileSpace;
}

// The status column is never narrower than its widest chip at the chip's smallest size: a narrow card
// gives it room from the other columns instead of cutting "Authorized" short.
QList<PanelColumn> paymentColumns(const QList<PaymentEntity>& payments) {
    int status = 0;
    for (const PaymentEntity& payment : payments)
        status =
            std::max(status, PaymentStatusChip(payment).smallestWidth() + 2 * look::ordersTableCellPadding);
    return {{.stretch = 1, .minimum = status}, {.stretch = 2}, {.stretch = 2}, {.stretch = 2}};
}

QList<PanelColumn> invoiceColumns() {
    return {{.stretch = 1},
            {.stretch = 1},
            {.stretch = 1},
            {.width = look::ordersInvoiceOpenSize + 2 * look::ordersTableCellPadding},
            {.width = look::ordersInvoiceRegenerateSize + 2 * look::ordersTableCellPadding}};
}

QWidget* twoLines(const QString& text, QWidget* parent) {
    auto* label = new FitTextLabel(text, parent);
    label->setFont(look::ordersTableCellFont());
    label->setMaxLines(2);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumFontSize(look::ordersTableMinFontSize);
    return label;
}

// One of the two cards of the format dialog.
class FormatCard : public QPushButton {
public:
    FormatCard(IconGlyph icon, const QString& label, const QString& hint, QWidget* parent = nullptr)
        : QPushButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setObjectName(QStringLiteral("formatCard"));
        const QColor main = QColor::fromRgba(AppTheme::palette().color1.rgba());
        QColor border = main;
        border.setAlphaF(0.35);
        QColor hover = main;
        hover.setAlphaF(0.06);
        ButtonLook card{.fill = look::white, .border = border};
        card.radius = look::ordersFormatCardRadius;
        card.hoverFill = hover;
        card.focusFill = hover;
        card.enterPresses = true; // Enter picks the focused format
        applyButtonLook(this, card);
        auto* column = new QVBoxLayout(this);
        const int p = look::ordersFormatCardPadding;
        column->setContentsMargins(p, p, p, p);
        column->setSpacing(look::ordersPanelGap / 2);
        // The format's icon on a faint disc of the accent.
        QColor tint = main;
        tint.setAlphaF(0.10);
        auto* badge = new DisplayChip(QString(),
                                      {.radius = look::ordersFormatBadgeSize / 2,
                                       .mark = int(look::ordersFormatBadgeIconSize),
                                       .fill = tint,
                                       .text = &DashboardPalette::color1},
                                      this);
        badge->setObjectName(QStringLiteral("badge"));
        badge->setLeadingIcon(icon);
        badge->setFixedSize(look::ordersFormatBadgeSize, look::ordersFormatBadgeSize);
        column->addWidget(badge, 0, Qt::AlignHCenter);
        QLabel* title = panelText(label, look::ordersFormatLabelFont(), look::black, this);
        title->setWordWrap(true);
        column->addWidget(title);
        QLabel* line = panelText(hint, look::ordersFormatHintFont(), look::greyText, this);
        line->setWordWrap(true);
        column->addWidget(line);
        for (QWidget* child :
             {static_cast<QWidget*>(badge), static_cast<QWidget*>(title), static_cast<QWidget*>(line)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

} // namespace order_payments

using namespace order_payments;

QColor paymentStatusColor(std::optional<qint64> statusId) {
    switch (statusId.value_or(0)) {
    case 2:
    case 6:
        return look::ordersPaymentGreen;
    case 3:
        return look::ordersPaymentRed;
    case 4:
        return look::ordersPaymentOrange;
    case 5:
        return look::ordersPaymentBlue;
    default:
        return look::ordersPaymentGrey;
    }
}

QString paymentStatusText(const PaymentEntity& payment) {
    if (payment.status) return payment.status->localizedStatus().value_or(QString());
    if (payment.statusID) return QString::number(*payment.statusID);
    return QStringLiteral("-");
}

QString paymentAmountText(const PaymentEntity& payment) {
    return moneyIn(payment.amountPaid, payment.currency);
}

PaymentStatusChip::PaymentStatusChip(const PaymentEntity& payment, QWidget* parent)
    : QWidget(parent)
    , m_color(paymentStatusColor(payment.statusID))
    , m_text(paymentStatusText(payment)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::ordersStatusChipPaddingX, look::ordersStatusChipPaddingY,
                            look::ordersStatusChipPaddingX, look::ordersStatusChipPaddingY);
    m_label = new FitTextLabel(m_text, this);
    m_label->setFont(look::ordersPaymentChipFont());
    m_label->setMinimumFontSize(look::ordersPaymentChipMinSize);
    m_label->setMaxLines(1);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setColor(m_color);
    row->addWidget(m_label);
}

int PaymentStatusChip::smallestWidth() const {
    return m_label->smallestWidth() + 2 * look::ordersStatusChipPaddingX;
}

void PaymentStatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlphaF(look::ordersStatusChipFillAlpha);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), look::ordersStatusChipCorner, look::ordersStatusChipCorner);
    painter.fillPath(shape, fill);
}

QCoro::Task<std::optional<bool>> pickInvoiceFormat(QWidget* context, QString title) {
    if (!context) co_return std::nullopt;
    const S& s = S::current();
    auto* line = panelText(s.ORDER_DETAILS_chooseInvoiceFormat(), look::ordersFormatLineFont(),
                           look::greyText, nullptr, Qt::AlignLeading | Qt::AlignVCenter);
    line->setWordWrap(true);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::ordersFormatCardGap);
    auto* a4 = new FormatCard(kDocument, s.ORDER_DETAILS_invoiceFormatA4(),
                              s.ORDER_DETAILS_invoiceFormatA4Hint(), cards);
    auto* thermal = new FormatCard(kInvoiceReceipt, s.ORDER_DETAILS_invoiceFormatThermal(),
                                   s.ORDER_DETAILS_invoiceFormatThermalHint(), cards);
    row->addWidget(a4, 1);
    row->addWidget(thermal, 1);
    AlertDialog* dialog =
        customAlertDialog({line, cards}, context, kInvoiceReceipt, title,
                          {.cross = CrossAlignment::stretch, .width = look::ordersFormatDialogWidth});
    if (!dialog) co_return std::nullopt;
    auto answer = std::make_shared<std::optional<bool>>();
    for (auto [card, thermalChosen] : {std::pair{a4, false}, std::pair{thermal, true}})
        QObject::connect(card, &QPushButton::clicked, dialog, [dialog, answer, chosen = thermalChosen] {
            *answer = chosen;
            dialog->closeDialog();
        });
    a4->setFocus();
    co_await untilClosed(dialog);
    co_return *answer;
}

QString paymentDateText(const std::optional<QString>& dateCreated) {
    return panelDate(dateCreated, kPaymentDate);
}

QWidget* paymentDateCell(const std::optional<QString>& dateCreated) {
    return twoLines(paymentDateText(dateCreated), nullptr);
}

QString moneyIn(std::optional<double> amount, const std::optional<CurrencyEntity>& currency) {
    if (!amount) return {};
    const bool own = currency && currency->currencyCode;
    const QString code = own ? *currency->currencyCode : SessionFacts::storeCurrencyCode();
    const int decimals = currency && currency->decimalPlaces ? int(*currency->decimalPlaces)
                                                             : SessionFacts::storeCurrencyDecimals();
    return l10n::isolate(code + u' ' + QString::number(*amount, 'f', decimals), Qt::LeftToRight);
}

PaymentsCard::PaymentsCard(IconGlyph icon, const QString& title, const QList<PanelColumn>& columns,
                           const QStringList& titles, QWidget* parent)
    : QWidget(parent)
    , m_columns(columns) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ordersPanelGap);
    column->addWidget(panelTitle(icon, title, this));
    auto* box = new PanelBox(this);
    m_rows = new QVBoxLayout(box);
    m_rows->setSpacing(0);
    column->addWidget(box);
    auto* heading = new QWidget(box);
    auto* headingLine = new QHBoxLayout(heading);
    headingLine->setContentsMargins(0, 0, 0, 0);
    headingLine->setSpacing(0);
    headingLine->addSpacing(arrowWidth());
    headingLine->addWidget(panelHeading(columns, titles, look::ordersTableHeadingHeight, heading));
    m_rows->addWidget(heading);
    m_rows->addWidget(panelDivider(box));
    m_box = box;
}

void PaymentsCard::addEmptyLine(const QString& text) {
    QLabel* none = panelText(text, look::ordersEmptyTableFont(), look::greyText, m_box);
    none->setMinimumHeight(look::ordersTableRowHeight);
    m_rows->addWidget(none);
}

void PaymentsCard::addPayment(const QList<QWidget*>& cells, const QList<InvoiceEntity>& invoices,
                              bool mayEdit, std::function<void()> generate,
                              std::function<void(InvoiceEntity)> regenerate) {
    const S& s = S::current();
    if (m_count++ > 0) m_rows->addWidget(panelDivider(m_box));
    QWidget* title = panelRow(m_columns, cells, look::ordersTableRowHeight, m_box);
    QList<QWidget*> children;
    if (invoices.isEmpty()) {
        ButtonLook generateLook = look::ordersFilledButton(look::ordersGenerateInvoice);
        generateLook.paddingX = look::ordersGenerateInvoicePaddingX;
        generateLook.minHeight = look::ordersGenerateInvoiceHeight;
        generateLook.disabledFill = look::ordersDisabledButton;
        generateLook.font = look::ordersGenerateInvoiceFont();
        generateLook.icon = kInvoiceReceipt;
        generateLook.iconSize = look::ordersRatingIconSize;
        QPushButton* button = lookButton(s.ORDER_DETAILS_generateInvoice(), generateLook);
        button->setEnabled(mayEdit);
        connect(button, &QPushButton::clicked, this, std::move(generate));
        m_generate.append(button);
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, look::ordersInvoiceBoxMargin / 2, 0, look::ordersInvoiceBoxMargin);
        line->addWidget(button, 0, Qt::AlignCenter);
        children.append(holder);
    } else {
        m_generate.append(nullptr);
        auto* invoiceBox = new Panel({.fill = Qt::transparent,
                                      .border = look::ordersPanelDivider,
                                      .radius = look::ordersInvoiceBoxRadius});
        invoiceBox->setObjectName(QStringLiteral("invoices"));
        auto* invoiceRows = new QVBoxLayout(invoiceBox);
        invoiceRows->setContentsMargins(0, 0, 0, 0);
        invoiceRows->setSpacing(0);
        invoiceRows->addWidget(panelHeading(
            invoiceColumns(),
            {s.ORDER_DETAILS_date(), s.ORDER_DETAILS_invoice(), s.ORDER_DETAILS_status(), {}, {}},
            look::ordersTableHeadingHeight, invoiceBox));
        for (const InvoiceEntity& invoice : invoices) {
            invoiceRows->addWidget(panelDivider(invoiceBox));
            auto* open =
                new ActionButton(look::ordersOrange, kInvoicePdf,
                                 [link = invoice.link.value_or(QString())] { media::openPdfViewer(link); },
                                 {.title = s.ORDER_DETAILS_invoice(),
                                  .size = look::ordersInvoiceOpenSize,
                                  .iconSize = look::ordersInvoiceOpenIconSize});
            auto* again = new ActionButton(look::successGreen, kRegenerate,
                                           [regenerate, invoice] { regenerate(invoice); },
                                           {.title = s.ORDER_DETAILS_regenerateInvoice(),
                                            .isEnabled = mayEdit,
                                            .size = look::ordersInvoiceRegenerateSize,
                                            .iconSize = look::ordersInvoiceRegenerateIconSize});
            m_open.append(open);
            m_regenerate.append(again);
            const QString status =
                invoice.status ? invoice.status->localizedStatus().value_or(QString()) : QStringLiteral("-");
            invoiceRows->addWidget(
                panelRow(invoiceColumns(),
                         {twoLines(panelDate(invoice.issueDateTime, kInvoiceDate), nullptr),
                          panelText(invoice.id ? QString::number(*invoice.id) : QString(),
                                    look::ordersTableCellFont(), look::black, nullptr),
                          panelText(status, look::ordersTableCellFont(), look::black, nullptr), open, again},
                         look::ordersTableRowHeight, invoiceBox));
        }
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        const int m = look::ordersInvoiceBoxMargin;
        line->setContentsMargins(m, 0, m, m);
        line->addWidget(invoiceBox);
        children.append(holder);
    }
    m_rows->addWidget(new CustomExpansionTile(title,
                                              {.children = children,
                                               .initiallyExpanded = true,
                                               .tilePadding = QMargins(),
                                               .chevronLeading = true,
                                               .iconSize = look::ordersLinesChevronSize,
                                               .iconPadding = look::ordersLinesChevronPadding,
                                               .childrenFillWidth = true},
                                              m_box));
}

OrderPayments::OrderPayments(const OrderEntity* order, std::function<void()> reloadOrder, QWidget* parent)
    : PaymentsCard(
          kPaymentsMoney, S::current().ORDER_DETAILS_payments(),
          paymentColumns(order ? order->payments.value_or(QList<PaymentEntity>{}) : QList<PaymentEntity>{}),
          {S::current().ORDER_DETAILS_status(), S::current().ORDER_DETAILS_date(),
           S::current().ORDER_DETAILS_amount(), S::current().ORDER_DETAILS_paymentMethod()},
          parent)
    , m_reload(std::move(reloadOrder)) {
    setObjectName(QStringLiteral("OrderPayments"));
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    const QList<PaymentEntity> payments =
        order ? order->payments.value_or(QList<PaymentEntity>{}) : QList<PaymentEntity>{};
    if (payments.isEmpty()) addEmptyLine(S::current().ORDER_DETAILS_noPaymentsYet());
    for (const PaymentEntity& payment : payments) {
        auto* chip = new PaymentStatusChip(payment);
        m_chips.append(chip);
        auto* chipCell = new QWidget;
        (new QHBoxLayout(chipCell))->addWidget(chip, 0, Qt::AlignCenter);
        chipCell->layout()->setContentsMargins(0, 0, 0, 0);
        auto* amount = new FitTextLabel(paymentAmountText(payment));
        amount->setFont(look::ordersTableCellFont());
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignCenter);
        amount->setMinimumFontSize(look::ordersTableMinFontSize);
        auto* method = new QWidget;
        auto* methodRow = new QHBoxLayout(method);
        methodRow->setContentsMargins(0, 0, 0, 0);
        methodRow->addWidget(AppThemeMarks::getPaymentMethod(
                                 payment.paymentMeanID.value_or(0),
                                 {.paymentMean = payment.paymentMean ? &*payment.paymentMean : nullptr,
                                  .paymentGetway = payment.paymentGetway ? &*payment.paymentGetway : nullptr,
                                  .size = look::paymentMarkSize},
                                 method),
                             0, Qt::AlignCenter);
        addPayment(
            {chipCell, paymentDateCell(payment.dateCreated), amount, method},
            payment.invoices.value_or(QList<InvoiceEntity>{}), mayEdit,
            [this, payment] { QCoro::connect(generateInvoice(payment), this, [] {}); },
            [this](InvoiceEntity invoice) { QCoro::connect(regenerateInvoice(invoice), this, [] {}); });
    }
}

QCoro::Task<bool> issueInvoice(QWidget* context, InvoiceIssue kind, std::optional<qint64> id) {
    QPointer<QWidget> self(context);
    const S& s = S::current();
    const QString title =
        kind == InvoiceIssue::again ? s.ORDER_DETAILS_regenerateInvoice() : s.ORDER_DETAILS_generateInvoice();
    const std::optional<bool> thermal = co_await pickInvoiceFormat(context, title);
    if (!self || !thermal || !id) co_return false;
    bool done = false;
    {
        LoadingHold hold(self.data());
        const api::InvoiceFormat format{.thermal = *thermal};
        const qint64 target = *id;
        const auto send = [kind, target, format] {
            api::PaymentEndpoints& payments = api::APICaller::instance().payments();
            if (kind == InvoiceIssue::forPayment) return payments.generateInvoiceForPayment(target, format);
            if (kind == InvoiceIssue::forReturnPayment)
                return payments.generateInvoiceForReturnPayment(target, format);
            return payments.reGeneratePDFInvoice(target, format);
        };
        const auto answer = co_await send();
        done = !answer.failed() && answer.success() == true;
    }
    if (!self || !done) co_return false;
    toastSuccessShow(kind == InvoiceIssue::again ? S::current().ORDER_DETAILS_invoiceRegeneratedSuccessfully()
                                                 : S::current().ORDER_DETAILS_invoiceGeneratedSuccessfully());
    co_return true;
}

QCoro::Task<> OrderPayments::generateInvoice(PaymentEntity payment) {
    QPointer<OrderPayments> self(this);
    const bool issued = co_await issueInvoice(this, InvoiceIssue::forPayment, payment.id);
    if (self && issued && m_reload) m_reload();
}

QCoro::Task<> OrderPayments::regenerateInvoice(InvoiceEntity invoice) {
    QPointer<OrderPayments> self(this);
    const bool issued = co_await issueInvoice(this, InvoiceIssue::again, invoice.id);
    if (self && issued && m_reload) m_reload();
}

} // namespace velmora::orders

#include "moc_order_payments.cpp"
