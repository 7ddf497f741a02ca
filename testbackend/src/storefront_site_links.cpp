// The store's links as the social links page reads and saves them: one ordered list and the floating
// WhatsApp button's switch, kept per store.

#include "auth_routes.h"
#include "stock_routes.h"
#include "storefront_routes.h"
#include "test_backend.h"

namespace velmora::testbackend {

namespace site_links_seed {

Json siteLink(const char* kind, const char* value) {
    return Json{{"kind", kind}, {"value", value}};
}

// A saved link must name its kind and value as texts; a name and a licence, when sent, are texts too.
bool validLink(const Json& link) {
    if (!link.is_object() || !link.value("kind", Json()).is_string() ||
        !link.value("value", Json()).is_string())
        return false;
    for (const char* key : {"name", "license"})
        if (link.contains(key) && !link[key].is_string()) return false;
    return true;
}

} // namespace site_links_seed

using namespace site_links_seed;

Json StorefrontRoutes::demoSiteLinks(qint64 merchant, bool demo) {
    Json links = Json::array();
    if (merchant == StockRoutes::kSaudiMerchant) {
        links.push_back(siteLink("instagram", "https://instagram.com/riyadh.oud"));
        Json whatsapp = siteLink("whatsapp", "+966 55 123 4567");
        whatsapp["name"] = "خدمة العملاء";
        links.push_back(whatsapp);
        links.push_back(siteLink("saudiBusiness", "https://saudibusiness.gov.sa/certificate/1010345"));
        return Json{{"links", links}, {"floatingButton", true}};
    }
    if (!demo) return Json{{"links", links}, {"floatingButton", false}};
    links.push_back(siteLink("instagram", "https://instagram.com/muscat.perfumes"));
    Json sales = siteLink("whatsapp", "+968 9123 4567");
    sales["name"] = "Sales / المبيعات";
    links.push_back(sales);
    links.push_back(siteLink("whatsapp", "+968 2456 7890"));
    Json maroof = siteLink("maroof", "https://maroof.om/store/muscat-perfumes");
    maroof["license"] = "L2045187";
    links.push_back(maroof);
    return Json{{"links", links}, {"floatingButton", true}};
}

void StorefrontRoutes::serveSiteLinks(TestBackend& backend) {
    const Write edit{kArea};
    const auto storeOf = [this](const RecordedRequest& request) -> Json& {
        const bool demo = AuthRoutes::isDemoMerchant(request);
        const qint64 merchant =
            demo ? AuthRoutes::kDemoMerchantId : AuthRoutes::merchantOf(request).value_or(0);
        const std::string key = std::to_string(merchant);
        if (!siteLinks.contains(key)) siteLinks[key] = demoSiteLinks(merchant, demo);
        return siteLinks[key];
    };
    backend.serve(QStringLiteral("GET"), QLatin1String(kSiteLinksPath),
                  [storeOf](const RecordedRequest& request) { return Answer::envelope(storeOf(request)); });
    backend.serve(edit, QLatin1String(kSaveSiteLinksPath), [storeOf](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("links", Json()).is_array() ||
            !body.value("floatingButton", Json()).is_boolean())
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid links"));
        Json links = Json::array();
        for (const Json& l : body["links"]) {
            if (!validLink(l)) return Answer::envelope(nullptr, false, QStringLiteral("Invalid links"));
            links.push_back(l);
        }
        Json& stored = storeOf(request);
        stored = Json{{"links", links}, {"floatingButton", body["floatingButton"]}};
        return Answer::envelope(stored, true, QStringLiteral("Updated Successfully"));
    });
}

} // namespace velmora::testbackend
