// The demo store restarted on its own folder: what the dashboard's own calls wrote is read back by the
// next start, uploaded files included, and ids continue per kind of record.

#include "api/ads_endpoints.h"
#include "api/channel_endpoints.h"
#include "api/classification_endpoints.h"
#include "api/inbox_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/order_endpoints.h"
#include "api/product_endpoints.h"
#include "api/session_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/storefront_endpoints.h"
#include "api/template_endpoints.h"
#include "api_fixture.h"
#include "demo_store.h"
#include "kept_files.h"
#include "media_routes.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include "core/clock.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using testbackend::AuthRoutes;
using testbackend::DemoStore;

namespace {

// The rows of a table reach the fixture through a reference: its members are open to them.
class DemoStoreKeepingTest : public ApiTest {
public:
    void SetUp() override {
        ApiTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        start();
    }
    void TearDown() override {
        stop();
        ApiTest::TearDown();
    }

    // A start of the store on the test's database, as the dashboard's program starts it.
    void start(bool reset = false) {
        demo = std::make_unique<testbackend::TestBackend>();
        store = std::make_unique<DemoStore>(*demo, QStringLiteral(":/data/demo"),
                                            DemoStore::Keeping{.database = database(), .reset = reset});
        store->team.invitationSent = [this](const QString&, const QString& link) { invitationLinks << link; };
        ASSERT_EQ(store->keepingError(), "");
        ASSERT_NE(demo->listen(), 0) << demo->conflicts().join(u", ").toStdString();
        net::APIManager::initialize(nullptr, demo->baseUrl().toString());
        api::APICaller::initialize(demo->baseUrl().toString());
        signIn(AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(AuthRoutes::kDemoMerchantId).toStdString()},
                 {"sub", AuthRoutes::kDemoEmail},
                 {"services", "Ecommerce, WhatsApp"}}));
    }
    void stop() {
        finishRequests();
        store.reset();
        demo.reset();
    }
    void restart() {
        stop();
        start();
    }
    [[nodiscard]] QString database() const { return folder.filePath(QStringLiteral("demo-store.sqlite")); }

    template <class T> static T loaded(net::Reply<T>&& reply) {
        const net::Result<T> result = QCoro::waitFor(std::move(reply));
        EXPECT_FALSE(result.failed()) << result.message().toStdString();
        return result.entity() ? *result.entity() : T{};
    }

    // The bytes the store serves at the address's path now (its port changes with each start).
    [[nodiscard]] QByteArray served(const QString& address) const {
        QUrl url = demo->baseUrl();
        url.setPath(QUrl(address).path());
        std::unique_ptr<QNetworkReply> reply(network->get(QNetworkRequest(url)));
        EXPECT_TRUE(waitUntilHolds([&reply] { return reply->isFinished(); }));
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }

    QTemporaryDir folder;
    std::unique_ptr<testbackend::TestBackend> demo;
    std::unique_ptr<DemoStore> store;
    std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
    QStringList invitationLinks;
};

// The same store, its answers read for what others changed (a suite of its own, run beside the other).
class DemoStoreAnswersTest : public DemoStoreKeepingTest {};

// A picture as the dashboard sends one, different for each use.
QByteArray picture(int shade) {
    return testbackend::MediaRoutes::makePicture({40 + shade, 30}, "PNG");
}

// What an answer shows, as text: a record, or a list of them.
template <class T> QString shownText(const T& value) {
    if constexpr (requires { value.toJson(); }) {
        return QString::fromStdString(value.toJson().dump());
    } else {
        Json all = Json::array();
        for (const auto& item : value)
            all.push_back(item.toJson());
        return QString::fromStdString(all.dump());
    }
}

// A change made through the dashboard's call (a record others show renamed, or a change the store makes
// on its own after it), and every answer that shows it, each telling whether it does.
struct ShownCase {
    const char* change;
    std::function<void(DemoStoreKeepingTest&)> make;
    std::vector<std::pair<const char*, std::function<bool()>>> shownBy;
    bool readBeforeTheRestart = true; // false: the restart follows the change with no request between
};

// How many of the rows (chats or contacts) carry the tag.
template <class Row> int chatsTagged(const QList<Row>& rows, qint64 tagId) {
    int tagged = 0;
    for (const Row& row : rows)
        for (const InboxTagEntity& tag : row.tags.value_or(QList<InboxTagEntity>{}))
            tagged += tag.id == tagId ? 1 : 0;
    return tagged;
}

// One area's save, and what the next start of the store reads back.
struct KeptCase {
    const char* name;
    std::function<void(DemoStoreKeepingTest&)> write;
    std::function<void(DemoStoreKeepingTest&)> readBack;
};

} // namespace

TEST_F(DemoStoreKeepingTest, WhatEachAreaSavedIsReadBackAfterARestart) {
    // Shared between a row's write and its read-back.
    QString address;
    QByteArray bytes;
    qint64 id = 0;
    const auto defaultNumber = [](DemoStoreKeepingTest& t) {
        const QList<MerchantWhatsappNumberEntity> numbers = t.loaded(t.api().channels().getWhatsAppNumbers());
        EXPECT_FALSE(numbers.isEmpty());
        return numbers.isEmpty() ? qint64(0) : numbers.first().id.value_or(0);
    };
    const KeptCase cases[] = {
        {"the messaging profile's text",
         [](DemoStoreKeepingTest& t) {
             api::BusinessProfileRequest profile;
             profile.about = QStringLiteral("Open until 10 pm, every day");
             profile.description = QStringLiteral("Oud and bakhoor from Muscat");
             ASSERT_TRUE(t.loaded(t.api().channels().updateWhatsAppBusinessProfile(profile)));
         },
         [](DemoStoreKeepingTest& t) {
             const auto shown = t.loaded(t.api().channels().getWhatsAppBusinessProfile(std::nullopt));
             EXPECT_EQ(shown.about, QStringLiteral("Open until 10 pm, every day"));
             EXPECT_EQ(shown.description, QStringLiteral("Oud and bakhoor from Muscat"));
         }},
        {"the profile's picture",
         [&bytes](DemoStoreKeepingTest& t) {
             bytes = picture(1);
             ASSERT_TRUE(t.loaded(t.api().channels().updateWhatsAppProfilePicture(QStringLiteral("logo.png"),
                                                                                  bytes, std::nullopt)));
         },
         [&bytes](DemoStoreKeepingTest& t) {
             const auto shown = t.loaded(t.api().channels().getWhatsAppBusinessProfile(std::nullopt));
             ASSERT_TRUE(shown.profilePictureUrl);
             EXPECT_EQ(t.served(*shown.profilePictureUrl), bytes);
         }},
        {"the opt-out words",
         [](DemoStoreKeepingTest& t) {
             MarketingOptoutSettingsEntity settings =
                 t.loaded(t.api().channels().getMarketingOptOutSettings());
             settings.optOutWordsEn = QStringList{QStringLiteral("halt"), QStringLiteral("enough")};
             settings.optOutWordsAr = QStringList{QStringLiteral("كفى")};
             (void)t.loaded(t.api().channels().saveMarketingOptOutSettings(settings));
         },
         [](DemoStoreKeepingTest& t) {
             const auto settings = t.loaded(t.api().channels().getMarketingOptOutSettings());
             EXPECT_EQ(settings.optOutWordsEn,
                       (QStringList{QStringLiteral("halt"), QStringLiteral("enough")}));
             EXPECT_EQ(settings.optOutWordsAr, QStringList{QStringLiteral("كفى")});
         }},
        {"a new API key",
         [](DemoStoreKeepingTest& t) {
             const auto made =
                 t.loaded(t.api().channels().createWhatsAppApiKey(QStringLiteral("Kept till later")));
             EXPECT_TRUE(made.apiKey);
         },
         [](DemoStoreKeepingTest& t) {
             const QList<WhatsappApiKeyEntity> keys = t.loaded(t.api().channels().getWhatsAppApiKeys());
             const auto named =
                 std::count_if(keys.cbegin(), keys.cend(), [](const WhatsappApiKeyEntity& key) {
                     return key.name == QStringLiteral("Kept till later") && key.isActive == true;
                 });
             EXPECT_EQ(named, 1);
             QSet<qint64> ids;
             for (const WhatsappApiKeyEntity& key : keys)
                 ids.insert(key.id.value_or(0));
             EXPECT_EQ(ids.size(), keys.size()) << "two keys share an id";
         }},
        {"a display-name request",
         [&id, defaultNumber](DemoStoreKeepingTest& t) {
             id = defaultNumber(t);
             ASSERT_TRUE(t.loaded(
                 t.api().channels().requestWhatsAppDisplayName(id, QStringLiteral("Muscat Perfumes Gifts"))));
         },
         [&id](DemoStoreKeepingTest& t) {
             const auto status = t.loaded(t.api().channels().getWhatsAppMetaStatus(false));
             ASSERT_TRUE(status.numbers);
             const auto number = std::find_if(status.numbers->cbegin(), status.numbers->cend(),
                                              [&id](const auto& n) { return n.id == id; });
             ASSERT_NE(number, status.numbers->cend());
             EXPECT_EQ(number->newDisplayName, QStringLiteral("Muscat Perfumes Gifts"));
             EXPECT_EQ(number->newNameStatus, QStringLiteral("PENDING_REVIEW"));
         }},
        {"the Aramex account's activation",
         [](DemoStoreKeepingTest& t) {
             api::AramexAccountRequest account;
             account.isPlatformAccount = false;
             account.accountNumber = QStringLiteral("60531487");
             account.accountPin = QStringLiteral("331421");
             account.username = QStringLiteral("orders@muscat-perfumes.example");
             account.password = QStringLiteral("Aramex-2026");
             account.accountEntity = QStringLiteral("MCT");
             (void)t.loaded(t.api().shipping().updateMerchantAramexDeliveryAccount(account));
         },
         [](DemoStoreKeepingTest& t) {
             const auto account = t.loaded(t.api().shipping().getMerchantAramexDeliveryAccount());
             EXPECT_EQ(account.isPlatformAccount, false);
             EXPECT_EQ(account.accountNumber, QStringLiteral("60531487"));
             EXPECT_EQ(account.username, QStringLiteral("orders@muscat-perfumes.example"));
             // The PIN and the password are not the demo store's to hold.
             EXPECT_FALSE(account.password);
             EXPECT_FALSE(account.accountPin);
         }},
        {"a notification's read mark",
         [&id](DemoStoreKeepingTest& t) {
             const auto page = t.loaded(t.api().session().getMerchantNotifications(0, 20));
             ASSERT_TRUE(page.notifications);
             const auto unread =
                 std::find_if(page.notifications->cbegin(), page.notifications->cend(),
                              [](const DashNotificationEntity& n) { return n.isRead != true; });
             ASSERT_NE(unread, page.notifications->cend());
             id = unread->id.value_or(0);
             (void)t.loaded(t.api().session().markNotificationsAsRead({id}));
         },
         [&id](DemoStoreKeepingTest& t) {
             const auto page = t.loaded(t.api().session().getMerchantNotifications(0, 20));
             ASSERT_TRUE(page.notifications);
             for (const DashNotificationEntity& n : *page.notifications)
                 if (n.id == id) EXPECT_EQ(n.isRead, true);
         }},
        {"a product's photo",
         [&address, &bytes](DemoStoreKeepingTest& t) {
             bytes = picture(2);
             const MediaEntity media = t.loaded(t.api().products().uploadProductPhoto(
                 {.productId = 2, .photoBytes = bytes, .fileExtension = QStringLiteral("png")}));
             address = media.imageURLString.value_or(QString());
             ASSERT_FALSE(address.isEmpty());
         },
         [&address, &bytes](DemoStoreKeepingTest& t) {
             const ProductEntity product =
                 t.loaded(t.api().products().getProductDetailsForDashboardSearch(2));
             QStringList paths;
             for (const MediaEntity& media : product.productPhotoDTOs.value_or(QList<MediaEntity>{}))
                 paths << QUrl(media.imageURLString.value_or(QString())).path();
             EXPECT_TRUE(paths.contains(QUrl(address).path())) << paths.join(u' ').toStdString();
             EXPECT_EQ(t.served(address), bytes);
         }},
        {"a new brand's picture",
         [&bytes](DemoStoreKeepingTest& t) {
             bytes = picture(3);
             BrandEntity brand;
             brand.nameEn = QStringLiteral("Jabal Akhdar Roses");
             brand.nameAr = QStringLiteral("ورود الجبل الأخضر");
             (void)t.loaded(t.api().classifications().createNewBrand(brand, bytes));
         },
         [&bytes](DemoStoreKeepingTest& t) {
             const QList<BrandEntity> brands = t.loaded(t.api().classifications().getAllBrands());
             const auto brand = std::find_if(brands.cbegin(), brands.cend(), [](const BrandEntity& b) {
                 return b.nameEn == QStringLiteral("Jabal Akhdar Roses");
             });
             ASSERT_NE(brand, brands.cend());
             EXPECT_EQ(t.served(brand->imageURLString.value_or(QString())), bytes);
         }},
        {"an option value's picture, the group saved from the library",
         [&bytes](DemoStoreKeepingTest& t) {
             bytes = picture(6);
             const ProductOptionPhotoEntity photo =
                 t.loaded(t.api().products().uploadProductOptionPhoto(QStringLiteral("png"), bytes));
             ASSERT_TRUE(photo.photoFullUrl);
             const QList<ProductOptionEntity> groups = t.loaded(t.api().products().getMerchantOptionGroups());
             const auto engraving = std::find_if(groups.cbegin(), groups.cend(),
                                                 [](const ProductOptionEntity& g) { return g.id == 504; });
             ASSERT_NE(engraving, groups.cend());
             ProductOptionEntity group = *engraving;
             ProductOptionValueEntity star;
             star.nameEn = QStringLiteral("Star");
             star.nameAr = QStringLiteral("نجمة");
             star.priceDelta = 1.5;
             star.photoUrl = photo.photoUrl;
             star.photoFullUrl = photo.photoFullUrl; // whole, at this start's port
             group.values->append(star);
             (void)t.loaded(t.api().products().saveOptionGroup(group));
         },
         [&bytes](DemoStoreKeepingTest& t) {
             // Every picture of the group, the new one and the seeded ones the save sent back whole, is
             // at the address of the store as it runs now.
             int pictures = 0;
             for (const ProductOptionEntity& g : t.loaded(t.api().products().getMerchantOptionGroups()))
                 for (const ProductOptionValueEntity& v :
                      g.values.value_or(QList<ProductOptionValueEntity>{}))
                     if (g.id == 504 && v.photoFullUrl) {
                         ++pictures;
                         const QUrl address(*v.photoFullUrl);
                         EXPECT_EQ(address.port(), t.demo->baseUrl().port()) << v.photoFullUrl->toStdString();
                         if (v.nameEn == QStringLiteral("Star")) EXPECT_EQ(t.served(*v.photoFullUrl), bytes);
                     }
             EXPECT_EQ(pictures, 3);
         }},
        {"a picture sent in a chat",
         [&bytes](DemoStoreKeepingTest& t) {
             bytes = picture(4);
             (void)t.loaded(
                 t.api().inbox().sendConversationMediaReply({.conversationId = 77,
                                                             .bytes = bytes,
                                                             .fileName = QStringLiteral("gift.png"),
                                                             .contentType = QStringLiteral("image/png")}));
         },
         [&bytes](DemoStoreKeepingTest& t) {
             const QList<InboxMessageEntity> messages = t.loaded(t.api().inbox().getInboxMessages(77));
             ASSERT_FALSE(messages.isEmpty());
             const std::optional<QByteArray> media =
                 QCoro::waitFor(t.api().inbox().getInboxMediaBytes(messages.last().id.value_or(0)));
             EXPECT_EQ(media, bytes);
         }},
        {"a site page's SEO texts, the page edited after them",
         [](DemoStoreKeepingTest& t) {
             SeoItemEntity texts;
             texts.id = 1;
             texts.entityType = 3;
             texts.seoTitleEn = QStringLiteral("Returns made easy");
             EXPECT_EQ(t.loaded(t.api().storefront().updateSeoEntity(texts)).hasCustomSeo, true);
             for (PageEntity page : t.loaded(t.api().storefront().getMerchantPages()))
                 if (page.id == 1) {
                     page.pageNameEn = QStringLiteral("Returns and refunds");
                     (void)t.loaded(t.api().storefront().updateMerchantPage(page));
                 }
         },
         [](DemoStoreKeepingTest& t) {
             const SeoItemListEntity found = t.loaded(t.api().storefront().getSeoEntities(
                 {.entityType = 3, .searchString = QStringLiteral("Returns and refunds")}));
             ASSERT_EQ(found.items.value_or(QList<SeoItemEntity>{}).size(), 1);
             const SeoItemEntity& page = found.items->first();
             EXPECT_EQ(page.id, 1);
             EXPECT_EQ(page.seoTitleEn, QStringLiteral("Returns made easy"));
             EXPECT_EQ(page.hasCustomSeo, true);
         }},
        {"an ad made in the creator, in its ad account's currency",
         [&id](DemoStoreKeepingTest& t) {
             // Beside it, an ad that an earlier run kept without its currency.
             t.store->ads.ads.push_back(Json{{"id", 9001},
                                             {"status", "ACTIVE"},
                                             {"adAccountId", "act_5518203391"},
                                             {"budgetMode", "daily"},
                                             {"dailyBudget", 5},
                                             {"days", 7}});
             const LaunchedAdEntity made =
                 t.loaded(t.api().ads().createLaunchedAd(Json{{"Id", nullptr},
                                                              {"AdAccountId", "act_7730419925"},
                                                              {"BudgetMode", "daily"},
                                                              {"DailyBudget", 5},
                                                              {"Days", 7},
                                                              {"Headline", "Gulf oud week"},
                                                              {"Publish", true}}));
             id = made.id.value_or(0);
             EXPECT_EQ(made.currency, QStringLiteral("OMR"));
         },
         [&id](DemoStoreKeepingTest& t) {
             QMap<qint64, QString> currencies;
             for (const LaunchedAdEntity& ad : t.loaded(t.api().ads().getLaunchedAds()))
                 currencies[ad.id.value_or(0)] = ad.currency.value_or(QString());
             EXPECT_EQ(currencies.value(id), QStringLiteral("OMR"));
             EXPECT_EQ(currencies.value(9001), QStringLiteral("USD"));
         }},
        {"an invitation to the team",
         [](DemoStoreKeepingTest& t) {
             api::TeamInviteRequest invite{.firstName = QStringLiteral("Noor"),
                                           .lastName = QStringLiteral("Al Lawati"),
                                           .email = QStringLiteral("noor@muscat-perfumes.example"),
                                           .roleId = 4};
             (void)t.loaded(t.api().storeAdmin().inviteTeamMember(invite));
             ASSERT_EQ(t.invitationLinks.size(), 1);
         },
         [](DemoStoreKeepingTest& t) {
             const QString token =
                 QUrlQuery(QUrl(t.invitationLinks.value(0)).query()).queryItemValue(QStringLiteral("token"));
             const auto info = t.loaded(t.api().session().getInviteInfo(token));
             EXPECT_EQ(info.email, QStringLiteral("noor@muscat-perfumes.example"));
             EXPECT_EQ(info.firstName, QStringLiteral("Noor"));
         }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(*this);
        restart();
        c.readBack(*this);
    }
}

TEST_F(DemoStoreKeepingTest, AResetForgetsTheUploadedFilesWithTheRecords) {
    const QByteArray bytes = picture(5);
    const MediaEntity media = loaded(api().products().uploadProductPhoto(
        {.productId = 2, .photoBytes = bytes, .fileExtension = QStringLiteral("png")}));
    const QString address = media.imageURLString.value_or(QString());
    ASSERT_EQ(served(address), bytes);
    stop();
    start(true);
    EXPECT_EQ(served(address), QByteArray());
    EXPECT_FALSE(QDir(testbackend::KeptFiles::folderOf(database())).exists());
}

TEST_F(DemoStoreKeepingTest, NewRecordsContinueFromTheirOwnKindsIdsAcrossARestart) {
    // The endpoints are made again with each start: they are asked for each time.
    const auto inventory = [] { return &api().inventory(); };
    const auto highest = [](const QList<SupplierEntity>& list) {
        qint64 top = 0;
        for (const SupplierEntity& s : list)
            top = std::max(top, s.id.value_or(0));
        return top;
    };
    const qint64 seeded = highest(loaded(inventory()->getSuppliers()));
    SupplierEntity supplier;
    supplier.supplierName = QStringLiteral("Nizwa Pottery");
    (void)loaded(inventory()->createNewSupplier(supplier));
    EXPECT_EQ(highest(loaded(inventory()->getSuppliers())), seeded + 1);
    // A tag is a kind of its own, counted by a group whose counter starts again with the store.
    const auto tagIds = [] {
        QList<qint64> ids;
        for (const TagEntity& tag : loaded(api().classifications().getTags()))
            ids << tag.id.value_or(0);
        return ids;
    };
    const QList<qint64> seededTags = tagIds();
    const qint64 firstTag = loaded(api().classifications().createNewTag(
                                       {.nameEn = QStringLiteral("Gift"), .nameAr = QStringLiteral("هدية")}))
                                .id.value_or(0);
    EXPECT_GT(firstTag, *std::max_element(seededTags.cbegin(), seededTags.cend()));
    restart();
    supplier.supplierName = QStringLiteral("Bahla Incense");
    (void)loaded(inventory()->createNewSupplier(supplier));
    EXPECT_EQ(highest(loaded(inventory()->getSuppliers())), seeded + 2);
    const qint64 secondTag = loaded(api().classifications().createNewTag(
                                        {.nameEn = QStringLiteral("Eid"), .nameAr = QStringLiteral("العيد")}))
                                 .id.value_or(0);
    EXPECT_EQ(secondTag, firstTag + 1);
    EXPECT_EQ(tagIds().count(secondTag), 1);
}

TEST_F(DemoStoreKeepingTest, TheProductPicturesOfAnOrderAndOfAMenuListAreAddressesTheDashboardLoads) {
    const QList<OrderEntity> orders = loaded(api().orders().getAllOrders({}));
    ASSERT_FALSE(orders.isEmpty());
    const OrderEntity order = loaded(api().orders().getOrderDetails(orders.first().id.value_or(0)));
    QList<ProductEntity> lines;
    for (const OrderItemEntity& item : order.items.value_or(QList<OrderItemEntity>{}))
        if (item.product) lines << *item.product;
    QList<ProductEntity> listed;
    const HomepageEntity homepage = loaded(api().storefront().getHomePage());
    for (const HomepageComponentEntity& block :
         homepage.components.value_or(QList<HomepageComponentEntity>{}))
        if (block.menuList) listed << block.menuList->products.value_or(QList<ProductEntity>{});
    for (const auto& [shown, products] : {std::pair{"the order's lines", lines}, {"the menu list", listed}}) {
        SCOPED_TRACE(shown);
        int pictures = 0;
        for (const ProductEntity& product : products)
            for (const MediaEntity& media : product.productPhotoDTOs.value_or(QList<MediaEntity>{})) {
                const QString address = media.imageURLString.value_or(QString());
                EXPECT_TRUE(address.startsWith(demo->baseUrl().toString())) << address.toStdString();
                EXPECT_FALSE(served(address).isEmpty()) << address.toStdString();
                ++pictures;
            }
        EXPECT_GT(pictures, 0);
    }
}

TEST_F(DemoStoreAnswersTest, EveryAnswerShowsAChangeAtOnceAndAfterARestart) {
    // An answer that names the text: the reply's record (or list) shown as text holds it.
    const auto naming = [](const char* name, auto read) {
        return [name, read] { return shownText(loaded(read())).contains(QLatin1String(name)); };
    };
    // The reply sent in a chat, and its status as the messages read (-1: not among them).
    const QString reply = QStringLiteral("It ships today");
    const auto replyStatus = [reply](const QList<InboxMessageEntity>& messages) {
        for (const InboxMessageEntity& m : messages)
            if (m.body == reply) return m.status.value_or(0);
        return qint64(-1);
    };
    qsizetype messagesBefore = 0;
    const ShownCase cases[] = {
        {"a classification renamed",
         [](DemoStoreKeepingTest& t) {
             ClassificationEntity c = t.loaded(api().classifications().getClassificationById(22));
             c.classificationNameEn = QStringLiteral("Musk and Amber");
             (void)t.loaded(api().classifications().updateClassification(c));
         },
         {{"the classifications",
           naming("Musk and Amber", [] { return api().classifications().getClassifications(); })},
          {"the products list",
           naming("Musk and Amber",
                  [] { return api().products().getProductsForDashboard({.classificationID = 22}); })},
          {"the product editor",
           naming("Musk and Amber", [] { return api().products().getProductDetailsForDashboardSearch(12); })},
          {"the tag editor's product rows",
           naming("Musk and Amber", [] { return api().classifications().getTags(); })},
          {"the transfer lines",
           naming("Musk and Amber", [] { return api().inventory().getInventoryTransferRequest(61); })}}},
        {"a brand renamed",
         [](DemoStoreKeepingTest& t) {
             BrandEntity brand;
             brand.id = 1;
             brand.nameEn = QStringLiteral("Al Sahra House");
             brand.nameAr = QStringLiteral("دار الصحراء");
             (void)t.loaded(api().classifications().updateBrand(brand, std::nullopt));
         },
         {{"the brands", naming("Al Sahra House", [] { return api().classifications().getAllBrands(); })},
          {"the products list",
           naming("Al Sahra House",
                  [] { return api().products().getProductsForDashboard({.classificationID = 22}); })},
          {"the product editor",
           naming("Al Sahra House",
                  [] { return api().products().getProductDetailsForDashboardSearch(12); })}}},
        {"a product's tag renamed",
         [](DemoStoreKeepingTest& t) {
             (void)t.loaded(
                 api().classifications().updateTag(31, {.nameEn = QStringLiteral("New this week"),
                                                        .nameAr = QStringLiteral("جديد هذا الأسبوع"),
                                                        .color = QStringLiteral("#2e7d32ff")}));
         },
         {{"the tags", naming("New this week", [] { return api().classifications().getTags(); })}}},
        {"a conversation's tag renamed",
         [](DemoStoreKeepingTest& t) {
             (void)t.loaded(api().inbox().updateConversationTag(
                 1, {.name = QStringLiteral("Top customer"), .color = QStringLiteral("#FFC107")}));
         },
         {{"the inbox rows",
           naming("Top customer", [] { return api().inbox().getInboxConversations(QString()); })},
          {"the contacts", naming("Top customer", [] { return api().templates().getContacts({}); })}}},
        {"a conversation's tag deleted",
         [](DemoStoreKeepingTest& t) {
             // Wholesale (2) stands on Omar's chat and on contacts of the first page before it goes.
             ASSERT_TRUE(chatsTagged(t.loaded(api().inbox().getInboxConversations(QString())), 2) > 0);
             ASSERT_TRUE(
                 chatsTagged(
                     t.loaded(api().templates().getContacts({})).items.value_or(QList<ContactRowEntity>{}),
                     2) > 0);
             (void)t.loaded(api().inbox().deleteConversationTag(2));
         },
         {{"the inbox rows",
           [] { return chatsTagged(loaded(api().inbox().getInboxConversations(QString())), 2) == 0; }},
          {"the chats filtered by the tag",
           [] {
               return loaded(api().inbox().searchInbox({.tagIds = {2}}))
                   .conversations.value_or(QList<InboxConversationEntity>{})
                   .isEmpty();
           }},
          {"the contacts",
           [] {
               return chatsTagged(
                          loaded(api().templates().getContacts({})).items.value_or(QList<ContactRowEntity>{}),
                          2) == 0;
           }}}},
        {"a supplier renamed",
         [](DemoStoreKeepingTest& t) {
             for (SupplierEntity supplier : t.loaded(api().inventory().getSuppliers()))
                 if (supplier.id == 7) {
                     supplier.supplierName = QStringLiteral("Dhofar Frankincense House");
                     (void)t.loaded(api().inventory().updateSupplier(supplier));
                 }
         },
         {{"the suppliers",
           naming("Dhofar Frankincense House", [] { return api().inventory().getSuppliers(); })},
          {"the supply orders", naming("Dhofar Frankincense House",
                                       [] { return api().inventory().getSupplyOrders({.pageSize = 20}); })}}},
        {"a branch renamed",
         [](DemoStoreKeepingTest& t) {
             const QList<CompanyBranchEntity> branches =
                 t.loaded(api().inventory().getMerchantCompanyBranches());
             ASSERT_FALSE(branches.isEmpty());
             CompanyBranchEntity branch = branches.first();
             branch.branchName = QStringLiteral("Muscat main branch");
             (void)t.loaded(api().inventory().updateAdminCompanyBranch(branch));
         },
         {{"the branches",
           naming("Muscat main branch", [] { return api().inventory().getMerchantCompanyBranches(); })},
          {"the inventories",
           naming("Muscat main branch", [] { return api().inventory().getAllInventories(); })},
          {"a transfer's inventories",
           naming("Muscat main branch", [] { return api().inventory().getInventoryTransferRequest(61); })}}},
        {"a sales stage renamed",
         [](DemoStoreKeepingTest& t) {
             (void)t.loaded(api().inbox().saveSalesStage(
                 {.id = 2, .name = QStringLiteral("Very interested"), .color = QStringLiteral("#FFA726")}));
         },
         {{"the stages", naming("Very interested", [] { return api().inbox().getSalesStages(); })},
          {"the inbox rows",
           naming("Very interested", [] { return api().inbox().getInboxConversations(QString()); })},
          {"the chat's stage chip",
           naming("Very interested", [] { return api().inbox().getConversationSalesStage(77); })}}},
        {"a message template renamed",
         [](DemoStoreKeepingTest& t) {
             WhatsappTemplateEntity draft = t.loaded(api().templates().getWhatsAppTemplate(12));
             draft.templateName = QStringLiteral("welcome_home");
             (void)t.loaded(api().templates().updateWhatsAppTemplate(12, draft));
         },
         {{"the templates", naming("welcome_home", [] { return api().templates().getWhatsAppTemplates(); })},
          {"the template",
           naming("welcome_home", [] { return api().templates().getWhatsAppTemplate(12); })}}},
        {"a product renamed",
         [](DemoStoreKeepingTest& t) {
             ProductEntity product = t.loaded(api().products().getProductDetailsForDashboardSearch(1));
             product.productNameEn = QStringLiteral("Royal Oud Reserve");
             (void)t.loaded(api().products().updateProduct(product));
         },
         {{"the products list", naming("Royal Oud Reserve",
                                       [] {
                                           return api().products().getProductsForDashboard(
                                               {.search = QStringLiteral("Reserve")});
                                       })},
          {"the product editor",
           naming("Royal Oud Reserve",
                  [] { return api().products().getProductDetailsForDashboardSearch(1); })},
          {"the tag editor's product rows",
           naming("Royal Oud Reserve", [] { return api().classifications().getTags(); })},
          {"the homepage's menu list",
           naming("Royal Oud Reserve", [] { return api().storefront().getHomePage(); })},
          {"an order's line",
           naming("Royal Oud Reserve", [] { return api().orders().getOrderDetails(1207); })}}},
        {"a site page made and another deleted",
         [](DemoStoreKeepingTest& t) {
             PageEntity page;
             page.pageNameEn = QStringLiteral("Delivery and shipping");
             page.pageNameAr = QStringLiteral("الشحن والتوصيل");
             page.pageContentEn = QStringLiteral("<p>In two days</p>");
             page.pageContentAr = QStringLiteral("<p>خلال يومين</p>");
             (void)t.loaded(api().storefront().createMerchantPage(page));
             (void)t.loaded(api().storefront().deleteMerchantPage(2)); // About Us
         },
         {{"the SEO list of pages",
           [] {
               const QString shown = shownText(loaded(api().storefront().getSeoEntities({.entityType = 3})));
               return shown.contains(QLatin1String("Delivery and shipping")) &&
                      shown.contains(QLatin1String("Return Policy")) &&
                      !shown.contains(QLatin1String("About"));
           }},
          {"the coverage's page count",
           [] { return loaded(api().storefront().getSeoHealth()).pagesTotal == 2; }}}},
        {"the delivery cities' coverage",
         [](DemoStoreKeepingTest& t) {
             CityCoverageSourceEntity city;
             city.sourceType = QStringLiteral("city");
             city.sourceValue = QStringLiteral("MCT");
             city.isIncluded = true;
             (void)t.loaded(api().shipping().saveCityCoverage(QStringLiteral("OM"), {city}));
         },
         {{"the coverage",
           [] {
               const CityCoverageEntity coverage =
                   loaded(api().shipping().getCityCoverage(QStringLiteral("OM")));
               return coverage.isUnrestricted == false && coverage.sources && coverage.sources->size() == 1 &&
                      coverage.sources->first().sourceValue == QStringLiteral("MCT");
           }}}},
        {"a reply, its customer's answer and its read ticks",
         [&](DemoStoreKeepingTest& t) {
             // The store waits on its own clock; the test watches what it holds, sending no request.
             const ScopedClockScale fast(0.01);
             messagesBefore = t.loaded(api().inbox().getInboxMessages(77)).size();
             (void)t.loaded(api().inbox().sendConversationReply(77, std::nullopt, reply));
             const auto held = [&t] {
                 QList<InboxMessageEntity> messages;
                 for (const Json& m : t.store->inbox.threads.value("77", Json::array()))
                     messages.append(InboxMessageEntity::fromJson(m));
                 return messages;
             };
             ASSERT_TRUE(waitUntilHolds(
                 [&] { return held().size() == messagesBefore + 2 && replyStatus(held()) == 3; }));
         },
         {{"the chat",
           [&] {
               const QList<InboxMessageEntity> messages = loaded(api().inbox().getInboxMessages(77));
               return messages.size() == messagesBefore + 2 && replyStatus(messages) == 3;
           }}},
         false},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.change);
        c.make(*this);
        for (const bool restarted : {false, true}) {
            if (!restarted && !c.readBeforeTheRestart) continue;
            if (restarted) restart();
            for (const auto& [answer, shows] : c.shownBy)
                EXPECT_TRUE(shows()) << answer << (restarted ? ", after a restart" : ", at once");
        }
    }
}
