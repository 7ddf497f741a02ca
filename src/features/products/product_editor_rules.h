#pragma once

// What the product editor decides without pixels: the prices with and without VAT, how numbers are
// written back into the fields, the labels of the restricted payment methods, the checks of a save and
// the product record it sends, which photos a copy downloads and which a partial save leaves unsent, and
// the hand-over that such a save keeps for the next edit page of the product.

#include "core/checked.h"
#include "features/catalog/digital_files.h"
#include "models/commerce/product_records.h"
#include "models/store/payment_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class S;

namespace products {

// The product type of digital products: they need a file, and carry no weight, size or dangerous mark.
inline constexpr qint64 kDigitalTypeId = 3;
inline constexpr int kShortDescriptionMax = 150;

// What a partial save leaves for the edit page of the product: the photos and links not sent, the digital
// files that did not upload, and the merchant's choice on the activation switch. Kept in memory by
// product id until that page takes it.
struct ProductCreateHandOver {
    QList<MediaEntity> images;
    QList<catalog::PendingDigitalFile> failedFiles;
    bool isActive = true;

    // Stores the hand-over under the id (replacing an earlier one) and returns it.
    static ProductCreateHandOver put(qint64 productId, ProductCreateHandOver handOver);
    // Removes and returns the hand-over of the id, or nothing.
    [[nodiscard]] static std::optional<ProductCreateHandOver> take(qint64 productId);
    // Forgets every hand-over (sign-out, tests).
    static void clearAll();
};

// ---- Numbers ----------------------------------------------------------------------------------------------

// The shortest decimal text that reads back as the same number, always with a point ("12.5", "10.0");
// empty for none.
[[nodiscard]] QString shortestDecimal(std::optional<double> value);
// The number in fixed notation with the store currency's decimals ("11.500").
[[nodiscard]] QString fixedAmount(double value, int decimals);
// The text as a number, or nothing when it does not read as one (white space around it is allowed).
[[nodiscard]] std::optional<double> readNumber(const QString& text);
// The classification's percentage, 0 without one.
[[nodiscard]] qint64 taxOf(const std::optional<ClassificationEntity>& classification);
[[nodiscard]] double withTax(double net, qint64 tax);
[[nodiscard]] double withoutTax(double gross, qint64 tax);

// ---- Labels and small rules -------------------------------------------------------------------------------

// "Gateway - Method", the method alone for the store's own gateway (id 1) or without one, the gateway
// alone without a title; in the interface language.
[[nodiscard]] QString restrictedMeanLabel(const MerchantPaymentMeanEntity& mean, bool english);
// The short description to send: the trimmed text, "" for one the merchant cleared, nothing when neither
// the field nor the stored product has one.
[[nodiscard]] std::optional<QString> shortDescriptionForSave(const QString& field,
                                                             const std::optional<QString>& stored);
// The SEO line reads "Custom" when a language of the store has its own title or description.
[[nodiscard]] bool seoIsCustom(const std::optional<QString>& titleEn, const std::optional<QString>& titleAr,
                               const std::optional<QString>& descriptionEn,
                               const std::optional<QString>& descriptionAr);
// The picked file's name without its folders, whichever separator the path uses.
[[nodiscard]] QString pickedFileName(const QString& path);
// The last part of an address's path, cut at its query.
[[nodiscard]] QString fileNameOfAddress(const QString& address);

// ---- Photos -----------------------------------------------------------------------------------------------

struct CopiedImages {
    QList<MediaEntity> images; // new entries, in the source's order
    QList<int> downloads;      // the positions whose picture must be downloaded
};
// A copy's photos: stored pictures become new uploads once downloaded, links and videos new links.
[[nodiscard]] CopiedImages copiedImages(const QList<MediaEntity>& source);
// The entries still to send after a partial save: not marked for deletion, holding bytes or a link.
[[nodiscard]] QList<MediaEntity> unsentImages(const QList<MediaEntity>& images);
// The stored ids above 0, in list order: the display order sent after the media steps.
[[nodiscard]] QList<qint64> storedPhotoIds(const QList<MediaEntity>& images);

// ---- The save ---------------------------------------------------------------------------------------------

// What the form holds when Submit is pressed.
struct ProductForm {
    bool editing = false;
    QString id;
    QString nameEn;
    QString nameAr;
    QString shortDescriptionEn;
    QString shortDescriptionAr;
    QString price;
    QString internalBarcode;
    QString externalBarcode;
    QString weight;
    QString length;
    QString width;
    QString height;
    std::optional<double> netPrice;
    std::optional<bool> isActive;
    bool enableInventoryTracking = true;
    bool isDangerousGoods = false;
    QString descriptionEn;
    QString descriptionAr;
    std::optional<ClassificationEntity> classification;
    std::optional<BrandEntity> brand;
    std::optional<ProductTypeEntity> productType;
    bool savedAsDigital = false; // editing a product whose stored type is digital
    std::optional<QString> storedShortDescriptionEn;
    std::optional<QString> storedShortDescriptionAr;
    // The allowed methods to send; nothing when the methods or the product's choice are not known.
    std::optional<QList<qint64>> allowedMeanIds;
    // The digital files section, when it is shown.
    struct Files {
        bool shown = false;
        bool busy = false;
        bool failed = false;
        bool any = false;
    } files;

    [[nodiscard]] bool digital() const { return productType && productType->id == kDigitalTypeId; }
    [[nodiscard]] bool becomingDigital() const { return digital() && !savedAsDigital; }
};

// What the merchant types and chooses on the form, compared with what the page opened with to tell whether
// leaving loses something. The image and video links typed in the link dialog count, and so does any edit
// of the option groups (sent with the record); the photos picked from files and the payment methods are
// saved by steps of their own and do not.
struct ProductEntries {
    QStringList texts; // names, short descriptions, price, barcodes, weight and size, descriptions
    QStringList links; // the links added and not sent yet, in the gallery's order
    std::optional<bool> isActive;
    bool enableInventoryTracking = true;
    bool isDangerousGoods = false;
    std::optional<qint64> classificationId;
    std::optional<qint64> brandId;
    std::optional<qint64> productTypeId;
    bool optionsChanged = false; // the option groups differ from the ones the section loaded
    friend bool operator==(const ProductEntries&, const ProductEntries&) = default;
};
[[nodiscard]] ProductEntries entriesOf(const ProductForm& form, const QList<MediaEntity>& images);

// The checks of an edit or a create, in their order, then the record to send (without the option
// groups and specifications, which the embedded editors give). An upload still running is a wait.
[[nodiscard]] Checked<ProductEntity> checkProduct(const ProductForm& form, const S& s);

} // namespace products
} // namespace velmora
