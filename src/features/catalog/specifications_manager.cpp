#include "features/catalog/specifications_manager.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/specifications.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/menu_choice.h"
#include "ui/question.h"
#include "ui/row_drag_handle.h"
#include "ui/section_header.h"
#include "ui/toasts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <qcoro/qcorosignal.h>

namespace velmora::catalog {

namespace specifications_manager {

constexpr IconGlyph checklist = solidIcon(0xF0AE);
constexpr IconGlyph gear = solidIcon(0xF013);
constexpr IconGlyph trash = solidIcon(0xF1F8);
constexpr IconGlyph pen = solidIcon(0xF304);
constexpr IconGlyph magnifier = solidIcon(0xF002);
constexpr IconGlyph sliders = solidIcon(0xF1DE);
constexpr IconGlyph label = solidIcon(0xF02B);
constexpr IconGlyph listIcon = solidIcon(0xF03A);
constexpr IconGlyph noteIcon = solidIcon(0xF249);
constexpr IconGlyph caretDown = solidIcon(0xF0D7);

// A row of the table on its ground (white, the odd rows' grey, the row being edited in blue), with the
// hairline between rows in its last pixels when it is ruled.
class TableRow : public QWidget {
public:
    TableRow(QColor fill, bool ruled, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::move(fill))
        , m_ruled(ruled) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        if (m_ruled)
            painter.fillRect(QRect(0, height() - look::specRuleWidth, width(), look::specRuleWidth),
                             look::hairline);
    }

private:
    QColor m_fill;
    bool m_ruled;
};

// The thin line between a row's cells, with its margins (narrower on a compact window).
void addCellDivider(QHBoxLayout* line, QWidget* parent, bool compact) {
    const int margin = compact ? look::specDividerMarginCompact : look::specDividerMargin;
    auto* divider = new QFrame(parent);
    divider->setObjectName(QStringLiteral("cellDivider"));
    divider->setFixedSize(1, look::specRowHeight);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::hairline)));
    line->addSpacing(margin);
    line->addWidget(divider);
    line->addSpacing(margin);
}

QLabel* smallText(const QString& text, const QColor& colour, QWidget* parent, bool italic = false) {
    auto* label = new QLabel(text, parent);
    QFont font = look::optionSmallFont();
    font.setItalic(italic);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    return label;
}

// The secondary line under a primary text: nothing in a single-language store, the text, or the flag
// that the translation is missing.
QLabel* secondaryText(const QString& text, QWidget* parent) {
    if (!StoreLanguages::secondary()) return nullptr;
    if (!text.trimmed().isEmpty()) return smallText(text, look::greyText, parent);
    return smallText(S::current().SPECIFICATIONS_missingTranslation(), look::accentAmber, parent, true);
}

// A primary text with its secondary line beneath.
QWidget* twoLines(const QString& primary, const QString& secondary, QWidget* parent, bool bold = false) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QLabel(primary, box);
    QFont font = look::pickerRowFont();
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    top->setFont(font);
    top->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(top);
    QLabel* under = secondaryText(secondary, box);
    if (under) column->addWidget(under);
    // Both lines start at the cell's start whatever their script (a label would follow its own text's
    // direction, putting an Arabic line under an English one at the far side).
    const Qt::Alignment start = (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLabel* line : {top, under})
        if (line) line->setAlignment(start);
    return box;
}

QLineEdit* nameField(const QString& placeholder, const QString& text, bool rightToLeft, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(look::specFieldHeight);
    if (rightToLeft) field->setLayoutDirection(Qt::RightToLeft);
    return field;
}

// The two fields of an English/Arabic pair in the store's languages, the interface language's first.
struct PairFields {
    QLineEdit* en = nullptr;
    QLineEdit* ar = nullptr;
    [[nodiscard]] QString enText() const { return en ? en->text().trimmed() : QString(); }
    [[nodiscard]] QString arText() const { return ar ? ar->text().trimmed() : QString(); }
};

PairFields pairFields(const QString& enLabel, const QString& arLabel, const std::optional<QString>& en,
                      const std::optional<QString>& ar, QWidget* parent, QBoxLayout* into) {
    PairFields fields;
    for (PairInput input : localizedFieldOrder()) {
        if (input == PairInput::English) {
            fields.en = nameField(enLabel, en.value_or(QString()), false, parent);
            fields.en->setObjectName(QStringLiteral("nameEn"));
            into->addWidget(fields.en);
        } else {
            fields.ar = nameField(arLabel, ar.value_or(QString()), true, parent);
            fields.ar->setObjectName(QStringLiteral("nameAr"));
            into->addWidget(fields.ar);
        }
    }
    return fields;
}

// The library search as a task of its own, so that each keystroke's answer arrives in its own callback.
QCoro::Task<net::Result<QList<SpecificationEntity>>> searchLibrary(QString text) {
    co_return co_await api::APICaller::instance().products().getMerchantSpecifications(text);
}

QString searchTextOf(const SpecificationOptionEntity& option) {
    return (option.valueEn.value_or(QString()) + u' ' + option.valueAr.value_or(QString())).trimmed();
}

} // namespace specifications_manager

SpecificationsManager::SpecificationsManager(SpecificationsManagerController& controller, Options options,
                                             QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_options(options) {
    using namespace specifications_manager;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Header::Options headerOptions;
    auto* explain = new QLabel;
    explain->setWordWrap(true);
    explain->setObjectName(QStringLiteral("explain"));
    headerOptions.tooltipTitle = S::current().SPECIFICATIONS_title();
    headerOptions.tooltipDescription = explain;
    m_header = new Header(QString(), checklist, headerOptions, this);
    column->addWidget(m_header);
    m_body = new QStackedWidget(this);
    m_prompt = smallText(QString(), look::greyText, m_body);
    m_prompt->setObjectName(QStringLiteral("selectClassificationFirst"));
    m_prompt->setWordWrap(true);
    m_body->addWidget(m_prompt);
    auto* ringPage = new QWidget(m_body);
    auto* ringLayout = new QVBoxLayout(ringPage);
    m_ring = new ProgressRing(&DashboardPalette::color1, 3, ringPage);
    m_ring->setFixedSize(look::productSearchIndicator * 2, look::productSearchIndicator * 2);
    ringLayout->addWidget(m_ring, 0, Qt::AlignCenter);
    m_body->addWidget(ringPage);
    m_table = new Panel(
        {.fill = Qt::transparent, .border = look::greyGlow, .radius = qreal(look::optionRowRadius)}, m_body);
    m_table->setObjectName(QStringLiteral("specificationsTable"));
    m_rows = new QVBoxLayout(m_table);
    m_rows->setContentsMargins(1, 1, 1, 1);
    m_rows->setSpacing(0);
    m_body->addWidget(m_table);
    column->addWidget(m_body);
    retranslate();
    l10n::onLanguageChanged(this, [this, explain] {
        explain->setText(S::current().SPECIFICATIONS_explainShort());
        retranslate();
    });
    explain->setText(S::current().SPECIFICATIONS_explainShort());
    QCoro::connect(load(), this, [] {});
}

void SpecificationsManager::retranslate() {
    m_header->title()->setText(S::current().SPECIFICATIONS_title());
    m_prompt->setText(S::current().SPECIFICATIONS_selectClassificationFirst());
    redraw();
}

bool SpecificationsManager::isNewClassification() const {
    return !m_options.classificationID && !m_options.showValues;
}

void SpecificationsManager::setClassificationID(std::optional<qint64> classificationID) {
    if (classificationID == m_options.classificationID) return;
    m_options.classificationID = classificationID;
    m_controller.values.clear();
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> SpecificationsManager::load() {
    QPointer<SpecificationsManager> self(this);
    const quint64 serial = ++m_loadSerial;
    m_controller.loaded = isNewClassification();
    if (!m_options.classificationID) {
        if (!isNewClassification()) m_controller.specifications.clear();
        redraw();
        co_return;
    }
    m_loading = true;
    redraw();
    const qint64 classificationId = *m_options.classificationID;
    api::ProductEndpoints& products = api::APICaller::instance().products();
    bool success = false;
    if (!m_options.showValues || !m_options.productID) {
        const auto answer = co_await products.getClassificationSpecifications(classificationId);
        if (!self || serial != m_loadSerial) co_return;
        m_controller.specifications =
            !answer.failed() && answer.entity() ? *answer.entity() : QList<SpecificationEntity>{};
        success = !answer.failed() && answer.success() == true;
    } else {
        const qint64 productId = *m_options.productID;
        const auto answer = co_await products.getProductSpecifications(productId);
        if (!self || serial != m_loadSerial) co_return;
        success = !answer.failed() && answer.success() == true;
        std::optional<ProductSpecificationsEntity> entity;
        if (success && answer.entity()) entity = *answer.entity();
        if (entity && entity->classificationID != classificationId) {
            // The form shows another classification than the stored one: its list, with the stored
            // answers of the specifications it shares.
            const auto list = co_await products.getClassificationSpecifications(classificationId);
            if (!self || serial != m_loadSerial) co_return;
            ProductSpecificationsEntity shown;
            shown.productID = entity->productID;
            shown.classificationID = classificationId;
            shown.specifications =
                !list.failed() && list.entity() ? *list.entity() : QList<SpecificationEntity>{};
            QList<SpecificationValueEntity> kept;
            for (const SpecificationValueEntity& answer :
                 entity->values.value_or(QList<SpecificationValueEntity>{}))
                for (const SpecificationEntity& spec : *shown.specifications)
                    if (answer.specificationID && answer.specificationID == spec.id) kept.append(answer);
            shown.values = kept;
            entity = shown;
            success = !list.failed() && list.success() == true;
        }
        m_controller.applyProductSpecifications(entity ? &*entity : nullptr);
    }
    m_controller.loaded = success;
    m_loadedClassificationID = classificationId;
    m_loading = false;
    redraw();
}

bool SpecificationsManager::refuseIfNotLoaded() {
    if (m_controller.loaded) return false;
    toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
    if (!m_loading) QCoro::connect(load(), this, [] {});
    return true;
}

void SpecificationsManager::afterFrame(std::function<void()> action) {
    QPointer<SpecificationsManager> self(this);
    QTimer::singleShot(0, this, [self, action = std::move(action)] {
        if (self && self->isVisible()) action();
    });
}

void SpecificationsManager::redraw() {
    if (!m_options.classificationID && !isNewClassification()) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_loading && m_loadedClassificationID != m_options.classificationID) {
        m_body->setCurrentIndex(1);
        return;
    }
    m_body->setCurrentIndex(2);
    // The rows are drawn again; a row's own button may have asked for it, so the old ones go later.
    for (QWidget* row : std::as_const(m_rowWidgets)) {
        m_rows->removeWidget(row);
        if (m_rowNameEn && m_rowNameEn->parentWidget() && row->isAncestorOf(m_rowNameEn))
            m_rowNameEn->setParent(nullptr);
        if (m_rowNameAr && m_rowNameAr->parentWidget() && row->isAncestorOf(m_rowNameAr))
            m_rowNameAr->setParent(nullptr);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    for (int k = 0; k < m_controller.specifications.size(); ++k) {
        QWidget* row = detailRow(m_controller.specifications[k], k, m_table);
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
    QWidget* add = addRow(m_table);
    m_rows->addWidget(add);
    m_rowWidgets.append(add);
}

QWidget* SpecificationsManager::detailRow(const SpecificationEntity& spec, int index, QWidget* parent) {
    using namespace specifications_manager;
    const S s = S::current();
    const qint64 id = spec.id.value_or(0);
    const bool editing = m_editingRowID == id;
    const QColor fill = editing ? look::specEditingFill : index % 2 == 0 ? look::white : look::specOddFill;
    auto* row = new TableRow(fill, true, parent);
    row->setObjectName(QStringLiteral("detailRow"));
    row->setProperty("detailId", id);
    row->setMinimumHeight(look::specRowHeight);
    const bool compact = isCompact();
    // A stacked row (a compact product form) puts the value under the name; others keep one line.
    const bool stacked = compact && m_options.showValues && !editing;
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(look::pickerRowPadding, 0, look::pickerRowPadding, 0);
    outer->setSpacing(look::specStackGap);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    outer->addLayout(line);
    auto* handle = new RowDragHandle(
        index,
        [this](int from, QPoint at) {
            moveRow(from, dropGap(m_rowWidgets.mid(0, m_controller.specifications.size()), at));
        },
        row);
    handle->setEnabled(!m_editingRowID);
    handle->setVisible(!m_editingRowID);
    line->addWidget(handle);
    const auto actionSize = [compact](ActionButton* button) {
        if (compact) button->setMinimumSize(look::specCompactTapArea, look::specCompactTapArea);
        return button;
    };
    if (editing) {
        if (!m_rowNameEn && StoreLanguages::hasEnglish()) {
            m_rowNameEn =
                nameField(s.SPECIFICATIONS_nameEn(), spec.nameEn.value_or(QString()), false, nullptr);
            m_rowNameEn->setObjectName(QStringLiteral("nameEn"));
            connect(m_rowNameEn, &QLineEdit::returnPressed, this, [this] { commitEditingRow(); });
        }
        if (!m_rowNameAr && StoreLanguages::hasArabic()) {
            m_rowNameAr =
                nameField(s.SPECIFICATIONS_nameAr(), spec.nameAr.value_or(QString()), true, nullptr);
            m_rowNameAr->setObjectName(QStringLiteral("nameAr"));
            connect(m_rowNameAr, &QLineEdit::returnPressed, this, [this] { commitEditingRow(); });
        }
        auto* commit = actionSize(new ActionButton(
            look::successGreen, icons::check, [this] { commitEditingRow(); }, row));
        commit->setObjectName(QStringLiteral("commitRow"));
        auto* cancel = actionSize(new ActionButton(
            look::dangerText, icons::xmark, [this] { cancelEditingRow(); }, row));
        cancel->setObjectName(QStringLiteral("cancelRow"));
        // Wide: each field and its divider on the row's line, then the buttons; compact: a field a
        // line, the buttons at the end of a line of their own.
        QVBoxLayout* fields = nullptr; // the compact column; the wide row puts everything on its line
        if (compact) {
            fields = new QVBoxLayout;
            fields->setSpacing(look::specCompactFieldGap);
            fields->setContentsMargins(0, look::specCompactFieldGap, 0, look::specStackGap);
            line->addLayout(fields, 1);
        } else {
            addCellDivider(line, row, compact);
        }
        for (PairInput input : localizedFieldOrder()) {
            QLineEdit* field = input == PairInput::English ? m_rowNameEn.data() : m_rowNameAr.data();
            if (!field) continue;
            field->setParent(row);
            field->setObjectName(input == PairInput::English ? QStringLiteral("rowNameEn")
                                                             : QStringLiteral("rowNameAr"));
            field->show();
            if (compact) {
                fields->addWidget(field);
            } else {
                line->addWidget(field, 1);
                addCellDivider(line, row, compact);
            }
        }
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);
        if (compact) buttons->addStretch(1);
        buttons->addWidget(commit);
        buttons->addWidget(cancel);
        if (compact) {
            fields->addLayout(buttons);
        } else {
            line->addSpacing(look::specButtonsGap);
            line->addLayout(buttons);
        }
        return row;
    }
    auto* name = new QWidget(row);
    auto* nameLine = new QHBoxLayout(name);
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->addWidget(
        twoLines(primaryOf(spec.nameEn, spec.nameAr), secondaryOf(spec.nameEn, spec.nameAr), name, true), 1);
    if (id < 0) {
        QColor tint = AppTheme::palette().color1;
        tint.setAlpha(look::specNewBadgeTintAlpha);
        auto* badge = new DisplayChip(s.SPECIFICATIONS_newBadge(),
                                      {.font = look::specNewBadgeFont(),
                                       .paddingX = look::specNewBadgePaddingX,
                                       .paddingY = look::specNewBadgePaddingY,
                                       .radius = look::specNewBadgeRadius,
                                       .fill = tint,
                                       .text = AppTheme::palette().color1},
                                      name);
        badge->setObjectName(QStringLiteral("newBadge"));
        nameLine->addWidget(badge);
    }
    auto* edit = actionSize(new ActionButton(
        look::greyText, gear, [this, id] { editSpecificationDialog(id); }, row));
    edit->setObjectName(QStringLiteral("editSpecification"));
    edit->setTitle(s.SPECIFICATIONS_editSpecification());
    auto* remove = actionSize(new ActionButton(
        look::dangerText, trash, [this, id] { removeSpecification(id); }, row));
    remove->setObjectName(QStringLiteral("deleteSpecification"));
    remove->setTitle(s.SPECIFICATIONS_deleteSpecificationTitle());
    if (stacked) {
        line->addWidget(name, 1);
        line->addWidget(edit);
        line->addWidget(remove);
        QWidget* value = valueCell(spec, row);
        outer->addWidget(value);
        outer->addSpacing(look::specStackGap);
        return row;
    }
    addCellDivider(line, row, compact);
    line->addWidget(name, 4);
    if (m_options.showValues) {
        addCellDivider(line, row, compact);
        line->addWidget(valueCell(spec, row), 4);
    }
    addCellDivider(line, row, compact);
    line->addWidget(edit);
    line->addWidget(remove);
    return row;
}

QWidget* SpecificationsManager::valueCell(const SpecificationEntity& spec, QWidget* parent) {
    using namespace specifications_manager;
    const S s = S::current();
    const qint64 id = spec.id.value_or(0);
    auto* cell = new QPushButton(parent);
    cell->setObjectName(QStringLiteral("valueCell"));
    cell->setFlat(true);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setMinimumHeight(look::specRowHeight - 8);
    auto* lineLayout = new QHBoxLayout(cell);
    lineLayout->setContentsMargins(4, 2, 4, 2);
    const auto found = m_controller.values.constFind(id);
    const SpecificationValueEntity* answer = found == m_controller.values.cend() ? nullptr : &*found;
    QString primary;
    QString secondary;
    if (isTypedPerProduct(spec)) {
        if (answer) {
            primary = primaryOf(answer->customValueEn, answer->customValueAr);
            secondary = secondaryOf(answer->customValueEn, answer->customValueAr);
        }
    } else if (answer && answer->specificationOptionID) {
        for (const SpecificationOptionEntity& option :
             spec.options.value_or(QList<SpecificationOptionEntity>{}))
            if (option.id == answer->specificationOptionID) {
                primary = primaryOf(option.valueEn, option.valueAr);
                secondary = secondaryOf(option.valueEn, option.valueAr);
            }
    }
    if (primary.trimmed().isEmpty()) {
        lineLayout->addWidget(smallText(s.SPECIFICATIONS_notSet(), look::greyText, cell, true), 1);
    } else {
        lineLayout->addWidget(twoLines(primary, secondary, cell), 1);
    }
    cell->setProperty("shownValue", primary);
    auto* icon =
        new IconView(isTypedPerProduct(spec) ? pen : caretDown, look::optionIconSize, look::greyText, cell);
    lineLayout->addWidget(icon);
    if (isTypedPerProduct(spec)) {
        connect(cell, &QPushButton::clicked, this, [this, id] { editFreeText(id); });
        return cell;
    }
    connect(cell, &QPushButton::clicked, this, [this, id, cell] {
        const SpecificationEntity* spec = m_controller.detailById(id);
        if (!spec) return;
        const QList<SpecificationOptionEntity> options =
            spec->options.value_or(QList<SpecificationOptionEntity>{});
        const S s = S::current();
        auto* menu = new QMenu(cell);
        menu->setObjectName(QStringLiteral("valueMenu"));
        menu->setMaximumHeight(look::productSearchListMaxHeight);
        QLineEdit* search = nullptr;
        if (options.size() >= 6) {
            search = new QLineEdit(menu);
            search->setObjectName(QStringLiteral("valueSearch"));
            search->setPlaceholderText(s.SPECIFICATIONS_searchSpecifications());
            auto* action = new QWidgetAction(menu);
            action->setDefaultWidget(search);
            menu->addAction(action);
        }
        QAction* none = menu->addAction(s.SPECIFICATIONS_none());
        none->setObjectName(QStringLiteral("none"));
        connect(none, &QAction::triggered, this, [this, id] { setOptionValue(id, std::nullopt); });
        QList<QAction*> items;
        for (const SpecificationOptionEntity& option : options) {
            const QString secondary = secondaryOf(option.valueEn, option.valueAr);
            QAction* item = menu->addAction(primaryOf(option.valueEn, option.valueAr) +
                                            (secondary.isEmpty() || !StoreLanguages::secondary()
                                                 ? QString()
                                                 : QStringLiteral(" — ") + secondary));
            item->setData(searchTextOf(option));
            const std::optional<qint64> optionId = option.id;
            connect(item, &QAction::triggered, this, [this, id, optionId] { setOptionValue(id, optionId); });
            items.append(item);
        }
        QAction* noMatch = menu->addAction(s.SPECIFICATIONS_noMatchingValue());
        noMatch->setEnabled(false);
        noMatch->setVisible(false);
        QAction* add = menu->addAction(iconPixmap(icons::plus, look::optionIconSize, look::successGreen),
                                       s.SPECIFICATIONS_addValue());
        add->setObjectName(QStringLiteral("addValue"));
        connect(add, &QAction::triggered, this, [this, id] {
            afterFrame([this, id] {
                editOptionDialog(id, std::nullopt, [this, id] {
                    const SpecificationEntity* spec = m_controller.detailById(id);
                    if (spec && spec->options && !spec->options->isEmpty())
                        setOptionValue(id, spec->options->last().id);
                });
            });
        });
        if (search)
            connect(search, &QLineEdit::textChanged, menu, [items, noMatch](const QString& text) {
                const QString needle = text.trimmed();
                int shown = 0;
                for (QAction* item : items) {
                    const bool match = item->data().toString().contains(needle, Qt::CaseInsensitive);
                    item->setVisible(match);
                    shown += match ? 1 : 0;
                }
                noMatch->setVisible(shown == 0);
            });
        popUpMenu(menu, cell->mapToGlobal(QPoint(0, cell->height())));
    });
    return cell;
}

QWidget* SpecificationsManager::addRow(QWidget* parent) {
    using namespace specifications_manager;
    const S s = S::current();
    auto* row = new TableRow(look::specOddFill, false, parent);
    row->setObjectName(QStringLiteral("addRow"));
    row->setMinimumHeight(look::specRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(look::pickerRowPadding, 0, look::pickerRowPadding, 0);
    auto* add = new QPushButton(iconPixmap(icons::plus, look::optionIconSize, look::greyText),
                                s.SPECIFICATIONS_addSpecification(), row);
    add->setObjectName(QStringLiteral("addSpecification"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setEnabled(!m_editingRowID);
    connect(add, &QPushButton::clicked, this, [this] { beginNewSpecification(); });
    line->addWidget(add, 1, Qt::AlignLeading);
    auto* attach = new QPushButton(iconPixmap(magnifier, look::optionIconSize, look::greyText),
                                   s.SPECIFICATIONS_attachExisting(), row);
    attach->setObjectName(QStringLiteral("attachExisting"));
    attach->setFlat(true);
    attach->setCursor(Qt::PointingHandCursor);
    attach->setEnabled(!m_editingRowID);
    attach->setToolTip(s.SPECIFICATIONS_attachExisting());
    connect(attach, &QPushButton::clicked, this,
            [this] { QCoro::connect(addSpecificationDialog(), this, [] {}); });
    line->addWidget(attach);
    m_attach = attach;
    row->installEventFilter(this);
    return row;
}

bool SpecificationsManager::isCompact() const {
    return windowWidth(this) < look::specCompactWindow;
}

void SpecificationsManager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isCompact() == m_compact) return;
    m_compact = isCompact();
    redraw();
}

bool SpecificationsManager::eventFilter(QObject* watched, QEvent* event) {
    // On a narrow add row the attach control is its icon alone (its tooltip still names it).
    if (event->type() == QEvent::Resize && m_attach && watched == m_attach->parentWidget()) {
        const bool iconOnly = static_cast<QWidget*>(watched)->width() < look::specAttachTextWidth;
        m_attach->setText(iconOnly ? QString() : S::current().SPECIFICATIONS_attachExisting());
    }
    return QWidget::eventFilter(watched, event);
}

void SpecificationsManager::moveRow(int from, int to) {
    if (m_editingRowID) return;
    m_controller.move(from, to);
    redraw();
}

void SpecificationsManager::removeSpecification(qint64 detailId) {
    if (detailId < 0) {
        m_controller.removeSpecification(detailId);
        redraw();
        return;
    }
    QCoro::connect(confirm(
                       this, specifications_manager::trash,
                       [] { return S::current().SPECIFICATIONS_deleteSpecificationMessage(); },
                       [] { return S::current().SPECIFICATIONS_deleteSpecificationTitle(); }, {}),
                   this, [this, detailId](bool yes) {
                       if (!yes) return;
                       m_controller.removeSpecification(detailId);
                       redraw();
                   });
}

void SpecificationsManager::setOptionValue(qint64 detailId, std::optional<qint64> optionId) {
    const SpecificationEntity* spec = m_controller.detailById(detailId);
    if (!spec) return;
    m_controller.valueFor(*spec).specificationOptionID = optionId;
    afterFrame([this] { redraw(); });
}

void SpecificationsManager::editFreeText(qint64 detailId) {
    QCoro::connect(askFreeText(detailId), this, [] {});
}

QCoro::Task<> SpecificationsManager::askFreeText(qint64 detailId) {
    const SpecificationEntity* spec = m_controller.detailById(detailId);
    if (!spec) co_return;
    const SpecificationValueEntity answer = m_controller.valueFor(*spec);
    const QString title = primaryOf(spec->nameEn, spec->nameAr);
    using Pair = std::pair<QString, QString>; // the English value, the Arabic one
    const std::function<FormCheck<Pair>(FormDialog&)> build = [answer](FormDialog& form) -> FormCheck<Pair> {
        const S s = S::current();
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        const specifications_manager::PairFields fields =
            specifications_manager::pairFields(s.SPECIFICATIONS_valueEn(), s.SPECIFICATIONS_valueAr(),
                                               answer.customValueEn, answer.customValueAr, body, column);
        form.addWidget(body);
        return [fields] { return Checked<Pair>(Pair{fields.enText(), fields.arText()}); };
    };
    QPointer<SpecificationsManager> self(this);
    const std::optional<Pair> typed =
        co_await showFormDialog<Pair>(this, [title] { return title; }, build,
                                      {.icon = specifications_manager::pen,
                                       .saveText = [] { return S::current().submit(); },
                                       .saveName = QStringLiteral("submit")});
    if (!self || !typed) co_return;
    if (const SpecificationEntity* edited = m_controller.detailById(detailId)) {
        SpecificationValueEntity& value = m_controller.valueFor(*edited);
        value.customValueEn = typed->first;
        value.customValueAr = typed->second;
        value.valueEn = value.customValueEn;
        value.valueAr = value.customValueAr;
    }
    redraw();
}

// ---- the inline row ---------------------------------------------------------------------------------------

void SpecificationsManager::beginNewSpecification() {
    if (refuseIfNotLoaded()) return;
    SpecificationEntity spec;
    spec.id = m_controller.nextTemporaryID();
    spec.inputType = 0;
    spec.options = QList<SpecificationOptionEntity>{};
    spec.displayOrder = m_controller.specifications.size();
    spec.nameEn = QString();
    spec.nameAr = QString();
    m_controller.specifications.append(spec);
    disposeRowEditors();
    m_editingRowID = spec.id;
    redraw();
    afterFrame([this] {
        QLineEdit* first = m_rowNameEn ? m_rowNameEn.data() : m_rowNameAr.data();
        if (first) first->setFocus();
    });
}

void SpecificationsManager::disposeRowEditors() {
    delete m_rowNameEn.data();
    delete m_rowNameAr.data();
}

void SpecificationsManager::commitEditingRow() {
    SpecificationEntity* spec = m_editingRowID ? m_controller.detailById(*m_editingRowID) : nullptr;
    if (!spec) {
        cancelEditingRow();
        return;
    }
    const QString en = m_rowNameEn ? m_rowNameEn->text().trimmed() : QString();
    const QString ar = m_rowNameAr ? m_rowNameAr->text().trimmed() : QString();
    const qint64 id = *m_editingRowID;
    if (en.isEmpty() && ar.isEmpty()) {
        m_controller.removeSpecification(id);
    } else if (const Checked<NamePair> named = checkNames(en, ar, S::current()); !named) {
        showFieldProblem(this, named.problem());
        return;
    } else {
        spec->nameEn = en;
        spec->nameAr = ar;
        m_controller.markTouched(id);
    }
    m_editingRowID.reset();
    redraw();
    disposeRowEditors();
}

void SpecificationsManager::cancelEditingRow() {
    if (m_editingRowID)
        if (const SpecificationEntity* spec = m_controller.detailById(*m_editingRowID);
            spec && spec->nameEn.value_or(QString()).isEmpty() && spec->nameAr.value_or(QString()).isEmpty())
            m_controller.removeSpecification(*m_editingRowID);
    m_editingRowID.reset();
    redraw();
    disposeRowEditors();
}

// ---- the library ------------------------------------------------------------------------------------------

void SpecificationsManager::attachSpecification(const SpecificationEntity& spec) {
    if (spec.id && m_controller.detailById(*spec.id)) {
        toastErrorShow(S::current().SPECIFICATIONS_alreadyAdded());
        return;
    }
    SpecificationEntity attached = spec;
    attached.displayOrder = m_controller.specifications.size();
    m_controller.specifications.append(attached);
    m_controller.markTouched(attached.id);
    redraw();
}

QCoro::Task<> SpecificationsManager::addSpecificationDialog() {
    using namespace specifications_manager;
    if (refuseIfNotLoaded()) co_return;
    const S s = S::current();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("specificationLibrary"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(s.SPECIFICATIONS_attachExisting(), body);
    heading->setFont(look::optionHeadingFont());
    column->addWidget(heading);
    auto* search = new QLineEdit(body);
    search->setObjectName(QStringLiteral("specificationSearch"));
    search->setPlaceholderText(s.SPECIFICATIONS_searchSpecifications());
    search->addAction(iconPixmap(magnifier, look::optionIconSize, look::greyText),
                      QLineEdit::TrailingPosition);
    search->setFixedWidth(look::specDialogWidth);
    column->addWidget(search);
    auto* area = new QStackedWidget(body);
    auto* ringPage = new QWidget(area);
    auto* ringLayout = new QVBoxLayout(ringPage);
    auto* ring = new ProgressRing(&DashboardPalette::color1, 2, ringPage);
    ring->setFixedSize(look::productSearchIndicator, look::productSearchIndicator);
    ringLayout->addWidget(ring, 0, Qt::AlignCenter);
    area->addWidget(ringPage);
    auto* none = smallText(s.SPECIFICATIONS_noSearchResults(), look::greyText, area);
    none->setObjectName(QStringLiteral("noResults"));
    none->setWordWrap(true);
    area->addWidget(none);
    auto* scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list);
    area->addWidget(scroll);
    area->setCurrentIndex(1);
    area->setFixedSize(look::specDialogWidth, look::specResultRowHeight);
    column->addWidget(area);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto* create = new QPushButton(iconPixmap(icons::plus, look::optionIconSize, look::greyText),
                                   s.SPECIFICATIONS_createNew(), body);
    create->setObjectName(QStringLiteral("createNew"));
    create->setFlat(true);
    column->addWidget(create, 0, Qt::AlignLeading);
    AlertDialogOptions options;
    options.maxHeight = look::specLibraryMaxHeight;
    AlertDialog* dialog =
        customAlertDialog({body}, this, label, s.SPECIFICATIONS_addSpecification(), options);
    if (!dialog) co_return;
    QPointer<SpecificationsManager> self(this);
    auto serial = std::make_shared<quint64>(0);
    connect(search, &QLineEdit::textChanged, dialog,
            [self, serial, area, rows, list, dialog](const QString& text) {
                const quint64 mine = ++*serial;
                area->setCurrentIndex(0);
                QPointer<AlertDialog> open(dialog);
                QCoro::connect(
                    specifications_manager::searchLibrary(text), dialog,
                    [self, serial, mine, area, rows, list, open](const auto& answer) {
                        if (!self || !open || mine != *serial) return; // only the latest search is shown
                        QList<SpecificationEntity> results;
                        if (!answer.failed() && answer.entity())
                            for (const SpecificationEntity& spec : *answer.entity())
                                if (!spec.id || !self->m_controller.detailById(*spec.id))
                                    results.append(spec);
                        while (QLayoutItem* item = rows->takeAt(0)) {
                            delete item->widget();
                            delete item;
                        }
                        for (const SpecificationEntity& spec : results) {
                            auto* row = new QPushButton(list);
                            row->setObjectName(QStringLiteral("libraryResult"));
                            row->setFlat(true);
                            row->setCursor(Qt::PointingHandCursor);
                            row->setFixedHeight(look::specResultRowHeight);
                            auto* line = new QHBoxLayout(row);
                            line->addWidget(new IconView(isTypedPerProduct(spec)
                                                             ? specifications_manager::noteIcon
                                                             : specifications_manager::listIcon,
                                                         look::optionIconSize, look::greyText, row));
                            QStringList values;
                            if (!isTypedPerProduct(spec))
                                for (const SpecificationOptionEntity& o :
                                     spec.options.value_or(QList<SpecificationOptionEntity>{}))
                                    values.append(primaryOf(o.valueEn, o.valueAr));
                            auto* texts = new QVBoxLayout;
                            auto* name = new QLabel(primaryOf(spec.nameEn, spec.nameAr), row);
                            name->setFont(look::pickerNumberFont());
                            texts->addWidget(name);
                            if (!isTypedPerProduct(spec)) {
                                auto* under = specifications_manager::smallText(
                                    values.join(QStringLiteral(" • ")), look::greyText, row);
                                under->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                                texts->addWidget(under);
                            }
                            line->addLayout(texts, 1);
                            const SpecificationEntity picked = spec;
                            QObject::connect(row, &QPushButton::clicked, open.data(), [self, open, picked] {
                                if (open) open->closeDialog();
                                if (self)
                                    self->afterFrame([self, picked] {
                                        if (self) self->attachSpecification(picked);
                                    });
                            });
                            rows->addWidget(row);
                        }
                        rows->addStretch();
                        const int height = std::clamp(int(results.size()) * look::specResultRowHeight,
                                                      look::specResultRowHeight, look::specResultMaxHeight);
                        area->setFixedHeight(height);
                        area->setCurrentIndex(results.isEmpty() ? 1 : 2);
                    });
            });
    connect(create, &QPushButton::clicked, dialog, [self, dialog] {
        dialog->closeDialog();
        if (self)
            self->afterFrame([self] {
                if (self) self->editSpecificationDialog(std::nullopt);
            });
    });
    search->setFocus();
    co_await untilClosed(dialog);
}

// ---- the detail and value dialogs ----------------------------------------------------------------------

void SpecificationsManager::editSpecificationDialog(std::optional<qint64> detailId) {
    QCoro::connect(specificationForm(detailId), this, [] {});
}

QCoro::Task<> SpecificationsManager::specificationForm(std::optional<qint64> detailId) {
    using namespace specifications_manager;
    const S s = S::current();
    const bool creating = !detailId || !m_controller.detailById(*detailId);
    if (creating && refuseIfNotLoaded()) co_return;
    // A new detail lives in the dialog until Submit; an existing one is edited in the list.
    auto draft = std::make_shared<SpecificationEntity>();
    if (creating) {
        draft->id = m_controller.nextTemporaryID();
        draft->inputType = 0;
        draft->options = QList<SpecificationOptionEntity>{};
    } else {
        *draft = *m_controller.detailById(*detailId);
        if (!draft->inputType) draft->inputType = 0;
        if (!draft->options) draft->options = QList<SpecificationOptionEntity>{};
    }
    const qint64 id = *draft->id;
    auto selectedType = std::make_shared<qint64>(draft->inputType.value_or(0));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("specificationDialog"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (draft->classificationsCount.value_or(0) > 1) {
        auto* warning = smallText(s.SPECIFICATIONS_usedByOtherClassifications(), look::accentAmber, body);
        warning->setObjectName(QStringLiteral("usedElsewhere"));
        warning->setWordWrap(true);
        column->addWidget(warning);
    }
    const PairFields names = pairFields(s.SPECIFICATIONS_nameEn(), s.SPECIFICATIONS_nameAr(), draft->nameEn,
                                        draft->nameAr, body, column);
    auto* typeLabel = new QLabel(s.SPECIFICATIONS_inputType(), body);
    typeLabel->setFont(look::optionHeadingFont());
    typeLabel->setToolTip(s.SPECIFICATIONS_inputTypeHint());
    column->addWidget(typeLabel);
    auto* list = new QRadioButton(s.SPECIFICATIONS_inputTypeList(), body);
    list->setObjectName(QStringLiteral("typeList"));
    auto* typed = new QRadioButton(s.SPECIFICATIONS_inputTypeFreeText(), body);
    typed->setObjectName(QStringLiteral("typeFreeText"));
    auto* types = new QButtonGroup(body);
    types->addButton(list, 0);
    types->addButton(typed, 1);
    (*selectedType == 1 ? typed : list)->setChecked(true);
    column->addWidget(list);
    column->addWidget(typed);
    auto* valuesBox = new QWidget(body);
    auto* valuesColumn = new QVBoxLayout(valuesBox);
    valuesColumn->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QHBoxLayout;
    auto* valuesTitle = new QLabel(s.SPECIFICATIONS_values(), valuesBox);
    valuesTitle->setFont(look::optionHeadingFont());
    heading->addWidget(valuesTitle, 1);
    // Its action is set below, once the editor it adds to exists.
    auto addValueAction = std::make_shared<std::function<void()>>();
    auto* addValue = new ActionButton(
        look::successGreen, icons::plus,
        [addValueAction] {
            if (*addValueAction) (*addValueAction)();
        },
        valuesBox);
    addValue->setObjectName(QStringLiteral("addOption"));
    addValue->setTitle(s.SPECIFICATIONS_addValue());
    heading->addWidget(addValue);
    valuesColumn->addLayout(heading);
    auto* scroll = new QScrollArea(valuesBox);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFixedSize(look::specDialogWidth, look::specValuesHeight);
    auto* optionsList = new QWidget;
    auto* optionRows = new QVBoxLayout(optionsList);
    optionRows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(optionsList);
    valuesColumn->addWidget(scroll);
    column->addWidget(valuesBox);
    QPointer<SpecificationsManager> self(this);
    // The values editor works on the list's detail when it exists (its changes stay), else on
    // the draft.
    const auto target = [self, draft, creating, id]() -> SpecificationEntity* {
        if (creating || !self) return draft.get();
        return self->m_controller.detailById(id);
    };
    auto redrawValues = std::make_shared<std::function<void()>>();
    *redrawValues = [self, target, optionRows, optionsList, valuesBox, selectedType, redrawValues] {
        valuesBox->setVisible(*selectedType != 1);
        while (QLayoutItem* item = optionRows->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        SpecificationEntity* spec = target();
        if (!spec) return;
        const S s = S::current();
        const QList<SpecificationOptionEntity> values =
            spec->options.value_or(QList<SpecificationOptionEntity>{});
        if (values.isEmpty()) {
            auto* empty =
                specifications_manager::smallText(s.SPECIFICATIONS_emptyState(), look::greyText, optionsList);
            empty->setWordWrap(true);
            optionRows->addWidget(empty);
        }
        for (int k = 0; k < values.size(); ++k) {
            const SpecificationOptionEntity& option = values[k];
            const std::optional<qint64> optionId = option.id;
            auto* row = new QWidget(optionsList);
            row->setObjectName(QStringLiteral("optionRow"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* name = new QLabel(primaryOf(option.valueEn, option.valueAr), row);
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(name, 1);
            const auto moveBy = [target, k, redrawValues](int delta) {
                SpecificationEntity* spec = target();
                if (!spec || !spec->options) return;
                const int to = k + delta;
                if (to < 0 || to >= spec->options->size()) return;
                spec->options->move(k, to);
                for (qsizetype n = 0; n < spec->options->size(); ++n)
                    (*spec->options)[n].displayOrder = n;
                (*redrawValues)();
            };
            auto* up = new ActionButton(
                look::greyText, icons::chevronUp, [moveBy] { moveBy(-1); }, row);
            up->setObjectName(QStringLiteral("optionUp"));
            auto* down = new ActionButton(
                look::greyText, icons::chevronDown, [moveBy] { moveBy(+1); }, row);
            down->setObjectName(QStringLiteral("optionDown"));
            auto* edit = new ActionButton(
                look::accentBlue, specifications_manager::pen,
                [self, target, optionId, redrawValues] {
                    SpecificationEntity* spec = target();
                    if (self && spec)
                        self->editOptionDialog(spec->id.value_or(0), optionId,
                                               [redrawValues] { (*redrawValues)(); });
                },
                row);
            edit->setObjectName(QStringLiteral("editOption"));
            edit->setTitle(s.SPECIFICATIONS_editValue());
            auto* remove = new ActionButton(
                look::dangerText, specifications_manager::trash,
                [self, target, optionId, redrawValues, row] {
                    const auto removeIt = [self, target, optionId, redrawValues] {
                        SpecificationEntity* spec = target();
                        if (!spec || !spec->options) return;
                        for (qsizetype n = 0; n < spec->options->size(); ++n)
                            if ((*spec->options)[n].id == optionId) {
                                spec->options->removeAt(n);
                                break;
                            }
                        if (self && optionId) self->m_controller.clearAnswersUsingOption(*optionId);
                        (*redrawValues)();
                        if (self) self->redraw();
                    };
                    if (optionId.value_or(0) < 0) {
                        removeIt();
                        return;
                    }
                    QCoro::connect(confirm(
                                       row, specifications_manager::trash,
                                       [] { return S::current().SPECIFICATIONS_deleteValueMessage(); },
                                       [] { return S::current().SPECIFICATIONS_deleteValueTitle(); }, {}),
                                   row, [removeIt](bool yes) {
                                       if (yes) removeIt();
                                   });
                },
                row);
            remove->setObjectName(QStringLiteral("deleteOption"));
            remove->setTitle(s.SPECIFICATIONS_deleteValueTitle());
            line->addWidget(up);
            line->addWidget(down);
            line->addWidget(edit);
            line->addWidget(remove);
            optionRows->addWidget(row);
        }
        optionRows->addStretch();
    };
    (*redrawValues)();
    // The drawing and the add action hold themselves through their rows; they let go with the dialog.
    connect(body, &QObject::destroyed, [redrawValues, addValueAction] {
        *redrawValues = [] {};
        *addValueAction = [] {};
    });
    connect(types, &QButtonGroup::idClicked, body, [selectedType, redrawValues](int type) {
        *selectedType = type;
        (*redrawValues)();
    });
    *addValueAction = [self, target, redrawValues, draft, creating] {
        if (!self) return;
        if (creating) {
            // A new detail is not in the list yet: its value goes straight into the draft.
            self->editOptionDialog(draft->id.value_or(0), std::nullopt,
                                   [redrawValues] { (*redrawValues)(); });
            return;
        }
        if (SpecificationEntity* spec = target())
            self->editOptionDialog(spec->id.value_or(0), std::nullopt, [redrawValues] { (*redrawValues)(); });
    };
    m_draft = draft;
    const std::function<FormCheck<NamePair>(FormDialog&)> build = [body, names](FormDialog& form) {
        form.addWidget(body);
        return [names]() { return checkNames(names.enText(), names.arText(), S::current()); };
    };
    const std::optional<NamePair> named = co_await showFormDialog<NamePair>(
        this,
        [creating] {
            return creating ? S::current().SPECIFICATIONS_addSpecification()
                            : S::current().SPECIFICATIONS_editSpecification();
        },
        build,
        {.icon = sliders,
         .width = look::specDialogWidth + 2 * look::formDialogContentPadding,
         .maxHeight = look::specDialogMaxHeight,
         .saveText = [] { return S::current().submit(); },
         .saveName = QStringLiteral("submit")});
    if (!self) co_return;
    m_draft.reset();
    if (!named) co_return;
    SpecificationEntity* spec = creating ? draft.get() : m_controller.detailById(id);
    if (!spec) co_return;
    spec->nameEn = named->en;
    spec->nameAr = named->ar;
    spec->inputType = *selectedType;
    if (*selectedType == 1) spec->options = QList<SpecificationOptionEntity>{};
    if (creating) {
        spec->displayOrder = m_controller.specifications.size();
        m_controller.specifications.append(*spec);
    }
    m_controller.markTouched(id);
    redraw();
}

void SpecificationsManager::editOptionDialog(qint64 detailId, std::optional<qint64> optionId,
                                             std::function<void()> onDone) {
    QCoro::connect(valueForm(detailId, optionId, std::move(onDone)), this, [] {});
}

QCoro::Task<> SpecificationsManager::valueForm(qint64 detailId, std::optional<qint64> optionId,
                                               std::function<void()> onDone) {
    using namespace specifications_manager;
    const auto specOf = [this, detailId]() -> SpecificationEntity* {
        if (SpecificationEntity* spec = m_controller.detailById(detailId)) return spec;
        return m_draft && m_draft->id == detailId ? m_draft.get() : nullptr;
    };
    SpecificationEntity* spec = specOf();
    if (!spec) co_return;
    SpecificationOptionEntity option;
    bool creating = true;
    if (optionId)
        for (const SpecificationOptionEntity& o : spec->options.value_or(QList<SpecificationOptionEntity>{}))
            if (o.id == optionId) {
                option = o;
                creating = false;
            }
    if (!option.id) option.id = m_controller.nextTemporaryID();
    const std::function<FormCheck<NamePair>(FormDialog&)> build = [option](FormDialog& form) {
        const S s = S::current();
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("valueDialog"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        const PairFields fields = pairFields(s.SPECIFICATIONS_valueEn(), s.SPECIFICATIONS_valueAr(),
                                             option.valueEn, option.valueAr, body, column);
        form.addWidget(body);
        return [fields]() { return checkNames(fields.enText(), fields.arText(), S::current(), true); };
    };
    QPointer<SpecificationsManager> self(this);
    const std::optional<NamePair> typed = co_await showFormDialog<NamePair>(
        this,
        [creating] {
            return creating ? S::current().SPECIFICATIONS_addValue()
                            : S::current().SPECIFICATIONS_editValue();
        },
        build,
        {.icon = label,
         .width = look::specDialogWidth + 2 * look::formDialogContentPadding,
         .saveText = [] { return S::current().submit(); },
         .saveName = QStringLiteral("submit")});
    if (!self || !typed) co_return;
    spec = specOf();
    if (!spec) co_return;
    if (!spec->options) spec->options = QList<SpecificationOptionEntity>{};
    if (creating) {
        SpecificationOptionEntity added = option;
        added.valueEn = typed->en;
        added.valueAr = typed->ar;
        added.displayOrder = spec->options->size();
        spec->options->append(added);
    } else {
        for (SpecificationOptionEntity& o : *spec->options)
            if (o.id == option.id) {
                o.valueEn = typed->en;
                o.valueAr = typed->ar;
            }
    }
    m_controller.markTouched(detailId);
    afterFrame([self, onDone] {
        if (onDone) onDone();
        if (self) self->redraw();
    });
}

} // namespace velmora::catalog

#include "moc_specifications_manager.cpp"
