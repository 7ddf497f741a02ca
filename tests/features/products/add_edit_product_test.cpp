#include "catalog_editor_routes.h"
#include "core/json.h"
#include "features/catalog/digital_files.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/selector_field.h"
#include "features/catalog/specifications_manager.h"
#include "features/media/camera_availability.h"
#include "features/media/reorderable_images_picker.h"
#include "features/products/add_edit_product.h"
#include "features/products/edit_product_description.h"
#include "features/products/html_editor_pane.h"
#include "features/products/product_editor_rules.h"
#include "features/richeditor/rich_editor.h"
#include "l10n/s.h"
#include "platform/editor_surface.h"
#include "platform/file_dialogs.h"
#include "product_editor_routes.h"
#include "products_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

namespace velmora::test {
namespace add_edit_product_test {

using products::AddEditProduct;
using products::ProductCreateHandOver;
using Editor = testbackend::ProductEditorRoutes;

MediaEntity stored(qint64 id, const QString& address, qint64 type = 1, bool outer = false) {
    MediaEntity m;
    m.photoID = id;
    m.imageURLString = address;
    m.mediaType = type;
    m.isOuterMedia = outer;
    return m;
}

class ProductEditorTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        SessionFacts::setStoreLanguages(QStringLiteral("en"), QStringLiteral("ar"));
        platform::FileDialogs::setCurrent(&dialogs);
        media::CameraAvailability::setAnswerForTests(false);
        ProductCreateHandOver::clearAll();
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        media::CameraAvailability::setAnswerForTests(std::nullopt);
        ProductCreateHandOver::clearAll();
        ProductsTest::TearDown();
    }

    // The editor on top of the products list, once its form and start-up answers are in.
    AddEditProduct* openEditor(const QString& route, const QVariant& argument = {}) {
        router().replaceAll(QStringLiteral("/products"));
        page = router().push(route, argument);
        QObject::connect(page, &RoutePage::closed, page,
                         [this](const QVariant& result) { closedWith = result; });
        return editorReady();
    }
    AddEditProduct* editorReady() {
        AddEditProduct* editor = nullptr;
        const bool ready = waitFor([&] {
            editor = shownScreen<AddEditProduct>();
            return editor && editor->formBuilt() && editor->typesAnswered() && editor->meansAnswered();
        });
        return ready ? editor : nullptr;
    }
    [[nodiscard]] ClassificationEntity classification(qint64 id) const {
        for (const Json& c : catalog.classifications)
            if (c.value("id", Json()) == Json(id)) return ClassificationEntity::fromJson(c);
        return {};
    }
    void fillNewProduct(AddEditProduct* editor) {
        editor->nameEnField()->setText(QStringLiteral("Amber Drops"));
        editor->nameArField()->setText(QStringLiteral("قطرات العنبر"));
        editor->chooseClassification(classification(21));
        editor->priceField()->setText(QStringLiteral("12.5"));
    }
    QString picture(const QString& name, QByteArray bytes = QByteArrayLiteral("\x89PNG-picture")) {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> mediaUploads() const {
        return backend.requestsTo(QLatin1String(Editor::kUploadMediaPath));
    }
    static QString part(const testbackend::RecordedRequest& request, const QString& name) {
        for (const auto& p : request.formParts())
            if (p.name == name) return QString::fromUtf8(p.body);
        return {};
    }
    bool submitted(AddEditProduct* editor) {
        QCoro::waitFor(editor->submit());
        return true;
    }

    testbackend::CatalogEditorRoutes editors{backend, catalog};
    testbackend::ProductEditorRoutes editor{backend, catalog};
    platform::FakeFileDialogs dialogs;
    QTemporaryDir folder;
    RoutePage* page = nullptr;
    QVariant closedWith;
};

TEST_F(ProductEditorTest, NumbersPricesAndLabels) {
    using namespace products;
    const std::pair<std::optional<double>, const char*> decimals[] = {
        {12.5, "12.5"}, {10.0, "10.0"}, {0.1, "0.1"}, {1234567.25, "1234567.25"}, {std::nullopt, ""}};
    for (const auto& [value, text] : decimals)
        EXPECT_EQ(shortestDecimal(value), text);
    EXPECT_EQ(fixedAmount(withTax(10, 15), 3), "11.500");
    EXPECT_DOUBLE_EQ(withoutTax(11.5, 15), 10.0);
    EXPECT_EQ(readNumber(QStringLiteral(" 7.25 ")), 7.25);
    EXPECT_FALSE(readNumber(QStringLiteral("7,25")));
    EXPECT_FALSE(readNumber(QString()));

    MerchantPaymentMeanEntity mean =
        MerchantPaymentMeanEntity::fromJson(testbackend::CatalogRoutes::demoPaymentMeans()[2]);
    EXPECT_EQ(restrictedMeanLabel(mean, true), "Tamara - Instalments");
    EXPECT_EQ(restrictedMeanLabel(mean, false), "تمارا - تقسيط");
    mean.getwayMean->paymentGetwayId = 1; // the store's own gateway is not named
    EXPECT_EQ(restrictedMeanLabel(mean, true), "Instalments");
    mean.paymentMean = std::nullopt;
    mean.getwayMean->paymentGetwayId = 4;
    EXPECT_EQ(restrictedMeanLabel(mean, true), "Tamara");

    // A cleared short description is sent as "", one never written as nothing.
    EXPECT_EQ(shortDescriptionForSave(QStringLiteral("  "), QStringLiteral("Old")), QString());
    EXPECT_EQ(shortDescriptionForSave(QStringLiteral("  "), std::nullopt), std::nullopt);
    EXPECT_EQ(shortDescriptionForSave(QStringLiteral(" New "), std::nullopt), QStringLiteral("New"));

    EXPECT_EQ(pickedFileName(QStringLiteral("C:\\Photos\\bottle.PNG")), "bottle.PNG");
    EXPECT_EQ(pickedFileName(QStringLiteral("/home/me/bottle.png")), "bottle.png");
    EXPECT_EQ(fileNameOfAddress(QStringLiteral("https://cdn.test/p/a/oud.jpg?size=2")), "oud.jpg");

    // "Custom" only for a language the store uses.
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    EXPECT_FALSE(seoIsCustom(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("وصف")));
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), std::nullopt);
    EXPECT_TRUE(seoIsCustom(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("وصف")));
}

TEST_F(ProductEditorTest, DescriptionsCountOnlyRealContent) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"<p> &nbsp; \u00a0</p><br>", false},
        {"<p><b>Oud</b></p>", true},
        {"<IMG src='a.png'>", true},
        {"<p></p><video src='v.mp4'></video>", true},
        {"<table><tr><td></td></tr></table>", true},
        {"<iframe src='x'></iframe>", true},
        {"<audio src='x'></audio>", true},
    };
    for (const auto& [html, content] : cases)
        EXPECT_EQ(products::HtmlContentField::hasContent(QString::fromUtf8(html)), content) << html;
}

TEST_F(ProductEditorTest, TheChecksStopInTheirOrder) {
    using products::ProductForm;
    const S s = S::current();
    ProductForm digitalEdit;
    digitalEdit.editing = true;
    digitalEdit.productType = ProductTypeEntity{.id = 3};
    digitalEdit.files = {.shown = true, .busy = true, .failed = true, .any = false};
    const auto problem = [&s](const ProductForm& form) { return products::checkProduct(form, s).error(); };
    // Everything is missing, and the upload still runs: the wait comes first, as information.
    const auto waiting = products::checkProduct(digitalEdit, s);
    ASSERT_FALSE(waiting);
    EXPECT_EQ(waiting.error(), "Wait until the files finish uploading.");
    EXPECT_TRUE(waiting.problem().wait);
    digitalEdit.files.busy = false;
    EXPECT_EQ(problem(digitalEdit), s.ADDEDITPRODUCT_digitalFilesFixFailedFirst());
    digitalEdit.isActive = false; // a product left off may keep its failed files
    EXPECT_EQ(problem(digitalEdit), s.ADDEDITPRODUCT_digitalFilesNeedOne());
    digitalEdit.files.any = true;
    EXPECT_EQ(problem(digitalEdit), s.ADDEDITPRODUCT_pleaseFillEnglishProductName());
    digitalEdit.nameEn = digitalEdit.nameAr = QStringLiteral(" ");
    digitalEdit.classification = ClassificationEntity{.id = 21};
    digitalEdit.price = QStringLiteral("4");
    digitalEdit.id = QStringLiteral("12a");
    EXPECT_EQ(problem(digitalEdit), "Can't find product ID.");
    digitalEdit.id = QStringLiteral("12");
    const auto record = products::checkProduct(digitalEdit, s);
    ASSERT_TRUE(record);
    // Becoming digital, the product stays off until its last file arrives.
    EXPECT_EQ(record->isActive, false);
    EXPECT_EQ(record->id, 12);

    ProductForm create;
    create.productType = ProductTypeEntity{.id = 3};
    create.nameEn = create.nameAr = QStringLiteral("Guide");
    create.classification = ClassificationEntity{.id = 21};
    create.price = QStringLiteral("4");
    create.isActive = true;
    EXPECT_EQ(problem(create), s.ADDEDITPRODUCT_digitalFilesNeedOne());
    create.files = {.shown = true, .any = true};
    const auto created = products::checkProduct(create, s);
    ASSERT_TRUE(created);
    // A new digital product starts off too: the last file's upload switches it on.
    EXPECT_EQ(created->isActive, false);
    create.productType = ProductTypeEntity{.id = 1};
    EXPECT_EQ(products::checkProduct(create, s)->isActive, true);
}

TEST_F(ProductEditorTest, ACreateInAnEnglishStoreNeedsTheEnglishName) {
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->nameArField()->isVisibleTo(page));
    EXPECT_FALSE(page->idField());
    EXPECT_EQ(page->productType()->id, 1); // the first type
    EXPECT_TRUE(page->activeSwitch()->value());
    EXPECT_TRUE(page->trackingSwitch()->value());
    // The restricted method shows at once, switched off.
    ASSERT_EQ(page->restrictedMeanSwitches().size(), 1);
    EXPECT_FALSE(page->restrictedMeanSwitches()[0]->value());
    submitted(page);
    EXPECT_EQ(toastText(), "Fill Product Name En");
    EXPECT_TRUE(backend.requestsTo(QLatin1String(Editor::kCreatePath)).isEmpty());
    expectNoStaleTexts(page);
    expectNoLatinText(
        page,
        {QStringLiteral("Physical product"),
         QStringLiteral("Origin Cambodia Net weight")}); // the type in both languages, the specifications
}

TEST_F(ProductEditorTest, TabFollowsTheLanguagesInTheirOrderOnScreen) {
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    const auto next = [](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(from->window())))
            w = w->nextInFocusChain();
        return w;
    };
    // Arabic first: the Arabic name, the English name, then the Arabic description.
    EXPECT_EQ(next(page->nameArField()->input()), page->nameEnField()->input());
    EXPECT_EQ(next(page->nameEnField()->input()), page->descriptionArField());
    EXPECT_EQ(next(page->descriptionArField()), page->descriptionEnField());
    EXPECT_EQ(next(page->descriptionEnField()), page->shortArField()->input());
}

TEST_F(ProductEditorTest, AValidCreateSendsTheRecordAndCloses) {
    session::signedIn().storeDimensionsEnabled = true;
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    fillNewProduct(page);
    page->setMeanAllowed(3, true);
    submitted(page);
    const auto create = backend.lastRequestTo(QLatin1String(Editor::kCreatePath));
    ASSERT_TRUE(create);
    const Json body = create->json();
    EXPECT_EQ(body["Weight"], 0);
    EXPECT_TRUE(body["Length"].is_null());
    EXPECT_EQ(body["SellingPrice"], 12.5);
    EXPECT_EQ(body["ClassificationID"], 21);
    EXPECT_EQ(body["ProductTypeID"], 1);
    EXPECT_EQ(body["IsActive"], true);
    EXPECT_EQ(body["AllowedMerchantPaymentMeanIDs"], Json::array({3}));
    EXPECT_TRUE(body["IsDangerousGoods"].is_null()); // the store does not mark dangerous goods
    EXPECT_EQ(toastText(), "Added Successfully");
    EXPECT_EQ(closedWith, QVariant(true));
    EXPECT_TRUE(mediaUploads().isEmpty());
}

TEST_F(ProductEditorTest, PricesFollowTheClassificationsTax) {
    session::signedIn().storeUsesVat = true;
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    // Without a classification the VAT field repeats the price and cannot be typed in.
    QTest::keyClicks(page->priceField()->input(), QStringLiteral("10"));
    EXPECT_EQ(page->vatPriceField()->text(), "10");
    EXPECT_TRUE(page->vatPriceField()->input()->isReadOnly());
    ClassificationEntity taxed = classification(21);
    taxed.taxPercentage = 15;
    page->chooseClassification(taxed);
    EXPECT_EQ(page->vatPriceField()->text(), "11.500");
    EXPECT_FALSE(page->vatPriceField()->input()->isReadOnly());
    page->vatPriceField()->input()->clear();
    QTest::keyClicks(page->vatPriceField()->input(), QStringLiteral("23"));
    EXPECT_EQ(page->priceField()->text(), "20.000");
    EXPECT_DOUBLE_EQ(*page->netPrice(), 20.0);
    // The price as every page shows it: 29.25 with 5 % is 30.7125, rounded up.
    taxed.taxPercentage = 5;
    page->chooseClassification(taxed);
    page->priceField()->input()->clear();
    QTest::keyClicks(page->priceField()->input(), QStringLiteral("29.25"));
    EXPECT_EQ(page->vatPriceField()->text(), "30.713");
}

TEST_F(ProductEditorTest, TheDigitalTypeSwitchesTrackingAndTheSections) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    const auto typeIndex = [&](qint64 id) {
        for (int k = 0; k < page->productTypes().size(); ++k)
            if (page->productTypes()[k].id == id) return k;
        return -1;
    };
    page->chooseType(typeIndex(3));
    EXPECT_FALSE(page->enableInventoryTracking());
    EXPECT_FALSE(page->weightField()->isVisibleTo(page));
    ASSERT_TRUE(page->digitalFilesSection());
    EXPECT_TRUE(page->digitalFilesSection()->isVisibleTo(page));
    page->chooseType(typeIndex(1));
    EXPECT_TRUE(page->enableInventoryTracking());
    EXPECT_FALSE(page->digitalFilesSection()->isVisibleTo(page));
    // Tracking set by hand in between stays as set.
    page->chooseType(typeIndex(3));
    page->setTracking(false);
    page->chooseType(typeIndex(2));
    EXPECT_FALSE(page->enableInventoryTracking());

    // A short description holds at most 150 characters.
    QTest::keyClicks(page->shortEnField()->input(), QString(151, u'a'));
    EXPECT_EQ(page->shortEnField()->text().size(), 150);
}

TEST_F(ProductEditorTest, AnEditOpenedByIdAloneLoadsTheProductOrLeaves) {
    SessionFacts::setStoreCurrencyDecimals(3);
    catalog.products[0]["sellingPrice"] = 12.5;
    AddEditProduct* page = openEditor(QStringLiteral("/products/1/edit"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->frame()->titleLabel()->text(), "Edit Product");
    EXPECT_EQ(page->idField()->text(), "1");
    // The price reads with the currency's decimals, as in the list; the stored number is kept as it is.
    EXPECT_EQ(page->priceField()->text(), "12.500");
    EXPECT_DOUBLE_EQ(*page->netPrice(), 12.5);
    EXPECT_FALSE(page->dateField()->text().isEmpty());
    EXPECT_EQ(page->nameEnField()->text(), catalog.products[0]["productNameEn"].get<std::string>().c_str());
    EXPECT_EQ(page->productType()->id, 1);
    EXPECT_TRUE(page->descriptionEnField()->showsContent());
    ASSERT_TRUE(page->allowedMeansKnown());
    ASSERT_EQ(page->restrictedMeanSwitches().size(), 1);
    EXPECT_TRUE(page->restrictedMeanSwitches()[0]->value()); // the product allows method 3
    EXPECT_EQ(backend.requestsTo(QLatin1String(Editor::kDetailsPath)).size(), 1);
    expectNoStaleTexts(page);
    expectNoLatinText(
        page,
        {QStringLiteral("Physical product"),
         QStringLiteral("Origin Cambodia Net weight")}); // the type in both languages, the specifications

    router().replaceAll(QStringLiteral("/products"));
    router().push(QStringLiteral("/products/99999/edit"));
    EXPECT_TRUE(waitFor([&] { return router().currentRouteName() == u"/products"; }));
}

TEST_F(ProductEditorTest, AFailedSecondUploadReopensTheNewProductWithWhatWasNotSent) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    fillNewProduct(page);
    dialogs.toOpen = {picture(QStringLiteral("one.png")), picture(QStringLiteral("two.png")),
                      picture(QStringLiteral("three.png"))};
    page->uploadImages();
    ASSERT_EQ(page->images().size(), 3);
    EXPECT_EQ(page->images()[1].originalFileName, "two.png");
    editor.refusedUploads = {2};
    submitted(page);
    const auto created = backend.lastRequestTo(QLatin1String(Editor::kCreatePath));
    ASSERT_TRUE(created);
    const qint64 id = catalog.products[0]["id"].get<qint64>();
    const QString route = QStringLiteral("/products/%1/edit").arg(id);
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == route; }));
    EXPECT_EQ(closedWith, QVariant(true)); // the list learns of the new product
    EXPECT_EQ(toastText(), S::current().ADDEDITPRODUCT_someUploadsFailed());
    AddEditProduct* reopened = editorReady();
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->images().size(), 3);
    EXPECT_GT(reopened->images()[0].photoID.value_or(0), 0);
    EXPECT_TRUE(reopened->images()[1].markedForAddBytes);
    EXPECT_TRUE(reopened->images()[2].markedForAddBytes);
    EXPECT_TRUE(reopened->imagesChanged());

    backend.clearRequests();
    submitted(reopened);
    EXPECT_EQ(mediaUploads().size(), 2);
    const auto order = backend.lastRequestTo(QLatin1String(Editor::kArrangeMediaPath));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->json()["PhotosArrangement"].size(), 3u);
    EXPECT_EQ(toastText(), "Product Edited Successfully");
}

TEST_F(ProductEditorTest, ACopyUploadsItsPicturesAgainAndDropsTheOnesThatCannotBeRead) {
    ProductEntity source = ProductEntity::fromJson(catalog.products[0]);
    const QString origin = backend.baseUrl().toString(QUrl::StripTrailingSlash);
    source.productPhotoDTOs = QList<MediaEntity>{
        stored(10, origin + QStringLiteral("/catalog/pictures/10.png")),
        stored(11, origin + QStringLiteral("/catalog/pictures/11.png")),
        stored(12, origin + QStringLiteral("/catalog/pictures/missing.png")),
        stored(20, origin + QStringLiteral("/catalog/pictures/20.png")),
        stored(13, QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"), 2, true)};
    source.internalBarcode = QStringLiteral("MP-0001");
    source.externalBarcode = QStringLiteral("6291000000017");
    AddEditProduct* page = openEditor(QStringLiteral("/products/1/copy"), QVariant::fromValue(source));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->frame()->titleLabel()->text(), "Copying Product");
    EXPECT_FALSE(page->idField());
    ASSERT_TRUE(waitFor([&] { return toastText().startsWith(u"Could not copy"); }));
    EXPECT_EQ(toastText(), "Could not copy 1 image(s). Please re-add them manually.");
    ASSERT_EQ(page->images().size(), 4);
    EXPECT_EQ(page->images()[0].originalFileName, "10.png"); // the name its address gives
    EXPECT_FALSE(page->images()[0].photoID);
    EXPECT_EQ(page->images()[3].markedForAddPath, "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    // The pictures came without the login token.
    for (const auto& request : backend.requestsTo(QStringLiteral("/catalog/pictures/10.png")))
        EXPECT_FALSE(request.hasHeader("authorization"));

    backend.clearRequests();
    submitted(page);
    EXPECT_EQ(backend.requestsTo(QLatin1String(Editor::kCreatePath)).size(), 1);
    // The internal barcode names the source alone: the copy is saved without it, with the same SKU.
    const Json created = backend.lastRequestTo(QLatin1String(Editor::kCreatePath))->json();
    EXPECT_TRUE(created["InternalBarcode"].is_null() || created["InternalBarcode"] == "") << created.dump();
    EXPECT_EQ(created["ExternalBarcode"], "6291000000017");
    const auto uploads = mediaUploads();
    ASSERT_EQ(uploads.size(), 4);
    QStringList kinds;
    for (const auto& upload : uploads)
        kinds << part(upload, QStringLiteral("MediaType")) + u':' +
                     part(upload, QStringLiteral("IsOuterMedia"));
    EXPECT_EQ(kinds, (QStringList{"1:false", "1:false", "1:false", "2:true"}));
    const auto order = backend.lastRequestTo(QLatin1String(Editor::kArrangeMediaPath));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->json()["PhotosArrangement"].size(), 4u);
    EXPECT_EQ(toastText(), "Added Successfully");
}

TEST_F(ProductEditorTest, AnEditDeletesThenSendsTheLinkThenTheOrder) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/1/edit"),
                                      QVariant::fromValue(ProductEntity::fromJson(catalog.products[0])));
    ASSERT_TRUE(page);
    // The list's row does not say which restricted methods the product allows: one load by id tells.
    ASSERT_TRUE(waitFor([&] { return page->allowedMeansKnown(); }));
    EXPECT_EQ(backend.requestsTo(QLatin1String(Editor::kDetailsPath)).size(), 1);
    ASSERT_EQ(page->images().size(), 2);
    page->images()[0].markedForDelete = true;
    QCoro::connect(page->addByLink(1), page, [] {});
    ASSERT_TRUE(waitFor([&] { return app->findChild<AlertDialog*>() != nullptr; }));
    auto* dialog = app->findChild<AlertDialog*>();
    auto* field = dialog->findChild<CustomTextField*>(QStringLiteral("linkField"));
    ASSERT_TRUE(field);
    // The tile asks the link for its size: the link is the local backend's, so no test waits on a name
    // lookup outside this machine.
    const QString link =
        backend.baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/demo/images/oud.jpg");
    QTest::keyClicks(field->input(), QStringLiteral("  ") + link + QStringLiteral(" "));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("confirmLink")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->images().size() == 3; }));
    EXPECT_EQ(page->images()[2].markedForAddPath, link);
    backend.clearRequests();
    submitted(page);
    QStringList steps;
    for (const auto& request : backend.requests())
        if (request.path.contains(u"Media")) steps << request.path.section(u'/', -1);
    EXPECT_EQ(steps, (QStringList{"DeleteProductMedia", "UploadProductMedia", "ReArrangeProductMedia"}));
    const auto order = backend.lastRequestTo(QLatin1String(Editor::kArrangeMediaPath));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->json()["PhotosArrangement"][0], 11);
    EXPECT_EQ(order->json()["PhotosArrangement"].size(), 2u);
    EXPECT_EQ(toastText(), "Product Edited Successfully");
}

TEST_F(ProductEditorTest, ALinkDialogLeftWithoutALinkChangesNothing) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/1/edit"),
                                      QVariant::fromValue(ProductEntity::fromJson(catalog.products[0])));
    ASSERT_TRUE(page);
    const QList<MediaEntity> before = page->images();
    const auto field = [](AlertDialog* dialog) {
        return dialog->findChild<CustomTextField*>(QStringLiteral("linkField"))->input();
    };
    const std::pair<const char*, std::function<void(AlertDialog*)>> ways[] = {
        {"cancelled",
         [](AlertDialog* dialog) {
             QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("cancelLink")),
                               Qt::LeftButton);
         }},
        {"dismissed",
         [&](AlertDialog* dialog) {
             QTest::keyClicks(field(dialog), QStringLiteral("https://video.example/watch"));
             QTest::keyClick(dialog, Qt::Key_Escape);
         }},
        {"added empty",
         [&](AlertDialog* dialog) {
             QTest::keyClicks(field(dialog), QStringLiteral("   "));
             QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("confirmLink")),
                               Qt::LeftButton);
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        QTest::mouseClick(page->addVideoButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return app->findChild<AlertDialog*>() != nullptr; }));
        leave(app->findChild<AlertDialog*>());
        ASSERT_TRUE(waitFor([&] { return app->findChild<AlertDialog*>() == nullptr; }));
        EXPECT_EQ(page->images().size(), before.size());
        EXPECT_FALSE(page->imagesChanged());
        EXPECT_FALSE(page->hasChanges());
    }
}

TEST_F(ProductEditorTest, ANarrowWindowShowsTheWholeFormInBothLanguages) {
    for (const auto& [language, direction] : {std::pair{"en", Qt::LeftToRight}, {"ar", Qt::RightToLeft}}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(direction);
        app->resize(1200, 800);
        // Product 1 has shared option groups: their headers hold the longest line of the form.
        AddEditProduct* page = openEditor(QStringLiteral("/products/1/edit"),
                                          QVariant::fromValue(ProductEntity::fromJson(catalog.products[0])));
        ASSERT_TRUE(page);
        ASSERT_TRUE(
            waitFor([&] { return page->findChildren<catalog::ProductOptionGroupEditor*>().size() == 2; }));
        app->resize(460, 900);
        settleEvents();
        for (QScrollArea* scroll : page->findChildren<QScrollArea*>())
            if (scroll->isVisibleTo(page)) EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(ProductEditorTest, AnEditThatMakesTheProductDigitalHandsTheFailedFileToTheNextPage) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/2/edit"),
                                      QVariant::fromValue(ProductEntity::fromJson(catalog.products[1])));
    ASSERT_TRUE(page);
    // The next edit page loads the product by id: this one may be gone by then, its address taken.
    const QPointer<AddEditProduct> first(page);
    for (int k = 0; k < page->productTypes().size(); ++k)
        if (page->productTypes()[k].id == 3) page->chooseType(k);
    ASSERT_TRUE(page->digitalFilesSection());
    dialogs.toOpen = {picture(QStringLiteral("guide.pdf")), picture(QStringLiteral("workbook.pdf"))};
    QCoro::waitFor(page->digitalFilesSection()->state().pickFiles());
    ASSERT_EQ(page->digitalFilesSection()->state().pending().size(), 2);
    int uploads = 0;
    const QString uploadPath = QLatin1String(testbackend::CatalogEditorRoutes::kUploadFilePath);
    const auto stored = backend.handler(QStringLiteral("POST"), uploadPath);
    backend.setHandler(QStringLiteral("POST"), uploadPath, [&](const testbackend::RecordedRequest& request) {
        if (++uploads == 2)
            return testbackend::Answer::envelope(nullptr, false, QStringLiteral("Not a document"));
        return stored(request);
    });
    submitted(page);
    const auto update = backend.lastRequestTo(QLatin1String(Editor::kUpdatePath));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->json()["IsActive"], false); // off until its last file arrives
    EXPECT_EQ(update->json()["ProductTypeID"], 3);
    ASSERT_TRUE(waitFor([&] { return toastText() == S::current().ADDEDITPRODUCT_someUploadsFailed(); }));
    AddEditProduct* reopened = nullptr;
    ASSERT_TRUE(waitFor([&] {
        reopened = shownScreen<AddEditProduct>();
        return reopened && reopened != first.data() && reopened->formBuilt() &&
               reopened->digitalFilesSection();
    }));
    EXPECT_TRUE(reopened->activeSwitch()->value()); // the merchant's choice
    ASSERT_TRUE(waitFor([&] { return reopened->digitalFilesSection()->state().failed().size() == 1; }));
    EXPECT_EQ(reopened->digitalFilesSection()->state().failed()[0].name, "workbook.pdf");
    // With the switch on, Submit waits for the failed file to be sent again or removed.
    submitted(reopened);
    EXPECT_EQ(toastText(), S::current().ADDEDITPRODUCT_digitalFilesFixFailedFirst());
}

// The description's editor page, spoken for through the fake surface: loaded and ready.
platform::FakeEditorSurface* readyPage(products::EditProductDescription* description) {
    auto* page = dynamic_cast<platform::FakeEditorSurface*>(description->pane()->editor()->surface());
    if (!page) return nullptr;
    page->pageSays(QStringLiteral(R"({"type":"loaded"})"));
    page->pageSays(QStringLiteral(R"({"type":"ready"})"));
    return page;
}

// Answers the page's next request for the HTML with `html`.
void answerHtml(platform::FakeEditorSurface* page, const QString& html) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page->sent.isEmpty() && page->sent.last().contains(u"getHtml"); }, kWaitBoundMs));
    const Json ask = parseJson(page->sent.last().toUtf8());
    Json reply = Json::object();
    reply["type"] = "html";
    reply["id"] = ask["id"];
    reply["html"] = html;
    page->pageSays(jsonText(reply));
}

TEST_F(ProductEditorTest, TheDescriptionPageReturnsItsHtmlOnce) {
    AddEditProduct* page = openEditor(QStringLiteral("/products/add"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->descriptionArField()->showsContent());
    const int depth = int(router().pages().size());
    page->openDescription(true);
    auto* description = shownScreen<products::EditProductDescription>();
    ASSERT_TRUE(description);
    expectNoStaleTexts(description);
    expectNoLatinText(description);
    platform::FakeEditorSurface* editorPage = readyPage(description);
    ASSERT_TRUE(editorPage);
    EXPECT_EQ(parseJson(editorPage->sent.first().toUtf8())["dir"], "rtl");
    editorPage->pageSays(QStringLiteral(R"({"type":"change","html":"<p>عود</p>"})"));
    QTest::mouseClick(static_cast<QAbstractButton*>(description->confirmButton()), Qt::LeftButton);
    QTest::mouseClick(static_cast<QAbstractButton*>(description->confirmButton()), Qt::LeftButton);
    answerHtml(editorPage, QStringLiteral("<p>عود فاخر</p>"));
    ASSERT_TRUE(waitFor([&] { return page->descriptionAr() == QStringLiteral("<p>عود فاخر</p>"); }));
    EXPECT_EQ(router().pages().size(), depth);
    EXPECT_TRUE(page->descriptionArField()->showsContent());

    // Escape returns as Confirm does, with what the page holds.
    page->openDescription(false);
    description = shownScreen<products::EditProductDescription>();
    ASSERT_TRUE(description);
    editorPage = readyPage(description);
    ASSERT_TRUE(editorPage);
    EXPECT_EQ(parseJson(editorPage->sent.first().toUtf8())["dir"], "ltr");
    QTest::keyClick(description, Qt::Key_Escape);
    answerHtml(editorPage, QStringLiteral("<p>Soft rose</p>"));
    ASSERT_TRUE(waitFor([&] { return page->descriptionEn().contains(u"Soft rose"); }));
    EXPECT_TRUE(page->descriptionEnField()->showsContent());

    // Spaces only come back as no description.
    page->openDescription(true);
    description = shownScreen<products::EditProductDescription>();
    ASSERT_TRUE(description);
    editorPage = readyPage(description);
    ASSERT_TRUE(editorPage);
    EXPECT_EQ(parseJson(editorPage->sent.first().toUtf8())["html"], "<p>عود فاخر</p>");
    QTest::mouseClick(static_cast<QAbstractButton*>(description->confirmButton()), Qt::LeftButton);
    answerHtml(editorPage, QStringLiteral("<p>   </p>"));
    ASSERT_TRUE(waitFor([&] { return page->descriptionAr().isEmpty(); }));
    EXPECT_FALSE(page->descriptionArField()->showsContent());
}

TEST_F(ProductEditorTest, AViewOnlyMemberChangesNothing) {
    signInAsMember({{QStringLiteral("ecommerce.products"), 1}}, QStringLiteral("ecommerce"));
    AddEditProduct* page = openEditor(QStringLiteral("/products/145/edit"),
                                      QVariant::fromValue(ProductEntity::fromJson(catalog.products[144])));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->digital());
    const QList<QWidget*> controls{page->nameEnField(),         page->descriptionEnField(),
                                   page->addImageButton(),      page->addVideoButton(),
                                   page->activeSwitch(),        page->trackingSwitch(),
                                   page->classificationField(), page->seoField(),
                                   page->digitalFilesSection(), page->specificationsSection()};
    for (QWidget* control : controls)
        EXPECT_FALSE(control && control->isEnabled())
            << (control ? control->objectName().toStdString() : "none");
    EXPECT_FALSE(page->gallery()->editable());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    const int depth = int(router().pages().size());
    page->openDescription(false);
    EXPECT_EQ(router().pages().size(), depth);
}

} // namespace add_edit_product_test
} // namespace velmora::test
