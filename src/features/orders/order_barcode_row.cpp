#include "features/orders/order_barcode_row.h"

#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/orders/orders_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace velmora::orders {

namespace order_barcode_row {

constexpr IconGlyph kBarcode = solidIcon(0xF02A);
constexpr IconGlyph kEnter = solidIcon(0xF3BE); // turn down (the return key)
constexpr IconGlyph kCamera = solidIcon(0xF030);
constexpr IconGlyph kClearAll = solidIcon(0xF51A); // broom

QAbstractButton* rowButton(IconGlyph icon, const QString& tooltip, std::function<void()> action, bool wide,
                           QWidget* parent) {
    ButtonStyle style{.background = QColor::fromRgba(AppTheme::palette().color2.rgba()), .cornerRadius = 6};
    auto* button = new StyledIconButton(style, icon, look::fieldIconSize, std::move(action), parent);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setFocusPolicy(Qt::StrongFocus);
    if (wide)
        button->setFixedHeight(look::ordersBarcodeButtonHeight);
    else
        button->setFixedSize(look::ordersBarcodeButtonNarrow, look::ordersBarcodeButtonNarrow);
    return button;
}

} // namespace order_barcode_row

using namespace order_barcode_row;

OrderBarcodeRow::OrderBarcodeRow(std::function<void(const QString&)> onCode, std::function<void()> onClear,
                                 QWidget* parent)
    : QWidget(parent)
    , m_onCode(std::move(onCode))
    , m_onClear(std::move(onClear)) {
    setObjectName(QStringLiteral("OrderBarcodeEntry"));
    const bool wide = isLandscape(this);
    const S& s = S::current();
    auto* row = new QHBoxLayout(this);
    const int edge = wide ? look::ordersBarcodeEdge : look::ordersBarcodeEdgeNarrow;
    row->setContentsMargins(edge, 0, edge, 0);
    row->setSpacing(0);
    CustomTextField::Options options;
    options.hint = s.ORDER_DETAILS_scanProductOrEnterBarcodeNumber();
    options.icon = kBarcode;
    options.onSubmitted = [this](const QString&) { enterText(); };
    m_field = new CustomTextField(options, this);
    row->addWidget(m_field, 1);
    row->addSpacing(look::ordersBarcodeEdge);
    m_enter = rowButton(
        kEnter, s.ORDER_DETAILS_enterBarcode(), [this] { enterText(); }, wide, this);
    row->addWidget(m_enter);
    QPointer<OrderBarcodeRow> self(this);
    if (QWidget* camera = media::BarcodeScannerGate::maybe([self, wide] {
            return rowButton(
                kCamera, QString(),
                [self] {
                    media::openBarcodeReader([self](std::optional<QString> code) {
                        if (!self || !code) return;
                        self->m_field->setText(QString());
                        if (self->m_onCode) self->m_onCode(*code);
                    });
                },
                wide, nullptr);
        })) {
        row->addSpacing(look::ordersBarcodeGap);
        row->addWidget(camera);
    }
    row->addSpacing(look::ordersBarcodeGap);
    m_clear = rowButton(
        kClearAll, s.ORDER_DETAILS_clearBarcodes(), [this] { askToClear(); }, wide, this);
    row->addWidget(m_clear);
    // The row lives as long as the screen (what is typed stays): its texts follow the language.
    l10n::onLanguageChanged(this, [this] {
        const S& s = S::current();
        m_field->input()->setPlaceholderText(s.ORDER_DETAILS_scanProductOrEnterBarcodeNumber());
        for (const auto& [button, tip] : {std::pair{m_enter, s.ORDER_DETAILS_enterBarcode()},
                                          std::pair{m_clear, s.ORDER_DETAILS_clearBarcodes()}}) {
            button->setToolTip(tip);
            button->setAccessibleName(tip);
        }
    });
}

void OrderBarcodeRow::focusField() {
    m_field->input()->setFocus();
}

void OrderBarcodeRow::enterText() {
    const QString code = m_field->text();
    if (code.trimmed().isEmpty()) return;
    focusField();
    m_field->setText(QString());
    if (m_onCode) m_onCode(code);
}

void OrderBarcodeRow::askToClear() {
    const S& s = S::current();
    QPointer<OrderBarcodeRow> self(this);
    customAlertDialogYesNo(
        this, kClearAll, s.ORDER_DETAILS_thisWillClearAllEnteredBarcodesAreYouSure(),
        [self] {
            if (!self) return;
            self->focusField();
            if (self->m_onClear) self->m_onClear();
        },
        s.ORDER_DETAILS_clearBarcodes());
}

} // namespace velmora::orders

#include "moc_order_barcode_row.cpp"
