// The demo store's rights: a route that changes a permission area refuses the members whose role only
// views it, with the answer the dashboard reads, and lets every other caller through.

#include "auth_routes.h"
#include "cart_recovery_routes.h"
#include "catalog_structure_routes.h"
#include "channel_routes.h"
#include "demo_store.h"
#include "homepage_routes.h"
#include "plan_routes.h"
#include "rating_routes.h"
#include "stock_routes.h"
#include "store_calls.h"
#include "storefront_routes.h"
#include "team_routes.h"
#include "test_backend.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

using namespace velmora::testbackend;

class DemoStoreRightsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(backend.listen(), 0); }

    // A call as the member (the token's "sub") of the demo store.
    Json callAs(const QString& member, const QString& target, const QByteArray& verb = "GET",
                const Json& body = Json()) {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + target));
        request.setRawHeader("Accept-Language", "en");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QString token = AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(AuthRoutes::kDemoMerchantId).toStdString()},
                 {"sub", member.toStdString()},
                 {"services", "Ecommerce, WhatsApp"}});
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        const velmora::store_calls::Result result = velmora::store_calls::fetch(
            network, request, verb, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()));
        return result.status == 200 ? Json::parse(result.body.toStdString(), nullptr, false)
                                    : Json(result.status);
    }

    TestBackend backend;
    DemoStore store{backend};
    QNetworkAccessManager network;
    const QString viewer = QLatin1String(DemoStore::kViewerEmail);
    const QString owner = QLatin1String(AuthRoutes::kDemoEmail);
};

// A read and a change of one area, as the dashboard sends them.
struct AreaCase {
    const char* area;
    QString read;
    QString change;
    Json body;
    bool bare = false; // the change is answered outside the envelope
};

const QList<AreaCase>& areaCases() {
    static const QList<AreaCase> cases{
        {"ecommerce.tags", CatalogStructureRoutes::kTagsPath, CatalogStructureRoutes::kCreateTagPath,
         Json{{"NameEn", "Gifts"}, {"NameAr", "هدايا"}}},
        {"ecommerce.ratings", RatingRoutes::kSettingsPath, RatingRoutes::kUpdateSettingsPath,
         Json{{"IsEnabled", true}}},
        {"ecommerce.abandoned_carts", CartRecoveryRoutes::kConfigPath, CartRecoveryRoutes::kSaveConfigPath,
         Json{{"isEnabled", true}, {"quietHoursStart", 22}, {"quietHoursEnd", 8}, {"maxMessagesPerRun", 50}}},
        {"ecommerce.suppliers", StockRoutes::kSuppliersPath, StockRoutes::kCreateSupplierPath,
         Json{{"supplierName", "Gulf Oils"}}},
        {"ecommerce.subscription", PlanRoutes::kBillingPath, PlanRoutes::kAutoRenewPath,
         Json{{"enabled", true}}},
        {"ecommerce.storefront.custom_css", StorefrontRoutes::kMerchantThemePath,
         QStringLiteral("/api/Theming/UpdateMerchantCustomCss"),
         Json{{"customCss", ".price { color: red }"}}},
        {"messaging.api_keys", ChannelRoutes::kKeysPath, ChannelRoutes::kCreateKeyPath,
         Json{{"Name", "Till"}}},
        {"ecommerce.homepage", HomepageRoutes::kGetHomePagePath, HomepageRoutes::kImportPath, Json::object(),
         true},
    };
    return cases;
}

bool refused(const Json& answer) {
    return answer.is_object() && answer.value("message", Json()) == "Permission denied";
}

} // namespace

TEST_F(DemoStoreRightsTest, TheViewerReadsEveryAreaAndItsChangesAreRefusedWhileTheOwnersPass) {
    for (const AreaCase& c : areaCases()) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(backend.accessOf(QStringLiteral("POST"), c.change).area, std::string_view(c.area));
        const Json read = callAs(viewer, c.read);
        ASSERT_TRUE(read.is_object()) << read.dump();
        EXPECT_EQ(read["success"], true);

        const Json expected = c.bare ? Json{{"success", false}, {"message", "Permission denied"}}
                                     : Json{{"success", false},
                                            {"message", "Permission denied"},
                                            {"returnedValue", c.area},
                                            {"errorCode", 1403}};
        EXPECT_EQ(callAs(viewer, c.change, "POST", c.body), expected);

        const Json changed = callAs(owner, c.change, "POST", c.body);
        ASSERT_TRUE(changed.is_object()) << changed.dump();
        EXPECT_FALSE(refused(changed)) << changed.dump();
        if (!c.bare) EXPECT_EQ(changed["success"], true) << changed.dump();
    }
}

TEST_F(DemoStoreRightsTest, AChangedRoleCountsAtTheNextChangeAndEveryDeclaredAreaIsOneARoleGrants) {
    // Every area a route changes is in the catalogue roles are made of, and the viewer (view on every
    // area) is refused on each.
    QSet<QString> catalogue;
    for (const Json& area : TeamRoutes::areaCatalogue())
        catalogue.insert(QString::fromStdString(area["areaKey"].get<std::string>()));
    ASSERT_FALSE(backend.writtenAreas().isEmpty());
    for (const QString& area : backend.writtenAreas())
        EXPECT_TRUE(catalogue.contains(area)) << area.toStdString();

    // The owner makes the viewer the store's manager: edit on the store's areas, none on messaging.
    Json viewerId;
    for (const Json& m : store.team.demo.members)
        if (m.value("email", Json()) == DemoStore::kViewerEmail) viewerId = m["userId"];
    ASSERT_FALSE(viewerId.is_null());
    const Json moved =
        callAs(owner, TeamRoutes::kUpdatePath, "POST", Json{{"userId", viewerId}, {"roleId", 2}});
    ASSERT_EQ(moved.value("success", Json()), true) << moved.dump();

    const AreaCase& tags = areaCases()[0];
    EXPECT_EQ(callAs(viewer, tags.change, "POST", tags.body)["success"], true);
    const AreaCase& keys = areaCases()[6];
    EXPECT_TRUE(refused(callAs(viewer, keys.change, "POST", keys.body)));
}
