#include "catalog_structure_fixture.h"
#include "features/catalog/classification_screens.h"
#include "features/catalog/specifications_manager.h"
#include "ui/active_icon.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/responsive_table.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace velmora::test {
namespace classification_screens_test {

using catalog::AddEditClassification;
using catalog::ClassificationEntries;
using catalog::ClassificationView;
using Routes = testbackend::CatalogStructureRoutes;

ClassificationEntity named(qint64 id) {
    ClassificationEntity c;
    c.id = id;
    return c;
}

QList<qint64> idsOf(const QList<ClassificationEntity>& list) {
    QList<qint64> ids;
    for (const ClassificationEntity& c : list)
        ids << c.id.value_or(0);
    return ids;
}

class ClassificationScreensTest : public CatalogStructureTest {
protected:
    ClassificationView* openList() {
        auto* list = open<ClassificationView>(QStringLiteral("/classifications"));
        EXPECT_TRUE(list);
        EXPECT_TRUE(waitFor([&] { return !list->rows().isEmpty(); }));
        return list;
    }
    AddEditClassification* openEditor(const QString& route) {
        router().push(route);
        auto* editor = shownScreen<AddEditClassification>();
        EXPECT_TRUE(editor);
        EXPECT_TRUE(
            waitFor([&] { return editor->nameEnField() && !editor->specificationsSection()->loading(); }));
        return editor;
    }
};

TEST_F(ClassificationScreensTest, ReorderPutsTheChosenBeforeTheTargetInTheirOwnOrder) {
    // A..E are 1..5.
    const QList<ClassificationEntity> rows{named(1), named(2), named(3), named(4), named(5)};
    const struct {
        QList<qint64> chosen;
        int target;
        std::optional<QList<qint64>> order;
    } cases[] = {{{4, 2}, 0, QList<qint64>{2, 4, 1, 3, 5}},
                 {{1, 2}, 3, QList<qint64>{3, 1, 2, 4, 5}},
                 {{1, 2}, 4, QList<qint64>{3, 4, 1, 2, 5}},
                 {{2}, 1, std::nullopt},  // the target is itself chosen
                 {{2}, 9, std::nullopt}}; // no such row
    for (const auto& c : cases) {
        const auto order = catalog::reorderClassifications(rows, c.chosen, c.target);
        ASSERT_EQ(order.has_value(), c.order.has_value()) << c.target;
        if (order) {
            EXPECT_EQ(idsOf(*order), *c.order) << c.target;
        }
    }
}

TEST_F(ClassificationScreensTest, OrderModeMovesTheChosenAndStoresEveryPosition) {
    catalog.classifications = Json::array();
    for (qint64 id : {1, 2, 3, 4, 5})
        catalog.classifications.push_back(Json{{"id", id},
                                               {"classificationNameEn", "C" + std::to_string(id)},
                                               {"classificationNameAr", "ت" + std::to_string(id)},
                                               {"isActive", true}});
    ClassificationView* list = openList();
    list->startOrderMode();
    EXPECT_TRUE(list->stopOrderButton()->isVisibleTo(list));
    EXPECT_TRUE(list->table()->reorderRows().isEmpty());
    // A click on the ID beside the box ticks the row; one on the box itself ticks it once.
    QTableView* view = list->table()->table();
    const QRect id = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(id.right() - 4, id.center().y()));
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(view->model()->index(3, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(list->chosenIds(), (QList<qint64>{2, 4}));
    EXPECT_EQ(list->table()->reorderRows(), QList<int>{0});
    QCoro::waitFor(list->moveBefore(0));
    EXPECT_EQ(
        lastBody(Routes::kDisplayOrderPath),
        Json::parse(R"([{"ID":2,"DisplayNumber":0},{"ID":4,"DisplayNumber":1},{"ID":1,"DisplayNumber":2},
                              {"ID":3,"DisplayNumber":3},{"ID":5,"DisplayNumber":4}])"));
    EXPECT_EQ(toastText(), QStringLiteral("Display Orders Updated Successfully."));
    EXPECT_FALSE(list->orderMode());
    EXPECT_TRUE(list->chosenIds().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !list->loading(); }));
    EXPECT_EQ(idsOf(list->rows()), (QList<qint64>{2, 4, 1, 3, 5}));

    // A refused order stays on screen with the mode and the ticks, ready for another try.
    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signIn(testbackend::AuthRoutes::makeJwt(Json{{"MerchantID", "1001"}, {"sub", "viewer@store.test"}}));
    list->startOrderMode();
    list->tapRow(0);
    list->tapRow(1);
    QCoro::waitFor(list->moveBefore(4));
    EXPECT_EQ(feedback.errors.size(), 1);
    EXPECT_TRUE(list->orderMode());
    EXPECT_EQ(list->chosenIds(), (QList<qint64>{2, 4}));
    EXPECT_EQ(idsOf(list->rows()), (QList<qint64>{1, 3, 2, 4, 5}));
    expectNoStaleTexts(list);
}

TEST_F(ClassificationScreensTest, AMissingActiveFlagShowsInactiveOffersDisableAndSendsFalse) {
    catalog.classifications[0].erase("isActive");
    ClassificationView* list = openList();
    QWidget* activeCell = list->table()->table()->indexWidget(list->table()->table()->model()->index(0, 3));
    ASSERT_TRUE(activeCell);
    EXPECT_TRUE(activeCell->findChild<ActiveIcon*>(QStringLiteral("inactive")));
    ActionButton* toggle = list->rowAction(0, QStringLiteral("toggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Disable Classification"));
    toggle->click();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kUpdateClassificationPath) == 1; }));
    const auto form = lastForm(Routes::kUpdateClassificationPath);
    EXPECT_EQ(form.value(QStringLiteral("IsActive")), QStringLiteral("false"));
    EXPECT_EQ(form.value(QStringLiteral("ShouldUpdatePhoto")), QStringLiteral("false"));
    EXPECT_FALSE(form.contains(QStringLiteral("SpecificationsJson")));
    EXPECT_FALSE(form.contains(QStringLiteral("file:Photo")));
    ASSERT_TRUE(waitFor([&] { return list->rows()[0].isActive == false; }));
    EXPECT_EQ(list->rowAction(0, QStringLiteral("toggle"))->toolTip(),
              QStringLiteral("Enable Classification"));
}

TEST_F(ClassificationScreensTest, TaxMustBeAWholeNumberAfterTheNameChecks) {
    const S s = S::current();
    const QString positive = s.ADDEDITCLASSIFICATION_mustBePositiveNumberEg5Means5();
    const struct {
        bool adding;
        ClassificationEntries entries;
        std::optional<QString> problem;
        qint64 tax;
    } cases[] = {
        {true,
         {.nameEn = "", .nameAr = "عود", .tax = "5"},
         s.ADDEDITCLASSIFICATION_fillClassificationNameEn(),
         0},
        {false,
         {.nameEn = "Oud", .nameAr = "", .tax = "5"},
         s.ADDEDITCLASSIFICATION_pleaseFillArabicClassificationName(),
         0},
        {true, {.nameEn = "Oud", .nameAr = "عود", .tax = ""}, s.ADDEDITCLASSIFICATION_fillTaxPercentage(), 0},
        {false,
         {.nameEn = "Oud", .nameAr = "عود", .tax = ""},
         s.ADDEDITCLASSIFICATION_pleaseFillTaxPercentage(),
         0},
        {true, {.nameEn = "Oud", .nameAr = "عود", .tax = "7.5"}, positive, 0},
        {true, {.nameEn = "Oud", .nameAr = "عود", .tax = "5%"}, positive, 0},
        {true, {.nameEn = "Oud", .nameAr = "عود", .tax = "-3"}, positive, 0},
        {true, {.nameEn = " ", .nameAr = " ", .tax = "15"}, std::nullopt, 15},
        {true, {.nameEn = "Oud", .nameAr = "عود", .tax = "0"}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto checked = catalog::checkClassification(c.entries, c.adding, s);
        if (c.problem) {
            ASSERT_FALSE(checked) << c.entries.tax.toStdString();
            EXPECT_EQ(checked.error(), *c.problem);
        } else {
            ASSERT_TRUE(checked) << c.entries.tax.toStdString();
            EXPECT_EQ(checked->taxPercentage, c.tax);
            EXPECT_EQ(checked->isActive, true);
        }
    }
    // A store in English alone neither shows nor asks for the Arabic name.
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    const auto english = catalog::checkClassification({.nameEn = "Oud", .nameAr = "", .tax = "5"}, true, s);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->classificationNameAr, QString());
}

TEST_F(ClassificationScreensTest, TheEditorStopsOnABrokenTaxAndSavesAnEditWithoutAPicture) {
    ClassificationView* list = openList();
    list->rowAction(0, QStringLiteral("edit"))->click();
    auto* editor = shownScreen<AddEditClassification>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return !editor->specificationsSection()->loading(); }));
    EXPECT_EQ(editor->idField()->text(), QStringLiteral("21"));
    EXPECT_EQ(editor->nameArField()->text(), QStringLiteral("العود"));
    editor->taxField()->setText(QStringLiteral("7.5"));
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Must be positive number, e.g. 5 means 5%"));
    EXPECT_EQ(sent(Routes::kUpdateClassificationPath), 0);

    editor->taxField()->setText(QStringLiteral("15"));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/classifications"); }));
    const auto form = lastForm(Routes::kUpdateClassificationPath);
    EXPECT_EQ(form.value(QStringLiteral("id")), QStringLiteral("21"));
    EXPECT_EQ(form.value(QStringLiteral("ShouldUpdatePhoto")), QStringLiteral("false"));
    EXPECT_EQ(form.value(QStringLiteral("TaxPercentage")), QStringLiteral("15"));
    EXPECT_TRUE(form.contains(QStringLiteral("TypeID")));
    EXPECT_EQ(form.value(QStringLiteral("TypeID")), QString());
    EXPECT_FALSE(form.contains(QStringLiteral("file:Photo")));
    // The loaded specifications go along.
    EXPECT_TRUE(form.value(QStringLiteral("SpecificationsJson")).contains(QStringLiteral("Origin")));
    EXPECT_EQ(toastText(), QStringLiteral("Edited Successfully"));
    ASSERT_TRUE(waitFor([&] { return list->rows()[0].taxPercentage == 15; }));
}

TEST_F(ClassificationScreensTest, ADeepLinkLoadsByIdOrLeavesForTheList) {
    router().replaceAll(QStringLiteral("/classifications/22/edit"));
    auto* editor = waitForScreen<AddEditClassification>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nameEnField()->text(), "Musk");
    EXPECT_EQ(editor->dateField()->text(), QStringLiteral("2026/11/28 - 09:30"));
    expectNoStaleTexts(editor);

    router().replaceAll(QStringLiteral("/classifications/999/edit"));
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/classifications"); }));
    EXPECT_EQ(toastText(), QStringLiteral("The item you opened no longer exists"));
}

TEST_F(ClassificationScreensTest, AViewOnlyMemberCanOpenButNotChange) {
    signInAsViewer(QStringLiteral("ecommerce.classifications"));
    ClassificationView* list = openList();
    for (const char* name : {"toggle", "delete"}) {
        ActionButton* button = list->rowAction(0, QLatin1String(name));
        button->refresh();
        EXPECT_FALSE(button->isActive()) << name;
        EXPECT_EQ(button->toolTip(), S::current().PERMISSION_denied()) << name;
    }
    EXPECT_FALSE(list->orderButton()->isEnabled());
    EXPECT_EQ(list->orderButton()->toolTip(), S::current().PERMISSION_denied());
    list->startOrderMode();
    EXPECT_FALSE(list->orderMode());
    ASSERT_TRUE(list->rowAction(0, QStringLiteral("edit"))->isActive());
    list->rowAction(0, QStringLiteral("edit"))->click();
    auto* editor = shownScreen<AddEditClassification>();
    ASSERT_TRUE(editor);
    editor->submitButton()->refresh();
    EXPECT_FALSE(editor->submitButton()->isEnabled());

    // The backend refuses the member whatever the page shows.
    ClassificationEntity change = named(21);
    const auto refused = QCoro::waitFor(api().classifications().updateClassificationsDisplayOrder({change}));
    EXPECT_TRUE(refused.failed());
    ASSERT_FALSE(feedback.errors.isEmpty());
    EXPECT_TRUE(feedback.errors.last().text.startsWith(S::current().PERMISSION_denied()));
}

} // namespace classification_screens_test
} // namespace velmora::test
