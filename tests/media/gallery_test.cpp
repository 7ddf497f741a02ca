// The product photo gallery and the advertisement pictures: which entry gets a tile or a card, what a
// removal, an edit and a drag do to the host's list, the video id of a link, the sizes shown, the tap
// action an advertisement picture starts with, and both lists on screen.
#include "core/preferences.h"
#include "core/session_facts.h"
#include "features/media/advertise_images_picker.h"
#include "features/media/crop_extend_rules.h"
#include "features/media/gallery_rules.h"
#include "features/media/image_pdf_picker.h"
#include "features/media/reorderable_images_picker.h"
#include "media_fixture.h"
#include "platform/url_opener.h"
#include "support/screen_test.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velmora::test {
namespace {

using media::MediaTile;

MediaEntity saved(qint64 id, const QString& address, qint64 type = 1) {
    MediaEntity media;
    media.photoID = id;
    media.imageURLString = address;
    media.mediaType = type;
    return media;
}

MediaEntity newPhoto(const QString& name, const QByteArray& bytes) {
    MediaEntity media;
    media.markedForAddBytes = media::listOfBytes(bytes);
    media.originalFileName = name;
    return media;
}

TEST(GalleryRulesTest, EachEntryGetsItsTile) {
    MediaEntity videoReplaced = saved(1, "https://youtu.be/abcdefghijk", 2);
    videoReplaced.isReplaced = true;
    MediaEntity innerPath; // a path that is not an outside link, no bytes, no address
    innerPath.markedForAddPath = "https://h/a.png";
    innerPath.isOuterMedia = false;
    MediaEntity outerLink = innerPath;
    outerLink.isOuterMedia = true;
    MediaEntity replaced = saved(2, "https://h/b.png");
    replaced.isReplaced = true;
    const std::pair<MediaEntity, MediaTile> cases[] = {
        {videoReplaced, MediaTile::video},
        {innerPath, MediaTile::none},
        {outerLink, MediaTile::photo},
        {replaced, MediaTile::none},
        {saved(3, "https://h/c.png", 7), MediaTile::photo},
        {newPhoto("a.png", "xyz"), MediaTile::photo},
        {MediaEntity{}, MediaTile::none},
    };
    for (const auto& [media, tile] : cases)
        EXPECT_EQ(media::tileFor(media), tile) << media.toString().toStdString();
}

TEST(GalleryRulesTest, TheVideoIdIsFoundInTheKnownLinkShapesOnly) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s", "dQw4w9WgXcQ"},
        {"  https://youtu.be/dQw4w9WgXcQ?si=x ", "dQw4w9WgXcQ"},
        {"https://youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://youtube.com/v/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/shorts/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ", std::nullopt},
        {"https://www.YOUTUBE.com/watch?v=dQw4w9WgXcQ", std::nullopt},
        {"https://youtu.be/dQw4w9WgX", std::nullopt},
        {"dQw4w9WgX", std::nullopt},
    };
    for (const auto& [link, id] : cases)
        EXPECT_EQ(media::extractYoutubeId(link), id) << link;
}

TEST(GalleryRulesTest, RemovingTakesNewEntriesOutAndSwitchesTheMarkOfSavedOnes) {
    MediaEntity newVideo;
    newVideo.mediaType = 2;
    newVideo.isOuterMedia = true;
    newVideo.markedForAddPath = "https://youtu.be/dQw4w9WgXcQ";
    QList<MediaEntity> list{saved(1, "https://h/a.png"), newPhoto("b.png", "b"), newVideo,
                            saved(4, "https://youtu.be/dQw4w9WgXcQ", 2)};
    media::removeOrMark(list, 0);
    EXPECT_TRUE(list[0].markedForDelete);
    media::removeOrMark(list, 0);
    EXPECT_FALSE(list[0].markedForDelete);
    media::removeOrMark(list, 1); // the new photo
    ASSERT_EQ(list.size(), 3);
    media::removeOrMark(list, 1); // the video link not saved yet
    ASSERT_EQ(list.size(), 2);
    media::removeOrMark(list, 1); // the saved video link
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list[1].markedForDelete);
}

TEST(GalleryRulesTest, EditingASavedPhotoHidesItBehindAnEditedCopy) {
    MediaEntity stored = saved(9, "https://h/a.png");
    stored.originalFileName = "shirt.png";
    QList<MediaEntity> list{stored, saved(10, "https://h/b.png")};
    media::applyEditedBytes(list, 0, "edited");
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[0].markedForDelete);
    EXPECT_TRUE(list[0].isReplaced);
    const MediaEntity& copy = list[1];
    EXPECT_EQ(media::bytesOfList(*copy.markedForAddBytes), "edited");
    EXPECT_EQ(copy.mediaType, 1);
    EXPECT_EQ(copy.isOuterMedia, false);
    EXPECT_EQ(copy.originalFileName, "shirt.png");
    EXPECT_FALSE(copy.photoID || copy.imageURLString || copy.markedForDelete || copy.isReplaced);

    media::applyEditedBytes(list, 1, "again"); // the copy only takes the bytes
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(media::bytesOfList(*list[1].markedForAddBytes), "again");

    // Shown: the copy and b. Dragging b to the front moves b, not the hidden saved photo.
    const auto shown = [](const MediaEntity& media) { return media::tileFor(media) != MediaTile::none; };
    ASSERT_TRUE(media::moveShown(list, 1, 0, shown));
    EXPECT_EQ(list[0].photoID, 9);
    EXPECT_EQ(list[1].photoID, 10);
    EXPECT_TRUE(list[2].markedForAddBytes.has_value());
}

TEST(GalleryRulesTest, AnAddressIsAPictureByItsPathWhateverTheCaseOrQuery) {
    const std::pair<const char*, media::MediaType> cases[] = {
        {"https://h/a/B.JPG", media::MediaType::image},
        {"https://h/a.png?v=3#top", media::MediaType::image},
        {"https://h/clip.mp4", media::MediaType::video},
        {"https://h/picture", media::MediaType::unknown},
        {"", media::MediaType::unknown},
    };
    for (const auto& [address, type] : cases)
        EXPECT_EQ(media::getMediaType(address), type) << address;
}

TEST(GalleryRulesTest, AnAdvertisementItemStartsWithTheTypeItsFieldsTell) {
    ProductEntity product;
    product.id = 1;
    const auto item = [&](std::optional<qint64> type, bool products, std::optional<QString> link) {
        AdvertiseItemEntity entity;
        entity.typeID = type;
        if (products) entity.products = QList<ProductEntity>{product};
        entity.link = std::move(link);
        return entity;
    };
    const std::pair<AdvertiseItemEntity, std::optional<qint64>> cases[] = {
        {item(3, true, "https://x"), 3},
        {item(9, false, std::nullopt), 1},
        {item(std::nullopt, false, std::nullopt), 1},
        {item(std::nullopt, false, ""), 2}, // an empty link is still a link
        {item(std::nullopt, true, std::nullopt), 3},
        {item(std::nullopt, true, "https://x"), std::nullopt},
    };
    for (const auto& [entity, type] : cases)
        EXPECT_EQ(media::checkAdvertiseItemType(entity).typeId, type) << entity.toString().toStdString();

    AdvertiseItemEntity sorted;
    sorted.sortBy = 5;
    EXPECT_EQ(media::checkAdvertiseItemType(sorted).sort.nameEn, "Top Sellers");
    sorted.sortBy = 77;
    EXPECT_EQ(media::checkAdvertiseItemType(sorted).sort.id, std::nullopt); // the store default
}

TEST(GalleryRulesTest, AReplacedPictureNamesItsTypeByTheNamesLastDot) {
    AdvertiseItemEntity item;
    media::replaceAdvertisePicture(item, "banner.final.webp", "x");
    EXPECT_EQ(item.fileType, "webp");
    media::replaceAdvertisePicture(item, "banner", "x");
    EXPECT_EQ(item.fileType, "banner");
    EXPECT_EQ(item.fileName, "banner");
    EXPECT_EQ(item.shouldUpdatePhoto, true);
}

// ---- On screen --------------------------------------------------------------------------------------------

class GalleryTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        media::clearRemoteSizes();
        platform::UrlOpener::setCurrent(&urls);
        prefs->setValue(QStringLiteral("installation/videoThumbnailHost"), backend.baseUrl().toString());
    }
    void TearDown() override {
        platform::UrlOpener::setCurrent(nullptr);
        MediaTest::TearDown();
    }
    media::CustomReorderableImagesPicker* gallery() {
        auto* picker = new media::CustomReorderableImagesPicker(
            list, [this](bool) { ++changes; }, host.get());
        picker->resize(900, 500);
        picker->show();
        return picker;
    }
    [[nodiscard]] int heads(const QString& path) const {
        int count = 0;
        for (const auto& request : backend.requestsTo(path))
            count += request.method == "HEAD";
        return count;
    }

    QList<MediaEntity> list;
    int changes = 0;
    platform::FakeUrlOpener urls;
};

TEST_F(GalleryTest, SizesShowForNewPhotosAndStoredOnesThatAnswer) {
    const QString stored =
        media.store("pictures/p.png", testbackend::MediaRoutes::makePicture({80, 80}, "PNG"), "image/png")
            .toString();
    const QString missing = media.fileUrl("gone/q.png").toString();
    list = {newPhoto("big.png", QByteArray(1048576, 'x')), saved(1, stored), saved(2, missing)};
    auto* picker = gallery();
    ASSERT_EQ(picker->tiles().size(), 3);
    const auto sizeOf = [&](int tile) {
        return static_cast<media::ImageThumbnail*>(picker->tiles()[tile])->sizeText()->text();
    };
    EXPECT_EQ(sizeOf(0), "1.0 MB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sizeOf(1).isEmpty(); }, test::kWaitBoundMs));
    EXPECT_EQ(sizeOf(1), media::formatFileSize(media::cachedRemoteSize(stored).value_or(-1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heads("/files/gone/q.png") == 1; }, test::kWaitBoundMs));
    EXPECT_EQ(sizeOf(2), "");
    EXPECT_FALSE(media::cachedRemoteSize(missing));

    picker->redraw(); // the stored size comes from the cache, the missing one is asked again
    EXPECT_EQ(sizeOf(1), media::formatFileSize(*media::cachedRemoteSize(stored)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heads("/files/gone/q.png") == 2; }, test::kWaitBoundMs));
    EXPECT_EQ(heads("/files/pictures/p.png"), 1);
    expectNoStaleTexts(picker);
}

TEST_F(GalleryTest, TilesRemoveAndDragAndVideoLinksOpenOnlyWhenTheyAreWebAddresses) {
    MediaEntity video = saved(5, "javascript:alert(1)", 2);
    MediaEntity link = saved(6, "https://youtu.be/dQw4w9WgXcQ", 2);
    list = {saved(1, media.fileUrl("pictures/a.png").toString()), newPhoto("b.png", "b"), video, link};
    auto* picker = gallery();
    ASSERT_EQ(picker->tiles().size(), 4);

    auto* badVideo = static_cast<media::YoutubeThumbnail*>(picker->tiles()[2]);
    EXPECT_TRUE(badVideo->pictureButton()->broken());
    badVideo->pictureButton()->click();
    EXPECT_EQ(toastText(), "Error opening Link");
    EXPECT_TRUE(urls.opened.isEmpty());
    auto* goodVideo = static_cast<media::YoutubeThumbnail*>(picker->tiles()[3]);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !goodVideo->pictureButton()->picture().isNull(); }, test::kWaitBoundMs));
    goodVideo->pictureButton()->click();
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0].toString(), "https://youtu.be/dQw4w9WgXcQ");
    EXPECT_TRUE(backend.lastRequestTo("/vi/dQw4w9WgXcQ/0.jpg").has_value());

    // The new photo removed at once; the stored one marked, then unmarked.
    static_cast<media::ImageThumbnail*>(picker->tiles()[1])->removeButton()->click();
    EXPECT_EQ(list.size(), 3);
    ASSERT_EQ(picker->tiles().size(), 3);
    static_cast<media::ImageThumbnail*>(picker->tiles()[0])->removeButton()->click();
    EXPECT_TRUE(list[0].markedForDelete);
    EXPECT_TRUE(static_cast<media::ImageThumbnail*>(picker->tiles()[0])->pictureButton()->markedForDelete());
    EXPECT_EQ(changes, 2);

    // A drag of the first tile with the mouse onto the last one's end.
    picker->layout()->activate();
    auto* first = static_cast<media::ImageThumbnail*>(picker->tiles()[0])->pictureButton();
    QWidget* last = picker->tiles()[2];
    const QPoint start = first->rect().center();
    const QPoint end = first->mapFromGlobal(last->mapToGlobal(QPoint(last->width() - 5, 20)));
    QTest::mousePress(first, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), QPointF(first->mapToGlobal(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    QTest::mouseRelease(first, Qt::LeftButton, {}, end);
    EXPECT_EQ(list[0].photoID, 5);
    EXPECT_EQ(list[1].photoID, 6);
    EXPECT_EQ(list[2].photoID, 1);
    EXPECT_EQ(changes, 3);
}

class AdvertisePicturesTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        SessionFacts::setStoreLanguages(QStringLiteral("en"), QStringLiteral("ar"));
    }
    void TearDown() override {
        SessionFacts::setStoreLanguages(std::nullopt, std::nullopt);
        MediaTest::TearDown();
    }
    AdvertiseItemEntity item(std::optional<qint64> id, const QString& picture) {
        AdvertiseItemEntity entity;
        entity.id = id;
        entity.imageURLString = media.fileUrl(picture).toString();
        return entity;
    }
    media::CustomReorderableAdvertiseImagesPicker* picker() {
        auto* view = new media::CustomReorderableAdvertiseImagesPicker(items, removed, host.get());
        view->resize(1200, 700);
        view->show();
        return view;
    }
    QList<AdvertiseItemEntity> items;
    QList<AdvertiseItemEntity> removed;
};

TEST_F(AdvertisePicturesTest, OnlyPicturesGetCardsThatKeepTheirOrderAndTheirTypes) {
    ProductEntity product;
    product.id = 3;
    AdvertiseItemEntity both = item(1, "pictures/a.png");
    both.products = QList<ProductEntity>{product};
    both.link = "https://store/x";
    items = {both, item(3, "pictures/c.png"), item(std::nullopt, "pictures/d.png"), item(2, "clips/b.mp4"),
             item(5, "pictures/noextension")};
    auto* view = picker();
    ASSERT_EQ(view->cards().size(), 3);
    EXPECT_FALSE(items[3].displayOrder.has_value()); // no card, untouched
    EXPECT_FALSE(items[4].typeID.has_value());
    EXPECT_FALSE(items[0].typeID.has_value()); // no type chosen, none written
    EXPECT_EQ(view->cards()[0]->typeChoice()->selectedIndex(), -1);
    EXPECT_EQ(items[1].typeID, 1); // drawn as image only

    // The third card to the top: the shown items are numbered by their places.
    view->moveCard(2, 0);
    EXPECT_EQ(items[0].imageURLString, media.fileUrl("pictures/d.png").toString());
    EXPECT_EQ(items[0].displayOrder, 0);
    EXPECT_EQ(items[1].displayOrder, 1);
    EXPECT_EQ(items[2].displayOrder, 2);
    EXPECT_FALSE(items[3].displayOrder.has_value());

    // All products with the store's default order leaves sortBy absent; Top Sellers writes 5.
    media::ImageAdvertiseThumbnail* card = view->cards()[1];
    card->chooseType(3);
    EXPECT_EQ(items[1].typeID, 4);
    EXPECT_FALSE(items[1].sortBy.has_value());
    ASSERT_TRUE(card->sortChoice());
    card->chooseSort(5);
    EXPECT_EQ(items[1].sortBy, 5);
    expectNoStaleTexts(view);

    // A new item leaves the list only; a saved one goes to the removed items.
    view->cards()[0]->removeButton()->click();
    EXPECT_TRUE(removed.isEmpty());
    ASSERT_EQ(view->cards().size(), 2);
    view->cards()[0]->removeButton()->click();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].id, 1);
    EXPECT_EQ(items.size(), 3);
}

TEST_F(AdvertisePicturesTest, AnEnglishStoreShowsTheEnglishFieldsAndTextsGoStraightIntoTheItem) {
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    AdvertiseItemEntity linked = item(1, "pictures/a.png");
    linked.typeID = 2;
    items = {linked};
    auto* view = picker();
    ASSERT_EQ(view->cards().size(), 1);
    media::ImageAdvertiseThumbnail* card = view->cards()[0];
    const QList<CustomTextField*> fields = card->textFields();
    ASSERT_EQ(fields.size(), 2);
    QTest::keyClicks(fields[0]->input(), "Summer");
    QTest::keyClicks(fields[1]->input(), "All shirts");
    EXPECT_EQ(items[0].titleEn, "Summer");
    EXPECT_EQ(items[0].descriptionEn, "All shirts");
    EXPECT_FALSE(items[0].titleAr.has_value());
    ASSERT_TRUE(card->linkField());
    QTest::keyClicks(card->linkField(), "https://x.test");
    EXPECT_EQ(items[0].link, "https://x.test");
}

// The link's tall box takes a click anywhere, its lower part too, not only on the field's one line.
TEST_F(AdvertisePicturesTest, AClickAnywhereInTheLinkBoxPutsTheCaretInTheLink) {
    AdvertiseItemEntity linked = item(1, "pictures/a.png");
    linked.typeID = 2;
    items = {linked};
    auto* view = picker();
    ASSERT_EQ(view->cards().size(), 1);
    QLineEdit* link = view->cards()[0]->linkField();
    ASSERT_TRUE(link);
    auto* box = view->findChild<QWidget*>(QStringLiteral("linkBox"));
    ASSERT_TRUE(box && box->isAncestorOf(link));
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    for (const QPoint at : {QPoint(box->width() / 2, box->height() - 4), QPoint(8, box->height() * 3 / 4)}) {
        ASSERT_GT(at.y(), link->geometry().bottom()); // below the field's own line
        link->clearFocus();
        ASSERT_TRUE(waitUntilHolds([&] { return !link->hasFocus(); }));
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        EXPECT_TRUE(waitUntilHolds([&] { return link->hasFocus(); })) << at.x() << "," << at.y();
    }
    QTest::keyClicks(link, "/gifts");
    EXPECT_EQ(items[0].link, "/gifts");
}

// Tab goes through a card's texts in reading order, in each language: the interface language's title,
// the other title, the descriptions the same way, then on to the picture's link.
TEST_F(AdvertisePicturesTest, TabGoesThroughTheTextsInReadingOrderThenToTheLink) {
    struct Case {
        const char* locale;
        Qt::LayoutDirection direction;
        QList<int> order; // of textFields(): English title, Arabic title, English and Arabic description
    };
    for (const Case& c :
         {Case{"ar", Qt::RightToLeft, {1, 0, 3, 2}}, Case{"en", Qt::LeftToRight, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.locale);
        SessionFacts::setCurrentLocale(QString::fromLatin1(c.locale));
        QApplication::setLayoutDirection(c.direction);
        AdvertiseItemEntity linked = item(1, "pictures/a.png");
        linked.typeID = 2;
        items = {linked};
        auto* view = picker();
        ASSERT_EQ(view->cards().size(), 1);
        media::ImageAdvertiseThumbnail* card = view->cards()[0];
        const QList<CustomTextField*> fields = card->textFields();
        ASSERT_EQ(fields.size(), 4);
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QWidget* first = fields[c.order[0]]->input();
        first->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntilHolds([&] { return first->hasFocus(); }));
        for (int step = 1; step < c.order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), fields[c.order[step]]->input()) << "Tab " << step;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), card->linkField());
        // Shift+Tab walks the same way back.
        for (int step = int(c.order.size()) - 1; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), fields[c.order[step]]->input()) << "Shift+Tab " << step;
        }
        delete view;
    }
}

} // namespace
} // namespace velmora::test
