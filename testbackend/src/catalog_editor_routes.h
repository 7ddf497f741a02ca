#pragma once

// What the product form's editors ask of the demo store: its brands (two with a logo), the products
// search of the form fields (names in either language, case-blind, at most twenty), the option groups of
// the merchant's library with their values (sizes, gift wrapping, bottle colours, engraving pictures) and
// the products each is linked to, a library search by group or value name, and the upload of an option
// value's picture, which answers an address under "/catalog/option-photos/". The classifications'
// specifications (list and typed ones, in both languages), a product's answers and the merchant's
// library of specifications with its search; the digital files of the digital products (generated
// multi-page PDFs, their page count read from the document), uploaded, renamed, given preview pages and
// an access mode, reordered and deleted (the last file's delete switches the product off), and a picture
// of each page. A member whose role only views the area may read; a change is refused
// with error code 1403 and the area "ecommerce.products".
// Kept in the store file: the brands, option groups and specifications, the products' detail answers, the
// digital files (their records and bytes) and the option pictures (kept files).

#include "core/json.h"
#include "kept_files.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
struct RecordedRequest;
struct Answer;

class CatalogEditorRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kBrandsPath = "/api/Brand/GetAllBrands";
    static constexpr const char* kSearchPath = "/api/Product/SearchProductsForDashboard";
    static constexpr const char* kProductOptionsPath = "/api/Product/GetProductOptions";
    static constexpr const char* kLibraryPath = "/api/Product/GetMerchantOptionGroups";
    static constexpr const char* kOptionPhotoPath = "/api/Product/UploadProductOptionPhoto";
    static constexpr const char* kOptionPhotosPrefix = "/catalog/option-photos/";
    static constexpr const char* kClassificationSpecsPath =
        "/api/Classification/GetClassificationSpecifications";
    static constexpr const char* kProductSpecsPath = "/api/Product/GetProductSpecifications";
    static constexpr const char* kSpecLibraryPath = "/api/Classification/GetMerchantSpecifications";
    static constexpr const char* kFilesPath = "/api/DigitalProducts/GetFilesByProduct";
    static constexpr const char* kUploadFilePath = "/api/DigitalProducts/UploadFile";
    static constexpr const char* kUpdateFilePath = "/api/DigitalProducts/UpdateFile";
    static constexpr const char* kReorderFilesPath = "/api/DigitalProducts/ReorderFiles";
    static constexpr const char* kDeleteFilePath = "/api/DigitalProducts/DeleteFile";
    static constexpr const char* kThumbnailPath = "/api/DigitalProducts/PageThumbnail";
    static constexpr const char* kArea = "ecommerce.products";

    CatalogEditorRoutes(TestBackend& backend, CatalogRoutes& catalog);

    [[nodiscard]] static Json demoBrands();
    [[nodiscard]] static Json demoOptionGroups();
    // The library of specifications, each with "classificationIds" (not sent).
    [[nodiscard]] static Json demoSpecifications();
    // A PDF of `pages` pages, each with its number on it.
    [[nodiscard]] static QByteArray pdfOf(int pages, const QString& title);
    // The pages of a PDF, by its page objects.
    [[nodiscard]] static int pageCount(const QByteArray& pdf);

    Json brands;                 // what the routes serve (tests may change them)
    Json optionGroups;           // the library, each group with "productIds" (not sent) and its values
    Json specifications;         // the library of specifications
    QHash<qint64, Json> answers; // product id: its detail answers
    Json digitalFiles;           // every stored file, with its "productId"
    static constexpr qint64 kSeededFilesAfter = 900; // the seeded files' ids follow it
    KeptFiles files; // the option pictures and digital files sent, across a restart

    // The listed properties a save sends for a classification, kept in the library: one with a temporary
    // (negative) id or none joins it under an id of its own, a known one takes the names, type and values
    // sent; each is the classification's, in the order sent. `whole`: the list is every property of the
    // classification, and one left out of it is the classification's no longer. Answers the ids given for
    // the temporary ones (of properties and of their values), by the id sent.
    QHash<qint64, qint64> keepSpecifications(qint64 classificationId, const Json& sent, bool whole);
    // A product's answers as sent, their temporary ids replaced by those given; answers what is kept.
    Json keepAnswers(qint64 productId, const Json& sent, const QHash<qint64, qint64>& given);
    // A product's option groups as sent: a new group (a temporary id or none) and a new value join the
    // library under ids of their own, a known group takes what was sent (it is shared: every product that
    // has it shows the change); the product is linked to the groups sent and to no other. Answers the
    // groups as kept.
    Json keepOptionGroups(qint64 productId, const Json& sent);
    // A group's value pictures as the library keeps them: an address of this store by its path, so that
    // the next start (on another port) still serves them.
    static void keepPictures(Json& group);
    // The products of the store a group is linked to: a deleted product no longer counts, also when the
    // group still names it.
    [[nodiscard]] qint64 usersOf(const Json& group) const;
    // A group as an answer shows it: without its products but with their count, its value pictures at the
    // request's origin.
    [[nodiscard]] Json shownGroup(Json group, const QString& origin) const;

private:
    [[nodiscard]] Json groupsFor(const Json& groups, const QString& origin) const;

    [[nodiscard]] Json specificationsOf(qint64 classificationId) const;
    [[nodiscard]] Answer uploadFile(const RecordedRequest& request);
    [[nodiscard]] Answer updateFile(const RecordedRequest& request);
    void seedFiles();

    CatalogRoutes& m_catalog;
    QHash<qint64, QByteArray> m_fileBytes;
    LastIds& m_ids;
    QHash<QString, QByteArray> m_uploaded;
};

} // namespace velmora::testbackend
