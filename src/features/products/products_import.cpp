#include "features/products/products_import.h"

#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/products/product_dimensions_rules.h"
#include "features/products/products_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/commerce/product_price.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::products {
namespace products_import {

constexpr IconGlyph kReviewIcon = solidIcon(0xF46D);
constexpr IconGlyph kInfoIcon = solidIcon(0xF05A);
constexpr IconGlyph kDeleteIcon = solidIcon(0xF1F8);
constexpr IconGlyph kUpdateIcon = solidIcon(0xF021);
constexpr IconGlyph kNewIcon = solidIcon(0xF067);
constexpr IconGlyph kBlockIcon = solidIcon(0xF05E);
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);
constexpr IconGlyph kActiveIcon = solidIcon(0xF00C);
constexpr IconGlyph kInactiveIcon = solidIcon(0xF00D);
constexpr auto kExportPath = "/api/Product/ExportProductsExcel";
constexpr auto kPreviewPath = "/api/Product/ImportProductsExcel?preview=true";
constexpr auto kBulkPath = "/api/Product/BulkCreateProductsFromExcel";

// The answer as the import reads it: its envelope, or the text that stops it.
struct ReadAnswer {
    Json envelope;
    std::optional<QString> failure;
};

ReadAnswer readAnswer(const DirectAnswer& answer, const QString& failed) {
    if (!answer.status) return {.envelope = {}, .failure = failed + QStringLiteral(": ") + answer.error};
    const Json body = answer.json();
    if (*answer.status < 200 || *answer.status > 299) {
        const QString message = textOf(body, "message");
        return {.envelope = {},
                .failure = failed + QStringLiteral(": ") +
                           (message.isEmpty() ? QStringLiteral("HTTP %1").arg(*answer.status) : message)};
    }
    if (!body.is_object())
        return {.envelope = {},
                .failure = failed + QStringLiteral(": ") + QString::fromUtf8(answer.body.left(200))};
    if (!body.contains("success") || body["success"] != true) {
        const QString message = textOf(body, "message");
        return {.envelope = body, .failure = message.isEmpty() ? failed : message};
    }
    return {.envelope = body, .failure = std::nullopt};
}

Json returnedValue(const Json& envelope) {
    return envelope.is_object() && envelope.contains("returnedValue") && envelope["returnedValue"].is_object()
               ? envelope["returnedValue"]
               : Json::object();
}

QCoro::Task<std::optional<qint64>> applyImportUpdates(DirectFile file, QList<qint64> excluded) {
    const DirectAnswer answer = co_await uploadWorkbook(applyUpdatesPath(excluded), std::move(file));
    const ReadAnswer read = readAnswer(answer, S::current().PRODUCTSVIEW_importFailed());
    if (read.failure) {
        toastErrorShow(*read.failure);
        co_return std::nullopt;
    }
    co_return integerOf(returnedValue(read.envelope), "updated");
}

QCoro::Task<> applyBulkImport(QWidget* context, Json classifications, Json products, Json deletions,
                              std::function<void()> reload) {
    if (classifications.empty() && products.empty() && deletions.empty()) co_return;
    QPointer<QWidget> self(context);
    LoadingHold hold(context);
    Json body{{"classifications", std::move(classifications)},
              {"products", std::move(products)},
              {"deletions", std::move(deletions)}};
    const QString path = QLatin1String(kBulkPath);
    const DirectAnswer answer = co_await postJson(path, std::move(body));
    hold.release();
    const ReadAnswer read = readAnswer(answer, S::current().PRODUCTSVIEW_creationFailed());
    if (read.failure) {
        toastErrorShow(*read.failure);
        co_return;
    }
    const Json value = returnedValue(read.envelope);
    toastSuccessShow(bulkSummary(integerOf(value, "classificationsCreated"), integerOf(value, "created"),
                                 integerOf(value, "deleted")));
    if (self && reload) reload();
}

QLabel* line(const QString& text, QWidget* parent, const QFont& font = look::reviewDetailFont()) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QWidget* iconLine(IconGlyph icon, const QColor& colour, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(box);
    mark->setPixmap(iconPixmap(icon, look::fieldIconSize, colour));
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(line(text, box), 1);
    return box;
}

QWidget* sectionHeader(const QColor& colour, int count, IconGlyph icon, const QString& title,
                       QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, look::reviewBoxPadding, 0, 0);
    auto* mark = new QLabel(box);
    mark->setPixmap(iconPixmap(icon, look::fieldIconSize, colour));
    auto* text = line(QStringLiteral("%1 (%2)").arg(title).arg(count), box, look::reviewSectionFont());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    row->addWidget(mark);
    row->addWidget(text, 1);
    return box;
}

QWidget* tintedBox(const QColor& tint, QWidget* parent) {
    auto* box = new Card({.radius = qreal(look::reviewBoxRadius), .shadow = 0, .fill = tint}, parent);
    box->setObjectName(QStringLiteral("reviewBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::reviewBoxPadding, look::reviewBoxPadding, look::reviewBoxPadding,
                               look::reviewBoxPadding);
    return box;
}

void dim(QWidget* widget, qreal opacity) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

QString bothNames(const Json& object) {
    QStringList names;
    for (const char* key : {"productNameEn", "productNameAr"})
        if (const QString name = textOf(object, key); !name.isEmpty()) names.append(name);
    return names.join(QStringLiteral(" / "));
}

QString valueText(const Json& object, const char* key) {
    const QString text = textOf(object, key);
    return text.isEmpty() ? S::current().PRODUCTSVIEW_emptyValue() : text;
}

// A number as an amount of the store's currency ("OMR 27.000").
QString amountText(double value) {
    const std::optional<Decimal> amount = Decimal::fromDouble(value);
    return SessionFacts::storeCurrencyCode() + u' ' +
           (amount ? storeAmountText(*amount) : QStringLiteral("0"));
}

QString priceText(const Json& product) {
    if (product.is_object() && product.contains("price") && product["price"].is_number())
        return amountText(product["price"].get<double>());
    const QString amount = textOf(product, "price");
    return SessionFacts::storeCurrencyCode() + u' ' + (amount.isEmpty() ? QStringLiteral("0") : amount);
}

// A change's old or new value: the sheet's one number is the price, written as an amount.
QString changeValueText(const Json& change, const char* key) {
    if (change.is_object() && change.contains(key) && change[key].is_number())
        return amountText(change[key].get<double>());
    return valueText(change, key);
}

// A change read from the old value to the new one in the page's direction: on an Arabic page the old
// value at the right and the arrow pointing left, towards the new one.
QString changeLine(const Json& change) {
    const bool arabic = l10n::arabicInterface();
    return (arabic ? QStringLiteral("\u200F") : QString()) +
           l10n::isolate(changeValueText(change, "oldValue"), Qt::LayoutDirectionAuto) +
           (arabic ? QStringLiteral("  ←  ") : QStringLiteral("  →  ")) +
           l10n::isolate(changeValueText(change, "newValue"), Qt::LayoutDirectionAuto);
}

} // namespace products_import

// ---- Export and import ------------------------------------------------------------------------------------

QCoro::Task<> exportProductsToExcel(QWidget* context) {
    const QString path = QLatin1String(products_import::kExportPath);
    const QString prefix = QStringLiteral("Products_");
    co_await exportWorkbook(context, path, prefix);
}

QCoro::Task<> importProductsFromExcel(QWidget* context, std::function<void()> reload) {
    using namespace products_import;
    const PickedFile picked = pickWorkbook();
    const QString failed = S::current().PRODUCTSVIEW_importFailed();
    if (!picked.error.isEmpty()) {
        toastErrorShow(failed + QStringLiteral(": ") + picked.error);
        co_return;
    }
    if (!picked.file) co_return;
    QPointer<QWidget> self(context);
    LoadingHold hold(context);
    const QString path = QLatin1String(kPreviewPath);
    const DirectAnswer answer = co_await uploadWorkbook(path, *picked.file);
    hold.release();
    if (!self) co_return;
    const ReadAnswer read = readAnswer(answer, failed);
    if (read.failure) {
        toastErrorShow(*read.failure);
        co_return;
    }
    const ImportPreview preview = readImportPreview(returnedValue(read.envelope));
    if (preview.nothingToApply()) {
        const PreviewToast toast = nothingToApplyToast(preview);
        if (toast.error)
            toastErrorShow(toast.text);
        else
            toastInfoShow(toast.text);
        co_return;
    }
    const bool arabicFirst = StoreLanguages::primary() == QLatin1String("ar");
    showImportReviewDialog(context, ImportReview::of(preview, arabicFirst), *picked.file, std::move(reload));
}

// ---- The review -------------------------------------------------------------------------------------------

ImportReviewPanel::ImportReviewPanel(ImportReview review, QWidget* parent)
    : QWidget(parent)
    , m_review(std::move(review)) {
    setObjectName(QStringLiteral("importReview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    redraw();
    l10n::onLanguageChanged(this, [this] { redraw(); });
}

void ImportReviewPanel::setFilter(const QString& text) {
    m_filter = text.trimmed().toLower();
    redraw();
}

void ImportReviewPanel::redraw() {
    // The search field keeps its focus and text across redraws; everything else is built again.
    const bool searching = m_search && m_search->hasFocus();
    const QString typed = m_search ? m_search->text() : QString();
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_search = nullptr;
    m_updatesBox = nullptr;
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    addNotes(column);
    addDeletions(column);
    addUpdates(column);
    addNewProducts(column);
    column->addStretch(1);
    layout()->addWidget(m_content);
    if (m_search) {
        m_search->setText(typed);
        if (searching) m_search->setFocus();
    }
}

void ImportReviewPanel::addNotes(QVBoxLayout* column) {
    using namespace products_import;
    const S& s = S::current();
    const ImportPreview& preview = m_review.preview;
    QStringList notes;
    if (!preview.skippedLanguageColumns.isEmpty())
        notes.append(s.PRODUCTSVIEW_skippedLanguageColumns(
            {.columns = preview.skippedLanguageColumns.join(QStringLiteral("، "))}));
    if (preview.failed > 0) notes.append(s.PRODUCTSVIEW_failedRows({.count = preview.failed}));
    notes.append(preview.failedRowLines.mid(0, look::reviewNotesShown));
    if (preview.failedRowLines.size() > look::reviewNotesShown) notes.append(QStringLiteral("…"));
    if (preview.optionRows > 0)
        notes.append(s.PRODUCTSVIEW_optionRowsWillApply({.count = preview.optionRows}));
    for (const QString& note : notes)
        column->addWidget(iconLine(kInfoIcon, look::greyText, note, m_content));
}

void ImportReviewPanel::addDeletions(QVBoxLayout* column) {
    using namespace products_import;
    const QList<Json>& deletions = m_review.preview.deletions;
    if (deletions.isEmpty()) return;
    const S& s = S::current();
    column->addWidget(sectionHeader(look::reviewDelete, int(deletions.size()), kDeleteIcon,
                                    s.PRODUCTSVIEW_productsToDelete(), m_content));
    QWidget* box = tintedBox(look::reviewDeleteTint, m_content);
    for (int i = 0; i < deletions.size(); ++i) {
        const Json& deletion = deletions[i];
        const bool allowed = ImportReview::canDelete(deletion);
        auto* row = new QWidget(box);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        auto* tick = new QCheckBox(literalAmpersands(bothNames(deletion)), row);
        tick->setObjectName(QStringLiteral("deletionTick"));
        tick->setFont(look::reviewTitleFont());
        tick->setChecked(allowed && m_review.deletionTicks.value(i));
        tick->setEnabled(allowed);
        connect(tick, &QCheckBox::toggled, this, [this, i](bool on) { m_review.deletionTicks[i] = on; });
        rowColumn->addWidget(tick);
        if (const QString classification = textOf(deletion, "classificationName"); !classification.isEmpty())
            rowColumn->addWidget(line(u'[' + classification + u']', row));
        if (!allowed) {
            dim(row, look::reviewBlockedOpacity);
            const qint64 reserved = integerOf(deletion, "reservedQty");
            const qint64 quantity =
                deletion.is_object() && deletion.contains("qty") && deletion["qty"].is_number()
                    ? qint64(deletion["qty"].get<double>())
                    : 0;
            const qint64 reservedWhole = deletion.is_object() && deletion.contains("reservedQty") &&
                                                 deletion["reservedQty"].is_number()
                                             ? qint64(deletion["reservedQty"].get<double>())
                                             : reserved;
            const bool tracked = deletion.is_object() && deletion.contains("enableInventoryTracking") &&
                                 deletion["enableInventoryTracking"] == true;
            if (reservedWhole > 0)
                rowColumn->addWidget(
                    iconLine(kBlockIcon, look::reviewDelete,
                             s.PRODUCTSVIEW_cannotDeleteHasReserved({.quantity = int(reservedWhole)}), row));
            else if (tracked && quantity > 0)
                rowColumn->addWidget(
                    iconLine(kBlockIcon, look::reviewDelete,
                             s.PRODUCTSVIEW_cannotDeleteHasInventory({.quantity = int(quantity)}), row));
        }
        box->layout()->addWidget(row);
    }
    column->addWidget(box);
}

void ImportReviewPanel::addUpdates(QVBoxLayout* column) {
    using namespace products_import;
    const QList<Json>& updates = m_review.preview.updates;
    if (updates.isEmpty()) return;
    const S& s = S::current();
    column->addWidget(sectionHeader(look::reviewUpdate, int(updates.size()), kUpdateIcon,
                                    s.PRODUCTSVIEW_updatedProductsSection(), m_content));
    auto* tools = new QWidget(m_content);
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    auto* selectAll = new QPushButton(s.PRODUCTSVIEW_selectAll(), tools);
    selectAll->setObjectName(QStringLiteral("selectAllUpdates"));
    connect(selectAll, &QPushButton::clicked, this, [this] {
        m_review.selectAllUpdates();
        redraw();
    });
    toolRow->addWidget(selectAll);
    if (updates.size() >= look::reviewSearchFrom) {
        m_search = new QLineEdit(tools);
        m_search->setObjectName(QStringLiteral("updatesSearch"));
        m_search->setPlaceholderText(s.PRODUCTSVIEW_searchUpdates());
        connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { setFilter(text); });
        toolRow->addWidget(m_search, 1);
    } else {
        toolRow->addStretch(1);
    }
    column->addWidget(tools);

    const QList<int> shown = m_review.shownUpdates(m_filter);
    QWidget* box = tintedBox(look::reviewUpdateTint, nullptr);
    for (const int i : shown) {
        const Json& update = updates[i];
        auto* row = new QWidget(box);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        auto* head = new QHBoxLayout;
        const QString name = textOf(update, "name");
        const QString id = l10n::isolate(u'#' + textOf(update, "productID"), Qt::LeftToRight);
        auto* tick = new QCheckBox(name.isEmpty() ? id : name + QStringLiteral("  ") + id, row);
        tick->setObjectName(QStringLiteral("updateTick"));
        tick->setFont(look::reviewTitleFont());
        tick->setChecked(m_review.updateTicks.value(i));
        connect(tick, &QCheckBox::toggled, this, [this, i](bool on) {
            m_review.updateTicks[i] = on;
            redraw();
        });
        head->addWidget(tick, 1);
        const QList<Json> changes = [&] {
            QList<Json> list;
            if (update.is_object() && update.contains("changes") && update["changes"].is_array())
                for (const Json& change : update["changes"])
                    list.append(change);
            return list;
        }();
        const bool erases = std::any_of(changes.begin(), changes.end(), [](const Json& change) {
            return change.is_object() && change.contains("isClear") && change["isClear"] == true;
        });
        if (erases) {
            auto* warning = new QLabel(row);
            warning->setPixmap(iconPixmap(kWarningIcon, look::fieldIconSize, look::reviewDelete));
            warning->setToolTip(s.PRODUCTSVIEW_erasesValue());
            head->addWidget(warning);
        }
        auto* toggle = new QToolButton(row);
        toggle->setObjectName(QStringLiteral("updateDetails"));
        toggle->setText(s.PRODUCTSVIEW_changedFieldsCount({.count = int(changes.size())}));
        toggle->setAutoRaise(true);
        const bool open = m_openUpdates.contains(i);
        toggle->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(toggle, &QToolButton::clicked, this, [this, i] {
            if (!m_openUpdates.removeOne(i)) m_openUpdates.append(i);
            redraw();
        });
        head->addWidget(toggle);
        rowColumn->addLayout(head);
        if (open)
            for (const Json& change : changes) {
                auto* detail = new QHBoxLayout;
                auto* field = line(textOf(change, "field"), row);
                field->setFixedWidth(look::reviewFieldColumn);
                auto* values = line(changeLine(change), row);
                values->setObjectName(QStringLiteral("changeValues"));
                if (change.is_object() && change.contains("isClear") && change["isClear"] == true) {
                    const QString red = QStringLiteral("color: %1;").arg(look::css(look::reviewDelete));
                    field->setStyleSheet(red);
                    values->setStyleSheet(red);
                }
                detail->addWidget(field);
                detail->addWidget(values, 1);
                rowColumn->addLayout(detail);
            }
        if (!m_review.updateTicks.value(i)) dim(row, look::reviewUntickedOpacity);
        box->layout()->addWidget(row);
    }
    if (shown.size() > look::reviewUpdatesUnscrolled) {
        auto* scroll = new QScrollArea(m_content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFixedHeight(look::reviewUpdatesHeight);
        scroll->setWidget(box);
        m_updatesBox = scroll;
    } else {
        box->setParent(m_content);
        m_updatesBox = box;
    }
    column->addWidget(m_updatesBox);
}

void ImportReviewPanel::addNewProducts(QVBoxLayout* column) {
    using namespace products_import;
    if (m_review.preview.newProducts.isEmpty()) return;
    const S& s = S::current();
    column->addWidget(sectionHeader(look::reviewNew, int(m_review.preview.newProducts.size()), kNewIcon,
                                    s.PRODUCTSVIEW_newProductsSection(), m_content));
    for (int g = 0; g < m_review.groups.size(); ++g) {
        ImportGroup& group = m_review.groups[g];
        const bool isNew = group.isNew();
        QWidget* box = tintedBox(isNew ? look::reviewNewGroupTint : look::reviewExistingGroupTint, m_content);
        box->setProperty("group", g);
        auto* head = new QHBoxLayout;
        auto* tick = new QCheckBox(group.name.isEmpty() ? QStringLiteral("—") : group.name, box);
        tick->setObjectName(QStringLiteral("groupTick"));
        QFont bold = look::reviewTitleFont();
        bold.setBold(true);
        tick->setFont(bold);
        tick->setChecked(group.ticked);
        connect(tick, &QCheckBox::toggled, this, [this, g](bool on) {
            m_review.tickGroup(g, on);
            redraw();
        });
        head->addWidget(tick);
        if (isNew) {
            auto* badge = new DisplayChip(s.PRODUCTSVIEW_newClassificationBadge(),
                                          {.font = look::interfaceFont(),
                                           .paddingX = look::reviewBadgePaddingX,
                                           .radius = look::reviewBadgeRadius,
                                           .fill = look::reviewBadge,
                                           .text = look::white},
                                          box);
            head->addWidget(badge);
        }
        head->addStretch(1);
        head->addWidget(
            line(s.PRODUCTSVIEW_groupedProductsCount({.count = int(group.products.size())}), box));
        static_cast<QVBoxLayout*>(box->layout())->addLayout(head);
        if (isNew) box->layout()->addWidget(line(s.PRODUCTSVIEW_classificationWillBeCreated(), box));
        if (isNew && group.ticked) {
            auto* inputs = new QWidget(box);
            auto* inputRow = new QBoxLayout(width() >= look::reviewInputsRowFrom ? QBoxLayout::LeftToRight
                                                                                 : QBoxLayout::TopToBottom,
                                            inputs);
            inputRow->setContentsMargins(0, 0, 0, 0);
            // Each input under its caption: the tax's "0" says nothing without one.
            const auto captioned = [inputs](const QString& caption, QLineEdit* input) {
                auto* holder = new QWidget(inputs);
                auto* stack = new QVBoxLayout(holder);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(look::reviewCaptionGap);
                QLabel* label = line(caption, holder, look::reviewCaptionFont());
                label->setObjectName(input->objectName() + QStringLiteral("Caption"));
                label->setBuddy(input);
                stack->addWidget(label);
                stack->addWidget(input);
                return holder;
            };
            if (group.needsName()) {
                const bool english = group.asksEnglishName(m_review.arabicFirst);
                auto* name = new QLineEdit(group.otherName, inputs);
                name->setObjectName(QStringLiteral("classificationName"));
                name->setPlaceholderText(english ? s.PRODUCTSVIEW_classificationEnglishName()
                                                 : s.PRODUCTSVIEW_classificationArabicName());
                name->setToolTip(name->placeholderText());
                name->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
                connect(name, &QLineEdit::textEdited, this,
                        [this, g](const QString& text) { m_review.groups[g].otherName = text; });
                inputRow->addWidget(captioned(name->placeholderText(), name), 3);
            }
            auto* tax = new QLineEdit(group.tax, inputs);
            tax->setObjectName(QStringLiteral("classificationTax"));
            tax->setPlaceholderText(s.PRODUCTSVIEW_taxPercentage());
            tax->setToolTip(s.PRODUCTSVIEW_taxPercentage());
            tax->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            connect(tax, &QLineEdit::textEdited, this,
                    [this, g](const QString& text) { m_review.groups[g].tax = text; });
            inputRow->addWidget(captioned(s.PRODUCTSVIEW_taxPercentage(), tax), 1);
            box->layout()->addWidget(inputs);
        }
        for (int p = 0; p < group.products.size(); ++p) {
            const Json& product = group.products[p];
            auto* row = new QWidget(box);
            auto* rowColumn = new QVBoxLayout(row);
            rowColumn->setContentsMargins(0, 0, 0, 0);
            auto* productTick = new QCheckBox(bothNames(product), row);
            productTick->setObjectName(QStringLiteral("productTick"));
            productTick->setChecked(group.ticked && group.productTicks.value(p));
            productTick->setEnabled(group.ticked);
            connect(productTick, &QCheckBox::toggled, this,
                    [this, g, p](bool on) { m_review.groups[g].productTicks[p] = on; });
            rowColumn->addWidget(productTick);
            QStringList facts;
            if (const QString internal = textOf(product, "internalBarcode"); !internal.isEmpty())
                facts.append(QStringLiteral("Int: ") + internal);
            if (const QString external = textOf(product, "externalBarcode"); !external.isEmpty())
                facts.append(QStringLiteral("Ext: ") + external);
            facts.append(priceText(product));
            auto* detail = new QHBoxLayout;
            detail->addWidget(line(facts.join(QStringLiteral("   ")), row));
            auto* active = new QLabel(row);
            const bool on =
                product.is_object() && product.contains("isActive") && product["isActive"] == true;
            active->setPixmap(iconPixmap(on ? kActiveIcon : kInactiveIcon, look::fieldIconSize,
                                         on ? look::reviewNew : look::reviewDelete));
            detail->addWidget(active);
            detail->addStretch(1);
            rowColumn->addLayout(detail);
            if (!group.ticked) dim(row, look::reviewGroupOffOpacity);
            box->layout()->addWidget(row);
        }
        column->addWidget(box);
    }
}

void showImportReviewDialog(QWidget* context, ImportReview review, DirectFile file,
                            std::function<void()> reload) {
    using namespace products_import;
    const S& s = S::current();
    auto* panel = new ImportReviewPanel(std::move(review));
    // A text button beside the green Apply, as the other dialogs' Cancel.
    QPushButton* cancel =
        dialogTextButton(s.PRODUCTSVIEW_cancel(), look::greyText, look::dialogNoFont(), true);
    cancel->setObjectName(QStringLiteral("cancelReview"));
    auto opened = std::make_shared<QPointer<AlertDialog>>();
    QPointer<QWidget> page(context);
    auto* apply = new SubmitButton(
        s.PRODUCTSVIEW_createSelected(),
        [opened, panel, page, file, reload] {
            const ImportChoices choices = collectImportChoices(panel->review());
            if (!choices.error.isEmpty()) {
                toastErrorShow(choices.error); // the dialog stays with everything as it was
                return;
            }
            // What the steps need is copied first: closing the dialog takes this button with it.
            const QPointer<QWidget> target = page;
            const DirectFile sent = file;
            const std::function<void()> again = reload;
            if (*opened) (*opened)->closeDialog();
            if (!target) return;
            QCoro::connect(
                [](QPointer<QWidget> page, ImportChoices choices, DirectFile file,
                   std::function<void()> reload) -> QCoro::Task<> {
                    if (choices.runUpdates) {
                        std::optional<qint64> updated;
                        {
                            LoadingHold hold(page.data());
                            updated = co_await applyImportUpdates(file, choices.excludedUpdates);
                        }
                        if (!updated || !page) co_return;
                        if (choices.classifications.empty() && choices.products.empty() &&
                            choices.deletions.empty()) {
                            toastSuccessShow(*updated < 1 ? S::current().PRODUCTSVIEW_importComplete()
                                                          : S::current().PRODUCTSVIEW_importSummaryUpdated(
                                                                {.count = int(*updated)}) +
                                                                u'.');
                            if (reload) reload();
                            co_return;
                        }
                    }
                    co_await applyBulkImport(page.data(), choices.classifications, choices.products,
                                             choices.deletions, reload);
                }(target, choices, sent, again),
                target.data(), [] {});
        },
        true, look::reviewNew);
    apply->setObjectName(QStringLiteral("applyReview"));
    AlertDialog* dialog = customAlertDialog({panel}, context, kReviewIcon, s.PRODUCTSVIEW_reviewImportTitle(),
                                            {.actions = {cancel, apply},
                                             .cross = CrossAlignment::stretch,
                                             .height = look::reviewHeight,
                                             .scrollable = true,
                                             .width = look::reviewWidth});
    if (!dialog) {
        delete panel;
        delete cancel;
        delete apply;
        return;
    }
    *opened = dialog;
    dialog->setObjectName(QStringLiteral("reviewImport"));
    l10n::onLanguageChanged(dialog, [dialog, cancel, apply] {
        const S& texts = S::current();
        if (auto* title = dialog->findChild<FitTextLabel*>(QStringLiteral("dialogTitle")))
            title->setText(texts.PRODUCTSVIEW_reviewImportTitle());
        cancel->setText(texts.PRODUCTSVIEW_cancel());
        apply->setText(texts.PRODUCTSVIEW_createSelected());
        apply->label()->setText(texts.PRODUCTSVIEW_createSelected());
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
}

} // namespace velmora::products

#include "moc_products_import.cpp"
