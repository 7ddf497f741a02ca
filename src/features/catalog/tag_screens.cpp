#include "features/catalog/tag_screens.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "core/color.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_lists.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/product_search.h"
#include "features/media/product_picking.h"
#include "features/media/table_image.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/commerce/product_price.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/row_edit_delete.h"
#include "net/remote_picture.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/color_picker.h"
#include "ui/confirmed_call.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QCoroCore>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace tag_screens {

constexpr IconGlyph kTagsIcon = solidIcon(0xF02C);  // tags
constexpr IconGlyph kBrushIcon = solidIcon(0xF1FC); // paintbrush

const QList<int> kProductCardColumns{kTagProductImage, kTagProductName, kTagProductPrice, kTagProductActive};

QCoro::Task<ListAnswer<TagEntity>> loadTags(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().classifications().getTags();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<TagEntity>{};
}

std::optional<QColor> colourOf(const std::optional<QString>& text) {
    const std::optional<Argb> argb = HexColor::fromHexNullable(text.value_or(QString()));
    if (!argb) return std::nullopt;
    return QColor::fromRgba(*argb);
}

// The same dot as a picture, for the narrow cards' colour cell (the cards draw no widgets).
QVariant colourDotMark(const TagEntity& tag) {
    // A card fits a cell's picture to the cell's height: the dot stands in the middle of a clear square
    // of that height, so that it keeps its own size.
    const int side = std::max(look::tagDotSide, look::tagCardHeight - 2 * look::autoFitCellMargin);
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    QRectF area(0, 0, look::tagDotSide, look::tagDotSide);
    area.moveCenter(QRectF(dot.rect()).center());
    paintColourDot(painter, area, colourOf(tag.color));
    painter.end();
    return dot;
}

QWidget* thumbs(const TagEntity& tag) {
    auto* box = new QWidget;
    box->setAutoFillBackground(true);
    auto* flow = new WrapLayout(box, look::tagThumbGap, look::tagThumbGap);
    for (const ProductEntity& product : tag.assignedProducts.value_or(QList<ProductEntity>{}))
        flow->addWidget(squarePicture(firstPhotoAddress(product), look::tagThumbSide,
                                      look::tagThumbDecodeWidth, false, look::tagThumbMissingSize));
    return box;
}

} // namespace tag_screens

QList<RecordColumn<TagEntity>> tagColumns() {
    using namespace tag_screens;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const TagEntity& t) { return t.id ? QString::number(*t.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::listIdWidth}},
        {.header = [] { return S::current().TAGSVIEW_name(); },
         .cell = [](const TagEntity& t) { return StoreLanguages::joined(t.nameEn, t.nameAr); },
         .alignment = centred,
         .width = {.share = 2}},
        {.header = [] { return S::current().TAGSVIEW_color(); },
         .width = {.share = 1},
         .mark = [](const TagEntity& t) -> QWidget* {
             return new ColourDot(colourOf(t.color), look::tagDotSide);
         },
         .cardMark = &colourDotMark},
        {.header = [] { return S::current().TAGSVIEW_products(); },
         .cell =
             [](const TagEntity& t) {
                 return t.assignedProducts && !t.assignedProducts->isEmpty()
                            ? QString::number(t.assignedProducts->size())
                            : QString();
             },
         .alignment = centred,
         .width = {.share = 3},
         .mark = &thumbs,
         .markFills = true},
        {.header = [] { return S::current().active(); },
         .cell =
             [](const TagEntity& t) { return t.isActive == true ? S::current().yes() : S::current().no(); },
         .alignment = centred,
         .width = {.fixed = look::tagActiveWidth},
         .mark = [](const TagEntity& t) { return activeMark(t.isActive); }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::listActionsWidth}},
    };
}

bool tagOffersDisable(const TagEntity& tag) {
    return tag.isActive.value_or(true);
}

QString tagProductPrice(const ProductEntity& product, bool storeUsesVat) {
    return storeAmountText(shownSellingPrice(product, storeUsesVat));
}

QList<RecordColumn<ProductEntity>> tagProductColumns() {
    using P = ProductEntity;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const P& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITTAGS_image(); },
         .picture = {.address =
                         [](const P& p) {
                             const QString address = firstPhotoAddress(p);
                             return address.isEmpty() ? std::nullopt : std::optional<QString>(address);
                         }}},
        {.header = [] { return S::current().ADDEDITTAGS_classification(); },
         .cell =
             [](const P& p) {
                 return p.classification ? StoreLanguages::joined(p.classification->classificationNameEn,
                                                                  p.classification->classificationNameAr)
                                         : QString();
             },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITTAGS_productName(); },
         .cell = [](const P& p) { return StoreLanguages::joined(p.productNameEn, p.productNameAr); },
         .alignment = centred},
        {.header =
             [] {
                 return S::current().ADDEDITTAGS_price() + QStringLiteral("\n(") +
                        SessionFacts::storeCurrencyCode() + u')';
             },
         .cell = [](const P& p) { return tagProductPrice(p, session::signedIn().storeUsesVat); },
         .alignment = centred},
        {.header = [] { return S::current().active(); },
         .cell = [](const P& p) { return p.isActive == true ? S::current().yes() : S::current().no(); },
         .alignment = centred},
    };
}

api::TagRequest tagRequest(const TagEntries& e) {
    return {.nameEn = e.nameEn, .nameAr = e.nameAr, .color = e.color, .isActive = e.active.value_or(true)};
}

Checked<api::TagRequest> checkTag(const TagEntries& e, const S& s) {
    if (StoreLanguages::hasEnglish() && e.nameEn.isEmpty())
        return FieldProblem{QStringLiteral("tagNameEn"), s.ADDEDITTAGS_pleaseFillEnglishTagName()};
    if (StoreLanguages::hasArabic() && e.nameAr.isEmpty())
        return FieldProblem{QStringLiteral("tagNameAr"), s.ADDEDITTAGS_pleaseFillArabicTagName()};
    return tagRequest(e);
}

// ---- the list ----------------------------------------------------------------------------------------

TagsView::TagsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&tag_screens::loadTags, {.clearOnFailure = true})
    , m_model(new RecordTableModel<TagEntity>(tagColumns(), this)) {
    const auto reload = [this] { m_page->reload(); };
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().TAGSVIEW_tags(); },
         .empty = [] { return S::current().TAGSVIEW_youDontHaveTagsYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().ADDEDITTAGS_addNewTag(); },
         .howTo =
             [] {
                 return S::current().HOWTO_TAGS_tagsAreKeywordsAttachedToProductsToHelpCustomersIdentify();
             },
         .add = [this, reload] { pushForResult(QStringLiteral("/tags/add"), {}, this, reload); },
         .cardColumns = {kTagName, kTagColor, kTagActive, kTagActions},
         .card = {.flexValues = {2, 1, 1, 2}, .rowHeight = look::tagCardHeight},
         .rowHeight = look::tagRowHeight,
         .fitRows = true});
    setEditDeleteActions(
        m_page, kTagActions, m_list,
        {.id = [](const TagEntity& t) { return t.id; },
         .editRoute = QStringLiteral("/tags/:id/edit"),
         .editTitle = [] { return S::current().TAGSVIEW_editTag(); },
         .icon = tag_screens::kTagsIcon,
         .question = [] { return S::current().TAGSVIEW_deleteThisTag(); },
         .title = [] { return S::current().TAGSVIEW_tags(); },
         .between =
             [this](int row) {
                 const S s = S::current();
                 return QList<RowAction>{toggleAction(
                     tagOffersDisable(m_model->rows()[row]),
                     [this, row] { QCoro::connect(toggleActive(row), this, [] {}); }, s.TAGSVIEW_disableTag(),
                     s.TAGSVIEW_enableTag())};
             }},
        [](qint64 id) { return api::APICaller::instance().classifications().deleteTag(id); });
    m_page->reload();
}

ActionButton* TagsView::rowAction(int row, const QString& name) const {
    return m_page->rowAction(row, name);
}

QCoro::Task<> TagsView::toggleActive(int row) {
    QPointer<TagsView> self(this);
    if (row < 0 || row >= m_list.rows().size() || PageAccess::currentPageIsReadOnly()) co_return;
    const TagEntity shown = m_list.rows()[row];
    const bool disabling = tagOffersDisable(shown);
    const S s = S::current();
    const auto mark = [this, id = shown.id](std::optional<bool> value) {
        for (TagEntity& t : m_list.rows())
            if (t.id == id) t.isActive = value;
        m_model->setRows(m_list.rows());
    };
    const api::TagRequest request{.nameEn = shown.nameEn.value_or(QString()),
                                  .nameAr = shown.nameAr.value_or(QString()),
                                  .color = shown.color.value_or(QString()),
                                  .isActive = !disabling};
    bool marked = false;
    const QString question = disabling ? s.TAGSVIEW_disableThisTag() : s.TAGSVIEW_enableThisTag();
    const QString title = s.TAGSVIEW_tags();
    const auto update = [&mark, &marked, disabling, request, id = shown.id.value_or(0)] {
        // The mark turns at once, before the answer.
        mark(!disabling);
        marked = true;
        return api::APICaller::instance().classifications().updateTag(id, request);
    };
    const bool done = co_await confirmedCall(this, tag_screens::kTagsIcon, question, title, update);
    // A refusal puts the mark back.
    if (self && marked && !done) mark(shown.isActive);
}

// ---- the editor --------------------------------------------------------------------------------------

AddEditTags::AddEditTags(AddEditMode mode, std::optional<TagEntity> entity, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    using namespace tag_screens;
    const S s = S::current();
    EditorForm form = editorForm();
    m_active = new CustomSwitch(
        [this](bool on) {
            m_activeValue = on;
            m_active->setValue(on);
        },
        true, {.title = s.ADDEDITTAGS_isActivated()});

    QList<QWidget*> top;
    if (m_mode != AddEditMode::add) {
        m_id = new CustomTextField({.label = s.id(), .readOnly = true});
        top << m_id;
    }
    // Enter in a title submits, as the bottom button does (which stays shut for a view-only member).
    const auto submitOnEnter = [this](const QString&) {
        if (m_submit) m_submit->click();
    };
    m_nameEn = new CustomTextField({.label = s.ADDEDITTAGS_tagEnglishTitle(), .onSubmitted = submitOnEnter});
    m_nameAr = new CustomTextField({.label = s.ADDEDITTAGS_tagArabicTitle(), .onSubmitted = submitOnEnter});
    m_nameEn->setObjectName(QStringLiteral("tagNameEn"));
    m_nameAr->setObjectName(QStringLiteral("tagNameAr"));
    const QList<CustomTextField*> names = localizedFieldOrder(m_nameAr, m_nameEn);
    for (CustomTextField* field : {m_nameEn, m_nameAr})
        if (!names.contains(field)) field->hide();
    for (CustomTextField* field : names)
        top << field;
    auto* colourBlock = new QWidget;
    auto* colourColumn = new QVBoxLayout(colourBlock);
    colourColumn->setContentsMargins(0, 0, 0, 0);
    m_colorLabel = new QLabel(colourBlock);
    colourColumn->addWidget(m_colorLabel);
    m_colorCard = new Panel({.border = QColor(), .radius = qreal(look::tagColourCardRadius)}, colourBlock);
    m_colorCard->setObjectName(QStringLiteral("colourCard"));
    m_colorRow = new QHBoxLayout(m_colorCard);
    m_colorRow->setContentsMargins(look::tagColourCardPadding, look::tagColourCardPadding,
                                   look::tagColourCardPadding, look::tagColourCardPadding);
    auto* brush = new IconView(kBrushIcon, look::listAddIconSize, look::greyText, m_colorCard);
    m_colorRow->addStretch(1);
    m_colorRow->addWidget(brush, 0, Qt::AlignTop);
    colourColumn->addWidget(m_colorCard);
    top << colourBlock;
    form.column->addWidget(new OrientRowColumn(top, false, form.form));

    auto* bar = new QWidget(form.form);
    m_productsBar = new QHBoxLayout(bar);
    m_productsBar->setContentsMargins(0, 0, 0, 0);
    m_productsTitle = new QLabel(bar);
    m_productsTitle->setFont(look::headerTitleFont());
    m_productsBar->addWidget(m_productsTitle);
    m_assign = new ActionButton(
        &DashboardPalette::color1, AppTheme::dashAssignIcon,
        [this] { QCoro::connect(assignProducts(), this, [] {}); },
        {.title = s.ADDEDITTAGS_assignProductsToTag()}, bar);
    m_assign->setObjectName(QStringLiteral("assignProducts"));
    m_productsBar->addWidget(m_assign);
    form.column->addWidget(bar);

    // The narrow cards draw each product's picture from the model (the table lays a widget over the cell).
    m_model = new RecordTableModel<ProductEntity>(tagProductColumns(), this);
    fetchColumnPictures(m_model, this);
    m_table = new ResponsiveTable(m_model, kProductCardColumns,
                                  {.rowHeight = look::tagProductRowHeight, .scrollable = false});
    QTableView* view = m_table->table();
    view->setWordWrap(true);
    view->verticalHeader()->setDefaultSectionSize(look::tagProductRowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(look::tagProductHeadingHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.column->addWidget(m_table);
    form.column->addStretch(1);

    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame =
        new TitleWidget(form.scroll, true, QString(), {.botChild = m_submit, .topChild = m_active}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    rebuildSearch();
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showProducts();
    });
    onWindowResized(this, [this] { fitProducts(); });
    onResized(m_table->table()->viewport(), [this] { fitProducts(); });
    if (m_entity) m_savedTagId = m_entity->id;
    fill();
    m_page = new EditorPage<TagPageEntries, api::TagRequest>(
        this, pageEntries(), [this] { return pageEntries(); },
        [](const TagPageEntries& e) { return checkTag(e.form, S::current()); });
    m_page->setSubmitButton(m_submit);
}

void AddEditTags::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_mode == AddEditMode::add ? s.ADDEDITTAGS_addNewTag()
                                                              : s.TAGSVIEW_editTag());
    m_active->title()->setText(s.ADDEDITTAGS_isActivated());
    if (m_id) m_id->setLabel(s.id());
    m_nameEn->setLabel(s.ADDEDITTAGS_tagEnglishTitle());
    m_nameAr->setLabel(s.ADDEDITTAGS_tagArabicTitle());
    m_colorLabel->setText(s.ADDEDITTAGS_color());
    m_productsTitle->setText(s.ADDEDITTAGS_tagProducts());
    m_assign->setTitle(s.ADDEDITTAGS_assignProductsToTag());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    rebuildColorPicker();
}

void AddEditTags::fill() {
    if (!m_entity) return;
    if (m_id) m_id->setText(m_entity->id ? QString::number(*m_entity->id) : QString());
    m_nameEn->setText(m_entity->nameEn.value_or(QString()));
    m_nameAr->setText(m_entity->nameAr.value_or(QString()));
    m_activeValue = m_entity->isActive;
    m_active->setValue(m_activeValue.value_or(true));
    if (m_mode != AddEditMode::add) {
        // A copy: the list changes only here until the save.
        m_products = m_entity->assignedProducts.value_or(QList<ProductEntity>{});
        m_color = m_entity->color.value_or(QString());
    }
    rebuildColorPicker();
    rebuildSearch();
    showProducts();
}

void AddEditTags::rebuildColorPicker() {
    delete m_colorPicker;
    const std::optional<QColor> shown = tag_screens::colourOf(m_color);
    // What the swatch reports after its first frame: the colour text in lower case.
    if (shown) m_color = HexColor::toHex(shown->rgba());
    // A text that is no colour stays as it was until a colour is chosen: the swatch shows it as clear.
    auto* picker = new CustomColorPicker(
        shown ? std::optional<QString>(m_color) : std::nullopt, shown.value_or(QColor(Qt::transparent)),
        [this](const QColor& colour) { colorChosen(colour); }, S::current().ADDEDITTAGS_tagColor(),
        {.onInitialize = [this, valid = shown.has_value()](const QColor& colour) {
            if (valid) m_color = HexColor::toHex(colour.rgba());
        }});
    picker->setObjectName(QStringLiteral("tagColour"));
    m_colorRow->insertWidget(0, picker);
    m_colorPicker = picker;
}

void AddEditTags::colorChosen(const QColor& colour) {
    m_color = HexColor::toHex(colour.rgba());
    rebuildColorPicker();
}

void AddEditTags::rebuildSearch() {
    // A fresh field after every addition: the text typed for it goes.
    delete m_search;
    m_search = new CustomProductSearch({.onSelected =
                                            [this](const std::optional<ProductEntity>& product) {
                                                if (product) productSearched(*product);
                                            },
                                        .height = look::productSearchHeight});
    m_productsBar->addWidget(m_search, 1);
    if (m_assign) setTabOrder(m_assign, m_search->input());
}

void AddEditTags::productSearched(const ProductEntity& product) {
    for (const ProductEntity& p : m_products)
        if (p.id == product.id) {
            toastInfoShow(S::current().ADDEDITTAGS_productAlreadyAdded());
            return;
        }
    m_products.append(product);
    showProducts();
    // Rebuilt after the field's own handler has returned; the keyboard stays in the search for the next
    // product.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool typing = m_search && m_search->input()->hasFocus();
            rebuildSearch();
            if (!typing) return;
            m_search->show();
            m_search->input()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> AddEditTags::assignProducts() {
    QPointer<AddEditTags> self(this);
    const QList<ProductEntity> current = m_products;
    const QString suffix = QStringLiteral("home");
    const std::optional<QList<ProductEntity>> picked = co_await media::pickProducts(current, suffix);
    if (!self) co_return;
    if (picked) m_products = *picked;
    showProducts();
    rebuildSearch();
}

void AddEditTags::showProducts() {
    using namespace tag_screens;
    m_model->setRows(m_products);
    QTableView* view = m_table->table();
    for (int row = 0; row < m_products.size(); ++row) {
        const ProductEntity& p = m_products[row];
        const qint64 photoId = p.productPhotoDTOs && !p.productPhotoDTOs->isEmpty()
                                   ? p.productPhotoDTOs->first().photoID.value_or(0)
                                   : 0;
        const QString address = firstPhotoAddress(p);
        view->setIndexWidget(
            m_model->index(row, kTagProductImage),
            centredCell(rowPictureCell(address.isEmpty() ? std::nullopt : std::optional<QString>(address),
                                       photoId, look::listImageWidth)));
        view->setIndexWidget(m_model->index(row, kTagProductActive), centredCell(activeMark(p.isActive)));
    }
    m_table->setVisible(!m_products.isEmpty());
    fitProducts();
}

void AddEditTags::fitProducts() {
    using namespace tag_screens;
    QTableView* view = m_table->table();
    const bool wide = isLandscape(this);
    view->setColumnHidden(kTagProductId, !wide);
    view->setColumnHidden(kTagProductClassification, !wide);
    fitTableHeight(m_table, int(m_products.size()), look::tagProductRowHeight, look::tagProductHeadingHeight);
    fitColumns(view, {{.fixed = wide ? look::listIdWidth : 0},
                      {.share = 1},
                      {.share = wide ? 1 : 0},
                      {.share = 2},
                      {.fixed = look::tagPriceWidth},
                      {.fixed = look::tagActiveWidth}});
}

TagEntries AddEditTags::entries() const {
    return {
        .nameEn = m_nameEn->text(), .nameAr = m_nameAr->text(), .color = m_color, .active = m_activeValue};
}

TagPageEntries AddEditTags::pageEntries() const {
    QList<qint64> ids;
    for (const ProductEntity& p : m_products)
        ids << p.id.value_or(0);
    return {entries(), ids};
}

QCoro::Task<SaveAnswer> AddEditTags::send(api::TagRequest request) {
    QPointer<AddEditTags> self(this);
    const bool creating = m_mode == AddEditMode::add && !m_savedTagId;
    if (!creating && !m_savedTagId) co_return {}; // a record without id is not sent
    auto& calls = api::APICaller::instance().classifications();
    if (creating) {
        const auto created = co_await calls.createNewTag(request);
        if (!self || created.failed()) co_return {};
        m_savedTagId = created.entity() ? created.entity()->id.value_or(0) : 0;
        // The tag exists now: leaving by the back arrow still reloads the list.
        m_frame->setBackButtonResult(true);
    } else {
        const auto updated = co_await calls.updateTag(*m_savedTagId, request);
        if (!self || updated.failed()) co_return {};
        m_frame->setBackButtonResult(true);
    }
    // A new tag without products needs no assignment; an edited one always sends its whole list, which
    // becomes the tag's product set.
    if (!creating || !m_products.isEmpty()) {
        const auto assigned = co_await calls.assignTagToProducts(*m_savedTagId, pageEntries().products);
        // A failed assignment is not a saved tag: the editor stays open on the stored tag, and the next
        // Submit updates it and assigns again.
        if (!self || assigned.failed()) co_return {};
    }
    co_return {.refused = false};
}

QCoro::Task<> AddEditTags::save() {
    // A tag this editor created reads as created, also when it was saved by a second Submit.
    const S s = S::current();
    co_await m_page->submit([this](const api::TagRequest& request) { return send(request); },
                            m_mode == AddEditMode::add ? s.ADDEDITTAGS_tagCreatedSuccessfully()
                                                       : s.ADDEDITTAGS_tagEditedSuccessfully());
}

} // namespace velmora::catalog

#include "moc_tag_screens.cpp"
