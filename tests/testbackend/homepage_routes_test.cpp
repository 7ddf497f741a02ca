// The demo store's homepage: what it keeps of an advertisement's pictures and answers back.

#include "auth_routes.h"
#include "demo_store.h"
#include "homepage_routes.h"
#include "store_calls.h"
#include "test_backend.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using velmora::store_calls::callAs;
using velmora::testbackend::AuthRoutes;
using velmora::testbackend::DemoStore;
using velmora::testbackend::HomepageRoutes;
using velmora::testbackend::TestBackend;

namespace {

// The seeded "Gift sets" advertisement of the picture-layout block.
constexpr qint64 kGiftSets = 12;

Json advertiseIn(const Json& homepage, qint64 id) {
    for (const Json& block : homepage.value("components", Json::array()))
        if (block.value("advertise", Json()).is_object() && block["advertise"].value("id", Json()) == id)
            return block["advertise"];
    return nullptr;
}

} // namespace

// Each kind of picture keeps what the editor sends for it, the kind and the products' order as numbers
// and the chosen products shown as the catalogue's, in both languages and after a restart of the store.
TEST(HomepageRoutes, AdvertisePicturesKeepTheirKindOrderAndProductsAcrossARestart) {
    velmora::store_calls::KeptStore kept;
    const auto start = [&] { kept.start(); };
    const auto homepage = [&](const char* language) {
        const Json answer =
            callAs(kept.network, *kept.backend, QLatin1String(HomepageRoutes::kGetHomePagePath), language,
                   AuthRoutes::kDemoMerchantId);
        EXPECT_EQ(answer.value("success", Json()), true) << answer;
        return answer.value("returnedValue", Json());
    };
    start();
    const Json seeded = homepage("ar");
    Json listed;
    for (const Json& block : seeded["components"])
        if (block.value("menuList", Json()).is_object()) listed = block["menuList"]["products"];
    ASSERT_GE(listed.size(), 2u);
    const qint64 first = listed[0]["id"].get<qint64>();
    const qint64 second = listed[1]["id"].get<qint64>();

    // As the editor sends them: a link, chosen products (no link), all products with an order.
    struct Picture {
        qint64 id;
        QByteArray link, type, sort, products;
        Json keptType, keptSort;
        std::vector<qint64> shownProducts;
    };
    const QByteArray chosen = QByteArray::number(first) + ',' + QByteArray::number(second);
    const std::vector<Picture> pictures{
        {121, "/offers", "2", "", "", 2, nullptr, {}},
        {122, "", "3", "", chosen, 3, nullptr, {first, second}},
        {123, "", "4", "5", "", 4, 5, {}},
    };
    for (const Picture& p : pictures) {
        const Json saved = velmora::store_calls::postFormAs(
            kept.network, *kept.backend, QLatin1String(HomepageRoutes::kUpdateItemPath), "ar",
            AuthRoutes::kDemoMerchantId,
            {{"AdvertiseID", QByteArray::number(kGiftSets)},
             {"ShouldUpdatePhoto", "false"},
             {"FileType", ""},
             {"Link", p.link},
             {"TitleEn", "Picture " + QByteArray::number(p.id)},
             {"TitleAr", "صورة"},
             {"DescriptionEn", ""},
             {"DescriptionAr", ""},
             {"Id", QByteArray::number(p.id)},
             {"typeID", p.type},
             {"sortBy", p.sort},
             {"productsIDs", p.products},
             {"displayOrder", QByteArray::number(p.id - 121)}});
        ASSERT_EQ(saved.value("success", Json()), true) << p.id << saved;
    }

    const auto expectKept = [&](const char* language) {
        const Json advertise = advertiseIn(homepage(language), kGiftSets);
        ASSERT_TRUE(advertise.is_object()) << language;
        const Json& items = advertise["advertiseItemsDTOs"];
        ASSERT_EQ(items.size(), pictures.size()) << language;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Picture& p = pictures[i];
            const Json& item = items[i];
            SCOPED_TRACE(std::string(language) + " picture " + std::to_string(p.id));
            EXPECT_EQ(item["id"], p.id);
            EXPECT_EQ(item["typeID"], p.keptType);
            EXPECT_EQ(item["sortBy"], p.keptSort);
            EXPECT_EQ(item["link"], p.link.toStdString());
            EXPECT_EQ(item["titleEn"], "Picture " + std::to_string(p.id));
            EXPECT_EQ(item["titleAr"], "صورة");
            EXPECT_EQ(item["displayOrder"], qint64(i));
            std::vector<qint64> shown;
            for (const Json& product : item.value("products", Json::array()))
                shown.push_back(product.value("id", qint64(0)));
            EXPECT_EQ(shown, p.shownProducts);
            if (!p.shownProducts.empty() && shown == p.shownProducts)
                EXPECT_TRUE(item["products"][0].value("productPhotoDTOs", Json()).is_array());
        }
    };
    expectKept("ar");
    start();
    expectKept("ar");
    expectKept("en");
}

// A picture the editor adds to an advertisement (its file sent with it) is answered with the others before
// and after a restart of the store, at an address that ends with a picture's extension (the editor shows
// a card only for an address it reads as a picture's) and serves the file that was sent.
TEST(HomepageRoutes, AnAddedAdvertisePictureIsAnsweredAsAPictureAfterARestart) {
    velmora::store_calls::KeptStore kept;
    const auto start = [&] { kept.start(); };
    const auto homepage = [&](const char* language) {
        const Json answer =
            callAs(kept.network, *kept.backend, QLatin1String(HomepageRoutes::kGetHomePagePath), language,
                   AuthRoutes::kDemoMerchantId);
        EXPECT_EQ(answer.value("success", Json()), true) << answer;
        return answer.value("returnedValue", Json());
    };
    start();
    struct Added {
        QByteArray fileType, bytes;
        std::string extension;
        Json id = nullptr;
    };
    std::vector<Added> added{
        {"png", "\x89PNG\r\n\x1a\n-slide", ".png"},
        {"JPG", "\xff\xd8\xff-photo", ".jpg"},
        {"", "\x89PNG\r\n\x1a\n-nameless", ".png"},
    };
    for (Added& picture : added) {
        const Json created = velmora::store_calls::postFormAs(kept.network, *kept.backend,
                                                              QLatin1String(HomepageRoutes::kCreateItemPath),
                                                              "ar", AuthRoutes::kDemoMerchantId,
                                                              {{"AdvertiseID", QByteArray::number(kGiftSets)},
                                                               {"ShouldUpdatePhoto", "true"},
                                                               {"FileType", picture.fileType},
                                                               {"File", picture.bytes},
                                                               {"TitleEn", "New slide"},
                                                               {"TitleAr", "شريحة جديدة"},
                                                               {"typeID", "1"},
                                                               {"displayOrder", "3"}});
        ASSERT_EQ(created.value("success", Json()), true) << created;
        picture.id = created["returnedValue"];
        ASSERT_TRUE(picture.id.is_number_integer()) << created;
    }

    for (const bool restarted : {false, true}) {
        if (restarted) start();
        for (const char* language : {"ar", "en"}) {
            const Json advertise = advertiseIn(homepage(language), kGiftSets);
            ASSERT_TRUE(advertise.is_object()) << language;
            EXPECT_EQ(advertise["advertiseItemsDTOs"].size(), 3u + added.size()) << language;
            for (const Added& picture : added) {
                SCOPED_TRACE(std::string(language) + (restarted ? " after" : " before") +
                             " a restart, type \"" + picture.fileType.toStdString() + '"');
                Json item;
                for (const Json& candidate : advertise["advertiseItemsDTOs"])
                    if (candidate.value("id", Json()) == picture.id) item = candidate;
                ASSERT_TRUE(item.is_object()) << advertise.dump();
                EXPECT_EQ(item["titleAr"], "شريحة جديدة");
                const QString address = QString::fromStdString(item.value("imageURLString", std::string()));
                EXPECT_TRUE(address.startsWith(kept.backend->baseUrl().toString())) << address.toStdString();
                EXPECT_TRUE(address.endsWith(QString::fromStdString(picture.extension)))
                    << address.toStdString();
                const auto file =
                    velmora::store_calls::fetch(kept.network, QNetworkRequest(QUrl(address)), "GET");
                EXPECT_EQ(file.status, 200);
                EXPECT_EQ(file.body, picture.bytes);
            }
        }
    }
}
