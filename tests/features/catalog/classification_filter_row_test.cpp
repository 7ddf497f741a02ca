#include "core/session_facts.h"
#include "features/catalog/classification_filter_row.h"
#include "l10n/s.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace classification_filter_row_test {

using catalog::ClassificationFilterRow;

ClassificationEntity classification(std::optional<qint64> id, const QString& en, const QString& ar) {
    ClassificationEntity c;
    c.id = id;
    c.classificationNameEn = en;
    c.classificationNameAr = ar;
    return c;
}

QStringList chipTexts(const ClassificationFilterRow& row) {
    QStringList texts;
    for (const Chip* chip : row.chips())
        texts << chip->text();
    return texts;
}

QList<bool> checks(const ClassificationFilterRow& row) {
    QList<bool> checked;
    for (const Chip* chip : row.chips())
        checked << chip->isChecked();
    return checked;
}

class ClassificationFilterRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
    }
    void TearDown() override {
        S::load("en");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ClassificationFilterRowTest, AChipAsksTheScreenAndShowsOnlyWhatTheScreenChose) {
    QList<std::optional<qint64>> asked;
    QList<bool> zeros;
    ClassificationFilterRow row({.onChosen = [&](std::optional<qint64> id) { asked << id; },
                                 .switches = {{.title = [] { return QStringLiteral("Zeros"); },
                                               .onChanged = [&](bool on) { zeros << on; }}}});
    // A classification without an id would be a second "All": it gets no chip.
    row.setClassifications({classification(3, "Perfumes", "عطور"),
                            classification(std::nullopt, "Lost", "ضائع"), classification(7, "Oud", "عود")});
    EXPECT_EQ(chipTexts(row), QStringList({"All", "Perfumes", "Oud"}));
    EXPECT_EQ(checks(row), QList<bool>({true, false, false}));

    row.chips()[2]->click();
    EXPECT_EQ(asked, QList<std::optional<qint64>>{7});
    EXPECT_EQ(checks(row), QList<bool>({true, false, false})); // not chosen until the screen says so
    row.setChosen(7);
    EXPECT_EQ(checks(row), QList<bool>({false, false, true}));
    row.chips()[2]->click(); // the chosen chip again stays chosen
    EXPECT_EQ(checks(row), QList<bool>({false, false, true}));

    // A new list keeps the choice; the screen's switch comes before "Show Inactive".
    row.setClassifications({classification(7, "Oud", "عود")});
    EXPECT_EQ(checks(row), QList<bool>({false, true}));
    EXPECT_EQ(row.switchAt(0)->title()->text(), "Zeros");
    EXPECT_EQ(row.showInactive()->title()->text(), "Show Inactive");
}

TEST_F(ClassificationFilterRowTest, AChangeOfLanguageRedrawsTheChipsAndTextsKeepingTheChoice) {
    ClassificationFilterRow row({.searchHint = [] { return S::current().PRODUCTSVIEW_showZeroes(); }});
    row.setClassifications({classification(3, "Perfumes", "عطور")});
    row.setChosen(3);
    const QString englishHint = row.search()->input()->placeholderText();
    EXPECT_FALSE(englishHint.isEmpty());

    S::load("ar");
    QCoreApplication::processEvents();
    ASSERT_EQ(row.chips().size(), 2);
    EXPECT_EQ(row.chips()[0]->text(), S::current().QUANTITIES_VIEW_all());
    EXPECT_NE(row.chips()[0]->text(), "All");
    EXPECT_EQ(checks(row), QList<bool>({false, true}));
    EXPECT_NE(row.search()->input()->placeholderText(), englishHint);
    EXPECT_EQ(row.showInactive()->title()->text(), S::current().PRODUCTSVIEW_showInactive());
}

} // namespace classification_filter_row_test
} // namespace velmora::test
