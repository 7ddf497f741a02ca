#pragma once

// The product editor ("/products/add", "/products/:id/edit", "/products/:id/copy"): the merchant creates
// a product, edits one, or creates one that starts as a copy of another. It loads the product types, the
// payment methods restricted to chosen products and (when opened by id alone) the product, fills the
// form, and on Submit checks it and saves the product with its photos, video links, option groups,
// specifications and digital files. A save that stored the product but not all of its photos or files
// replaces the page by the product's edit page, which takes over what was not sent.

#include "features/catalog/option_groups.h"
#include "features/catalog/specifications.h"
#include "features/products/product_editor_rules.h"
#include "models/commerce/product_records.h"
#include "models/store/payment_records.h"
#include "models/store/seo_records.h"
#include "navigation/editor_page.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace velmora {

class CustomSwitch;
class CustomTextField;
class Header;
class SubmitButton;
class TitleWidget;
class WizardDropdown;

namespace catalog {
class DigitalFilesSection;
class ProductOptionsManager;
class SelectorField;
class SpecificationsManager;
} // namespace catalog

namespace media {
class CustomReorderableImagesPicker;
}

namespace richeditor {
class HtmlContentField;
}

namespace products {

using richeditor::HtmlContentField;

class AddEditProduct : public QWidget {
    Q_OBJECT
public:
    AddEditProduct(AddEditMode mode, std::optional<ProductEntity> entity, std::optional<qint64> productId,
                   QWidget* parent = nullptr);
    ~AddEditProduct() override;

    [[nodiscard]] AddEditMode mode() const { return m_mode; }
    [[nodiscard]] bool isCreatingNew() const { return m_mode != AddEditMode::edit; }
    [[nodiscard]] bool isCopying() const { return m_mode == AddEditMode::copy; }
    [[nodiscard]] QString displayTitle() const;

    // What the page holds.
    [[nodiscard]] const std::optional<ProductEntity>& entity() const { return m_entity; }
    [[nodiscard]] bool formBuilt() const { return m_nameEn != nullptr; }
    // The typed or chosen values differ from the ones the page opened with.
    [[nodiscard]] bool hasChanges() const { return m_page && m_page->dirty(); }
    [[nodiscard]] bool typesAnswered() const { return m_typesAnswered; }
    [[nodiscard]] bool meansAnswered() const { return m_meansAnswered; }
    [[nodiscard]] bool allowedMeansKnown() const { return m_allowedMeansKnown; }
    [[nodiscard]] const QList<qint64>& allowedMeanIds() const { return m_allowedMeanIds; }
    [[nodiscard]] const QList<ProductTypeEntity>& productTypes() const { return m_productTypes; }
    [[nodiscard]] const std::optional<ProductTypeEntity>& productType() const { return m_productType; }
    [[nodiscard]] const std::optional<ClassificationEntity>& classification() const {
        return m_classification;
    }
    [[nodiscard]] const std::optional<BrandEntity>& brand() const { return m_brand; }
    [[nodiscard]] std::optional<bool> isActive() const { return m_isActive; }
    [[nodiscard]] bool enableInventoryTracking() const { return m_enableInventoryTracking; }
    [[nodiscard]] std::optional<double> netPrice() const { return m_netPrice; }
    [[nodiscard]] const QString& descriptionEn() const { return m_descriptionEn; }
    [[nodiscard]] const QString& descriptionAr() const { return m_descriptionAr; }
    [[nodiscard]] QList<MediaEntity>& images() { return m_images; }
    [[nodiscard]] bool imagesChanged() const { return m_imagesChanged; }
    [[nodiscard]] bool digital() const;
    [[nodiscard]] bool savedAsDigital() const;
    [[nodiscard]] catalog::SpecificationsManagerController& specifications() { return m_specifications; }
    [[nodiscard]] catalog::ProductOptionsManagerController& options() { return m_options; }
    // The form as Submit reads it.
    [[nodiscard]] ProductForm form() const;
    // What leaving the page would lose, against what it opened with.
    [[nodiscard]] ProductEntries entries() const;

    // Its parts.
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomSwitch* activeSwitch() const { return m_active; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* dateField() const { return m_date; }
    [[nodiscard]] CustomTextField* nameEnField() const { return m_nameEn; }
    [[nodiscard]] CustomTextField* nameArField() const { return m_nameAr; }
    [[nodiscard]] CustomTextField* shortEnField() const { return m_shortEn; }
    [[nodiscard]] CustomTextField* shortArField() const { return m_shortAr; }
    [[nodiscard]] CustomTextField* internalBarcodeField() const { return m_internalBarcode; }
    [[nodiscard]] CustomTextField* externalBarcodeField() const { return m_externalBarcode; }
    [[nodiscard]] CustomTextField* priceField() const { return m_price; }
    [[nodiscard]] CustomTextField* vatPriceField() const { return m_vatPrice; }
    [[nodiscard]] CustomTextField* weightField() const { return m_weight; }
    [[nodiscard]] CustomTextField* lengthField() const { return m_length; }
    [[nodiscard]] CustomTextField* widthField() const { return m_width; }
    [[nodiscard]] CustomTextField* heightField() const { return m_height; }
    [[nodiscard]] QWidget* dimensionsRow() const { return m_dimensions; }
    [[nodiscard]] WizardDropdown* typeField() const { return m_type; }
    [[nodiscard]] CustomSwitch* trackingSwitch() const { return m_tracking; }
    [[nodiscard]] CustomSwitch* dangerousSwitch() const { return m_dangerous; }
    [[nodiscard]] catalog::SelectorField* classificationField() const { return m_classificationField; }
    [[nodiscard]] catalog::SelectorField* brandField() const { return m_brandField; }
    [[nodiscard]] catalog::SelectorField* seoField() const { return m_seoField; }
    [[nodiscard]] HtmlContentField* descriptionEnField() const { return m_descriptionEnField; }
    [[nodiscard]] HtmlContentField* descriptionArField() const { return m_descriptionArField; }
    [[nodiscard]] catalog::DigitalFilesSection* digitalFilesSection() const { return m_digitalFiles; }
    [[nodiscard]] QWidget* restrictedMeansSection() const { return m_meansSection; }
    [[nodiscard]] const QList<CustomSwitch*>& restrictedMeanSwitches() const { return m_meanSwitches; }
    [[nodiscard]] catalog::SpecificationsManager* specificationsSection() const {
        return m_specificationsView;
    }
    [[nodiscard]] catalog::ProductOptionsManager* optionsSection() const { return m_optionsView; }
    [[nodiscard]] media::CustomReorderableImagesPicker* gallery() const { return m_gallery; }
    [[nodiscard]] QAbstractButton* addImageButton() const { return m_addImage; }
    [[nodiscard]] QAbstractButton* addVideoButton() const { return m_addVideo; }

    // What the controls do.
    void chooseClassification(const ClassificationEntity& classification);
    void chooseBrand(const BrandEntity& brand);
    void chooseType(int index);
    void setTracking(bool on);
    void setActive(bool on);
    void setMeanAllowed(qint64 meanId, bool allowed);
    void priceTyped(const QString& text);
    void vatPriceTyped(const QString& text);
    void appendScanned(CustomTextField* field, const QString& code);
    void uploadImages();
    QCoro::Task<> addByLink(int kind); // 1: an image link, 2: a video link
    void openDescription(bool arabic);
    QCoro::Task<> openSeo();
    QCoro::Task<> pickClassification();
    QCoro::Task<> pickBrand();

    // Submit: an edit in edit mode, a create in add and copy modes, then the photos and the digital files.
    // A product saved with some of them unsent opens on its edit page with what remains; an edit whose
    // photos failed stays open, for the next Submit to send them.
    QCoro::Task<> submit();
    // Deletions, uploads, links and the display order; true when every step went.
    QCoro::Task<bool> updateMedia(qint64 productId);

private:
    QCoro::Task<> getProductTypes();
    QCoro::Task<> getRestrictedPaymentMeans();
    QCoro::Task<> start();
    QCoro::Task<> hydrateAllowedPaymentMeans();
    QCoro::Task<> prepareCopiedImages(QList<MediaEntity> source);
    void getImages();
    void populateFromEntity();
    void applyCreateHandOver();
    void selectTypeWhenKnown();
    void reopenAfterPartialSave(qint64 productId, QList<catalog::PendingDigitalFile> failed);
    [[nodiscard]] std::optional<qint64> sourceProductId() const;
    [[nodiscard]] QList<qint64> allowedMeansToSend() const;

    void buildForm();
    QWidget* buildMainSection(QWidget* parent);
    QWidget* buildPhotos(QWidget* parent);
    void ensureDigitalFiles();
    void redrawMain();
    void redrawMeans();
    void redrawTypes();
    void redrawVatField();
    void refreshDescriptions();
    void refreshSeo();
    void applyReadOnly();
    void retranslate();

    AddEditMode m_mode;
    std::optional<ProductEntity> m_entity;
    std::optional<qint64> m_productId;

    std::optional<double> m_netPrice;
    std::optional<bool> m_isActive;
    bool m_enableInventoryTracking = true;
    bool m_trackingSwitchedOffForDigital = false;
    bool m_isDangerousGoods = false;
    QString m_descriptionEn;
    QString m_descriptionAr;
    std::optional<ClassificationEntity> m_classification;
    std::optional<BrandEntity> m_brand;
    QList<ProductTypeEntity> m_productTypes;
    std::optional<ProductTypeEntity> m_productType;
    bool m_typesAnswered = false;
    bool m_typeChosen = false;
    QList<MediaEntity> m_images;
    bool m_imagesChanged = false;
    bool m_meansAnswered = false;
    bool m_meansFailed = true;
    QList<MerchantPaymentMeanEntity> m_restrictedMeans;
    QList<qint64> m_allowedMeanIds; // in the order they were allowed, each once
    bool m_allowedMeansKnown = false;
    bool m_hydrating = false;
    std::optional<SeoItemEntity> m_editedSeo;
    catalog::SpecificationsManagerController m_specifications;
    catalog::ProductOptionsManagerController m_options;
    std::optional<ProductCreateHandOver> m_handOver;
    bool m_saving = false;
    // Built with the form: what it opened with, and the leave guard.
    EditorPage<ProductEntries, ProductEntity>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    QWidget* m_host = nullptr;
    CustomSwitch* m_active = nullptr;
    SubmitButton* m_submit = nullptr;
    QList<QWidget*> m_editControls; // what a member who may only view the page cannot use
    CustomTextField* m_id = nullptr;
    CustomTextField* m_date = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    HtmlContentField* m_descriptionEnField = nullptr;
    HtmlContentField* m_descriptionArField = nullptr;
    CustomTextField* m_shortEn = nullptr;
    CustomTextField* m_shortAr = nullptr;
    CustomTextField* m_internalBarcode = nullptr;
    CustomTextField* m_externalBarcode = nullptr;
    QLabel* m_internalHelp = nullptr;
    QLabel* m_externalHelp = nullptr;
    catalog::SelectorField* m_classificationField = nullptr;
    catalog::SelectorField* m_brandField = nullptr;
    catalog::SelectorField* m_seoField = nullptr;
    CustomTextField* m_price = nullptr;
    CustomTextField* m_vatPrice = nullptr;
    QLabel* m_vatHelp = nullptr;
    CustomTextField* m_weight = nullptr;
    CustomTextField* m_length = nullptr;
    CustomTextField* m_width = nullptr;
    CustomTextField* m_height = nullptr;
    QWidget* m_dimensions = nullptr;
    WizardDropdown* m_type = nullptr;
    CustomSwitch* m_tracking = nullptr;
    QLabel* m_trackingHelp = nullptr;
    CustomSwitch* m_dangerous = nullptr;
    QLabel* m_dangerousHelp = nullptr;
    QWidget* m_digitalBox = nullptr;
    Header* m_digitalHeader = nullptr;
    catalog::DigitalFilesSection* m_digitalFiles = nullptr;
    QWidget* m_meansSection = nullptr;
    QVBoxLayout* m_meansColumn = nullptr;
    QList<CustomSwitch*> m_meanSwitches;
    catalog::SpecificationsManager* m_specificationsView = nullptr;
    catalog::ProductOptionsManager* m_optionsView = nullptr;
    Header* m_photosHeader = nullptr;
    media::CustomReorderableImagesPicker* m_gallery = nullptr;
    QAbstractButton* m_addImage = nullptr;
    QAbstractButton* m_addVideo = nullptr;
};

} // namespace products
} // namespace velmora
