#include "catalog_fixture.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/picker_list.h"
#include "features/catalog/specifications.h"
#include "features/catalog/specifications_manager.h"
#include "support/leave_questions.h"
#include "ui/alert_dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace velmora::test {
namespace catalog_specifications_test {

using catalog::SpecificationsManager;
using catalog::SpecificationsManagerController;
using Routes = testbackend::CatalogEditorRoutes;

SpecificationEntity spec(qint64 id, int type, QList<SpecificationOptionEntity> options = {}) {
    SpecificationEntity s;
    s.id = id;
    s.nameEn = QStringLiteral("Spec %1").arg(id);
    s.nameAr = QStringLiteral("مواصفة %1").arg(id);
    s.inputType = type;
    s.options = std::move(options);
    return s;
}

SpecificationValueEntity answer(qint64 specId, std::optional<qint64> option, const char* en = nullptr,
                                const char* ar = nullptr) {
    SpecificationValueEntity v;
    v.specificationID = specId;
    v.specificationOptionID = option;
    if (en) v.customValueEn = QString::fromUtf8(en);
    if (ar) v.customValueAr = QString::fromUtf8(ar);
    return v;
}

class SpecificationsTest : public CatalogEditorsTest {
protected:
    SpecificationsManager* section(std::optional<qint64> classification,
                                   std::optional<qint64> product = std::nullopt, bool showValues = true) {
        auto* shown = place(new SpecificationsManager(controller, {classification, product, showValues}));
        EXPECT_TRUE(waitFor([&] { return !shown->loading(); }));
        return shown;
    }
    QList<QWidget*> rows(SpecificationsManager* shown) const {
        QCoreApplication::processEvents(); // new rows show once the event loop has run
        QList<QWidget*> found;
        for (QWidget* row : shown->table()->findChildren<QWidget*>("detailRow"))
            if (row->isVisible()) found.append(row);
        std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return found;
    }
    SpecificationsManagerController controller;
};

TEST_F(SpecificationsTest, NothingIsSentUntilALoadSucceedsAndOnlyAnsweredSpecificationsAre) {
    EXPECT_FALSE(controller.filledValues());
    EXPECT_FALSE(controller.touchedSpecifications());
    EXPECT_EQ(controller.nextTemporaryID(), -2);
    controller.specifications = {spec(1, 1), spec(2, 1), spec(3, 0), spec(4, 0), spec(-3, 0), spec(6, 1)};
    controller.values = {{1, answer(1, std::nullopt, nullptr, "أحمر")},
                         {2, answer(2, std::nullopt, "  ")},
                         {3, answer(3, std::nullopt)},
                         {4, answer(4, 40)},
                         {5, answer(5, 50)}};
    controller.markTouched(2);
    controller.loaded = true;
    QList<qint64> filled;
    const auto values = controller.filledValues();
    for (const auto& v : *values)
        filled << v.specificationID.value_or(0);
    EXPECT_EQ(filled, (QList<qint64>{1, 4})); // 5 is no longer in the list
    QList<qint64> touched;
    const auto specifications = controller.touchedSpecifications();
    for (const auto& s : *specifications)
        touched << s.id.value_or(0);
    EXPECT_EQ(touched, (QList<qint64>{2, -3}));
    controller.removeSpecification(4);
    EXPECT_EQ(controller.filledValues()->size(), 1);
}

TEST_F(SpecificationsTest, AddActionsBeforeASuccessfulLoadAreRefusedAndLoadAgain) {
    backend.setAnswer(QStringLiteral("GET"), QLatin1String(Routes::kClassificationSpecsPath),
                      testbackend::Answer::withStatus(500));
    auto* shown = section(22);
    EXPECT_FALSE(controller.loaded);
    EXPECT_FALSE(controller.filledValues());
    const qsizetype asked = backend.requestsTo(QLatin1String(Routes::kClassificationSpecsPath)).size();
    shown->beginNewSpecification();
    EXPECT_EQ(toastText(), "Sorry, an error occurred, please try again later");
    EXPECT_FALSE(shown->editingRowID());
    EXPECT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(Routes::kClassificationSpecsPath)).size() == asked + 1;
    }));
}

TEST_F(SpecificationsTest, AnInlineNameNeedsEveryLanguageOfTheStore) {
    auto* shown = section(22);
    ASSERT_TRUE(controller.loaded);
    const qsizetype before = controller.specifications.size();
    // The row being edited stands on its blue ground; kept, on its place's white or grey, ruled under.
    const auto row = [&](qint64 id) -> QImage {
        for (QWidget* shownRow : rows(shown))
            if (shownRow->property("detailId").toLongLong() == id) return shownRow->grab().toImage();
        return {};
    };
    shown->beginNewSpecification();
    ASSERT_TRUE(shown->editingRowID());
    EXPECT_EQ(*shown->editingRowID(), -2);
    EXPECT_EQ(row(-2).pixelColor(1, 1), look::specEditingFill);
    shown->rowNameEn()->setText(QStringLiteral("Bottle size"));
    QTest::keyClick(shown->rowNameEn(), Qt::Key_Return);
    EXPECT_EQ(toastText(), "Please fill both the English and Arabic name.");
    EXPECT_TRUE(shown->editingRowID());
    shown->rowNameAr()->setText(QStringLiteral("  حجم الزجاجة "));
    shown->commitEditingRow();
    EXPECT_FALSE(shown->editingRowID());
    EXPECT_EQ(controller.specifications.last().nameAr, "حجم الزجاجة");
    const QImage kept = row(-2);
    EXPECT_EQ(kept.pixelColor(1, 1), before % 2 == 0 ? look::white : look::specOddFill);
    EXPECT_NE(kept.pixelColor(1, kept.height() - 1), kept.pixelColor(1, 1));
    EXPECT_EQ(controller.touchedSpecifications()->last().id, -2);
    // A row left blank goes again.
    shown->beginNewSpecification();
    shown->cancelEditingRow();
    EXPECT_EQ(controller.specifications.size(), before + 1);

    // A single-language store shows one field and refuses its blank text.
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    shown->editSpecificationDialog(std::nullopt);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->findChild<QLineEdit*>("nameAr"), nullptr);
    QTest::mouseClick(inDialog("submit"), Qt::LeftButton);
    EXPECT_EQ(toastText(), "Please fill in the required text.");
    dialog()->findChild<QLineEdit*>("nameEn")->setText(QStringLiteral("Volume"));
    QTest::mouseClick(inDialog("submit"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return controller.specifications.last().nameEn == u"Volume"; }));
    EXPECT_EQ(controller.specifications.size(), before + 2);
    expectNoStaleTexts(shown);
    expectNoLatinText(shown, {QStringLiteral("Volume")});
}

TEST_F(SpecificationsTest, TheDetailsFormEditsItsValuesInTheirOwnFormAndAsksBeforeDeleting) {
    auto* shown = section(25); // concentration (three values), scent family
    const auto top = [&]() -> AlertDialog* {
        const QList<AlertDialog*> open = questionsOver(app.get());
        return open.isEmpty() ? nullptr : open.last();
    };
    const auto press = [&](const char* name) {
        QWidget* button = top() ? top()->findChild<QWidget*>(QLatin1String(name)) : nullptr;
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto valueRows = [&] {
        QCoreApplication::processEvents();
        qsizetype count = 0;
        for (QWidget* row : questionsOver(app.get()).first()->findChildren<QWidget*>("optionRow"))
            if (row->isVisibleTo(row->window())) ++count;
        return count;
    };
    shown->editSpecificationDialog(603);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(valueRows(), 3);

    // A new value needs both languages: the blank one takes the keyboard.
    press("addOption");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).size() == 2; }));
    top()->findChild<QLineEdit*>("nameEn")->setText(QStringLiteral("Mist"));
    press("submit");
    EXPECT_EQ(toastText(), "Please fill both the English and Arabic value.");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "nameAr");
    top()->findChild<QLineEdit*>("nameAr")->setText(QStringLiteral("رذاذ"));
    press("submit");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).size() == 1 && valueRows() == 4; }));

    // A stored value goes only after "Yes".
    const auto deleteFirst = [&] {
        QTest::mouseClick(questionsOver(app.get()).first()->findChild<QWidget*>("deleteOption"),
                          Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return questionsOver(app.get()).size() == 2; }));
    };
    deleteFirst();
    press("noButton");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).size() == 1; }));
    EXPECT_EQ(valueRows(), 4);
    deleteFirst();
    press("yesButton");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).size() == 1 && valueRows() == 3; }));

    press("submit");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).isEmpty(); }));
    const SpecificationEntity* concentration = controller.detailById(603);
    ASSERT_TRUE(concentration && concentration->options);
    QStringList values;
    for (const SpecificationOptionEntity& o : *concentration->options)
        values << o.valueEn.value_or(QString());
    EXPECT_EQ(values, (QStringList{"Eau de parfum", "Eau de toilette", "Mist"}));
    EXPECT_EQ(controller.touchedSpecifications()->size(), 1);

    // So does a stored detail.
    shown->removeSpecification(603);
    ASSERT_TRUE(waitFor([&] { return top() != nullptr; }));
    press("noButton");
    ASSERT_TRUE(waitFor([&] { return questionsOver(app.get()).isEmpty(); }));
    EXPECT_TRUE(controller.detailById(603));
    shown->removeSpecification(603);
    ASSERT_TRUE(waitFor([&] { return top() != nullptr; }));
    press("yesButton");
    EXPECT_TRUE(waitFor([&] { return !controller.detailById(603); }));
}

TEST_F(SpecificationsTest, ACompactWindowStacksTheProductFormsRowsAndItsInlineNames) {
    app->resize(460, 800);
    host->setGeometry(app->rect());
    auto* shown = section(22);
    ASSERT_TRUE(shown->isCompact());
    QWidget* row = rows(shown).first();
    auto* value = row->findChild<QPushButton*>("valueCell");
    auto* edit = row->findChild<QWidget*>("editSpecification");
    ASSERT_TRUE(value && edit);
    // The value under the name and its actions; the actions at least 34 square.
    EXPECT_GT(value->geometry().top(), edit->geometry().bottom());
    EXPECT_GE(edit->width(), 34);
    EXPECT_GE(edit->height(), 34);
    // The inline names a line each, their buttons on a line of their own after them.
    shown->beginNewSpecification();
    QCoreApplication::processEvents();
    QWidget* commit = shown->findChild<QWidget*>("commitRow");
    ASSERT_TRUE(commit && shown->rowNameEn() && shown->rowNameAr());
    EXPECT_NE(shown->rowNameEn()->geometry().top(), shown->rowNameAr()->geometry().top());
    EXPECT_GT(commit->geometry().top(),
              std::max(shown->rowNameEn()->geometry().bottom(), shown->rowNameAr()->geometry().bottom()));
    shown->cancelEditingRow();
    // A narrower add row keeps the attach control's icon only.
    app->resize(360, 800);
    host->setGeometry(app->rect());
    ASSERT_TRUE(waitFor([&] { return shown->attachButton() && shown->attachButton()->text().isEmpty(); }));
    EXPECT_FALSE(shown->attachButton()->toolTip().isEmpty());

    // Wide again: name, value and actions on one line.
    app->resize(1200, 800);
    host->setGeometry(app->rect());
    ASSERT_TRUE(waitFor([&] { return !shown->isCompact(); }));
    row = rows(shown).first();
    value = row->findChild<QPushButton*>("valueCell");
    edit = row->findChild<QWidget*>("editSpecification");
    EXPECT_LT(value->geometry().top(), edit->geometry().bottom());
    EXPECT_FALSE(shown->attachButton()->text().isEmpty());
}

TEST_F(SpecificationsTest, AListOfSixValuesGetsASearchBoxAndAPickAnswersTheProduct) {
    // Concentration with five values, scent family with six.
    for (Json& library : editors.specifications)
        if (library["id"] == 603) {
            library["options"].push_back(Json{{"id", 6034}, {"valueEn", "Extrait"}, {"valueAr", "مستخلص"}});
            library["options"].push_back(Json{{"id", 6035}, {"valueEn", "Mist"}, {"valueAr", "رذاذ"}});
        }
    auto* shown = section(22);
    ASSERT_EQ(controller.specifications.size(), 2);
    const auto menuOf = [&](int row) -> QMenu* {
        EXPECT_TRUE(waitFor([&] { return rows(shown).size() == 2; }));
        if (rows(shown).size() != 2) return nullptr;
        auto* cell = rows(shown).at(row)->findChild<QPushButton*>("valueCell");
        if (!cell) return nullptr;
        cell->click();
        QMenu* menu = nullptr;
        EXPECT_TRUE(
            waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        return menu;
    };
    QMenu* few = menuOf(0);
    ASSERT_TRUE(few);
    EXPECT_EQ(few->findChild<QLineEdit*>("valueSearch"), nullptr);
    QStringList items;
    for (QAction* a : few->actions())
        if (a->isVisible()) items << a->text();
    EXPECT_EQ(items.first(), "None");
    EXPECT_EQ(items.last(), "Add Value");
    few->actions().at(2)->trigger(); // "Eau de parfum"
    few->close();
    ASSERT_TRUE(waitFor([&] { return controller.filledValues() && controller.filledValues()->size() == 1; }));
    EXPECT_EQ(controller.filledValues()->first().specificationOptionID, 6032);
    QMenu* many = menuOf(1);
    ASSERT_TRUE(many);
    EXPECT_NE(many->findChild<QLineEdit*>("valueSearch"), nullptr);
    many->close();
}

TEST_F(SpecificationsTest, DraggingARowRenumbersAndMarksTheWholeList) {
    auto* shown = section(25, std::nullopt, false); // concentration, scent family
    shown->beginNewSpecification();
    shown->rowNameEn()->setText(QStringLiteral("Bottle"));
    shown->rowNameAr()->setText(QStringLiteral("زجاجة"));
    shown->commitEditingRow();
    QCoreApplication::processEvents();
    const QList<QWidget*> shownRows = rows(shown);
    ASSERT_EQ(shownRows.size(), 3);
    QWidget* handle = shownRows[2]->findChild<QWidget*>("dragHandle");
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    const QPoint top = shownRows[0]->mapToGlobal(QPoint(10, 2));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(top));
    QList<qint64> order;
    for (const auto& s : controller.specifications)
        order << s.id.value_or(0) << s.displayOrder.value_or(-1);
    EXPECT_EQ(order, (QList<qint64>{-2, 0, 603, 1, 604, 2}));
    EXPECT_EQ(controller.touchedSpecifications()->size(), 3);
}

TEST_F(SpecificationsTest, AProductShownUnderAnotherClassificationKeepsOnlyItsSharedAnswers) {
    // Product 1 is stored under classification 21 (origin and weight answered); the form shows 26.
    auto* shown = section(26, 1);
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kProductSpecsPath)).size(), 1);
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kClassificationSpecsPath)).size(), 1);
    ASSERT_TRUE(controller.loaded);
    QList<qint64> answered;
    const auto values = controller.filledValues();
    for (const auto& v : *values)
        answered << v.specificationID.value_or(0);
    EXPECT_EQ(answered, (QList<qint64>{601, 602}));
    EXPECT_EQ(rows(shown).size(), 2);
    // Another classification on the kept section: a fresh list without answers.
    shown->setClassificationID(27);
    ASSERT_TRUE(waitFor([&] { return !shown->loading() && controller.loaded; }));
    EXPECT_TRUE(controller.filledValues()->isEmpty());
}

} // namespace catalog_specifications_test
} // namespace velmora::test
