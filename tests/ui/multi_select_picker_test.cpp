#include "support/reading_order.h"
#include "ui/multi_select_picker.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace velmora {
namespace {

using MultiSelectTest = testing::UiFixture;

struct City {
    QString code, name;
};

template <class T> QCoro::Task<> keep(QCoro::Task<T> dialog, std::shared_ptr<std::optional<T>> into) {
    *into = co_await dialog;
}

TEST_F(MultiSelectTest, SelectAllActsOnTheSearchedItemsAndSaveReturnsEveryTickInListOrder) {
    const QList<City> cities = {{"MCT", "Muscat"}, {"SLL", "Salalah"}, {"NZW", "Nizwa"}, {"SUR", "Sur"}};
    auto result = std::make_shared<std::optional<std::optional<QList<City>>>>();
    auto task = keep(showMultiSelectPicker<City>(
                         window.get(), cities, [](const City& c) { return c.code; },
                         [](const City& c) { return c.name; }, QStringList{"SUR"}, "Cities"),
                     result);
    auto* search = window->findChild<QLineEdit*>("search");
    auto* toggleAll = window->findChild<QPushButton*>("toggleAll");
    ASSERT_TRUE(search && toggleAll);
    EXPECT_EQ(toggleAll->text(), "Select all");
    search->setText("  sAL "); // trimmed, case ignored: Salalah only
    toggleAll->click();
    EXPECT_EQ(toggleAll->text(), "Clear all");
    search->setText("");
    EXPECT_EQ(toggleAll->text(), "Select all"); // Muscat and Nizwa are not ticked
    window->findChild<QPushButton*>("save")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), test::kWaitBoundMs);
    ASSERT_TRUE(result->value().has_value());
    QStringList codes;
    for (const City& c : *result->value())
        codes.append(c.code);
    EXPECT_EQ(codes, (QStringList{"SLL", "SUR"})); // in the list's order, the one ticked first included
}

TEST_F(MultiSelectTest, CancelGivesNothingAndAnEmptyListShowsNoMatches) {
    MultiSelectState empty({}, {}, {});
    EXPECT_TRUE(empty.visible().isEmpty());
    EXPECT_FALSE(empty.allVisibleTicked()); // the button reads "Select all"
    empty.toggleVisible();
    EXPECT_TRUE(empty.chosen().isEmpty());

    auto result = std::make_shared<std::optional<std::optional<QList<int>>>>();
    auto task = keep(showMultiSelectIndices(window.get(), {"a"}, {"A"}, {}, "T"), result);
    window->findChild<QPushButton*>("toggleAll")->click();
    window->findChild<QPushButton*>("cancel")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), test::kWaitBoundMs);
    EXPECT_FALSE(result->value().has_value());
}

// On an Arabic page a Latin name still reads from its left, its closing full stop at its end, and an
// Arabic name beside it from its right.
TEST_F(MultiSelectTest, ANameInTheOtherLanguageReadsInItsOwnDirection) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto result = std::make_shared<std::optional<std::optional<QList<int>>>>();
    auto task =
        keep(showMultiSelectIndices(window.get(), {"1", "2"},
                                    {"Dhofar Frankincense Co.", QString::fromUtf8("مورد التجربة")}, {}, "T"),
             result);
    const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    for (QCheckBox* box : boxes) {
        const QString text = box->text();
        const bool latin = text.contains(u'D');
        const qsizetype first = text.indexOf(latin ? u'D' : QChar(0x645));    // "D", "م"
        const qsizetype last = text.lastIndexOf(latin ? u'.' : QChar(0x629)); // ".", "ة"
        ASSERT_GE(first, 0);
        ASSERT_GT(last, first);
        const qreal start = test::drawnAt(text, first, box->layoutDirection());
        const qreal end = test::drawnAt(text, last, box->layoutDirection());
        ASSERT_GE(std::min(start, end), 0);
        if (latin)
            EXPECT_LT(start, end) << "the full stop stands before the name";
        else
            EXPECT_GT(start, end);
    }
    window->findChild<QPushButton*>("cancel")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), test::kWaitBoundMs);
}

} // namespace
} // namespace velmora
