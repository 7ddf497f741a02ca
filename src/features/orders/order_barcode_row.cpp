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
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace velmora::orders {

namespace order_barcode_row {

constexpr IconGlyph kBarcode = solidIcon(0xF02A);
constexpr IconGlyph kEnter = solidIcon(0xF3BE); // turn down (the return key)
constexpr IconGlyph kCamera = solidIcon(0xF030);
constexpr IconGlyph kClearAll = solidIcon(0xF51A); // broom

void sizeButton(QWidget* button, bool wide) {
    if (wide) {
        button->setMinimumSize(0, look::ordersBarcodeButtonHeight);
        button->setMaximumSize(QWIDGETSIZE_MAX, look::ordersBarcodeButtonHeight);
    } else {
        button->setFixedSize(look::ordersBarcodeButtonNarrow, look::ordersBarcodeButtonNarrow);
    }
}

QAbstractButton* rowButton(IconGlyph icon, const QString& tooltip, std::function<void()> action, bool wide,
                           QWidget* parent) {
    ButtonStyle style{.background = QColor::fromRgba(AppTheme::palette().color2.rgba()), .cornerRadius = 6};
    auto* button = new StyledIconButton(style, icon, look::fieldIconSize, std::move(action), parent);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setFocusPolicy(Qt::StrongFocus);
    sizeButton(button, wide);
    return button;
}

// Where a press leaves the focus for typing or choosing, the field does not take it back.
bool takesTyping(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const WizardDropdown*>(widget);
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
    m_row = row;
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
        m_camera = camera;
    }
    row->addSpacing(look::ordersBarcodeGap);
    m_clear = rowButton(
        kClearAll, s.ORDER_DETAILS_clearBarcodes(), [this] { askToClear(); }, wide, this);
    row->addWidget(m_clear);
    applyWidth();
    // The row outlives many resizes of its window: its edges and buttons follow the width.
    onWindowResized(this, [this] { applyWidth(); });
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

void OrderBarcodeRow::applyWidth() {
    const bool wide = isLandscape(this);
    const int edge = wide ? look::ordersBarcodeEdge : look::ordersBarcodeEdgeNarrow;
    m_row->setContentsMargins(edge, 0, edge, 0);
    for (QWidget* button : {static_cast<QWidget*>(m_enter), m_camera, static_cast<QWidget*>(m_clear)})
        if (button) sizeButton(button, wide);
}

void OrderBarcodeRow::refocusOnPressesIn(QWidget* area) {
    m_area = area;
    // Presses go to the widget under the pointer, never to the area itself: watch the whole application
    // and keep those inside the area.
    qApp->removeEventFilter(this);
    if (area) qApp->installEventFilter(this);
}

bool OrderBarcodeRow::eventFilter(QObject* watched, QEvent* event) {
    // The release goes to the widget the press went to.
    if (event->type() == QEvent::MouseButtonRelease && m_area && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        if (target != m_field && !m_field->isAncestorOf(target) &&
            (target == m_area || m_area->isAncestorOf(target))) {
            QPointer<OrderBarcodeRow> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->refocusAfterPress();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrderBarcodeRow::refocusAfterPress() {
    if (!isVisible() || !m_area) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_field->input()) return;
    // A dialog over the screen keeps the focus it took, and so does another input of the screen.
    if (focus && (!(focus == m_area || m_area->isAncestorOf(focus)) || takesTyping(focus))) return;
    focusField();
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
