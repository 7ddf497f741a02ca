#include "features/catalog/variant_screens.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_lists.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/variant_groups.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "navigation/row_edit_delete.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace variant_screens {

// Puts the keyboard's Tab order in reading order across rebuilt blocks: after `before`, every focusable
// widget of each block in turn, then `after` (blocks built after the widgets below them would otherwise
// come last).
void chainTabOrder(QWidget* before, const QList<QWidget*>& blocks, QWidget* after) {
    QWidget* previous = before;
    for (QWidget* block : blocks)
        for (QWidget* widget : block->findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) continue;
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    QWidget::setTabOrder(previous, after);
}

// Scrolls a sideways strip until `child` stands whole in it. A right-to-left strip counts its offset from
// its right end, which the scroll area's own ensureWidgetVisible does not: the place is taken from the
// reading start here.
void showInStrip(QScrollArea* strip, QWidget* child) {
    QWidget* content = strip->widget();
    QRect place(child->mapTo(content, QPoint(0, 0)), child->size());
    if (strip->layoutDirection() == Qt::RightToLeft) place.moveLeft(content->width() - place.right() - 1);
    QScrollBar* bar = strip->horizontalScrollBar();
    const int view = strip->viewport()->width();
    if (place.right() >= bar->value() + view) bar->setValue(place.right() - view + 1);
    if (place.left() < bar->value()) bar->setValue(place.left());
}

// The strip's bar: a grey handle on no groove, so that the handle reads as the part shown however much
// of the strip that is.
QString stripBarSheet() {
    return thinScrollBarSheet(Qt::Horizontal, look::variantStripScrollBar, look::dialogScrollHandleMinimum,
                              look::dialogScrollHandle);
}

constexpr IconGlyph kGroupIcon = solidIcon(0xF0C0); // users: a group at work
constexpr IconGlyph kCubeIcon = solidIcon(0xF1B2);  // cube

QCoro::Task<ListAnswer<VariantCollectionEntity>> loadCollections(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().products().getVariantsCollections();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<VariantCollectionEntity>{};
}

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    return l;
}

// The collection's name, and its attributes as chips under it.
QWidget* nameCell(const VariantCollectionEntity& collection) {
    auto* cell = new QWidget;
    cell->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(look::variantCellPadding, look::variantCellPadding, look::variantCellPadding,
                               look::variantCellPadding);
    column->setSpacing(look::variantChipGap);
    column->addWidget(label(collection.collectionName.value_or(QString()), look::variantNameFont(),
                            look::variantNameText, cell));
    const auto pairs = attributePreview(collection);
    if (!pairs.isEmpty()) {
        auto* chips = new QWidget(cell);
        auto* flow = new WrapLayout(chips, look::variantChipGap, look::variantChipGap);
        for (const auto& [en, ar] : pairs)
            flow->addWidget(namePill(en, ar, look::variantChipFill, chips));
        column->addWidget(chips);
    }
    column->addStretch(1);
    return cell;
}

} // namespace variant_screens

QWidget* namePill(const QString& en, const QString& ar, const QColor& fill, QWidget* parent) {
    using variant_screens::label;
    // The name in English over its Arabic, on one ground.
    auto* pill = new ChipFrame({.paddingX = look::variantChipPaddingX,
                                .paddingY = look::variantChipPaddingY,
                                .radius = look::variantChipRadius,
                                .fill = fill},
                               QBoxLayout::TopToBottom, parent);
    pill->setObjectName(QStringLiteral("namePill"));
    QBoxLayout* column = pill->box();
    if (!en.isEmpty()) column->addWidget(label(en, look::variantChipFont(), look::variantNameText, pill));
    if (!ar.isEmpty() && ar != en)
        column->addWidget(label(ar, look::variantChipSecondFont(), look::greyText, pill));
    return pill;
}

QList<RecordColumn<VariantCollectionEntity>> variantColumns() {
    using V = VariantCollectionEntity;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const V& v) { return v.id ? QString::number(*v.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::listIdWidth}},
        {.header = [] { return S::current().VARIANTSVIEW_name(); },
         .cell = [](const V& v) { return v.collectionName.value_or(QString()); },
         .width = {.share = 1},
         .mark = &variant_screens::nameCell,
         .markFills = true},
        {.header = [] { return S::current().VARIANTSVIEW_variantsCount(); },
         .cell = [](const V& v) { return QString::number(v.variantsDTOs ? v.variantsDTOs->size() : 0); },
         .alignment = centred,
         .width = {.fixed = look::variantCountWidth}},
        {.header = [] { return S::current().VARIANTSVIEW_attributesCount(); },
         .cell = [](const V& v) { return QString::number(attributeCount(v)); },
         .alignment = centred,
         .width = {.fixed = look::variantCountWidth}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::variantActionsWidth}},
    };
}

QList<std::pair<QString, QString>> attributePreview(const VariantCollectionEntity& collection) {
    QList<std::pair<QString, QString>> pairs;
    for (const VariantEntity& variant : collection.variantsDTOs.value_or(QList<VariantEntity>{}))
        for (const VariantAttributeEntity& a :
             variant.attributeDTOs.value_or(QList<VariantAttributeEntity>{})) {
            const QString en = a.attributeNameEn.value_or(QString());
            const QString ar = a.attributeNameAr.value_or(QString());
            if (!en.isEmpty() || !ar.isEmpty()) pairs.append({en, ar});
        }
    return pairs;
}

int attributeCount(const VariantCollectionEntity& collection) {
    int count = 0;
    for (const VariantEntity& variant : collection.variantsDTOs.value_or(QList<VariantEntity>{}))
        count += int(variant.attributeDTOs.value_or(QList<VariantAttributeEntity>{}).size());
    return count;
}

Checked<VariantCollectionEntity> checkVariantCollection(const QString& name,
                                                        const QList<VariantEntity>& variants, const S& s) {
    if (name.isEmpty())
        return FieldProblem{QStringLiteral("variantCollectionName"), s.VARIANTSVIEW_pleaseFillVariantName()};
    if (variants.isEmpty())
        return FieldProblem{QStringLiteral("addVariant"), s.VARIANTSVIEW_pleaseClickOnToAddVariant()};
    const auto anyVariant = [&variants](auto blank) {
        return std::any_of(variants.begin(), variants.end(), blank);
    };
    const auto anyAttribute = [&variants](auto blank) {
        for (const VariantEntity& v : variants)
            for (const VariantAttributeEntity& a : v.attributeDTOs.value_or(QList<VariantAttributeEntity>{}))
                if (blank(a)) return true;
        return false;
    };
    const bool english = StoreLanguages::hasEnglish();
    const bool arabic = StoreLanguages::hasArabic();
    // The "(#)" of the messages is part of their text: no number goes in its place.
    if (english &&
        anyVariant([](const VariantEntity& v) { return v.variantNameEn.value_or(QString()).isEmpty(); }))
        return FieldProblem{{}, s.VARIANTSVIEW_pleaseFillEnglishVariantNames()};
    if (arabic &&
        anyVariant([](const VariantEntity& v) { return v.variantNameAr.value_or(QString()).isEmpty(); }))
        return FieldProblem{{}, s.VARIANTSVIEW_pleaseFillArabicVariantNames()};
    if (english && anyAttribute([](const VariantAttributeEntity& a) {
            return a.attributeNameEn.value_or(QString()).isEmpty();
        }))
        return FieldProblem{{}, s.VARIANTSVIEW_pleaseFillEnglishAttributeNames()};
    if (arabic && anyAttribute([](const VariantAttributeEntity& a) {
            return a.attributeNameAr.value_or(QString()).isEmpty();
        }))
        return FieldProblem{{}, s.VARIANTSVIEW_pleaseFillArabicAttributeNames()};
    VariantCollectionEntity collection;
    collection.collectionName = name;
    collection.variantsDTOs = variants;
    return collection;
}

VariantEntity newVariant() {
    VariantEntity v;
    v.isPhotosAttributes = false;
    v.attributeDTOs = QList<VariantAttributeEntity>{VariantAttributeEntity{}, VariantAttributeEntity{}};
    return v;
}

// ---- the list ----------------------------------------------------------------------------------------

VariantsView::VariantsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&variant_screens::loadCollections, {.clearOnFailure = true})
    , m_model(new RecordTableModel<VariantCollectionEntity>(variantColumns(), this)) {
    using namespace variant_screens;
    const auto reload = [this] { m_page->reload(); };
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().VARIANTSVIEW_variantsCollections(); },
         .empty =
             [] {
                 return S::current().VARIANTSVIEW_youDontHaveVariantCollectionsPleaseCreateOneFromButton();
             },
         .addTip = [] { return S::current().VARIANTSVIEW_addVariant(); },
         .howTo =
             [] {
                 const S s = S::current();
                 return s.VARIANTSVIEW_variantsGivesDifferentOptionsForProduct() + QStringLiteral("\n\n") +
                        s.VARIANTSVIEW_afterCreatingTheVariantYouCanAssignDifferentProductsTo();
             },
         .add = [this, reload] { pushForResult(QStringLiteral("/variants/add"), {}, this, reload); },
         .cardColumns = {kVariantName, kVariantCount, kVariantAttributes, kVariantActions},
         .card = {.flexValues = {9, 4, 4, 8}, .rowHeight = look::variantCardHeight, .lineFitsMarks = true},
         .rowHeight = look::variantRowHeight,
         .fitRows = true,
         .rowsFitContent = true});
    setEditDeleteActions(
        m_page, kVariantActions, m_list,
        {.id = [](const VariantCollectionEntity& v) { return v.id; },
         .editRoute = QStringLiteral("/variants/:id/edit"),
         .editTitle = [] { return S::current().VARIANTSVIEW_editVariantCollection(); },
         .icon = variant_screens::kGroupIcon,
         .question = [] { return S::current().VARIANTSVIEW_areYouSureYouWantToDeleteThisVariant(); },
         .title = [] { return S::current().VARIANTSVIEW_variant(); },
         .between =
             [this](int row) {
                 return QList<RowAction>{{.name = QStringLiteral("groups"),
                                          .icon = kCubeIcon,
                                          .colour = AppTheme::dashAssignButtonColor,
                                          .title = S::current().VARIANTSVIEW_assignProductToVariantGroup(),
                                          .run = [this, row] { openGroups(row); }}};
             }},
        [](qint64 id) { return api::APICaller::instance().products().deleteVariantCollection(id); });
    m_page->reload();
}

ActionButton* VariantsView::rowAction(int row, const QString& name) const {
    return m_page->rowAction(row, name);
}

void VariantsView::openGroups(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    // Pushed without a route: the page keeps the list's page id, and with it the rights of "variants".
    if (Router* router = Router::root())
        router->pushBuilt(new EditVariantGroups([] { return S::current().VARIANTSVIEW_editVariantGroups(); },
                                                m_list.rows()[row]));
}

// ---- the editor --------------------------------------------------------------------------------------

AddEditVariants::AddEditVariants(AddEditMode mode, std::optional<VariantCollectionEntity> entity,
                                 QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    const S s = S::current();
    EditorForm form = editorForm();
    QList<QWidget*> top;
    if (!adding()) {
        m_id = new CustomTextField({.label = l10n::pageLine(s.VARIANTSVIEW_variantId()), .readOnly = true});
        top << m_id;
    }
    m_name = new CustomTextField({.label = s.VARIANTSVIEW_variantName()});
    m_name->setObjectName(QStringLiteral("variantCollectionName"));
    top << m_name;
    form.column->addWidget(new OrientRowColumn(top, false, form.form));
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(look::editorGap);
    form.column->addLayout(m_cards);
    m_addVariant = new QPushButton(form.form);
    m_addVariant->setObjectName(QStringLiteral("addVariant"));
    m_addVariant->setCursor(Qt::PointingHandCursor);
    ButtonLook addLook = outlinedButtonLook(look::accentBlue, look::accentBlue);
    addLook.fill = QColor();
    addLook.radius = look::variantChipRadius;
    addLook.paddingX = addLook.paddingY = look::variantChipPaddingX;
    applyButtonLook(m_addVariant, addLook);
    connect(m_addVariant, &QPushButton::clicked, this, [this] { addVariant(); });
    form.column->addWidget(m_addVariant, 0, Qt::AlignLeading);
    form.column->addStretch(1);
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(form.scroll, true, QString(), {.botChild = m_submit}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    m_loaded = adding();
    m_submit->setVisible(m_loaded);
    redraw();
    const bool editing = !adding() && m_entity && m_entity->id;
    if (editing) {
        m_id->setText(QString::number(*m_entity->id));
        m_name->setText(m_entity->collectionName.value_or(QString()));
    }
    const bool creating = adding() && !m_entity;
    const std::optional<qint64> id = m_entity ? m_entity->id : std::nullopt;
    m_page = new EditorPage<VariantCollectionEntries, VariantCollectionEntity>(
        this, entries(), [this] { return entries(); },
        [creating, id](const VariantCollectionEntries& e) -> Checked<VariantCollectionEntity> {
            const S s = S::current();
            Checked<VariantCollectionEntity> checked = checkVariantCollection(e.name, e.variants, s);
            if (checked && !creating && !id) return FieldProblem{{}, s.VARIANTSVIEW_errorWhileUpdating()};
            return checked;
        });
    m_page->setSubmitButton(m_submit);
    // The collection's variants and attributes come with a call of their own.
    if (editing) QCoro::connect(loadVariants(*m_entity->id), this, [] {});
}

void AddEditVariants::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.VARIANTSVIEW_addNewVariantCollection()
                                            : s.VARIANTSVIEW_editCollection());
    if (m_id) m_id->setLabel(l10n::pageLine(s.VARIANTSVIEW_variantId()));
    m_name->setLabel(s.VARIANTSVIEW_variantName());
    m_addVariant->setText(QStringLiteral("+  ") + s.VARIANTSVIEW_addVariant());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
}

QCoro::Task<> AddEditVariants::loadVariants(qint64 collectionId) {
    QPointer<AddEditVariants> self(this);
    LoadingHold hold(this);
    const auto response =
        co_await api::APICaller::instance().products().getCollectionVariantsAndAttributes(collectionId);
    if (!self) co_return;
    hold.release();
    const bool untouched = !m_page->dirty();
    m_variants = response.entity() ? *response.entity() : QList<VariantEntity>{};
    m_inputs = VariantNameInputs::filledFrom(m_variants);
    if (untouched) m_page->setLoaded(entries());
    // Without its stored variants a save would send the collection without them.
    m_loaded = !response.failed();
    m_submit->setVisible(m_loaded);
    redraw();
}

QList<VariantEntity> AddEditVariants::variants() const {
    QList<VariantEntity> out = m_variants;
    m_inputs.writeInto(out);
    return out;
}

VariantCollectionEntries AddEditVariants::entries() const {
    return {m_name->text(), variants()};
}

QStringList AddEditVariants::variantBadges() const {
    QStringList badges;
    for (int i = 0; i < m_variants.size(); ++i)
        badges << S::current().VARIANTSVIEW_variant() + QString::number(i + 1) + u')';
    return badges;
}

void AddEditVariants::addVariant() {
    const VariantEntity v = newVariant();
    m_variants.append(v);
    VariantNameInputs fresh = VariantNameInputs::filledFrom({v});
    m_inputs.variants.append(fresh.variants.first());
    m_inputs.attributes.append(fresh.attributes.first());
    redraw();
}

void AddEditVariants::removeVariant(int index) {
    if (index < 0 || index >= m_variants.size()) return;
    m_variants.removeAt(index);
    m_inputs.variants.removeAt(index);
    m_inputs.attributes.removeAt(index);
    redraw();
}

void AddEditVariants::addAttribute(int variant) {
    if (variant < 0 || variant >= m_variants.size() || !m_variants[variant].attributeDTOs) return;
    m_variants[variant].attributeDTOs->append(VariantAttributeEntity{});
    m_inputs.attributes[variant].append(VariantNameInputs::Names{});
    redraw();
    // The keyboard goes on in the new attribute's first field (the add tile that had it is gone).
    if (variant < m_cardWidgets.size()) {
        const QList<QWidget*> boxes =
            m_cardWidgets[variant]->findChildren<QWidget*>(QStringLiteral("attributeCard"));
        if (!boxes.isEmpty())
            if (auto* field = boxes.last()->findChild<CustomTextField*>())
                field->input()->setFocus(Qt::OtherFocusReason);
    }
    // The strip of a card holding more attributes than its width scrolls: the new one and the add tile
    // after it come into sight, once the strip has its size.
    QTimer::singleShot(0, this, [this, variant] {
        if (variant >= m_cardWidgets.size()) return;
        QWidget* card = m_cardWidgets[variant];
        auto* strip = card->findChild<QScrollArea*>();
        auto* add = card->findChild<QWidget*>(QStringLiteral("addAttribute"));
        if (strip && add) variant_screens::showInStrip(strip, add);
    });
}

void AddEditVariants::removeAttribute(int variant, int attribute) {
    if (variant < 0 || variant >= m_variants.size() || !m_variants[variant].attributeDTOs) return;
    QList<VariantAttributeEntity>& attributes = *m_variants[variant].attributeDTOs;
    if (attribute < 0 || attribute >= attributes.size()) return;
    attributes.removeAt(attribute);
    m_inputs.attributes[variant].removeAt(attribute);
    redraw();
}

void AddEditVariants::setVariantName(int variant, bool arabic, const QString& text) {
    if (variant < 0 || variant >= m_inputs.variants.size()) return;
    (arabic ? m_inputs.variants[variant].ar : m_inputs.variants[variant].en)->setText(text);
}

void AddEditVariants::setAttributeName(int variant, int attribute, bool arabic, const QString& text) {
    if (variant < 0 || variant >= m_inputs.attributes.size() || attribute < 0 ||
        attribute >= m_inputs.attributes[variant].size())
        return;
    const VariantNameInputs::Names& names = m_inputs.attributes[variant][attribute];
    (arabic ? names.ar : names.en)->setText(text);
}

void AddEditVariants::redraw() {
    // A card may be the one whose button asked for this: it goes once its handler has returned. The focus
    // in a card that goes is let go first: hiding would hand it to the next widget of the Tab order
    // (Add Variant, far down) and scroll the page there.
    if (QWidget* focus = QApplication::focusWidget())
        for (QWidget* card : m_cardWidgets)
            if (card->isAncestorOf(focus)) focus->clearFocus();
    for (QWidget* card : m_cardWidgets) {
        card->hide();
        card->deleteLater();
    }
    m_cardWidgets.clear();
    for (int i = 0; i < m_variants.size(); ++i) {
        QWidget* card = variantCard(i);
        m_cards->addWidget(card);
        m_cardWidgets << card;
    }
    variant_screens::chainTabOrder(m_name->input(), m_cardWidgets, m_addVariant);
}

QWidget* AddEditVariants::variantCard(int index) {
    const S s = S::current();
    auto* card = new Card;
    card->setObjectName(QStringLiteral("variantCard"));
    auto* header = new QHBoxLayout;
    auto* badge = variant_screens::label(s.VARIANTSVIEW_variant() + QString::number(index + 1) + u')',
                                         look::variantChipFont(), look::accentIndigo, card);
    badge->setObjectName(QStringLiteral("variantBadge"));
    header->addWidget(badge);
    const VariantNameInputs::Names names = m_inputs.variants[index];
    auto* en = new CustomTextField({.label = s.VARIANTSVIEW_nameEnglish(),
                                    .onChanged = [names](const QString& t) { names.en->setText(t); },
                                    .text = names.en->text()});
    auto* ar = new CustomTextField({.label = s.VARIANTSVIEW_nameArabic(),
                                    .onChanged = [names](const QString& t) { names.ar->setText(t); },
                                    .text = names.ar->text()});
    QList<CustomTextField*> shown = localizedFieldOrder(ar, en);
    for (CustomTextField* field : {en, ar}) {
        if (shown.contains(field))
            header->addWidget(field, 1);
        else
            delete field;
    }
    header->addWidget(rowButton(
        AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon, [this, index] { removeVariant(index); },
        s.VARIANTSVIEW_removeVariant(), false, QStringLiteral("removeVariant")));
    card->body()->addLayout(header);

    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::editorGap);
    const int attributes =
        int(m_variants[index].attributeDTOs.value_or(QList<VariantAttributeEntity>{}).size());
    for (int k = 0; k < attributes; ++k)
        row->addWidget(attributeCard(index, k));
    auto* add = new QPushButton(QStringLiteral("+\n") + s.VARIANTSVIEW_addAttribute(), strip);
    add->setObjectName(QStringLiteral("addAttribute"));
    add->setCursor(Qt::PointingHandCursor);
    add->setFixedSize(look::variantAttributeWidth / 2, look::variantAttributeHeight);
    ButtonLook addLook = outlinedButtonLook(look::greyText, look::greyText);
    addLook.fill = QColor();
    addLook.dashedBorder = true;
    addLook.radius = look::variantChipRadius;
    applyButtonLook(add, addLook);
    connect(add, &QPushButton::clicked, this, [this, index] { addAttribute(index); });
    row->addWidget(add);
    row->addStretch(1);
    auto* scroll = transparentScroll(strip);
    // The attributes' buttons and fields take the focus; the strip around them is no stop of its own (it
    // still scrolls the focused one into view).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->horizontalScrollBar()->setStyleSheet(variant_screens::stripBarSheet());
    scroll->setFixedHeight(look::variantAttributeHeight + look::variantScrollRoom);
    strip->setAutoFillBackground(false);
    card->body()->addWidget(scroll);
    return card;
}

QWidget* AddEditVariants::attributeCard(int variant, int attribute) {
    const S s = S::current();
    auto* box = new Panel(
        {.fill = look::variantChipFill, .border = QColor(), .radius = qreal(look::variantChipRadius)});
    box->setObjectName(QStringLiteral("attributeCard"));
    box->setFixedSize(look::variantAttributeWidth, look::variantAttributeHeight);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::variantCellPadding, look::variantCellPadding, look::variantCellPadding,
                               look::variantCellPadding);
    auto* title = new QHBoxLayout;
    title->addWidget(
        variant_screens::label(s.VARIANTSVIEW_attributeName() + QString::number(attribute + 1) + u')',
                               look::variantChipFont(), look::variantNameText, box),
        1);
    auto* remove = new ActionButton(look::accentRed, icons::xmark,
                                    [this, variant, attribute] { removeAttribute(variant, attribute); },
                                    {.title = s.VARIANTSVIEW_removeAttribute(),
                                     .size = look::variantSmallButton,
                                     .iconSize = look::variantSmallIcon});
    remove->setObjectName(QStringLiteral("removeAttribute"));
    title->addWidget(remove);
    column->addLayout(title);
    const VariantNameInputs::Names names = m_inputs.attributes[variant][attribute];
    auto* en = new CustomTextField({.hint = s.VARIANTSVIEW_english(),
                                    .icon = std::nullopt,
                                    .onChanged = [names](const QString& t) { names.en->setText(t); },
                                    .compact = true,
                                    .text = names.en->text()});
    auto* ar = new CustomTextField({.hint = s.VARIANTSVIEW_arabic(),
                                    .icon = std::nullopt,
                                    .onChanged = [names](const QString& t) { names.ar->setText(t); },
                                    .compact = true,
                                    .text = names.ar->text()});
    QList<CustomTextField*> shown = localizedFieldOrder(ar, en);
    for (CustomTextField* field : {en, ar}) {
        if (shown.contains(field))
            column->addWidget(field);
        else
            delete field;
    }
    return box;
}

QCoro::Task<> AddEditVariants::save() {
    if (!m_loaded) co_return;
    const bool creating = adding() && !m_entity;
    const qint64 id = m_entity ? m_entity->id.value_or(0) : 0;
    const auto send = [creating, id](const VariantCollectionEntity& collection) {
        const QString name = collection.collectionName.value_or(QString());
        const QList<VariantEntity> list = collection.variantsDTOs.value_or(QList<VariantEntity>{});
        auto& calls = api::APICaller::instance().products();
        return creating ? calls.createVariantsCollection(name, list)
                        : calls.updateVariantsCollection(id, name, list);
    };
    const S s = S::current();
    co_await m_page->submit(send, creating ? s.VARIANTSVIEW_variantCollectionCreatedSuccessfully()
                                           : s.VARIANTSVIEW_variantCollectionUpdatedSuccessfully());
}

} // namespace velmora::catalog

#include "moc_variant_screens.cpp"
