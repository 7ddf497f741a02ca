#include "catalog_fixture.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/option_groups.h"
#include "features/catalog/product_options_manager.h"
#include "features/catalog/reuse_option_group.h"
#include "platform/file_dialogs.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace velmora::test {
namespace option_groups_test {

using catalog::ProductOptionGroupEditor;
using catalog::ProductOptionsManagerController;

ProductOptionValueEntity value(qint64 id, const char* name, std::optional<double> price = 0,
                               std::optional<double> discount = 0) {
    ProductOptionValueEntity v;
    v.id = id;
    v.nameEn = QString::fromUtf8(name);
    v.priceDelta = price;
    v.discountDelta = discount;
    return v;
}

ProductOptionEntity group(qint64 id, const char* name, qint64 type, qint64 slot,
                          QList<ProductOptionValueEntity> values = {}) {
    ProductOptionEntity g;
    g.id = id;
    g.nameEn = QString::fromUtf8(name);
    g.selectionType = type;
    g.displaySlot = slot;
    g.values = std::move(values);
    return g;
}

QByteArray pngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class OptionGroupsTest : public CatalogEditorsTest {
protected:
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        CatalogEditorsTest::TearDown();
    }
    static constexpr const char* kUpload = testbackend::CatalogEditorRoutes::kOptionPhotoPath;
    ProductOptionsManagerController controller;
};

TEST_F(OptionGroupsTest, TemporaryIdsAndThePayloadFollowTheLoad) {
    EXPECT_EQ(controller.nextTemporaryID(), -2);
    EXPECT_EQ(controller.nextTemporaryID(), -3);
    EXPECT_EQ(controller.nextTemporaryID(), -4);
    EXPECT_FALSE(controller.payload().has_value());
    controller.loaded = true;
    ASSERT_TRUE(controller.payload().has_value());
    EXPECT_TRUE(controller.payload()->isEmpty());
}

TEST_F(OptionGroupsTest, ThePayloadKeepsOnlyWhatEachLookShows) {
    // group type, slot: colour kept, photo kept
    const struct {
        qint64 type;
        std::optional<qint64> slot;
        bool colour;
        bool photo;
    } cases[] = {{0, 3, true, false}, {1, 3, false, false}, {0, 4, false, true},
                 {1, 4, false, true}, {0, 2, false, false}, {0, std::nullopt, false, false}};
    for (const auto& c : cases) {
        ProductOptionsManagerController form;
        form.loaded = true;
        ProductOptionValueEntity v = value(10, "Gold");
        v.colorHex = QStringLiteral("#c9a227");
        v.photoUrl = QStringLiteral("option-photos/1.png");
        v.photoFullUrl = QStringLiteral("http://x/1.png");
        ProductOptionEntity g = group(1, "Look", c.type, 0, {v});
        g.displaySlot = c.slot;
        form.groups = {g};
        form.setPendingPhoto(v, {pngBytes(), QStringLiteral("png")});
        const auto payload = form.payload();
        const ProductOptionValueEntity& sent = payload->first().values->first();
        EXPECT_EQ(sent.colorHex.has_value(), c.colour) << c.type << " " << c.slot.value_or(0);
        EXPECT_EQ(sent.photoUrl.has_value(), c.photo) << c.type << " " << c.slot.value_or(0);
        EXPECT_EQ(sent.photoFullUrl.has_value(), c.photo);
        EXPECT_EQ(form.pendingPhoto(sent) != nullptr, c.photo);
    }
}

TEST_F(OptionGroupsTest, ValidationNamesTheFirstFault) {
    const S s = S::current();
    const auto check = [&](QList<ProductOptionEntity> groups) {
        ProductOptionsManagerController form;
        form.groups = std::move(groups);
        return form.check(s).error();
    };
    const QString limits = s.PRODUCTOPTIONS_maxBelowMin();
    const QString discount = s.PRODUCTOPTIONS_discountExceeds();
    ProductOptionEntity checkboxes = group(1, "Add-ons", 1, 1);
    checkboxes.minSelections = 3;
    checkboxes.maxSelections = 2;
    EXPECT_EQ(check({checkboxes}), limits);
    ProductOptionEntity single = checkboxes;
    single.selectionType = 0;
    EXPECT_EQ(check({single}), "");
    checkboxes.maxSelections.reset();
    EXPECT_EQ(check({checkboxes}), "");
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "S", 5, 5)})}), "");
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "S", 5, 5.001)})}), discount);
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "S", -2, 1)})}), discount);
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "S", 0, 0)})}), "");
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "S", 5, -1)})}), discount);
    EXPECT_EQ(check({group(1, "Size", 0, 1, {value(2, "  ")})}), s.PRODUCTOPTIONS_fillValueName());
    // A nameless group fails before its values and before a later group.
    EXPECT_EQ(check({group(1, " ", 0, 1, {value(2, "", 0, 9)}), checkboxes}),
              s.PRODUCTOPTIONS_fillGroupName());
}

TEST_F(OptionGroupsTest, PhotosGoOneAtATimeAndARefusalLeavesTheRestPending) {
    int uploads = 0;
    QList<QByteArray> extensions;
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kUpload), [&](const testbackend::RecordedRequest& request) {
            ++uploads;
            for (const auto& part : request.formParts())
                if (part.name == u"FileExtension") extensions.append(part.body);
            if (uploads == 2)
                return testbackend::Answer::envelope(nullptr, false, QStringLiteral("Too large"));
            return testbackend::Answer::envelope(
                Json{{"photoUrl", "p/" + std::to_string(uploads)},
                     {"photoFullUrl", "http://x/" + std::to_string(uploads)}});
        });
    controller.loaded = true;
    controller.groups = {group(1, "Dropdown", 0, 2, {value(5, "A")}),
                         group(2, "Pictures", 0, 4, {value(6, "B"), value(7, "C"), value(8, "D")})};
    for (qint64 id : {5, 6, 7, 8})
        controller.setPendingPhoto(value(id, ""), {pngBytes(), QStringLiteral("jpg%1").arg(id)});

    EXPECT_EQ(QCoro::waitFor(controller.uploadPendingPhotos(S::current())), "Could not upload the image.");
    EXPECT_EQ(extensions, (QList<QByteArray>{"jpg6", "jpg7"})); // the slot-2 photo is dropped unsent
    const QList<ProductOptionValueEntity>& pictures = *controller.groups[1].values;
    EXPECT_EQ(controller.pendingPhoto(controller.groups[0].values->first()), nullptr);
    EXPECT_EQ(pictures[0].photoUrl, "p/1");
    EXPECT_EQ(controller.pendingPhoto(pictures[0]), nullptr);
    EXPECT_NE(controller.pendingPhoto(pictures[1]), nullptr);
    EXPECT_NE(controller.pendingPhoto(pictures[2]), nullptr);

    EXPECT_EQ(QCoro::waitFor(controller.uploadPendingPhotos(S::current())), std::nullopt);
    EXPECT_EQ(extensions, (QList<QByteArray>{"jpg6", "jpg7", "jpg7", "jpg8"}));
    EXPECT_EQ(pictures[2].photoFullUrl, "http://x/4");
}

TEST_F(OptionGroupsTest, TheTextsOfColoursAndNumbers) {
    using E = ProductOptionGroupEditor;
    const QColor red(255, 0, 0);
    for (const char* text : {"#FF0000", "ff0000", "  #ff0000 "})
        EXPECT_EQ(E::parseColor(QString::fromLatin1(text)), red) << text;
    const std::optional<QColor> translucent = E::parseColor(QStringLiteral("#FF000080"));
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->red(), 255);
    EXPECT_EQ(translucent->alpha(), 128);
    for (const char* text : {"#F00", "red", ""})
        EXPECT_FALSE(E::parseColor(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(E::parseColor(std::nullopt));
    EXPECT_EQ(E::colourText(QColor(0xC9, 0xA2, 0x27)), "#c9a227");
    EXPECT_EQ(E::colourText(QColor(0xC9, 0xA2, 0x27, 0x80)), "#c9a22780");
    EXPECT_EQ(E::parseNumber(QStringLiteral(" 1,5 ")), 1.5);
    EXPECT_FALSE(E::parseNumber(QStringLiteral("abc")));
    EXPECT_FALSE(E::parseNumber(QStringLiteral("  ")));
    const std::pair<std::optional<double>, const char*> numbers[] = {
        {2, "2"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {1.23456, "1.235"}, {0, "0"}, {std::nullopt, "0"}};
    for (const auto& [number, text] : numbers)
        EXPECT_EQ(E::num(number), text);
}

TEST_F(OptionGroupsTest, TheEditorWritesIntoTheGroupAsTheMerchantTypes) {
    controller.loaded = true;
    controller.groups = {group(40, "Size", 0, 3, {value(41, "S", 2.5), value(42, "M", 3)})};
    auto* editor = place(new ProductOptionGroupEditor(controller, 40, {}));
    EXPECT_FALSE(editor->expanded()); // a stored group with values opens collapsed
    QTest::mouseClick(editor->titleArea(), Qt::LeftButton);
    ASSERT_TRUE(editor->expanded());
    catalog::OptionValueRow* small = editor->valueRow(41);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->priceDelta()->text(), "2.5");
    EXPECT_EQ(editor->valueRow(42)->priceDelta()->text(), "3");
    small->priceDelta()->input()->setText(QStringLiteral("1,5"));
    EXPECT_EQ(controller.groups[0].values->at(0).priceDelta, 1.5);
    small->discount()->input()->setText(QStringLiteral("abc"));
    EXPECT_EQ(controller.groups[0].values->at(0).discountDelta, 0);
    // Slot 3 of a single choice shows the colour; its text follows the swatch.
    EXPECT_TRUE(small->colour()->isVisible());
    small->colour()->input()->setText(QStringLiteral("#FF000080"));
    EXPECT_EQ(controller.groups[0].values->at(0).colorHex, "#FF000080");
    // One default in a single choice; a second tap clears it.
    QTest::mouseClick(small->defaultMark(), Qt::LeftButton);
    QTest::mouseClick(editor->valueRow(42)->defaultMark(), Qt::LeftButton);
    EXPECT_FALSE(controller.groups[0].values->at(0).isDefault.value_or(false));
    EXPECT_TRUE(controller.groups[0].values->at(1).isDefault.value_or(false));
    QTest::mouseClick(editor->valueRow(42)->defaultMark(), Qt::LeftButton);
    EXPECT_FALSE(controller.groups[0].values->at(1).isDefault.value_or(false));
    // A new value takes the next temporary id and its group's id.
    editor->addValue();
    const ProductOptionValueEntity& added = controller.groups[0].values->last();
    EXPECT_EQ(added.id, -2);
    EXPECT_EQ(added.productOptionID, 40);
    EXPECT_EQ(added.displayOrder, 2);
    editor->moveValue(-2, -1);
    editor->moveValue(41, -1); // the first one stays
    editor->removeValue(42);
    QList<qint64> order;
    for (const auto& v : *controller.groups[0].values)
        order << v.id.value_or(0) << v.displayOrder.value_or(-1);
    EXPECT_EQ(order, (QList<qint64>{41, 0, -2, 1}));
    expectNoStaleTexts(editor);
    expectNoLatinText(editor, {QStringLiteral("Size")});
}

// A value's number fields stand as wide as their captions: "Price difference (VAT excluded)" reads whole,
// at the size of the other captions, in English and after the change to Arabic.
TEST_F(OptionGroupsTest, AValuesNumberCaptionsReadWholeInEitherLanguage) {
    controller.loaded = true;
    controller.groups = {group(40, "Size", 0, 3, {value(41, "S", 2.5)})};
    auto* editor = place(new ProductOptionGroupEditor(controller, 40, {}));
    QTest::mouseClick(editor->titleArea(), Qt::LeftButton);
    ASSERT_TRUE(editor->expanded());
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        QCoreApplication::processEvents();
        catalog::OptionValueRow* row = editor->valueRow(41);
        ASSERT_TRUE(row);
        for (CustomTextField* field : {row->priceDelta(), row->discount(), row->colour()}) {
            const FitTextLabel* caption = field->caption();
            ASSERT_TRUE(caption);
            EXPECT_FALSE(caption->isElided()) << language << ": " << caption->text().toStdString();
            EXPECT_EQ(caption->fittedFont(), caption->baseFont())
                << language << ": " << caption->text().toStdString();
        }
    }
}

// How many products use a group reads in the words of its count, on the shared badge too.
TEST_F(OptionGroupsTest, AGroupsUsageReadsInTheWordsOfItsCount) {
    struct Case {
        const char* language;
        qint64 count;
        const char* text;
    };
    const Case cases[] = {
        {"en", 1, "Used by 1 product"},     {"en", 3, "Used by 3 product(s)"},
        {"ar", 1, "مستخدمة في منتج واحد"},  {"ar", 2, "مستخدمة في منتجين"},
        {"ar", 3, "مستخدمة في 3 منتجات"},   {"ar", 11, "مستخدمة في 11 منتجًا"},
        {"ar", 100, "مستخدمة في 100 منتج"},
    };
    for (const Case& c : cases) {
        S::load(c.language);
        ProductOptionEntity g = group(40, "Size", 0, 1);
        g.productsCount = c.count;
        EXPECT_EQ(catalog::optionGroupUsage(g, S::current()), QString::fromUtf8(c.text)) << c.count;
    }
    S::load("ar");
    controller.loaded = true;
    controller.groups = {group(40, "Size", 0, 1)};
    controller.groups[0].productsCount = 2;
    auto* editor = place(new ProductOptionGroupEditor(controller, 40, {.showUsage = true}));
    ASSERT_TRUE(waitFor([&] { return editor->usageBadge()->isVisible(); }));
    EXPECT_EQ(editor->usageBadge()->text(), QString::fromUtf8("مستخدمة في منتجين"));
}

TEST_F(OptionGroupsTest, APickedPictureMustBeAnImageAndTakesItsExtension) {
    QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    platform::FakeFileDialogs dialogs;
    platform::FileDialogs::setCurrent(&dialogs);
    controller.loaded = true;
    controller.groups = {group(40, "Engraving", 1, 4, {value(41, "Leaf")})};
    auto* editor = place(new ProductOptionGroupEditor(controller, 40, {}));
    editor->setExpanded(true);
    const ProductOptionValueEntity& leaf = controller.groups[0].values->first();

    dialogs.toOpen = {write(QStringLiteral("leaf"), pngBytes())};
    QTest::mouseClick(editor->valueRow(41)->photo(), Qt::LeftButton);
    ASSERT_TRUE(controller.pendingPhoto(leaf));
    EXPECT_EQ(controller.pendingPhoto(leaf)->extension, "png");
    EXPECT_EQ(dialogs.askedGroups.last().first().extensions,
              platform::FileDialogs::pictures(QStringLiteral("Images")).extensions);
    dialogs.toOpen = {write(QStringLiteral("a.b.JPG"), pngBytes())};
    editor->pickPhoto(41);
    EXPECT_EQ(controller.pendingPhoto(leaf)->extension, "JPG");
    EXPECT_TRUE(editor->valueRow(41)->removePhoto()->isVisible());

    dialogs.toOpen = {write(QStringLiteral("fake.png"), "not a picture")};
    editor->pickPhoto(41);
    EXPECT_EQ(toastText(), "Could not upload the image.");
    EXPECT_EQ(controller.pendingPhoto(leaf)->extension, "JPG"); // the earlier one stays
    editor->clearPhoto(41);
    EXPECT_EQ(controller.pendingPhoto(leaf), nullptr);
}

// ---- the section and the library ------------------------------------------------------------------------

TEST_F(OptionGroupsTest, TheSectionLoadsOnceAndRefusesAdditionsUntilItHasLoaded) {
    backend.setAnswer(QStringLiteral("GET"),
                      QLatin1String(testbackend::CatalogEditorRoutes::kProductOptionsPath),
                      testbackend::Answer::withStatus(500));
    auto* section = place(new catalog::ProductOptionsManager(controller, 1));
    ASSERT_TRUE(waitFor([&] { return !section->loading(); }));
    EXPECT_FALSE(controller.payload().has_value());
    EXPECT_TRUE(section->emptyText()->isVisible());

    editors.optionGroups = testbackend::CatalogEditorRoutes::demoOptionGroups();
    backend.setHandler(QStringLiteral("GET"),
                       QLatin1String(testbackend::CatalogEditorRoutes::kProductOptionsPath),
                       [](const testbackend::RecordedRequest&) {
                           return testbackend::Answer::envelope(
                               Json::array({Json{{"id", 501}, {"nameEn", "Size"}, {"productsCount", 3}}}));
                       });
    QTest::mouseClick(section->newGroupButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), "Sorry, an error occurred, please try again later");
    EXPECT_FALSE(section->newGroupButton()->isEnabled()); // loading again
    ASSERT_TRUE(waitFor([&] { return !section->loading(); }));
    ASSERT_EQ(controller.groups.size(), 1);
    ASSERT_TRUE(section->editorFor(501));
    EXPECT_TRUE(waitFor([&] { return section->editorFor(501)->usageBadge()->isVisible(); }));

    QTest::mouseClick(section->newGroupButton(), Qt::LeftButton);
    ASSERT_EQ(controller.groups.size(), 2);
    EXPECT_EQ(controller.groups[1].id, -2);
    EXPECT_EQ(controller.groups[1].displayOrder, 1);
    EXPECT_TRUE(section->editorFor(-2)->expanded());
    EXPECT_TRUE(waitFor([&] { return section->editorFor(-2)->newBadge()->isVisible(); }));
    EXPECT_EQ(section->editorFor(-2)->titleLabel()->text(), "New group");
    section->move(-2, -1);
    section->move(-2, -1); // already first
    EXPECT_EQ(controller.groups[0].id, -2);
    EXPECT_EQ(controller.groups[1].displayOrder, 1);
    section->unlink(501);
    EXPECT_EQ(controller.payload()->size(), 1);
    expectNoStaleTexts(section);
    expectNoLatinText(section);
}

// What the product page counts as unsaved: nothing as loaded and drawn (the groups opened as well), and
// any edit the save would send, until it is typed back.
TEST_F(OptionGroupsTest, OnlyTheMerchantsEditsCountAsChanges) {
    using Section = catalog::ProductOptionsManager;
    const auto row = [](Section* section, qint64 group, qint64 value) {
        return section->editorFor(group)->valueRow(value);
    };
    const std::pair<const char*, std::function<void(Section*)>> edits[] = {
        {"price",
         [&](Section* s) { row(s, 501, 5011)->priceDelta()->input()->setText(QStringLiteral("4")); }},
        {"discount",
         [&](Section* s) { row(s, 502, 5021)->discount()->input()->setText(QStringLiteral("1")); }},
        {"no number",
         [&](Section* s) { row(s, 501, 5011)->priceDelta()->input()->setText(QStringLiteral("x")); }},
        {"active", [&](Section* s) { QTest::mouseClick(row(s, 502, 5022)->activeSwitch(), Qt::LeftButton); }},
        {"added value", [](Section* s) { s->editorFor(501)->addValue(); }},
        {"removed value", [](Section* s) { s->editorFor(502)->removeValue(5023); }},
        {"moved group", [](Section* s) { s->move(502, -1); }},
        {"unlinked group", [](Section* s) { s->unlink(501); }},
        {"new group", [](Section* s) { s->addNewGroup(); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        ProductOptionsManagerController form;
        const std::unique_ptr<Section> section(place(new Section(form, 1)));
        EXPECT_FALSE(form.changed()); // not known yet
        ASSERT_TRUE(waitFor([&] { return form.loaded && !section->loading(); }));
        for (const qint64 group : {501, 502})
            section->editorFor(group)->setExpanded(true);
        EXPECT_FALSE(form.changed());
        edit(section.get());
        EXPECT_TRUE(form.changed());
    }
    const std::unique_ptr<Section> section(place(new Section(controller, 1)));
    ASSERT_TRUE(waitFor([&] { return controller.loaded && !section->loading(); }));
    section->editorFor(501)->setExpanded(true);
    QLineEdit* price = row(section.get(), 501, 5012)->priceDelta()->input();
    price->setText(QStringLiteral("4"));
    ASSERT_TRUE(controller.changed());
    price->setText(QStringLiteral("3.5"));
    EXPECT_FALSE(controller.changed());
}

TEST_F(OptionGroupsTest, ANewProductStartsWithAnEmptyListAndReusesLibraryGroups) {
    auto* section = place(new catalog::ProductOptionsManager(controller, std::nullopt));
    ASSERT_TRUE(controller.payload().has_value());
    EXPECT_TRUE(controller.payload()->isEmpty());
    EXPECT_FALSE(controller.changed());
    controller.groups = {group(503, "Bottle colour", 0, 3)};
    auto reuse = section->reuseExisting();
    ASSERT_TRUE(dialogShown());
    auto* picker = dialog()->findChild<catalog::ReuseOptionGroupPicker*>();
    ASSERT_TRUE(waitFor([&] { return !picker->loading(); }));
    QList<qint64> offered;
    for (const auto& g : picker->shown())
        offered << g.id.value_or(0);
    EXPECT_EQ(offered, (QList<qint64>{501, 502, 504})); // 503 is on the product already
    EXPECT_EQ(catalog::reuseGroupSummary(picker->shown().first(), S::current()),
              "Single choice (pick one) — 25 ml · 50 ml · 100 ml");
    EXPECT_EQ(catalog::optionGroupUsage(picker->shown().last(), S::current()), "Used by 0 product(s)");
    // Tab goes from the search straight to the first group's button, with no stop between them.
    QApplication::setActiveWindow(picker->window());
    picker->searchField()->setFocus();
    QTest::keyClick(picker->searchField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picker->findChildren<QPushButton*>("addGroup").value(0));
    // Enter searches on the server; only groups not on the product come back.
    picker->searchField()->setText(QStringLiteral("gift"));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !picker->loading() && picker->shown().size() == 1; }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(testbackend::CatalogEditorRoutes::kLibraryPath))->query,
              "search=gift");
    QTest::mouseClick(dialog()->findChild<QPushButton*>("addGroup"), Qt::LeftButton);
    QCoro::waitFor(std::move(reuse));
    ASSERT_EQ(controller.groups.size(), 2);
    EXPECT_EQ(controller.groups[1].id, 502);
    EXPECT_EQ(controller.groups[1].displayOrder, 1);
    EXPECT_EQ(controller.groups[1].values->size(), 3);

    ProductOptionEntity sml =
        group(9, "Size", 0, 1, {value(1, "S"), value(2, ""), value(3, "M"), value(4, "L")});
    EXPECT_EQ(catalog::reuseGroupSummary(sml, S::current()), "Single choice (pick one) — S · M · L");
    EXPECT_EQ(catalog::reuseGroupSummary(group(9, "Wrap", 1, 1), S::current()), "Checkboxes (add-ons)");
}

} // namespace option_groups_test
} // namespace velmora::test
