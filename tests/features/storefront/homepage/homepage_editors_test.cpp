// The homepage's own editors (the FAQ questions, a menu list, an advertisement): their checks, and typed work
// asking the discard question once before the back arrow leaves while a save does not.
#include "core/session_facts.h"
#include "features/storefront/homepage/advertise_editor.h"
#include "features/storefront/homepage/faq_editor.h"
#include "features/storefront/homepage/homepage_editors.h"
#include "features/storefront/homepage/menu_list_editor.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront_fixture.h"
#include "navigation/router.h"
#include "storefront_routes.h"
#include "support/label_ink.h"
#include "support/leave_questions.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/look.h"
#include "ui/title_widget.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace velmora::test {
namespace {

using storefront::homepage::AddEditAdvertise;
using storefront::homepage::AddEditHomeFaq;
using storefront::homepage::AddEditMenuLists;
using storefront::homepage::FaqQuestion;
using storefront::homepage::MenuListEntries;

class HomepageEditorsTest : public StorefrontPageTest {
protected:
    void SetUp() override {
        StorefrontPageTest::SetUp();
        SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
        router().replaceAll(QStringLiteral("/theme/footer-links")); // a page to come back to
    }
    static void back(QWidget* editor) {
        QTest::mouseClick(editor->findChild<TitleWidget*>()->backArrow(), Qt::LeftButton);
    }

    testbackend::StorefrontRoutes routes{backend};
};

TEST_F(HomepageEditorsTest, APartlyWrittenQuestionIsNamedAndTheRestGoesAsCompactJson) {
    const FaqQuestion whole{
        .questionEn = "Ship?", .questionAr = "شحن؟", .answerEn = " Yes ", .answerAr = "نعم"};
    const FaqQuestion partly{.questionEn = "Gift?", .questionAr = "هدية؟", .answerEn = "Yes"};
    const auto refused = storefront::homepage::checkQuestions({whole, FaqQuestion{}, partly});
    EXPECT_EQ(refused.error(), S::current().HOMEFAQ_fillQuestion({.position = 3}));
    const auto kept = storefront::homepage::checkQuestions({FaqQuestion{}, whole});
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept,
              QStringLiteral(
                  R"([{"questionEn":"Ship?","questionAr":"شحن؟","answerEn":" Yes ","answerAr":"نعم"}])"));
    const auto none = storefront::homepage::checkQuestions({FaqQuestion{}});
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, QString());
}

TEST_F(HomepageEditorsTest, AMenuListNeedsItsNamesAndAHandPickedOneItsProducts) {
    ProductEntity oud;
    oud.id = 5;
    const MenuListEntries named{.nameEn = "Best", .nameAr = "الأفضل", .source = 1, .productIds = {5}};
    const struct {
        MenuListEntries entries;
        QString field;
        QString error;
    } refused[] = {
        {MenuListEntries{.nameAr = "الأفضل", .productIds = {5}}, "menuListNameEn",
         S::current().ADDEDITMENULISTS_pleaseFillEnglishMenulistName()},
        {MenuListEntries{.nameEn = "Best", .productIds = {5}}, "menuListNameAr",
         S::current().ADDEDITMENULISTS_pleaseFillArabicMenulistName()},
        {MenuListEntries{.nameEn = "Best", .nameAr = "الأفضل"}, QString(),
         S::current().ADDEDITMENULISTS_pleaseAssignProducts()},
    };
    for (const auto& c : refused) {
        const auto checked = storefront::homepage::checkMenuList(c.entries, std::nullopt, {});
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.problem().field, c.field);
        EXPECT_EQ(checked.error(), c.error);
    }
    // The newest products need none; a count goes only with the limit on.
    const auto newest = storefront::homepage::checkMenuList(
        MenuListEntries{
            .nameEn = "New", .nameAr = "جديد", .source = 2, .limit = true, .count = "10", .shuffle = true},
        std::nullopt, {});
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->productsToDisplay, 10);
    EXPECT_EQ(newest->shuffle, false); // only a hand-picked list shuffles
    EXPECT_TRUE(newest->products->isEmpty());
    const auto picked = storefront::homepage::checkMenuList(named, std::nullopt, {oud});
    ASSERT_TRUE(picked);
    EXPECT_FALSE(picked->productsToDisplay);
    EXPECT_EQ(picked->products->size(), 1);
}

TEST_F(HomepageEditorsTest, AnAdvertisementNeedsItsNamesItsLayoutsPicturesAndEachPicturesTarget) {
    std::optional<AdvertiseTypeModel> two;
    for (const AdvertiseTypeModel& type : AdvertiseTypeModel::getAdvertiseTypes())
        if (type.typeID == 6) two = type; // two pictures
    ASSERT_TRUE(two);
    AdvertiseItemEntity plain;
    plain.typeID = 1;
    plain.link = QStringLiteral("https://left.example");
    AdvertiseItemEntity linked;
    linked.typeID = 2;
    AdvertiseItemEntity products;
    products.typeID = 3;
    const auto check = [&](QString en, QString ar, std::optional<AdvertiseTypeModel> type,
                           QList<AdvertiseItemEntity> items) {
        return storefront::homepage::checkAdvertise(en, ar, type, items);
    };
    const S& s = S::current();
    EXPECT_EQ(check({}, "عرض", two, {plain, plain}).problem().field, "advertiseNameEn");
    EXPECT_EQ(check("Sale", {}, two, {plain, plain}).error(), s.ADDEDITADVERTISE_fillAdvertiseArabicTitle());
    EXPECT_EQ(check("Sale", "عرض", std::nullopt, {plain, plain}).error(),
              s.ADDEDITADVERTISE_pleaseChooseAnAdvertiseType());
    EXPECT_EQ(check("Sale", "عرض", two, {plain}).error(),
              s.ADDEDITADVERTISE_pleaseSubmitAtLeast() + " 2 " + s.ADDEDITADVERTISE_image());
    EXPECT_EQ(check("Sale", "عرض", two, {plain, linked}).error(),
              s.ADDEDITADVERTISE_pleaseFillImageNo() + "2" + s.ADDEDITADVERTISE_link());
    EXPECT_EQ(check("Sale", "عرض", two, {products, plain}).error(),
              s.ADDEDITADVERTISE_pleaseAddProductsToImageNo() + "1");
    // Each picture goes with what its kind uses: a plain picture loses its link, products go as ids.
    ProductEntity oud;
    oud.id = 5;
    products.products = QList<ProductEntity>{oud};
    products.link = QStringLiteral("https://dropped.example");
    const auto saved = check("Sale", "عرض", two, {plain, products});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->type, 6);
    const QList<AdvertiseItemEntity> sent = saved->advertiseItemsDTOs.value_or(QList<AdvertiseItemEntity>());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent[0].link);
    EXPECT_FALSE(sent[1].link);
    EXPECT_EQ(sent[1].productsIDs, "5");
}

TEST_F(HomepageEditorsTest, TypedWorkAsksOnceBeforeTheBackArrowLeaves) {
    MenuListEntity list;
    list.id = 4;
    list.nameEn = QStringLiteral("Best");
    list.nameAr = QStringLiteral("الأفضل");
    list.sourceTypeID = 2;
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> editor;
        std::function<QLineEdit*(QWidget*)> field;
    } cases[] = {
        {"a new advertisement",
         [&] {
             QCoro::connect(storefront::homepage::openAdvertiseEditor(app.get(), 5, std::nullopt), app.get(),
                            [](auto) {});
         },
         [&]() -> QWidget* { return waitForScreen<AddEditAdvertise>(); },
         [](QWidget* e) { return static_cast<AddEditAdvertise*>(e)->nameField(true)->input(); }},
        {"the FAQ questions",
         [&] {
             QCoro::connect(storefront::homepage::openFaqEditor(app.get(), QString()), app.get(),
                            [](auto) {});
         },
         [&]() -> QWidget* { return waitForScreen<AddEditHomeFaq>(); },
         [](QWidget* e) { return e->findChild<QLineEdit*>(QStringLiteral("faqField0")); }},
        {"a new menu list",
         [&] {
             QCoro::connect(storefront::homepage::openMenuListEditor(app.get(), std::nullopt), app.get(),
                            [](auto) {});
         },
         [&]() -> QWidget* { return waitForScreen<AddEditMenuLists>(); },
         [](QWidget* e) { return static_cast<AddEditMenuLists*>(e)->nameField(true)->input(); }},
        {"an edited menu list",
         [&] {
             QCoro::connect(storefront::homepage::openMenuListEditor(app.get(), list), app.get(),
                            [](auto) {});
         },
         [&]() -> QWidget* { return waitForScreen<AddEditMenuLists>(); },
         [](QWidget* e) { return static_cast<AddEditMenuLists*>(e)->nameField(false)->input(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QPointer<QWidget> editor = c.editor();
        ASSERT_TRUE(editor);
        back(editor); // nothing typed: it leaves at once
        ASSERT_TRUE(waitFor([&] { return !editor; }));
        EXPECT_TRUE(questionsOver(app.get()).isEmpty());

        c.open();
        editor = c.editor();
        ASSERT_TRUE(editor);
        QLineEdit* field = c.field(editor);
        ASSERT_TRUE(field);
        QTest::keyClicks(field, QStringLiteral(" typed"));
        const QString typed = field->text();
        back(editor);
        back(editor); // a second press while the question is open asks nothing more
        ASSERT_TRUE(waitFor([&] { return !questionsOver(app.get()).isEmpty(); }));
        EXPECT_EQ(questionsOver(app.get()).size(), 1);
        answerQuestion(app.get(), "noButton");
        EXPECT_TRUE(router().currentPage()->isAncestorOf(editor));
        EXPECT_EQ(field->text(), typed);
        // Escape from the field leaves as the arrow does, asking first.
        QTest::keyClick(field, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !questionsOver(app.get()).isEmpty(); }));
        answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(waitFor([&] { return !editor; }));
        EXPECT_TRUE(waitFor([&] { return questionsOver(app.get()).isEmpty(); }));
    }
}

TEST_F(HomepageEditorsTest, TheFaqSubmitRefusesAHalfWrittenQuestionAndClosesWithTheValueAskingNothing) {
    std::optional<std::optional<QString>> result;
    QCoro::connect(storefront::homepage::openFaqEditor(app.get(), QString()), app.get(),
                   [&](std::optional<QString> value) { result = value; });
    AddEditHomeFaq* editor = waitForScreen<AddEditHomeFaq>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("faqField0")), QStringLiteral("Ship?"));
    EXPECT_TRUE(editor->hasChanges());
    auto* submit = editor->findChild<SubmitButton*>(QStringLiteral("faqSubmit"));
    submit->click();
    EXPECT_EQ(toastText(), S::current().HOMEFAQ_fillQuestion({.position = 1}));
    EXPECT_EQ(shownScreen<AddEditHomeFaq>(), editor);
    // The half-written question's card is outlined in red until its fields are filled in.
    const auto outline = [&] {
        for (QWidget* card : editor->findChildren<QWidget*>(QStringLiteral("faqCard")))
            if (card->isVisible()) return QColor(card->grab().toImage().pixel(0, card->height() / 2));
        return QColor();
    };
    ASSERT_TRUE(waitFor([&] { return outline() == look::dangerText; }));
    for (int field = 1; field < 4; ++field)
        QTest::keyClicks(editor->findChild<QWidget*>(QStringLiteral("faqField%1").arg(field)),
                         QStringLiteral("x"));
    EXPECT_NE(outline(), look::dangerText);
    for (int field = 1; field < 4; ++field)
        editor->setRowText(0, field, QStringLiteral("x"));
    submit->click();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->contains(u"Ship?"));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

// On a wide window the editors open in their wide layout, not the narrow one until the first change: the
// FAQ's two languages side by side, the menu list's limit with its switch, caption and help in one line
// beside the other options, and its table with every column. On an Arabic-only store a question's card
// is as tall as its fields, not the page.
TEST_F(HomepageEditorsTest, TheEditorsOpenInTheLayoutOfTheirWindow) {
    app->resize(1400, 900);
    const auto leave = [&](QWidget* editor) {
        QPointer<QWidget> page(editor);
        back(editor);
        ASSERT_TRUE(waitFor([&] { return !page; }));
    };
    const QString question =
        QStringLiteral(R"([{"questionEn":"Ship?","questionAr":"شحن؟","answerEn":"Yes","answerAr":"نعم"}])");
    QCoro::connect(storefront::homepage::openFaqEditor(app.get(), question), app.get(), [](auto) {});
    AddEditHomeFaq* faq = waitForScreen<AddEditHomeFaq>();
    ASSERT_TRUE(faq);
    auto* en = faq->findChild<QLineEdit*>(QStringLiteral("faqField0"));
    auto* ar = faq->findChild<QLineEdit*>(QStringLiteral("faqField1"));
    ASSERT_TRUE(en && ar);
    ASSERT_TRUE(waitFor([&] { return en->isVisible() && ar->isVisible(); }));
    EXPECT_EQ(en->mapTo(faq, QPoint()).y(), ar->mapTo(faq, QPoint()).y());
    EXPECT_NE(en->mapTo(faq, QPoint()).x(), ar->mapTo(faq, QPoint()).x());
    ASSERT_NO_FATAL_FAILURE(leave(faq));

    ProductEntity oud;
    oud.id = 5;
    oud.productNameEn = QStringLiteral("Royal Oud");
    oud.productNameAr = QStringLiteral("عود ملكي");
    oud.sellingPrice = 12.5;
    oud.classification = ClassificationEntity{.classificationNameEn = QStringLiteral("Oud and incense")};
    MenuListEntity list;
    list.id = 4;
    list.nameEn = QStringLiteral("Best");
    list.nameAr = QStringLiteral("الأفضل");
    list.sourceTypeID = 1;
    list.productsToDisplay = 8;
    list.products = QList<ProductEntity>{oud};
    QCoro::connect(storefront::homepage::openMenuListEditor(app.get(), list), app.get(), [](auto) {});
    AddEditMenuLists* menu = waitForScreen<AddEditMenuLists>();
    ASSERT_TRUE(menu);
    auto* count = menu->findChild<QWidget*>(QStringLiteral("menuListCount"));
    ASSERT_TRUE(count);
    ASSERT_TRUE(waitFor([&] { return count->isVisible(); }));
    for (const char* column : {"menuListHeaderId", "menuListHeaderClassification", "menuListHeaderPrice"}) {
        auto* cell = menu->findChild<QLabel*>(QLatin1String(column));
        EXPECT_TRUE(cell && cell->isVisible()) << column;
    }
    // A line's figures stand under their heading, as drawn.
    for (const auto& [heading, value] : {std::pair{"menuListHeaderId", "menuListId"},
                                         std::pair{"menuListHeaderClassification", "menuListClassification"},
                                         std::pair{"menuListHeaderName", "menuListProductName"},
                                         std::pair{"menuListHeaderPrice", "menuListPrice"}}) {
        auto* head = menu->findChild<QLabel*>(QLatin1String(heading));
        auto* cell = menu->findChild<QLabel*>(QLatin1String(value));
        ASSERT_TRUE(head && cell) << value;
        const int headMiddle = (inkLeftEdge(head, menu) + inkRightEdge(head, menu)) / 2;
        const int cellMiddle = (inkLeftEdge(cell, menu) + inkRightEdge(cell, menu)) / 2;
        EXPECT_LE(std::abs(headMiddle - cellMiddle), 4) << value;
    }
    const auto placeOf = [&](const char* name) {
        auto* widget = menu->findChild<QWidget*>(QLatin1String(name));
        return widget ? QRect(widget->mapTo(menu, QPoint()), widget->size()) : QRect();
    };
    const QRect limit = placeOf("menuListLimit");
    const QRect shown = placeOf("menuListCount");
    const QRect inStock = placeOf("menuListInStock");
    EXPECT_TRUE(limit.top() < shown.bottom() && shown.top() < limit.bottom())
        << "the switch beside its count";
    EXPECT_TRUE(inStock.top() < shown.bottom() && shown.top() < inStock.bottom()) << "the options in a row";
    auto* typed = menu->findChild<CustomTextField*>(QStringLiteral("menuListCount"))->input();
    const int typedMiddle = typed->mapTo(menu, typed->rect().center()).y();
    EXPECT_LE(std::abs(inStock.center().y() - typedMiddle), 4) << "level with the count's box";
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("menuListLimitCaption"))->text(),
              QStringLiteral("Products to Display"));
    EXPECT_EQ(menu->countText(), QStringLiteral("8"));
    // The top sellers fill a list themselves: the form is drawn again without the shuffle switch and
    // the products, keeping what was typed, with the limit on at 10 for a list that had none.
    menu->nameField(true)->setText(QStringLiteral("Top"));
    menu->setLimit(false);
    menu->chooseSource(2);
    ASSERT_TRUE(waitFor([&] { return !menu->findChild<QWidget*>(QStringLiteral("menuListShuffle")); }));
    EXPECT_EQ(menu->nameField(true)->text(), QStringLiteral("Top"));
    EXPECT_TRUE(menu->limitOn());
    EXPECT_EQ(menu->countText(), QStringLiteral("10"));
    EXPECT_TRUE(menu->findChild<QLabel*>(QStringLiteral("menuListAutomatic")));
    QPointer<QWidget> typedMenu(menu);
    back(menu);
    ASSERT_TRUE(waitFor([&] { return !questionsOver(app.get()).isEmpty(); }));
    answerQuestion(app.get(), "yesButton"); // the typed name is left behind
    ASSERT_TRUE(waitFor([&] { return !typedMenu; }));

    SessionFacts::setStoreLanguages(QStringLiteral("ar"), std::nullopt);
    QCoro::connect(storefront::homepage::openFaqEditor(app.get(), question), app.get(), [](auto) {});
    faq = waitForScreen<AddEditHomeFaq>();
    ASSERT_TRUE(faq);
    auto* card = faq->findChild<QWidget*>(QStringLiteral("faqCard"));
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return card->isVisible(); }));
    EXPECT_LE(card->height(), card->sizeHint().height() + 4);
    EXPECT_FALSE(faq->findChild<QLineEdit*>(QStringLiteral("faqField0")));
}

} // namespace
} // namespace velmora::test
