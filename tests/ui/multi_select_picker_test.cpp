#include "ui/multi_select_picker.h"
#include "ui_fixture.h"

#include <QLineEdit>
#include <QPushButton>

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

} // namespace
} // namespace velmora
