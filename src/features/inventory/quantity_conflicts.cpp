#include "features/inventory/quantity_conflicts.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "core/store_languages.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/quantity_decisions.h"
#include "features/inventory/stock_list.h"
#include "features/media/table_image.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/toasts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace velmora::inventory {

namespace quantity_conflicts {

// White on the colour, a black outline where the keyboard is.
ButtonLook conflictButtonLook(const QColor& fill, int paddingX, int paddingY) {
    ButtonLook button = filledButtonLook(fill);
    button.radius = look::conflictButtonRadius;
    button.paddingX = paddingX;
    button.paddingY = paddingY;
    button.focusBorder = look::black;
    return button;
}

// The product's picture in a grey square: grey while it loads, the missing-image mark without an
// address or when it cannot be read.
QWidget* conflictPicture(const std::optional<QString>& address, int side, int decodeWidth, QWidget* parent) {
    return new media::TableImage(address,
                                 {.decodeWidth = decodeWidth,
                                  .box = QSize(side, side),
                                  .margin = 0,
                                  .ground = look::conflictImageFill,
                                  .missingIcon = solidIcon(0xF03E),
                                  .missingSize = side * 0.5,
                                  .missingColour = look::greyText},
                                 0, {}, parent);
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* out = new QLabel(text, parent);
    out->setFont(font);
    out->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return out;
}

// The name column: the display name on one line and, for a store in Arabic, the Arabic name under it.
QWidget* names(const InventoryQuantityConflictEntity& conflict, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One line: a long name is cut at the column's end rather than widening the dialog.
    auto* name = label(conflictName(conflict), look::conflictNameFont(), look::black, box);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setToolTip(conflictName(conflict));
    column->addWidget(name);
    const QString en = conflict.productNameEn.value_or(QString());
    const QString ar = conflict.productNameAr.value_or(QString());
    if (!en.isEmpty() && !ar.isEmpty() && StoreLanguages::hasArabic())
        column->addWidget(label(ar, look::conflictSmallFont(), look::greyText, box));
    return box;
}

// "Now: 4" on a ground of the colour.
QLabel* chip(const QString& caption, const std::optional<qint64>& figure, const QColor& color,
             QWidget* parent) {
    QColor ground = color;
    ground.setAlphaF(look::conflictChipFillAlpha);
    QColor border = color;
    border.setAlphaF(look::conflictChipBorderAlpha);
    return new DisplayChip(caption + QStringLiteral(": ") + conflictFigure(figure),
                           {.font = look::interfaceFont(),
                            .paddingX = look::conflictChipPaddingX,
                            .paddingY = look::conflictChipPaddingY,
                            .radius = look::conflictChipRadius,
                            .fill = ground,
                            .border = border,
                            .text = color},
                           parent);
}

} // namespace quantity_conflicts

QuantityConflictsBody::QuantityConflictsBody(QList<InventoryQuantityConflictEntity> conflicts,
                                             QWidget* parent)
    : QWidget(parent)
    , m_rows(std::move(conflicts))
    , m_column(new QVBoxLayout(this)) {
    for (const InventoryQuantityConflictEntity& conflict : m_rows) {
        const qint64 key = conflict.productID.value_or(-1);
        if (!m_texts.contains(key)) m_texts.insert(key, QString::number(conflict.currentQTY.value_or(0)));
    }
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(look::conflictGap);
    auto* description = new QLabel(S::current().QUANTITIESVIEW_conflictDescription(), this);
    description->setWordWrap(true);
    m_column->addWidget(description);
    rebuild();
}

QLineEdit* QuantityConflictsBody::field(int row) const {
    return row >= 0 && row < m_fields.size() ? m_fields[row] : nullptr;
}

QPushButton* QuantityConflictsBody::submitButton(int row) const {
    return row >= 0 && row < m_submits.size() ? m_submits[row] : nullptr;
}

void QuantityConflictsBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool table = event->size().width() >= look::conflictTableFrom;
    if (table != m_table) {
        m_table = table;
        rebuild();
    }
}

void QuantityConflictsBody::rebuild() {
    m_fields.clear();
    m_submits.clear();
    if (m_content) m_content->deleteLater();
    m_content = m_table ? tableRows() : cardRows();
    m_column->addWidget(m_content);
}

QLineEdit* QuantityConflictsBody::makeField(int row, int width) {
    auto* field = new QLineEdit;
    field->setObjectName(conflictFieldName(m_rows[row]));
    const qint64 key = m_rows[row].productID.value_or(-1);
    field->setValidator(Constants::intFormatter());
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setFixedWidth(width);
    field->setText(m_texts.value(key));
    connect(field, &QLineEdit::textEdited, this, [this, key](const QString& text) { m_texts[key] = text; });
    connect(field, &QLineEdit::returnPressed, this, [this, row] { QCoro::connect(apply(row), this, [] {}); });
    m_fields.append(field);
    return field;
}

QPushButton* QuantityConflictsBody::makeSubmit(int row) {
    auto* button = new QPushButton(S::current().submit());
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button,
                    quantity_conflicts::conflictButtonLook(look::conflictSubmit, look::conflictSubmitPaddingX,
                                                           look::conflictSubmitPaddingY));
    connect(button, &QPushButton::clicked, this, [this, row] { QCoro::connect(apply(row), this, [] {}); });
    m_submits.append(button);
    return button;
}

QWidget* QuantityConflictsBody::tableRows() {
    using namespace quantity_conflicts;
    const S s = S::current();
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(look::conflictGap);
    grid->setColumnStretch(1, 1);
    const int widths[] = {look::conflictNumberWidth,   look::conflictNameWidth,  look::conflictNowWidth,
                          look::conflictReservedWidth, look::conflictTriedWidth, look::conflictSetToWidth,
                          look::conflictActionWidth};
    for (int c = 0; c < 7; ++c)
        if (widths[c] > 0) grid->setColumnMinimumWidth(c, widths[c]);
    auto* header = new Panel({.fill = look::conflictHeaderFill, .border = {}, .radius = 0}, box);
    grid->addWidget(header, 0, 0, 1, 7);
    const QString headers[] = {QStringLiteral("#"),
                               s.QUANTITIESVIEW_conflictProduct(),
                               s.QUANTITIESVIEW_conflictNow(),
                               s.QUANTITIESVIEW_conflictReserved(),
                               s.QUANTITIESVIEW_conflictTried(),
                               s.QUANTITIESVIEW_conflictSetTo()};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(label(headers[c], look::conflictSmallFont(), look::black, box), 0, c);
    for (int row = 0; row < m_rows.size(); ++row) {
        const InventoryQuantityConflictEntity& conflict = m_rows[row];
        const int line = row + 1;
        grid->addWidget(label(QStringLiteral("#") + conflictFigure(conflict.productID),
                              look::conflictSmallFont(), look::greyText, box),
                        line, 0);
        auto* product = new QWidget(box);
        auto* productRow = new QHBoxLayout(product);
        productRow->setContentsMargins(0, 0, 0, 0);
        productRow->addWidget(conflictPicture(conflict.productImageURL, look::conflictImageSize,
                                              look::conflictImageDecode, product));
        productRow->addWidget(names(conflict, product), 1);
        grid->addWidget(product, line, 1);
        grid->addWidget(
            label(conflictFigure(conflict.currentQTY), look::conflictFigureFont(), look::conflictNow, box),
            line, 2);
        grid->addWidget(label(conflictFigure(conflict.reservedQTY), look::conflictNameFont(),
                              look::conflictReserved, box),
                        line, 3);
        grid->addWidget(label(conflictFigure(conflict.attemptedNewQTY), look::conflictNameFont(),
                              look::conflictTried, box),
                        line, 4);
        grid->addWidget(makeField(row, look::conflictFieldWidth), line, 5);
        grid->addWidget(makeSubmit(row), line, 6, Qt::AlignTrailing);
    }
    return box;
}

QWidget* QuantityConflictsBody::cardRows() {
    using namespace quantity_conflicts;
    const S s = S::current();
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::conflictGap);
    for (int row = 0; row < m_rows.size(); ++row) {
        const InventoryQuantityConflictEntity& conflict = m_rows[row];
        auto* card = new Card({.radius = qreal(look::conflictCardRadius),
                               .shadow = 0,
                               .fill = Qt::transparent,
                               .border = look::dividerLine},
                              box);
        card->setObjectName(QStringLiteral("conflictCard"));
        auto* lines = new QVBoxLayout(card);
        auto* top = new QHBoxLayout;
        top->addWidget(conflictPicture(conflict.productImageURL, look::conflictCardImageSize,
                                       look::conflictCardImageDecode, card));
        auto* title = new QVBoxLayout;
        title->addWidget(label(QStringLiteral("#") + conflictFigure(conflict.productID),
                               look::conflictSmallFont(), look::greyText, card));
        title->addWidget(names(conflict, card));
        top->addLayout(title, 1);
        lines->addLayout(top);
        auto* chips = new QHBoxLayout;
        chips->addWidget(chip(s.QUANTITIESVIEW_conflictNow(), conflict.currentQTY, look::conflictNow, card));
        chips->addWidget(
            chip(s.QUANTITIESVIEW_conflictReserved(), conflict.reservedQTY, look::conflictReserved, card));
        chips->addWidget(
            chip(s.QUANTITIESVIEW_conflictTried(), conflict.attemptedNewQTY, look::conflictTried, card));
        chips->addStretch(1);
        lines->addLayout(chips);
        auto* set = new QHBoxLayout;
        set->addWidget(new QLabel(s.QUANTITIESVIEW_conflictSetTo(), card));
        set->addWidget(makeField(row, look::conflictCardFieldWidth));
        set->addStretch(1);
        set->addWidget(makeSubmit(row));
        lines->addLayout(set);
        column->addWidget(card);
    }
    return box;
}

QCoro::Task<> QuantityConflictsBody::apply(int row) {
    QPointer<QuantityConflictsBody> self(this);
    if (row < 0 || row >= m_rows.size()) co_return;
    const InventoryQuantityConflictEntity conflict = m_rows[row];
    const qint64 key = conflict.productID.value_or(-1);
    const Checked<InventoryUpdateEntity> decided = conflictUpdate(conflict, m_texts.value(key));
    if (!decided) {
        showFieldProblem(this, decided.problem());
        co_return;
    }
    const QList<InventoryUpdateEntity> updates{*decided};
    LoadingHold hold(this);
    const auto response =
        co_await api::APICaller::instance().inventory().updateQuantitiesUsingSimpleTransaction(updates);
    if (!self) co_return;
    hold.release();
    if (response.failed()) co_return;
    const QList<InventoryQuantityConflictEntity> again =
        response.entity() ? *response.entity() : QList<InventoryQuantityConflictEntity>{};
    const QString name = conflictName(conflict);
    if (again.isEmpty()) {
        m_anyApplied = true;
        toastSuccessShow(
            S::current().QUANTITIESVIEW_conflictRowUpdated({.product = name, .quantity = *decided->newQTY}));
        m_texts.remove(key);
        m_rows.removeIf(
            [&](const InventoryQuantityConflictEntity& r) { return r.productID == conflict.productID; });
        rebuild();
        if (m_rows.isEmpty()) emit emptied();
        co_return;
    }
    toastInfoShow(S::current().QUANTITIESVIEW_conflictChangedAgain({.product = name}));
    for (InventoryQuantityConflictEntity& r : m_rows)
        if (r.productID == conflict.productID) {
            r = again.first();
            break;
        }
    m_texts[key] = QString::number(again.first().currentQTY.value_or(0));
    rebuild();
}

AlertDialog* showQuantityConflictsDialog(QWidget* page, QList<InventoryQuantityConflictEntity> conflicts,
                                         std::function<void(bool anyRowApplied)> onClosed) {
    auto* body = new QuantityConflictsBody(std::move(conflicts));
    auto* close = new QPushButton(S::current().QUANTITIESVIEW_conflictClose());
    close->setObjectName(QStringLiteral("closeButton"));
    close->setCursor(Qt::PointingHandCursor);
    applyButtonLook(close, quantity_conflicts::conflictButtonLook(look::conflictReserved,
                                                                  look::conflictClosePaddingX,
                                                                  look::conflictClosePaddingY));
    const int windowWidth = page && page->window() ? page->window()->width() : look::conflictDialogMaxWidth;
    const int width = std::clamp(windowWidth - look::conflictDialogMargin, look::conflictDialogMinWidth,
                                 look::conflictDialogMaxWidth);
    AlertDialog* dialog = customAlertDialog(
        {body}, page, kWarningIcon, S::current().QUANTITIESVIEW_conflictTitle(),
        {.actions = {close}, .maxHeight = look::conflictDialogMaxHeight, .scrollable = true, .width = width});
    if (!dialog) {
        delete body;
        delete close;
        return nullptr;
    }
    QObject::connect(close, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(body, &QuantityConflictsBody::emptied, dialog, &AlertDialog::closeDialog);
    QPointer<QuantityConflictsBody> watched(body);
    QObject::connect(dialog, &AlertDialog::closed, dialog, [watched, onClosed] {
        if (onClosed) onClosed(watched && watched->anyRowApplied());
    });
    return dialog;
}

} // namespace velmora::inventory

#include "moc_quantity_conflicts.cpp"
