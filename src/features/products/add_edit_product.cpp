#include "features/products/add_edit_product.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_pickers.h"
#include "features/catalog/digital_files.h"
#include "features/catalog/product_options_manager.h"
#include "features/catalog/selector_field.h"
#include "features/catalog/specifications_manager.h"
#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/media/camera_availability.h"
#include "features/media/gallery_rules.h"
#include "features/media/reorderable_images_picker.h"
#include "features/products/edit_product_description.h"
#include "features/products/html_editor_pane.h"
#include "features/products/products_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/commerce/bilingual.h"
#include "models/commerce/media_extension.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "net/plain_http_client.h"
#include "platform/file_dialogs.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/section_header.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCoroSignal>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::products {

namespace add_edit_product {

constexpr IconGlyph kIdIcon = solidIcon(0xF292);       // hashtag
constexpr IconGlyph kDateIcon = regularIcon(0xF133);   // calendar
constexpr IconGlyph kNameIcon = solidIcon(0xF031);     // font
constexpr IconGlyph kShortIcon = solidIcon(0xF036);    // align-left
constexpr IconGlyph kBarcodeIcon = solidIcon(0xF02A);  // barcode
constexpr IconGlyph kScanIcon = solidIcon(0xF030);     // camera
constexpr IconGlyph kTreeIcon = solidIcon(0xF1BB);     // tree
constexpr IconGlyph kBrandIcon = solidIcon(0xF02B);    // tag
constexpr IconGlyph kSeoIcon = solidIcon(0xF002);      // magnifying-glass
constexpr IconGlyph kMoneyIcon = solidIcon(0xF3D1);    // money-bill-1-wave
constexpr IconGlyph kWeightIcon = solidIcon(0xF496);   // weight-hanging
constexpr IconGlyph kRulerIcon = solidIcon(0xF545);    // ruler
constexpr IconGlyph kFilesIcon = solidIcon(0xF15B);    // file
constexpr IconGlyph kCardIcon = regularIcon(0xF09D);   // credit-card
constexpr IconGlyph kPhotoIcon = regularIcon(0xF03E);  // image
constexpr IconGlyph kAddPhotoIcon = solidIcon(0xF302); // images
constexpr IconGlyph kVideoIcon = brandsIcon(0xF167);   // youtube
constexpr IconGlyph kLinkIcon = solidIcon(0xF0C1);     // link

const l10n::InlineText kEditDescription{.en = "Edit description", .ar = "تعديل الوصف"};
const l10n::InlineText kNoDescription{.en = "No description yet — tap to add",
                                      .ar = "لا يوجد وصف — اضغط للإضافة"};
const l10n::InlineText kVatDisabled{
    .en = "VAT is disabled, so the VAT-included price can't be edited. You can enable it from your store "
          "settings.",
    .ar = "ضريبة القيمة المضافة غير مفعّلة، لذلك لا يمكن تعديل السعر شامل الضريبة. يمكنك تفعيلها من إعدادات "
          "المتجر."};
// The same text in both languages.
const l10n::InlineText kCopyFailed{.en = "Could not copy %1 image(s). Please re-add them manually.",
                                   .ar = "Could not copy %1 image(s). Please re-add them manually."};

QLabel* tooltipText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

CustomTextField* decimalField(const QString& label, IconGlyph icon, QWidget* parent) {
    auto* field = new CustomTextField(
        {.label = label, .icon = icon, .inputFormatter = Constants::decimalFormatter()}, parent);
    return field;
}

// The form's rows of fields: side by side on a wide window, under one another on a narrow one.
constexpr OrientRowColumn::Options kRow{.gap = look::productEditorRowGap};

} // namespace add_edit_product

AddEditProduct::AddEditProduct(AddEditMode mode, std::optional<ProductEntity> entity,
                               std::optional<qint64> productId, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity))
    , m_productId(productId) {
    m_host = new QWidget;
    auto* hostColumn = new QVBoxLayout(m_host);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    m_active = new CustomSwitch([this](bool on) { setActive(on); }, true,
                                {.title = S::current().ADDEDITPRODUCT_isActivated()});
    m_active->setObjectName(QStringLiteral("isActivated"));
    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(submit(), this, [] {}); }, true);
    m_frame =
        new TitleWidget(m_host, true, displayTitle(), {.botChild = m_submit, .topChild = m_active}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    // The scan buttons beside the barcodes wait for this answer.
    QCoro::connect(media::CameraAvailability::resolve(), this, [](bool) {});
    QCoro::connect(getProductTypes(), this, [] {});
    QCoro::connect(getRestrictedPaymentMeans(), this, [] {});
    QCoro::connect(start(), this, [] {});
}

AddEditProduct::~AddEditProduct() = default;

QString AddEditProduct::displayTitle() const {
    const S s = S::current();
    switch (m_mode) {
    case AddEditMode::add:
        return s.PRODUCTSVIEW_addProduct();
    case AddEditMode::copy:
        return s.PRODUCTSVIEW_copyingProduct();
    case AddEditMode::edit:
        break;
    }
    return s.PRODUCTSVIEW_editProduct();
}

bool AddEditProduct::digital() const {
    return m_productType && m_productType->id == kDigitalTypeId;
}

bool AddEditProduct::savedAsDigital() const {
    if (m_mode != AddEditMode::edit || !m_entity) return false;
    const std::optional<qint64> stored =
        m_entity->productType ? m_entity->productType->id : m_entity->productTypeID;
    return stored == kDigitalTypeId;
}

std::optional<qint64> AddEditProduct::sourceProductId() const {
    if (m_entity && m_entity->id) return m_entity->id;
    return m_productId;
}

// ---- start-up ---------------------------------------------------------------------------------------------

QCoro::Task<> AddEditProduct::getProductTypes() {
    QPointer<AddEditProduct> self(this);
    const auto answer = co_await api::APICaller::instance().products().getProductTypes();
    if (!self) co_return;
    m_typesAnswered = true;
    if (!answer.failed() && answer.entity()) m_productTypes.append(*answer.entity());
    selectTypeWhenKnown();
}

void AddEditProduct::selectTypeWhenKnown() {
    if (!m_typesAnswered || !formBuilt()) return;
    // The type the list answers with is the one the page opens with, unless the merchant changed something.
    const bool untouched = m_page && !m_page->dirty();
    if (!m_typeChosen) {
        if (m_mode == AddEditMode::add) {
            if (!m_productTypes.isEmpty()) m_productType = m_productTypes.first();
            m_typeChosen = true;
        } else if (m_entity) {
            const std::optional<qint64> id =
                m_entity->productType ? m_entity->productType->id : m_entity->productTypeID;
            m_productType = std::nullopt;
            for (const ProductTypeEntity& type : m_productTypes)
                if (id && type.id == id) m_productType = type;
            if (!m_productType && m_entity->productType) m_productType = m_entity->productType;
            m_typeChosen = true;
        }
    }
    redrawTypes();
    redrawMain();
    if (untouched) m_page->setLoaded(entries());
}

QCoro::Task<> AddEditProduct::getRestrictedPaymentMeans() {
    QPointer<AddEditProduct> self(this);
    const api::PaymentMeansFilter filter{.restrictedOnly = true};
    const auto answer = co_await api::APICaller::instance().payments().getMerchantPaymentMeans(filter);
    if (!self) co_return;
    m_meansAnswered = true;
    m_meansFailed = answer.failed();
    m_restrictedMeans =
        !answer.failed() && answer.entity() ? *answer.entity() : QList<MerchantPaymentMeanEntity>{};
    redrawMeans();
    co_await hydrateAllowedPaymentMeans();
}

QCoro::Task<> AddEditProduct::start() {
    buildForm();
    getImages();
    if (m_mode == AddEditMode::add) m_allowedMeansKnown = true;
    populateFromEntity();
    applyCreateHandOver();
    selectTypeWhenKnown();
    redrawMeans();
    m_page = new EditorPage<ProductEntries, ProductEntity>(
        this, entries(), [this] { return entries(); },
        [this](const ProductEntries&) { return checkProduct(form(), S::current()); });
    co_await hydrateAllowedPaymentMeans();
}

void AddEditProduct::getImages() {
    if (!m_entity || !m_entity->productPhotoDTOs) return;
    if (m_mode == AddEditMode::copy) {
        QCoro::connect(prepareCopiedImages(*m_entity->productPhotoDTOs), this, [] {});
        return;
    }
    m_images = *m_entity->productPhotoDTOs;
    if (m_gallery) m_gallery->redraw();
}

QCoro::Task<> AddEditProduct::prepareCopiedImages(QList<MediaEntity> source) {
    QPointer<AddEditProduct> self(this);
    CopiedImages copied = copiedImages(source);
    m_images = copied.images;
    m_imagesChanged = true;
    if (m_gallery) m_gallery->redraw();
    if (copied.downloads.isEmpty()) co_return;
    QList<int> failed;
    {
        LoadingHold hold(this);
        for (int position : copied.downloads) {
            const QString address = copied.images[position].imageURLString.value_or(QString());
            const QUrl url(address);
            // The plain client: no header of ours, and never the login token.
            const net::PlainResponse answer = co_await net::PlainHttpClient::get(url);
            if (!self) co_return;
            if (position >= m_images.size()) continue;
            if (!answer.ok() || answer.body.isEmpty()) {
                failed.append(position);
                continue;
            }
            MediaEntity& entry = m_images[position];
            entry.markedForAddBytes = media::listOfBytes(answer.body);
            if (entry.originalFileName.value_or(QString()).isEmpty()) {
                const QString name = fileNameOfAddress(address);
                if (!name.isEmpty()) entry.originalFileName = name;
            }
        }
    }
    if (!failed.isEmpty()) {
        for (qsizetype k = failed.size() - 1; k >= 0; --k)
            if (failed[k] < m_images.size()) m_images.removeAt(failed[k]);
        toastErrorShow(add_edit_product::kCopyFailed.text().arg(failed.size()));
    }
    if (m_gallery) m_gallery->redraw();
}

void AddEditProduct::populateFromEntity() {
    if (m_mode == AddEditMode::add || !m_entity || !formBuilt()) return;
    const ProductEntity& p = *m_entity;
    if (m_mode == AddEditMode::edit) {
        m_id->setText(QString::number(p.id.value_or(0)));
        const std::optional<QDateTime> modified = parseServerDateToLocal(p.lastModifiedDate);
        m_date->setText(modified ? Constants::formatter().format(*modified) : QString());
    }
    m_nameEn->setText(p.productNameEn.value_or(QString()));
    m_nameAr->setText(p.productNameAr.value_or(QString()));
    m_shortEn->setText(p.shortDescriptionEn.value_or(QString()).left(kShortDescriptionMax));
    m_shortAr->setText(p.shortDescriptionAr.value_or(QString()).left(kShortDescriptionMax));
    // The internal barcode names one product: a copy is another product and gets its own.
    m_internalBarcode->setText(m_mode == AddEditMode::copy ? QString()
                                                           : p.internalBarcode.value_or(QString()));
    m_externalBarcode->setText(p.externalBarcode.value_or(QString()));
    m_netPrice = p.sellingPrice;
    // The price reads as every other price of the store, with its currency's decimals; the exact stored
    // number stays in netPrice until the price is typed again.
    m_price->setText(p.sellingPrice ? fixedAmount(*p.sellingPrice, SessionFacts::storeCurrencyDecimals())
                                    : QString());
    m_weight->setText(shortestDecimal(p.weight));
    if (m_length) m_length->setText(shortestDecimal(p.length));
    if (m_width) m_width->setText(shortestDecimal(p.width));
    if (m_height) m_height->setText(shortestDecimal(p.height));
    m_isActive = p.isActive;
    m_enableInventoryTracking = p.enableInventoryTracking.value_or(true);
    m_isDangerousGoods = p.isDangerousGoods.value_or(false);
    m_allowedMeanIds.clear();
    for (qint64 id : p.allowedMerchantPaymentMeanIDs.value_or(QList<qint64>{}))
        if (!m_allowedMeanIds.contains(id)) m_allowedMeanIds.append(id);
    m_allowedMeansKnown = p.allowedMerchantPaymentMeanIDs.has_value();
    m_classification = p.classification;
    m_brand = p.brand;
    m_descriptionEn = p.descriptionEn.value_or(QString());
    m_descriptionAr = p.descriptionAr.value_or(QString());
    if (!p.sellingPrice) {
        m_vatPrice->setText(QString());
    } else if (!m_classification) {
        m_vatPrice->setText(m_price->text());
    } else {
        m_vatPrice->setText(fixedAmount(withTax(*m_netPrice, taxOf(m_classification)),
                                        SessionFacts::storeCurrencyDecimals()));
    }
    m_active->setValue(m_isActive.value_or(true));
    m_tracking->setValue(m_enableInventoryTracking);
    if (m_dangerous) m_dangerous->setValue(m_isDangerousGoods);
    m_classificationField->setChoice(
        m_classification ? std::optional(m_classification->localizedClassificationName()) : std::nullopt,
        m_classification ? m_classification->photoUrlstring : std::nullopt);
    m_brandField->setChoice(m_brand ? std::optional(catalog::brandName(*m_brand)) : std::nullopt,
                            m_brand ? m_brand->imageURLString : std::nullopt);
    refreshDescriptions();
    refreshSeo();
    redrawVatField();
    redrawMain();
}

void AddEditProduct::applyCreateHandOver() {
    if (m_mode != AddEditMode::edit) return;
    const std::optional<qint64> id = sourceProductId();
    if (!id) return;
    m_handOver = ProductCreateHandOver::take(*id);
    if (!m_handOver) return;
    if (!m_handOver->images.isEmpty()) {
        m_images.append(m_handOver->images);
        m_imagesChanged = true;
        if (m_gallery) m_gallery->redraw();
    }
    m_isActive = m_handOver->isActive;
    m_active->setValue(m_handOver->isActive);
    redrawMain();
}

QCoro::Task<> AddEditProduct::hydrateAllowedPaymentMeans() {
    QPointer<AddEditProduct> self(this);
    const std::optional<qint64> id = m_mode == AddEditMode::add ? std::nullopt : sourceProductId();
    if (m_allowedMeansKnown || m_restrictedMeans.isEmpty() || !id || m_hydrating || !formBuilt()) co_return;
    m_hydrating = true;
    const qint64 productId = *id;
    const auto answer =
        co_await api::APICaller::instance().products().getProductDetailsForDashboardSearch(productId);
    if (!self) co_return;
    m_hydrating = false;
    if (answer.failed() || !answer.entity()) co_return;
    m_allowedMeanIds.clear();
    for (qint64 mean : answer.entity()->allowedMerchantPaymentMeanIDs.value_or(QList<qint64>{}))
        if (!m_allowedMeanIds.contains(mean)) m_allowedMeanIds.append(mean);
    m_allowedMeansKnown = true;
    redrawMeans();
}

// ---- the form ---------------------------------------------------------------------------------------------

void AddEditProduct::buildForm() {
    if (formBuilt()) return;
    const S s = S::current();
    auto* scroll = transparentScroll(nullptr, m_host);
    auto* form = new QWidget;
    form->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::productEditorPadding, look::productEditorPadding,
                               look::productEditorPadding, look::productEditorPadding);
    column->setSpacing(look::productEditorGap);
    scroll->setWidget(form);
    // The form lies on the page's own ground (setWidget fills it otherwise).
    form->setAutoFillBackground(false);
    m_host->layout()->addWidget(scroll);

    // 1. ID and last change, edit mode only.
    if (m_mode == AddEditMode::edit) {
        m_id =
            new CustomTextField({.label = s.id(), .icon = add_edit_product::kIdIcon, .readOnly = true}, form);
        m_id->setObjectName(QStringLiteral("productId"));
        m_date = new CustomTextField(
            {.label = s.lastModifiedDate(), .icon = add_edit_product::kDateIcon, .readOnly = true}, form);
        column->addWidget(new OrientRowColumn({m_id, m_date}, add_edit_product::kRow, form));
    }

    // 2. Names, in the interface's order and only the store's languages.
    m_nameEn = new CustomTextField(
        {.label = s.ADDEDITPRODUCT_englishProductName(), .icon = add_edit_product::kNameIcon}, form);
    m_nameEn->setObjectName(QStringLiteral("nameEn"));
    m_nameAr = new CustomTextField(
        {.label = s.ADDEDITPRODUCT_arabicProductName(), .icon = add_edit_product::kNameIcon}, form);
    m_nameAr->setObjectName(QStringLiteral("nameAr"));
    const QList<CustomTextField*> names = localizedFieldOrder(m_nameAr, m_nameEn);
    for (CustomTextField* field : {m_nameEn, m_nameAr})
        if (!names.contains(field)) field->hide();
    column->addWidget(new OrientRowColumn({names.begin(), names.end()}, add_edit_product::kRow, form));
    m_editControls << m_nameEn << m_nameAr;

    // 3. Long descriptions: the interface language's first.
    m_descriptionEnField = new HtmlContentField(
        s.ADDEDITPRODUCT_englishDescription(), QString(), false, [this] { openDescription(false); }, form);
    m_descriptionEnField->setObjectName(QStringLiteral("descriptionEn"));
    m_descriptionArField = new HtmlContentField(
        s.ADDEDITPRODUCT_arabicDescription(), QString(), false, [this] { openDescription(true); }, form);
    m_descriptionArField->setObjectName(QStringLiteral("descriptionAr"));
    const QList<HtmlContentField*> descriptions =
        localizedFieldOrder(m_descriptionArField, m_descriptionEnField);
    for (HtmlContentField* field : {m_descriptionEnField, m_descriptionArField})
        if (!descriptions.contains(field)) field->hide();
    column->addWidget(
        new OrientRowColumn({descriptions.begin(), descriptions.end()}, add_edit_product::kRow, form));
    m_editControls << m_descriptionEnField << m_descriptionArField;

    // 4. Short descriptions, one line of at most 150 characters.
    m_shortEn = new CustomTextField({.label = s.ADDEDITPRODUCT_englishShortDescription(),
                                     .hint = s.ADDEDITPRODUCT_shortDescriptionHint(),
                                     .icon = add_edit_product::kShortIcon},
                                    form);
    m_shortEn->setObjectName(QStringLiteral("shortEn"));
    m_shortAr = new CustomTextField({.label = s.ADDEDITPRODUCT_arabicShortDescription(),
                                     .hint = s.ADDEDITPRODUCT_shortDescriptionHint(),
                                     .icon = add_edit_product::kShortIcon},
                                    form);
    m_shortAr->setObjectName(QStringLiteral("shortAr"));
    for (CustomTextField* field : {m_shortEn, m_shortAr})
        field->input()->setMaxLength(kShortDescriptionMax);
    const QList<CustomTextField*> shorts = localizedFieldOrder(m_shortAr, m_shortEn);
    for (CustomTextField* field : {m_shortEn, m_shortAr})
        if (!shorts.contains(field)) field->hide();
    column->addWidget(new OrientRowColumn({shorts.begin(), shorts.end()}, add_edit_product::kRow, form));
    m_editControls << m_shortEn << m_shortAr;

    // 5. Barcodes, each with its help and a scan button where a camera can be used.
    const auto barcode = [this, form](const QString& label, QLabel*& help, CustomTextField*& field) {
        help = add_edit_product::tooltipText(form);
        auto* scan = new ActionButton(
            &DashboardPalette::color1, add_edit_product::kScanIcon,
            [this, &field] {
                QPointer<CustomTextField> target(field);
                QPointer<AddEditProduct> self(this);
                media::openBarcodeReader([self, target](std::optional<QString> code) {
                    if (self && target && code) self->appendScanned(target, *code);
                });
            },
            {.size = look::productEditorScanSide}, form);
        field = new CustomTextField({.label = label,
                                     .icon = add_edit_product::kBarcodeIcon,
                                     .suffix = new media::BarcodeScannerGate(scan, form),
                                     .tooltip = new WidgetTooltip(help, label, {}, form)},
                                    form);
    };
    barcode(s.ADDEDITPRODUCT_internalBarcode(), m_internalHelp, m_internalBarcode);
    m_internalBarcode->setObjectName(QStringLiteral("internalBarcode"));
    barcode(s.ADDEDITPRODUCT_externalBarcode(), m_externalHelp, m_externalBarcode);
    m_externalBarcode->setObjectName(QStringLiteral("externalBarcode"));
    column->addWidget(
        new OrientRowColumn({m_internalBarcode, m_externalBarcode}, add_edit_product::kRow, form));
    m_editControls << m_internalBarcode << m_externalBarcode;

    // 6. The main section.
    column->addWidget(buildMainSection(form));

    // 7. Specifications, for the chosen classification.
    std::optional<qint64> productId;
    if (m_mode != AddEditMode::add) productId = sourceProductId();
    const std::optional<qint64> classificationId =
        m_entity && m_entity->classification ? m_entity->classification->id
                                             : (m_entity ? m_entity->classificationID : std::nullopt);
    m_specificationsView = new catalog::SpecificationsManager(
        m_specifications,
        {.classificationID = m_mode == AddEditMode::add ? std::nullopt : classificationId,
         .productID = productId,
         .showValues = true},
        form);
    column->addWidget(m_specificationsView);
    m_editControls << m_specificationsView;

    // 8. Option groups.
    m_optionsView = new catalog::ProductOptionsManager(m_options, productId, form);
    column->addWidget(m_optionsView);
    m_editControls << m_optionsView;

    // 9. Photos.
    column->addWidget(buildPhotos(form));
    column->addStretch(1);

    // Tab follows the order on screen: the pairs of languages are built English first.
    const auto follow = [](const auto& order) {
        for (qsizetype k = 1; k < order.size(); ++k)
            if (order[k - 1] != order[k]) QWidget::setTabOrder(order[k - 1], order[k]);
    };
    follow(QList<QWidget*>{names.first()->input(), names.last()->input(), descriptions.first(),
                           descriptions.last(), shorts.first()->input(), shorts.last()->input(),
                           m_internalBarcode->input()});

    retranslate();
    redrawVatField();
    redrawTypes();
    redrawMain();
    applyReadOnly();
}

QWidget* AddEditProduct::buildMainSection(QWidget* parent) {
    const S s = S::current();
    const session::SignedInState& store = session::signedIn();
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::productEditorGap);

    // 6a. Classification, brand and, for a stored product, SEO.
    m_classificationField =
        new catalog::SelectorField({.label = s.ADDEDITPRODUCT_classification(),
                                    .placeholder = s.ADDEDITPRODUCT_assignClassification(),
                                    .icon = add_edit_product::kTreeIcon,
                                    .onTap = [this] { QCoro::connect(pickClassification(), this, [] {}); }},
                                   section);
    m_classificationField->setObjectName(QStringLiteral("classification"));
    m_brandField = new catalog::SelectorField({.label = s.ADDEDITPRODUCT_brandOptional(),
                                               .placeholder = s.ADDEDITPRODUCT_assignBrand(),
                                               .icon = add_edit_product::kBrandIcon,
                                               .onTap = [this] { QCoro::connect(pickBrand(), this, [] {}); }},
                                              section);
    m_brandField->setObjectName(QStringLiteral("brand"));
    if (m_mode == AddEditMode::edit && m_entity && m_entity->id.value_or(0) > 0) {
        m_seoField = new catalog::SelectorField({.label = s.TABS_seo(),
                                                 .placeholder = s.SEO_automatic(),
                                                 .icon = add_edit_product::kSeoIcon,
                                                 .onTap = [this] { QCoro::connect(openSeo(), this, [] {}); }},
                                                section);
        m_seoField->setObjectName(QStringLiteral("seo"));
        m_editControls << m_seoField;
    }
    column->addWidget(new OrientRowColumn({m_classificationField, m_brandField, m_seoField},
                                          add_edit_product::kRow, section));
    m_editControls << m_classificationField << m_brandField;

    // 6b. Prices, and the weight beside them when the store keeps no dimensions.
    m_price = add_edit_product::decimalField(s.ADDEDITPRODUCT_price(), add_edit_product::kMoneyIcon, section);
    m_price->setObjectName(QStringLiteral("price"));
    connect(m_price->input(), &QLineEdit::textEdited, this,
            [this](const QString& text) { priceTyped(text); });
    QWidget* vatTooltip = nullptr;
    if (!store.storeUsesVat) {
        m_vatHelp = add_edit_product::tooltipText(section);
        vatTooltip = new WidgetTooltip(m_vatHelp, s.ADDEDITPRODUCT_priceVatIncluded(), {}, section);
    }
    m_vatPrice = new CustomTextField({.label = s.ADDEDITPRODUCT_priceVatIncluded(),
                                      .icon = add_edit_product::kMoneyIcon,
                                      .inputFormatter = Constants::decimalFormatter(),
                                      .tooltip = vatTooltip},
                                     section);
    m_vatPrice->setObjectName(QStringLiteral("vatPrice"));
    connect(m_vatPrice->input(), &QLineEdit::textEdited, this,
            [this](const QString& text) { vatPriceTyped(text); });
    m_weight =
        add_edit_product::decimalField(s.ADDEDITPRODUCT_weightKg(), add_edit_product::kWeightIcon, section);
    m_weight->setObjectName(QStringLiteral("weight"));
    for (CustomTextField* field : {m_price, m_vatPrice})
        field->input()->setPlaceholderText(s.ADDEDITPRODUCT_notDetermined());
    m_weight->input()->setPlaceholderText(QStringLiteral("0"));
    const bool dimensions = store.storeDimensionsEnabled;
    column->addWidget(new OrientRowColumn({m_price, m_vatPrice, dimensions ? nullptr : m_weight},
                                          add_edit_product::kRow, section));
    m_editControls << m_price << m_vatPrice << m_weight;

    // 6c. Type, tracking and dangerous goods.
    m_type = new WizardDropdown(s.ADDEDITPRODUCT_selectProductType(), true, section);
    m_type->setObjectName(QStringLiteral("productType"));
    connect(m_type, &WizardDropdown::picked, this, [this](int index) { chooseType(index); });
    m_trackingHelp = add_edit_product::tooltipText(section);
    m_tracking = new CustomSwitch([this](bool on) { setTracking(on); }, m_enableInventoryTracking,
                                  {.title = s.ADDEDITPRODUCT_enableInventoryTracking(),
                                   .tooltipTitle = s.ADDEDITPRODUCT_enableInventoryTracking(),
                                   .tooltipDescription = m_trackingHelp},
                                  section);
    m_tracking->setObjectName(QStringLiteral("tracking"));
    m_editControls << m_type << m_tracking;
    if (store.storeDangerousGoodsEnabled) {
        m_dangerousHelp = add_edit_product::tooltipText(section);
        m_dangerous = new CustomSwitch(
            [this](bool on) {
                m_isDangerousGoods = on;
                m_dangerous->setValue(on);
            },
            m_isDangerousGoods,
            {.title = s.ADDEDITPRODUCT_dangerousGoods(),
             .tooltipTitle = s.ADDEDITPRODUCT_dangerousGoods(),
             .tooltipDescription = m_dangerousHelp},
            section);
        m_dangerous->setObjectName(QStringLiteral("dangerous"));
        m_editControls << m_dangerous;
    }
    column->addWidget(
        new OrientRowColumn({m_type, m_tracking, m_dangerous}, add_edit_product::kRow, section));

    // 6d. Dimensions.
    if (dimensions) {
        m_length = add_edit_product::decimalField(s.ADDEDITPRODUCT_lengthCm(), add_edit_product::kRulerIcon,
                                                  section);
        m_width =
            add_edit_product::decimalField(s.ADDEDITPRODUCT_widthCm(), add_edit_product::kRulerIcon, section);
        m_height = add_edit_product::decimalField(s.ADDEDITPRODUCT_heightCm(), add_edit_product::kRulerIcon,
                                                  section);
        m_length->setObjectName(QStringLiteral("length"));
        m_width->setObjectName(QStringLiteral("width"));
        m_height->setObjectName(QStringLiteral("height"));
        m_dimensions =
            new OrientRowColumn({m_weight, m_length, m_width, m_height}, add_edit_product::kRow, section);
        column->addWidget(m_dimensions);
        m_editControls << m_length << m_width << m_height;
    }

    // 6e. Digital files, built the first time the product is digital.
    m_digitalBox = new QWidget(section);
    auto* digitalColumn = new QVBoxLayout(m_digitalBox);
    digitalColumn->setContentsMargins(0, 0, 0, 0);
    m_digitalHeader =
        new Header(s.ADDEDITPRODUCT_digitalFilesTitle(), add_edit_product::kFilesIcon, m_digitalBox);
    digitalColumn->addWidget(m_digitalHeader);
    column->addWidget(m_digitalBox);

    // 6f. Restricted payment methods.
    m_meansSection = new QWidget(section);
    m_meansSection->setObjectName(QStringLiteral("restrictedMeans"));
    m_meansColumn = new QVBoxLayout(m_meansSection);
    m_meansColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_meansSection);
    return section;
}

QWidget* AddEditProduct::buildPhotos(QWidget* parent) {
    const S s = S::current();
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    m_photosHeader = new Header(s.ADDEDITPRODUCT_productPhotos(), add_edit_product::kPhotoIcon, box);
    top->addWidget(m_photosHeader, 1);
    auto* addImage = new StyledIconButton(AppTheme::dashAddEditButton(), add_edit_product::kAddPhotoIcon,
                                          look::productEditorButtonIconSize, nullptr, box);
    addImage->setObjectName(QStringLiteral("addImage"));
    addImage->setFixedSize(look::productEditorButtonSide, look::productEditorButtonSide);
    connect(addImage, &QAbstractButton::clicked, this, [this, addImage] {
        const S texts = S::current();
        auto* menu = new QMenu(this);
        menu->addAction(texts.ADDEDITPRODUCT_uploadImages(), this, [this] { uploadImages(); });
        menu->addAction(texts.ADDEDITPRODUCT_linkImage(), this,
                        [this] { QCoro::connect(addByLink(1), this, [] {}); });
        popUpMenu(menu, addImage->mapToGlobal(QPoint(0, addImage->height())));
    });
    m_addImage = addImage;
    auto* addVideo = new StyledIconButton(
        AppTheme::dashAddEditButton(), add_edit_product::kVideoIcon, look::productEditorButtonIconSize,
        [this] { QCoro::connect(addByLink(2), this, [] {}); }, box);
    addVideo->setObjectName(QStringLiteral("addVideo"));
    addVideo->setFixedSize(look::productEditorButtonSide, look::productEditorButtonSide);
    m_addVideo = addVideo;
    top->addWidget(addImage);
    top->addWidget(addVideo);
    column->addLayout(top);
    m_gallery = new media::CustomReorderableImagesPicker(
        m_images, [this](bool changed) { m_imagesChanged = m_imagesChanged || changed; }, box);
    column->addWidget(m_gallery);
    m_editControls << m_addImage << m_addVideo;
    return box;
}

void AddEditProduct::ensureDigitalFiles() {
    if (m_digitalFiles || !m_digitalBox) return;
    catalog::DigitalFilesSectionState::Options options;
    if (savedAsDigital()) options.productId = sourceProductId();
    if (m_handOver) {
        options.initialFailed = m_handOver->failedFiles;
        options.isProductActive = [self = QPointer<AddEditProduct>(this)]() -> std::optional<bool> {
            return self ? self->m_isActive.value_or(false) : false;
        };
    }
    options.onLastFileDeleted = [self = QPointer<AddEditProduct>(this)] {
        if (!self) return;
        self->m_isActive = false;
        self->m_active->setValue(false);
    };
    m_digitalFiles = new catalog::DigitalFilesSection(options, m_digitalBox);
    m_digitalFiles->setObjectName(QStringLiteral("digitalFiles"));
    m_digitalBox->layout()->addWidget(m_digitalFiles);
    m_editControls << m_digitalFiles;
    applyReadOnly();
}

void AddEditProduct::redrawMain() {
    if (!formBuilt()) return;
    const bool isDigital = digital();
    m_weight->setVisible(!isDigital);
    if (m_dimensions) m_dimensions->setVisible(!isDigital);
    if (m_dangerous) m_dangerous->setVisible(!isDigital);
    if (isDigital) ensureDigitalFiles();
    m_digitalBox->setVisible(isDigital);
    m_tracking->setValue(m_enableInventoryTracking);
}

void AddEditProduct::redrawTypes() {
    if (!m_type) return;
    QList<DropdownItem> items;
    int selected = -1;
    for (int k = 0; k < m_productTypes.size(); ++k) {
        const ProductTypeEntity& type = m_productTypes[k];
        // The type in the interface language (the other one when it has no name in it): an entry that
        // repeats itself in both languages reads twice as long for nothing.
        items.append({.text = l10n::pageLine(pickInLocale(type.typeNameEn, type.typeNameAr))});
        if (m_productType && type.id == m_productType->id) selected = k;
    }
    m_type->setItems(items);
    m_type->setSelectedIndex(selected);
    m_type->setClosed(m_typesAnswered ? WizardDropdown::Closed::choice : WizardDropdown::Closed::loading);
}

void AddEditProduct::redrawMeans() {
    if (!m_meansSection) return;
    while (QLayoutItem* item = m_meansColumn->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_meanSwitches.clear();
    const bool shown = !m_restrictedMeans.isEmpty() && m_allowedMeansKnown;
    m_meansSection->setVisible(shown);
    if (!shown) return;
    const S s = S::current();
    Header::Options options;
    auto* help = add_edit_product::tooltipText(m_meansSection);
    help->setText(s.ADDEDITPRODUCT_restrictedPaymentMethodsTooltip());
    options.tooltipTitle = s.ADDEDITPRODUCT_restrictedPaymentMethods();
    options.tooltipDescription = help;
    m_meansColumn->addWidget(new Header(s.ADDEDITPRODUCT_restrictedPaymentMethods(),
                                        add_edit_product::kCardIcon, options, m_meansSection));
    const bool english = !l10n::arabicInterface();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    // The methods flow side by side, as many to a line as the width takes.
    auto* flow = new QWidget(m_meansSection);
    auto* flowLayout = new WrapLayout(flow, look::productEditorRowGap, look::productEditorRowGap);
    m_meansColumn->addWidget(flow);
    for (const MerchantPaymentMeanEntity& mean : m_restrictedMeans) {
        const std::optional<qint64> id = mean.id;
        auto* toggle = new CustomSwitch(
            [this, id](bool on) {
                if (id) setMeanAllowed(*id, on);
            },
            id && m_allowedMeanIds.contains(*id), {.title = restrictedMeanLabel(mean, english)}, flow);
        toggle->setEnabled(!readOnly);
        toggle->setFixedWidth(look::productEditorMeanWidth);
        flowLayout->addWidget(toggle);
        m_meanSwitches.append(toggle);
    }
}

void AddEditProduct::redrawVatField() {
    if (!m_vatPrice) return;
    const bool editable = session::signedIn().storeUsesVat && m_classification.has_value() &&
                          !PageAccess::currentPageIsReadOnly();
    m_vatPrice->input()->setReadOnly(!editable);
}

void AddEditProduct::refreshDescriptions() {
    if (!m_descriptionEnField) return;
    const S s = S::current();
    const auto hint = [](bool content) {
        return content ? add_edit_product::kEditDescription.text() : add_edit_product::kNoDescription.text();
    };
    const bool en = HtmlContentField::hasContent(m_descriptionEn);
    const bool ar = HtmlContentField::hasContent(m_descriptionAr);
    m_descriptionEnField->setTexts(s.ADDEDITPRODUCT_englishDescription(), hint(en), en);
    m_descriptionArField->setTexts(s.ADDEDITPRODUCT_arabicDescription(), hint(ar), ar);
}

void AddEditProduct::refreshSeo() {
    if (!m_seoField || !m_entity) return;
    const ProductEntity& p = *m_entity;
    const auto pickText = [](const std::optional<QString>& edited, const std::optional<QString>& stored) {
        return edited ? edited : stored;
    };
    const SeoItemEntity edited = m_editedSeo.value_or(SeoItemEntity{});
    const bool custom =
        seoIsCustom(pickText(edited.seoTitleEn, p.seoTitleEn), pickText(edited.seoTitleAr, p.seoTitleAr),
                    pickText(edited.seoDescriptionEn, p.seoDescriptionEn),
                    pickText(edited.seoDescriptionAr, p.seoDescriptionAr));
    const S s = S::current();
    m_seoField->setPlaceholder(s.SEO_automatic());
    m_seoField->setChoice(custom ? s.SEO_custom() : s.SEO_automatic(), std::nullopt);
}

void AddEditProduct::applyReadOnly() {
    // A member who may only view the products sees the form but changes nothing: the description
    // page, the photo actions, the SEO dialog and the digital files save or change data of their own.
    if (!PageAccess::currentPageIsReadOnly()) return;
    m_active->setEnabled(false);
    for (QWidget* control : std::as_const(m_editControls))
        if (control) control->setEnabled(false);
    if (m_gallery) m_gallery->setEditable(false);
    redrawVatField();
}

void AddEditProduct::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(displayTitle());
    m_active->title()->setText(s.ADDEDITPRODUCT_isActivated());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    if (!formBuilt()) return;
    if (m_id) m_id->setLabel(s.id());
    if (m_date) m_date->setLabel(s.lastModifiedDate());
    m_nameEn->setLabel(s.ADDEDITPRODUCT_englishProductName());
    m_nameAr->setLabel(s.ADDEDITPRODUCT_arabicProductName());
    refreshDescriptions();
    m_shortEn->setLabel(s.ADDEDITPRODUCT_englishShortDescription());
    m_shortAr->setLabel(s.ADDEDITPRODUCT_arabicShortDescription());
    for (CustomTextField* field : {m_shortEn, m_shortAr})
        field->input()->setPlaceholderText(s.ADDEDITPRODUCT_shortDescriptionHint());
    m_internalBarcode->setLabel(s.ADDEDITPRODUCT_internalBarcode());
    m_externalBarcode->setLabel(s.ADDEDITPRODUCT_externalBarcode());
    m_internalHelp->setText(s.ADD_EDIT_PRODUCT_thisIsALocalBarcodeThatCanHelpOrganizeYour());
    m_externalHelp->setText(s.ADD_EDIT_PRODUCT_thisIsAnExternalBarcodeSkuThatCanHelpOrganize());
    m_classificationField->setLabel(s.ADDEDITPRODUCT_classification());
    m_classificationField->setPlaceholder(s.ADDEDITPRODUCT_assignClassification());
    m_brandField->setLabel(s.ADDEDITPRODUCT_brandOptional());
    m_brandField->setPlaceholder(s.ADDEDITPRODUCT_assignBrand());
    if (m_classification)
        m_classificationField->setChoice(m_classification->localizedClassificationName(),
                                         m_classification->photoUrlstring);
    if (m_brand) m_brandField->setChoice(catalog::brandName(*m_brand), m_brand->imageURLString);
    if (m_seoField) {
        m_seoField->setLabel(s.TABS_seo());
        refreshSeo();
    }
    m_price->setLabel(s.ADDEDITPRODUCT_price());
    m_vatPrice->setLabel(s.ADDEDITPRODUCT_priceVatIncluded());
    for (CustomTextField* field : {m_price, m_vatPrice})
        field->input()->setPlaceholderText(s.ADDEDITPRODUCT_notDetermined());
    if (m_vatHelp) m_vatHelp->setText(add_edit_product::kVatDisabled.text());
    m_weight->setLabel(s.ADDEDITPRODUCT_weightKg());
    m_weight->input()->setPlaceholderText(QStringLiteral("0"));
    if (m_length) m_length->setLabel(s.ADDEDITPRODUCT_lengthCm());
    if (m_width) m_width->setLabel(s.ADDEDITPRODUCT_widthCm());
    if (m_height) m_height->setLabel(s.ADDEDITPRODUCT_heightCm());
    m_type->setLabel(s.ADDEDITPRODUCT_selectProductType());
    m_tracking->title()->setText(s.ADDEDITPRODUCT_enableInventoryTracking());
    m_trackingHelp->setText(s.ADDEDITPRODUCT_enableInventoryTrackingTooltip());
    if (m_dangerous) {
        m_dangerous->title()->setText(s.ADDEDITPRODUCT_dangerousGoods());
        m_dangerousHelp->setText(s.ADDEDITPRODUCT_dangerousGoodsTooltip());
    }
    m_digitalHeader->title()->setText(s.ADDEDITPRODUCT_digitalFilesTitle());
    m_photosHeader->title()->setText(s.ADDEDITPRODUCT_productPhotos());
    m_addImage->setToolTip(s.ADDEDITPRODUCT_addImage());
    m_addImage->setAccessibleName(s.ADDEDITPRODUCT_addImage());
    m_addVideo->setToolTip(s.ADDEDITPRODUCT_addVideo());
    m_addVideo->setAccessibleName(s.ADDEDITPRODUCT_addVideo());
    redrawMeans();
}

// ---- what the controls do ---------------------------------------------------------------------------------

void AddEditProduct::setActive(bool on) {
    m_isActive = on;
    m_active->setValue(on);
}

void AddEditProduct::setTracking(bool on) {
    m_enableInventoryTracking = on;
    m_trackingSwitchedOffForDigital = false;
    if (m_tracking) m_tracking->setValue(on);
}

void AddEditProduct::setMeanAllowed(qint64 meanId, bool allowed) {
    if (allowed && !m_allowedMeanIds.contains(meanId)) m_allowedMeanIds.append(meanId);
    if (!allowed) m_allowedMeanIds.removeAll(meanId);
    for (int k = 0; k < m_restrictedMeans.size() && k < m_meanSwitches.size(); ++k)
        if (m_restrictedMeans[k].id == meanId) m_meanSwitches[k]->setValue(allowed);
}

void AddEditProduct::chooseType(int index) {
    if (index < 0 || index >= m_productTypes.size()) return;
    const bool wasDigital = digital();
    m_productType = m_productTypes[index];
    const bool nowDigital = digital();
    if (!savedAsDigital() && nowDigital && !wasDigital && m_enableInventoryTracking) {
        m_enableInventoryTracking = false;
        m_trackingSwitchedOffForDigital = true;
    } else if (wasDigital && !nowDigital && m_trackingSwitchedOffForDigital) {
        m_enableInventoryTracking = true;
        m_trackingSwitchedOffForDigital = false;
    }
    redrawTypes();
    redrawMain();
}

void AddEditProduct::priceTyped(const QString& text) {
    m_netPrice = readNumber(text);
    if (!m_classification) {
        m_vatPrice->setText(text);
        return;
    }
    if (m_netPrice)
        m_vatPrice->setText(fixedAmount(withTax(*m_netPrice, taxOf(m_classification)),
                                        SessionFacts::storeCurrencyDecimals()));
}

void AddEditProduct::vatPriceTyped(const QString& text) {
    if (!session::signedIn().storeUsesVat || !m_classification) return;
    const std::optional<double> gross = readNumber(text);
    if (!gross) return;
    m_netPrice = withoutTax(*gross, taxOf(m_classification));
    m_price->setText(fixedAmount(*m_netPrice, SessionFacts::storeCurrencyDecimals()));
}

void AddEditProduct::chooseClassification(const ClassificationEntity& classification) {
    m_classification = classification;
    m_classificationField->setChoice(classification.localizedClassificationName(),
                                     classification.photoUrlstring);
    if (!m_price->text().isEmpty()) {
        const std::optional<double> x = m_netPrice ? m_netPrice : readNumber(m_price->text());
        if (x)
            m_vatPrice->setText(
                fixedAmount(withTax(*x, taxOf(m_classification)), SessionFacts::storeCurrencyDecimals()));
    }
    // The specifications of the new classification, with fresh answers.
    m_specificationsView->setClassificationID(classification.id);
    redrawVatField();
}

void AddEditProduct::chooseBrand(const BrandEntity& brand) {
    m_brand = brand;
    m_brandField->setChoice(catalog::brandName(brand), brand.imageURLString);
}

QCoro::Task<> AddEditProduct::pickClassification() {
    QPointer<AddEditProduct> self(this);
    const std::optional<ClassificationEntity> current = m_classification;
    const std::optional<ClassificationEntity> picked =
        co_await catalog::pickSingleClassification(this, current);
    if (!self || !picked) co_return;
    chooseClassification(*picked);
}

QCoro::Task<> AddEditProduct::pickBrand() {
    QPointer<AddEditProduct> self(this);
    const std::optional<BrandEntity> current = m_brand;
    const std::optional<BrandEntity> picked = co_await catalog::pickSingleBrand(this, current);
    if (!self || !picked) co_return;
    chooseBrand(*picked);
}

QCoro::Task<> AddEditProduct::openSeo() {
    QPointer<AddEditProduct> self(this);
    if (!m_entity || PageAccess::currentPageIsReadOnly()) co_return;
    const ProductEntity& p = *m_entity;
    SeoItemEntity item;
    item.id = p.id;
    item.entityType = 1;
    item.nameEn = p.productNameEn;
    item.nameAr = p.productNameAr;
    item.seoTitleEn = p.seoTitleEn;
    item.seoTitleAr = p.seoTitleAr;
    item.seoDescriptionEn = p.seoDescriptionEn;
    item.seoDescriptionAr = p.seoDescriptionAr;
    item.slugEn = p.slugEn;
    item.slugAr = p.slugAr;
    const std::optional<SeoItemEntity> saved = co_await showSeoEditorDialog(this, item);
    if (!self || !saved || !m_entity) co_return;
    m_editedSeo = saved;
    m_entity->seoTitleEn = saved->seoTitleEn;
    m_entity->seoTitleAr = saved->seoTitleAr;
    m_entity->seoDescriptionEn = saved->seoDescriptionEn;
    m_entity->seoDescriptionAr = saved->seoDescriptionAr;
    m_entity->slugEn = saved->slugEn;
    m_entity->slugAr = saved->slugAr;
    refreshSeo();
}

void AddEditProduct::openDescription(bool arabic) {
    if (PageAccess::currentPageIsReadOnly()) return;
    // The title is read again when the language changes while the page is open.
    const auto title = [arabic] {
        return arabic ? S::current().ADDEDITPRODUCT_arabicDescription()
                      : S::current().ADDEDITPRODUCT_englishDescription();
    };
    const QString initial = arabic ? m_descriptionAr : m_descriptionEn;
    QPointer<AddEditProduct> self(this);
    EditProductDescription::open(title, initial, arabic, [self, arabic](const QString& html) {
        if (!self) return;
        (arabic ? self->m_descriptionAr : self->m_descriptionEn) = html;
        self->refreshDescriptions();
    });
}

void AddEditProduct::appendScanned(CustomTextField* field, const QString& code) {
    if (!field) return;
    field->setText(field->text() + code);
    toastSuccessShow(S::current().ORDER_DETAILS_barcodeAppliedSuccessfully());
}

void AddEditProduct::uploadImages() {
    if (PageAccess::currentPageIsReadOnly()) return;
    const QStringList paths = platform::FileDialogs::current().openFiles(
        {platform::FileDialogs::pictures(S::current().FILES_images())}, true);
    if (paths.isEmpty()) return;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        MediaEntity entry;
        entry.markedForAddBytes = media::listOfBytes(file.readAll());
        entry.originalFileName = pickedFileName(path);
        m_images.append(entry);
    }
    m_imagesChanged = true;
    m_gallery->redraw();
}

QCoro::Task<> AddEditProduct::addByLink(int kind) {
    QPointer<AddEditProduct> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const std::function<FormCheck<QString>(FormDialog&)> build = [kind](FormDialog& form) {
        const S s = S::current();
        auto* field = new CustomTextField(
            {.label = kind == 1 ? s.ADDEDITPRODUCT_linkToAddImage() : s.ADDEDITPRODUCT_linkToAddVideo(),
             .icon = add_edit_product::kLinkIcon});
        field->setObjectName(QStringLiteral("linkField"));
        form.addWidget(field);
        return FormCheck<QString>([field] { return Checked<QString>(field->text().trimmed()); });
    };
    const std::optional<QString> link = co_await showFormDialog<QString>(
        this,
        [kind] {
            return kind == 1 ? S::current().ADDEDITPRODUCT_linkImage()
                             : S::current().ADDEDITPRODUCT_addVideo();
        },
        build,
        {.icon = kind == 1 ? add_edit_product::kLinkIcon : add_edit_product::kVideoIcon,
         .width = look::productEditorLinkDialogWidth + 2 * look::formDialogContentPadding,
         .saveText =
             [kind] {
                 return kind == 1 ? S::current().ADDEDITPRODUCT_addImage()
                                  : S::current().ADDEDITPRODUCT_addVideo();
             },
         .saveName = QStringLiteral("confirmLink"),
         .cancelName = QStringLiteral("cancelLink")});
    // "Cancel", a dismissal and an empty link add nothing: an entry without a link would show nothing and
    // never be sent, yet count as a change of the images.
    if (!self || !link || link->isEmpty()) co_return;
    MediaEntity entry;
    entry.markedForAddPath = *link;
    entry.mediaType = kind;
    entry.isOuterMedia = true;
    m_images.append(entry);
    m_imagesChanged = true;
    m_gallery->redraw();
}

// ---- saving -----------------------------------------------------------------------------------------------

QList<qint64> AddEditProduct::allowedMeansToSend() const {
    QList<qint64> ids;
    for (qint64 id : m_allowedMeanIds)
        for (const MerchantPaymentMeanEntity& mean : m_restrictedMeans)
            if (mean.id == id && !ids.contains(id)) ids.append(id);
    return ids;
}

ProductEntries AddEditProduct::entries() const {
    ProductEntries entries = entriesOf(form(), m_images);
    entries.optionsChanged = m_options.changed();
    return entries;
}

ProductForm AddEditProduct::form() const {
    ProductForm f;
    if (!formBuilt()) return f;
    f.editing = m_mode == AddEditMode::edit;
    f.id = m_id ? m_id->text() : QString();
    f.nameEn = m_nameEn->text();
    f.nameAr = m_nameAr->text();
    f.shortDescriptionEn = m_shortEn->text();
    f.shortDescriptionAr = m_shortAr->text();
    f.price = m_price->text();
    f.internalBarcode = m_internalBarcode->text();
    f.externalBarcode = m_externalBarcode->text();
    f.weight = m_weight->text();
    f.length = m_length ? m_length->text() : QString();
    f.width = m_width ? m_width->text() : QString();
    f.height = m_height ? m_height->text() : QString();
    f.netPrice = m_netPrice;
    f.isActive = m_isActive;
    f.enableInventoryTracking = m_enableInventoryTracking;
    f.isDangerousGoods = m_isDangerousGoods;
    f.descriptionEn = m_descriptionEn;
    f.descriptionAr = m_descriptionAr;
    f.classification = m_classification;
    f.brand = m_brand;
    f.productType = m_productType;
    f.savedAsDigital = savedAsDigital();
    if (m_entity && f.editing) {
        f.storedShortDescriptionEn = m_entity->shortDescriptionEn;
        f.storedShortDescriptionAr = m_entity->shortDescriptionAr;
    }
    if (m_meansAnswered && !m_meansFailed && m_allowedMeansKnown) f.allowedMeanIds = allowedMeansToSend();
    if (m_digitalFiles && digital()) {
        const catalog::DigitalFilesSectionState& files = m_digitalFiles->state();
        f.files = {.shown = true,
                   .busy = files.isBusy(),
                   .failed = files.hasFailedFiles(),
                   .any = files.hasAnyFile()};
    }
    return f;
}

QCoro::Task<> AddEditProduct::submit() {
    if (!formBuilt() || m_saving || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<AddEditProduct> self(this);
    const S s = S::current();
    const bool editing = m_mode == AddEditMode::edit;
    auto checked = checkProduct(form(), s);
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    ProductEntity record = checked.request();
    if (const Checked<QList<ProductOptionEntity>> options = m_options.check(s); !options) {
        showFieldProblem(this, options.problem());
        co_return;
    }
    // A product stored as a digital one has its files already: a new one, or one that becomes digital,
    // sends those picked.
    const bool sendsFiles = digital() && !savedAsDigital();
    m_saving = true;
    LoadingHold hold(this);
    const std::optional<QString> photos = co_await m_options.uploadPendingPhotos(s);
    if (!self) co_return;
    m_saving = false;
    if (photos) {
        hold.release();
        if (!photos->isEmpty()) toastErrorShow(*photos);
        co_return;
    }
    record.options = m_options.payload();
    record.specificationValues = m_specifications.filledValues();
    record.newSpecifications = m_specifications.touchedSpecifications();
    m_saving = true;
    std::optional<qint64> productId;
    bool saved = false;
    if (editing) {
        const auto updated = co_await api::APICaller::instance().products().updateProduct(record);
        if (!self) co_return;
        saved = !updated.failed();
        productId = record.id.value_or(0);
    } else {
        const auto created = co_await api::APICaller::instance().products().createNewProduct(record);
        if (!self) co_return;
        saved = !created.failed();
        if (saved && created.entity()) productId = created.entity()->id;
    }
    if (!saved) {
        m_saving = false;
        co_return;
    }
    bool mediaOk = true;
    if (m_imagesChanged && productId) mediaOk = co_await updateMedia(*productId);
    if (!self) co_return;
    // An edited product is saved: the next Submit saves it again and sends the photos that remain.
    if (editing && !mediaOk) {
        m_saving = false;
        co_return;
    }
    QList<catalog::PendingDigitalFile> failed;
    if (sendsFiles && productId && m_digitalFiles) {
        const bool activate = m_isActive.value_or(true);
        failed = co_await m_digitalFiles->state().uploadPendingFiles(*productId, activate);
        if (!self) co_return;
    }
    m_saving = false;
    if (productId && (!mediaOk || !failed.isEmpty())) {
        hold.release();
        reopenAfterPartialSave(*productId, failed);
        co_return;
    }
    hold.release();
    if (Router* router = Router::root()) router->back(true);
    toastSuccessShow(editing ? S::current().ADDEDITPRODUCT_productEditedSuccessfully()
                             : S::current().ADDEDITPRODUCT_addedSuccessfully());
}

QCoro::Task<bool> AddEditProduct::updateMedia(qint64 productId) {
    QPointer<AddEditProduct> self(this);
    api::ProductEndpoints& calls = api::APICaller::instance().products();
    const QList<MediaEntity> before = m_images;
    for (const MediaEntity& entry : before) {
        if (!entry.markedForDelete || entry.photoID.value_or(0) <= 0) continue;
        const qint64 photoId = *entry.photoID;
        const auto deleted = co_await calls.deleteProductPhoto(photoId);
        if (!self) co_return false;
        if (deleted.failed()) co_return false;
    }
    m_images.removeIf([](const MediaEntity& entry) { return entry.markedForDelete; });
    if (m_gallery) m_gallery->redraw();
    for (int k = 0; k < m_images.size(); ++k) {
        const MediaEntity entry = m_images[k];
        if (entry.markedForAddBytes) {
            api::ProductPhotoRequest photo{.productId = productId,
                                           .photoBytes = media::bytesOfList(*entry.markedForAddBytes),
                                           .fileExtension = getExtension(entry),
                                           .isOuterMedia = false};
            const auto sent = co_await calls.uploadProductPhoto(photo);
            if (!self) co_return false;
            if (sent.failed() || k >= m_images.size()) co_return false;
            if (sent.entity()) m_images[k] = *sent.entity();
            m_images[k].markedForAddBytes.reset();
        } else if (!entry.markedForAddPath.isEmpty()) {
            const QString link = entry.markedForAddPath;
            std::optional<MediaEntity> stored;
            if (entry.mediaType == 1) {
                api::ProductPhotoRequest photo{
                    .productId = productId, .isOuterMedia = true, .outerMediaLink = link};
                const auto sent = co_await calls.uploadProductPhoto(photo);
                if (!self) co_return false;
                if (sent.failed()) co_return false;
                if (sent.entity()) stored = *sent.entity();
            } else if (entry.mediaType == 2) {
                const auto sent = co_await calls.uploadProductVideo(link, productId);
                if (!self) co_return false;
                if (sent.failed()) co_return false;
                if (sent.entity()) stored = *sent.entity();
            } else {
                continue;
            }
            if (k >= m_images.size()) co_return false;
            if (stored) m_images[k] = *stored;
            m_images[k].markedForAddPath = QString();
        }
    }
    if (m_gallery) m_gallery->redraw();
    const QList<qint64> order = storedPhotoIds(m_images);
    if (!order.isEmpty()) {
        const auto arranged = co_await calls.reArrangeProductPhotos(order, productId);
        if (!self) co_return false;
        if (arranged.failed()) co_return false;
    }
    co_return true;
}

void AddEditProduct::reopenAfterPartialSave(qint64 productId, QList<catalog::PendingDigitalFile> failed) {
    ProductCreateHandOver::put(productId, {.images = unsentImages(m_images),
                                           .failedFiles = std::move(failed),
                                           .isActive = m_isActive.value_or(true)});
    Router* router = Router::root();
    const QString message = S::current().ADDEDITPRODUCT_someUploadsFailed();
    if (!router) {
        toastErrorShow(message);
        return;
    }
    // The opener learns that the product changed (the list reloads); the edit page of the product takes
    // its place and the hand-over.
    router->back(true);
    router->push(Routes::withId(QStringLiteral("/products/:id/edit"), productId));
    toastErrorShow(message);
}

} // namespace velmora::products

#include "moc_add_edit_product.cpp"
