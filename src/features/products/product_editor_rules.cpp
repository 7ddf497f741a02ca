#include "features/products/product_editor_rules.h"

#include "core/store_languages.h"
#include "l10n/s.h"
#include "models/commerce/product_price.h"
#include "session/signed_in_session.h"

#include <QLocale>
#include <QUrl>

#include <cmath>

namespace velmora::products {

namespace product_editor_rules {

QHash<qint64, ProductCreateHandOver>& handOvers() {
    static QHash<qint64, ProductCreateHandOver> store;
    return store;
}

bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

} // namespace product_editor_rules

ProductCreateHandOver ProductCreateHandOver::put(qint64 productId, ProductCreateHandOver handOver) {
    product_editor_rules::handOvers().insert(productId, handOver);
    return handOver;
}

std::optional<ProductCreateHandOver> ProductCreateHandOver::take(qint64 productId) {
    auto& store = product_editor_rules::handOvers();
    const auto found = store.constFind(productId);
    if (found == store.cend()) return std::nullopt;
    ProductCreateHandOver handOver = *found;
    store.erase(found);
    return handOver;
}

void ProductCreateHandOver::clearAll() {
    product_editor_rules::handOvers().clear();
}

QString shortestDecimal(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return {};
    // The shortest text that reads back as the same double, in plain notation.
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e')) text = QString::number(*value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
            text.chop(1);
        return text;
    }
    return text + QLatin1String(".0");
}

QString fixedAmount(double value, int decimals) {
    // Rounded as every price is shown (models/commerce/product_price.h): the decimal the double stands for,
    // half away from zero.
    const std::optional<Decimal> exact = Decimal::fromDouble(value);
    return exact ? exact->toStringAsFixed(std::max(0, decimals)) : QString();
}

std::optional<double> readNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

qint64 taxOf(const std::optional<ClassificationEntity>& classification) {
    return classification ? classification->taxPercentage.value_or(0) : 0;
}

double withTax(double net, qint64 tax) {
    const std::optional<Decimal> exact = Decimal::fromDouble(net);
    return exact ? withVat(*exact, tax).toDouble() : net;
}

double withoutTax(double gross, qint64 tax) {
    return gross / (double(tax) / 100.0 + 1.0);
}

QString restrictedMeanLabel(const MerchantPaymentMeanEntity& mean, bool english) {
    QString gateway;
    if (mean.getwayMean && mean.getwayMean->paymentGetwayId != 1 && mean.getwayMean->paymentGetway) {
        const PaymentGatewayEntity& g = *mean.getwayMean->paymentGetway;
        gateway = (english ? g.getwayNameEn : g.getwayNameAr).value_or(QString());
    }
    QString title;
    if (mean.paymentMean)
        title = (english ? mean.paymentMean->titleEn : mean.paymentMean->titleAr).value_or(QString());
    if (gateway.isEmpty()) return title;
    if (title.isEmpty()) return gateway;
    return gateway + QLatin1String(" - ") + title;
}

std::optional<QString> shortDescriptionForSave(const QString& field, const std::optional<QString>& stored) {
    const QString text = field.trimmed();
    if (!text.isEmpty() || (stored && !stored->isEmpty())) return text;
    return std::nullopt;
}

bool seoIsCustom(const std::optional<QString>& titleEn, const std::optional<QString>& titleAr,
                 const std::optional<QString>& descriptionEn, const std::optional<QString>& descriptionAr) {
    using product_editor_rules::blank;
    if (StoreLanguages::hasEnglish() && (!blank(titleEn) || !blank(descriptionEn))) return true;
    return StoreLanguages::hasArabic() && (!blank(titleAr) || !blank(descriptionAr));
}

QString pickedFileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString fileNameOfAddress(const QString& address) {
    QString path = address;
    if (const qsizetype query = path.indexOf(u'?'); query >= 0) path.truncate(query);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

CopiedImages copiedImages(const QList<MediaEntity>& source) {
    CopiedImages out;
    for (const MediaEntity& from : source) {
        MediaEntity copy;
        copy.mediaType = from.mediaType.value_or(1);
        copy.isOuterMedia = from.isOuterMedia.value_or(false);
        copy.originalFileName = from.originalFileName;
        copy.imageURLString = from.imageURLString;
        const QString address = from.imageURLString.value_or(QString());
        const bool video = copy.mediaType == 2;
        // Links and videos are posted again as links; stored pictures are downloaded and uploaded anew.
        if ((video || *copy.isOuterMedia) && !address.isEmpty()) copy.markedForAddPath = address;
        if (!video && !*copy.isOuterMedia && !address.isEmpty()) out.downloads.append(int(out.images.size()));
        out.images.append(copy);
    }
    return out;
}

QList<MediaEntity> unsentImages(const QList<MediaEntity>& images) {
    QList<MediaEntity> out;
    for (const MediaEntity& m : images)
        if (!m.markedForDelete && (m.markedForAddBytes || !m.markedForAddPath.isEmpty())) out.append(m);
    return out;
}

QList<qint64> storedPhotoIds(const QList<MediaEntity>& images) {
    QList<qint64> ids;
    for (const MediaEntity& m : images)
        if (m.photoID && *m.photoID > 0) ids.append(*m.photoID);
    return ids;
}

ProductEntries entriesOf(const ProductForm& f, const QList<MediaEntity>& images) {
    QStringList links;
    for (const MediaEntity& m : images)
        if (!m.markedForDelete && !m.markedForAddPath.isEmpty()) links.append(m.markedForAddPath);
    return {.texts = {f.nameEn, f.nameAr, f.shortDescriptionEn, f.shortDescriptionAr, f.price,
                      f.internalBarcode, f.externalBarcode, f.weight, f.length, f.width, f.height,
                      f.descriptionEn, f.descriptionAr},
            .links = links,
            .isActive = f.isActive,
            .enableInventoryTracking = f.enableInventoryTracking,
            .isDangerousGoods = f.isDangerousGoods,
            .classificationId = f.classification ? f.classification->id : std::nullopt,
            .brandId = f.brand ? f.brand->id : std::nullopt,
            .productTypeId = f.productType ? f.productType->id : std::nullopt};
}

Checked<ProductEntity> checkProduct(const ProductForm& f, const S& s) {
    const bool english = StoreLanguages::hasEnglish();
    const bool arabic = StoreLanguages::hasArabic();
    const auto error = [](const char* field, const QString& message) {
        return FieldProblem{QLatin1String(field), message};
    };
    if (f.editing) {
        if (f.digital() && f.files.busy)
            return FieldProblem{QStringLiteral("digitalFiles"), s.ADDEDITPRODUCT_digitalFilesWait(), true};
        if (f.digital() && f.isActive.value_or(true) && f.files.failed)
            return error("digitalFiles", s.ADDEDITPRODUCT_digitalFilesFixFailedFirst());
        if (f.becomingDigital() && (!f.files.shown || !f.files.any))
            return error("digitalFiles", s.ADDEDITPRODUCT_digitalFilesNeedOne());
        if (english && f.nameEn.isEmpty())
            return error("nameEn", s.ADDEDITPRODUCT_pleaseFillEnglishProductName());
        if (arabic && f.nameAr.isEmpty())
            return error("nameAr", s.ADDEDITPRODUCT_pleaseFillArabicProductName());
        if (!f.classification) return error("classification", s.ADDEDITPRODUCT_pleaseSelectAClassification());
        if (f.price.isEmpty()) return error("price", s.ADDEDITPRODUCT_pleaseFillProductPrice());
    } else {
        if (english && f.nameEn.isEmpty()) return error("nameEn", s.ADDEDITPRODUCT_fillProductNameEn());
        if (arabic && f.nameAr.isEmpty()) return error("nameAr", s.ADDEDITPRODUCT_fillProductNameAr());
        if (!f.classification) return error("classification", s.ADDEDITPRODUCT_chooseClassification());
        if (f.price.isEmpty()) return error("price", s.ADDEDITPRODUCT_fillProductPrice());
        if (f.digital() && (!f.files.shown || !f.files.any))
            return error("digitalFiles", s.ADDEDITPRODUCT_digitalFilesNeedOne());
    }
    ProductEntity p;
    if (f.editing) {
        bool ok = false;
        const qint64 id = f.id.trimmed().toLongLong(&ok);
        if (!ok) return error("productId", s.ADDEDITPRODUCT_cantFindProductId());
        p.id = id;
    }
    const session::SignedInState& store = session::signedIn();
    p.classificationID = f.classification->id;
    p.brandID = f.brand ? f.brand->id : std::nullopt;
    p.productNameEn = f.nameEn;
    p.productNameAr = f.nameAr;
    p.descriptionEn = f.descriptionEn;
    p.descriptionAr = f.descriptionAr;
    if (f.editing) {
        p.shortDescriptionEn = shortDescriptionForSave(f.shortDescriptionEn, f.storedShortDescriptionEn);
        p.shortDescriptionAr = shortDescriptionForSave(f.shortDescriptionAr, f.storedShortDescriptionAr);
    } else {
        p.shortDescriptionEn = f.shortDescriptionEn.trimmed();
        p.shortDescriptionAr = f.shortDescriptionAr.trimmed();
    }
    p.internalBarcode = f.internalBarcode;
    p.externalBarcode = f.externalBarcode;
    // A product that becomes digital, new or edited, stays off until the upload of its last file switches
    // it on: one whose files all fail is never left on without a file.
    const bool waitsForFiles = f.editing ? f.becomingDigital() : f.digital();
    p.isActive = waitsForFiles ? false : f.isActive.value_or(true);
    if (!f.price.trimmed().isEmpty()) p.sellingPrice = f.netPrice ? f.netPrice : readNumber(f.price);
    p.productTypeID = f.productType ? f.productType->id : std::nullopt;
    p.enableInventoryTracking = f.enableInventoryTracking;
    p.weight = readNumber(f.weight).value_or(0);
    if (store.storeDimensionsEnabled) {
        p.length = readNumber(f.length);
        p.width = readNumber(f.width);
        p.height = readNumber(f.height);
    }
    if (store.storeDangerousGoodsEnabled) p.isDangerousGoods = f.isDangerousGoods;
    p.allowedMerchantPaymentMeanIDs = f.allowedMeanIds;
    return p;
}

} // namespace velmora::products
