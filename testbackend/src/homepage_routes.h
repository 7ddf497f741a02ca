#pragma once

// The storefront homepage as the demo store serves it: its blocks (a carousel, a product list, chosen
// classifications, a picture layout, the platform's special block, customer ratings and questions) with
// their saved styles, the styles with sections of the six block departments, the product lists and
// picture advertisements the blocks show, the switch between the homepage and the products page, and
// the structure's export and import as a ZIP file. A view-only member's changes are refused.
// Kept in the store file: the homepages (blocks, product lists, advertisements); their pictures are media
// files.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace velmora::testbackend {

class CatalogRoutes;
class TestBackend;
struct RecordedRequest;

class HomepageRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kGetHomePagePath = "/api/PageDesign/GetHomePage";
    static constexpr const char* kUpdateHomePagePath = "/api/PageDesign/UpdateHomePage";
    static constexpr const char* kSetEnabledPath = "/api/PageDesign/SetHomePageEnabled";
    static constexpr const char* kImportPath = "/api/Theming/ImportHomePageStructure";
    static constexpr const char* kExportPath = "/api/Theming/ExportHomePageStructure";
    static constexpr const char* kCreateMenuListPath = "/api/MenuList/CreateMenuList";
    static constexpr const char* kUpdateMenuListPath = "/api/MenuList/UpdateMenuList";
    static constexpr const char* kCreateAdvertisePath = "/api/Advertise/CreateAdvertise";
    static constexpr const char* kUpdateAdvertisePath = "/api/Advertise/UpdateAdvertise";
    static constexpr const char* kCreateItemPath = "/api/Advertise/CreateAdvertiseItem";
    static constexpr const char* kUpdateItemPath = "/api/Advertise/UpdateAdvertiseItem";
    static constexpr const char* kDeleteItemPath = "/api/Advertise/DeleteAdvertiseItem";
    static constexpr const char* kArea = "ecommerce.homepage";

    explicit HomepageRoutes(TestBackend& backend);

    // The block departments and how many styles each offers (0 for any other table).
    [[nodiscard]] static QStringList blockDepartments();
    [[nodiscard]] static int styleCount(const QString& table);
    // The sections of a block department's style, in the platform's form.
    [[nodiscard]] static Json sectionsOf(const QString& table, qint64 style);

    // The demo store's homepage record: {"components", "menuLists", "advertises"}.
    [[nodiscard]] static Json demoHomepage();
    // The homepage as GetHomePage answers it: each block with its list (its products the catalogue's
    // as they are now) or advertisement (each picture's chosen products the same way), picture
    // addresses made absolute with `origin`.
    [[nodiscard]] Json answered(const Json& record, const QString& origin) const;

    // The request's merchant's homepage record (made on first use: the demo's for the demo merchant,
    // an empty one for any other).
    [[nodiscard]] Json& homepageOf(const RecordedRequest& request);

    // Keyed by merchant id as text.
    Json homepages = Json::object();
    // The store profile of the request's merchant, whose "isProductsPageEnabled" the switch writes.
    std::function<Json*(const RecordedRequest&)> profileOf;
    // The catalogue whose products the menu lists name by id; none: the seeded products.
    const CatalogRoutes* catalog = nullptr;
    // Keeps an uploaded picture and gives the address it is served at.
    std::function<QUrl(const QString& name, const QByteArray& bytes, const QByteArray& type)> storeFile;
    // What the export answers: a status other than 200 replaces the ZIP file (tests).
    std::optional<int> exportStatus;
    // Every import received, the file's bytes.
    QList<QByteArray> imports;
};

} // namespace velmora::testbackend
