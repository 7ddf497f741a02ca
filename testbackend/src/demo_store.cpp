#include "demo_store.h"

#include "test_backend.h"

namespace velmora::testbackend {

namespace {
// The data files come first: the route groups' handlers replace any of their answers.
TestBackend& withDataFiles(TestBackend& backend, const QString& folder) {
    backend.loadDemoStore(folder);
    return backend;
}
} // namespace

DemoStore::DemoStore(TestBackend& backend, const QString& dataFolder)
    : auth(withDataFiles(backend, dataFolder))
    , ai(backend)
    , session(backend)
    , overview(backend, &session)
    , orders(backend)
    , updates(backend)
    , media(backend)
    , locations(backend)
    , catalog(backend)
    , catalogEditors(backend, catalog)
    , stock(backend, &session)
    , inbox(backend, {.liveReplies = true, .servesNumbers = false})
    , customers(backend)
    , cartRecovery(backend)
    , ratings(backend)
    , templates(backend)
    , discounts(backend, catalog)
    , ads(backend, inbox.stages)
    , contacts(backend, inbox.tags)
    , channels(backend)
    , shipping(backend)
    , productSheets(backend, catalog)
    , aramex(backend)
    , catalogStructure(backend, catalog, catalogEditors)
    , variants(backend, catalog, catalogEditors)
    , productEditor(backend, catalog)
    , broadcasts(backend, &inbox.templates) {
    auth.addAccount(
        {QLatin1String(kSaudiEmail), QLatin1String(AuthRoutes::kDemoPassword), StockRoutes::kSaudiMerchant});
    auth.addAccount(
        {QLatin1String(kViewerEmail), QLatin1String(AuthRoutes::kDemoPassword), AuthRoutes::kDemoMerchantId});
    inbox.addCrowd();
    inbox.addMarketingTemplates();
    inbox.contactHits = [this](const RecordedRequest& r, const QString& search) {
        return contacts.withoutChat(r, search);
    };
    stock.shareCatalogue(catalog.products);
    productEditor.brands = &catalogEditors.brands;
    stock.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    catalog.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    catalogEditors.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    catalogStructure.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    variants.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    customers.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    cartRecovery.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    ratings.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    orders.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    discounts.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    channels.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    shipping.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    aramex.viewOnlyMembers.insert(QLatin1String(kViewerEmail));
    orders.storeFile = [this](const QString& name, const QByteArray& bytes, const QByteArray& type) {
        return media.store(name, bytes, type).path();
    };
}

} // namespace velmora::testbackend
