#include "features/catalog/brand_screens.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_lists.h"
#include "features/catalog/catalog_look.h"
#include "features/media/table_image.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/row_edit_delete.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"

#include <QCoroCore>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace brand_screens {

constexpr IconGlyph kBrandIcon = solidIcon(0xF02B); // tag

QCoro::Task<ListAnswer<BrandEntity>> loadBrands(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().classifications().getAllBrands();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<BrandEntity>{};
}

// A logo on its dark box, fitted inside the cell; a ring while it loads, the red icon without one.
QWidget* logoCell(const std::optional<QString>& address) {
    const int height = look::brandRowHeight - 2 * look::tableImageMargin;
    return new media::TableImage(address, {.decodeWidth = look::brandLogoDecodeWidth,
                                           .box = QSize(look::brandLogoWidth, height),
                                           .margin = 0,
                                           .radius = look::brandLogoRadius,
                                           .ground = look::brandLogoGround,
                                           .groundOn = media::TableImageStyle::Ground::underPicture,
                                           .ringSide = height - 8});
}

} // namespace brand_screens

QList<RecordColumn<BrandEntity>> brandColumns() {
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const BrandEntity& b) { return b.id ? QString::number(*b.id) : QString(); },
         .alignment = Qt::AlignCenter,
         .width = {.fixed = look::brandIdWidth}},
        {.header = [] { return S::current().BRANDSVIEW_image(); },
         .width = {.share = 1},
         .picture = {.address = [](const BrandEntity& b) { return b.imageURLString; },
                     .width = look::brandLogoWidth},
         .mark = [](const BrandEntity& b) -> QWidget* { return brand_screens::logoCell(b.imageURLString); }},
        {.header = [] { return S::current().BRANDSVIEW_brandName(); },
         .cell = [](const BrandEntity& b) { return StoreLanguages::joined(b.nameEn, b.nameAr); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::listActionsWidth}},
    };
}

Checked<BrandEntity> checkBrand(const QString& nameEn, const QString& nameAr, bool adding, bool hasPicture,
                                const S& s) {
    if (StoreLanguages::hasEnglish() && nameEn.isEmpty())
        return FieldProblem{QStringLiteral("brandNameEn"), s.ADDEDITBRANDS_pleaseFillEnglishBrandName()};
    if (StoreLanguages::hasArabic() && nameAr.isEmpty())
        return FieldProblem{QStringLiteral("brandNameAr"), s.ADDEDITBRANDS_pleaseFillArabicBrandName()};
    if (adding && !hasPicture) return FieldProblem{QString(), s.ADDEDITBRANDS_pleaseAddABrandImage()};
    BrandEntity brand;
    brand.nameEn = nameEn;
    brand.nameAr = nameAr;
    return brand;
}

// ---- the list ----------------------------------------------------------------------------------------

BrandsView::BrandsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&brand_screens::loadBrands, {.clearOnFailure = true})
    , m_model(new RecordTableModel<BrandEntity>(brandColumns(), this)) {
    const auto reload = [this] { m_page->reload(); };
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().BRANDSVIEW_brands(); },
         .empty = [] { return S::current().BRANDSVIEW_youDontHaveBrandsYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().BRANDSVIEW_addBrand(); },
         .howTo = [] { return S::current().HOWTO_BRANDS_brandsAreTrademarksThatCanBeAssignedToProductsTo(); },
         .add = [this, reload] { pushForResult(QStringLiteral("/brands/add"), {}, this, reload); },
         .cardColumns = {kBrandImage, kBrandName, kBrandActions},
         .card = {.flexValues = {3, 2, 2}, .rowHeight = look::brandCardHeight},
         .rowHeight = look::brandRowHeight,
         .fitRows = true});
    setEditDeleteActions(
        m_page, kBrandActions, m_list,
        {.id = [](const BrandEntity& b) { return b.id; },
         .editRoute = QStringLiteral("/brands/:id/edit"),
         .icon = brand_screens::kBrandIcon,
         .question = [] { return S::current().BRANDSVIEW_deleteThisBrand(); },
         .title = [] { return S::current().BRANDSVIEW_brands(); }},
        [](qint64 id) { return api::APICaller::instance().classifications().deleteBrand(id); });
    m_page->reload();
}

// ---- the editor --------------------------------------------------------------------------------------

AddEditBrand::AddEditBrand(AddEditMode mode, std::optional<BrandEntity> entity, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    const S s = S::current();
    EditorForm form = editorForm();
    if (!adding()) {
        m_id = new CustomTextField({.label = s.id(), .readOnly = true}, form.form);
        form.column->addWidget(m_id);
    }
    // Enter in a name submits, as the bottom button does (which stays shut for a view-only member).
    const auto submitOnEnter = [this](const QString&) {
        if (m_submit) m_submit->click();
    };
    m_nameEn =
        new CustomTextField({.label = s.ADDEDITBRANDS_englishBrandName(), .onSubmitted = submitOnEnter});
    m_nameAr =
        new CustomTextField({.label = s.ADDEDITBRANDS_arabicBrandName(), .onSubmitted = submitOnEnter});
    m_nameEn->setObjectName(QStringLiteral("brandNameEn"));
    m_nameAr->setObjectName(QStringLiteral("brandNameAr"));
    const QList<CustomTextField*> names = localizedFieldOrder(m_nameAr, m_nameEn);
    for (CustomTextField* field : {m_nameEn, m_nameAr})
        if (!names.contains(field)) field->hide();
    form.column->addWidget(new OrientRowColumn({names.begin(), names.end()}, false, form.form));
    m_pictureView = new media::ImagePDFPickerView(
        s.ADDEDITBRANDS_brandImage(), m_picture, m_entity ? m_entity->imageURLString : std::nullopt,
        {.width = look::editorImageSide, .height = look::editorImageSide}, form.form);
    form.column->addWidget(m_pictureView, 0, Qt::AlignLeading);
    form.column->addStretch(1);
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(form.scroll, true, QString(), {.botChild = m_submit}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    fill();
    m_page = new EditorPage<BrandEntries, BrandEntity>(
        this, entries(), [this] { return entries(); },
        [this](const BrandEntries& e) {
            const bool hasPicture =
                m_picture.pickedBytes() || !m_picture.existingUrl().value_or(QString()).isEmpty();
            return checkBrand(e.nameEn, e.nameAr, adding(), hasPicture, S::current());
        });
    m_page->setSubmitButton(m_submit);
}

void AddEditBrand::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.BRANDSVIEW_addBrand() : s.BRANDSVIEW_editBrand());
    if (m_id) m_id->setLabel(s.id());
    m_nameEn->setLabel(s.ADDEDITBRANDS_englishBrandName());
    m_nameAr->setLabel(s.ADDEDITBRANDS_arabicBrandName());
    m_pictureView->setTitle(s.ADDEDITBRANDS_brandImage());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
}

void AddEditBrand::fill() {
    if (adding() || !m_entity) return;
    m_id->setText(QString::number(m_entity->id.value_or(0)));
    m_nameEn->setText(m_entity->nameEn.value_or(QString()));
    m_nameAr->setText(m_entity->nameAr.value_or(QString()));
}

BrandEntries AddEditBrand::entries() const {
    return {m_nameEn->text(), m_nameAr->text(), m_picture.isChanged()};
}

QCoro::Task<> AddEditBrand::save() {
    // The record's id and the logo go with the checked names.
    const auto send = [this](BrandEntity brand) {
        if (!adding()) brand.id = m_entity ? m_entity->id.value_or(0) : 0;
        brand.shouldUploadPhoto = m_picture.isChanged();
        auto& calls = api::APICaller::instance().classifications();
        return adding() ? calls.createNewBrand(brand, m_picture.pickedBytes())
                        : calls.updateBrand(brand, m_picture.pickedBytes());
    };
    const S s = S::current();
    co_await m_page->submit(send, adding() ? s.ADDEDITBRANDS_brandAddedSuccessfully()
                                           : s.ADDEDITBRANDS_brandUpdatedSuccessfully());
}

} // namespace velmora::catalog

#include "moc_brand_screens.cpp"
