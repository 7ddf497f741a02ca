#include "features/storefront/custom_dropdown.h"
#include "models/store/theming_records.h"
#include "support/screen_test.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

using namespace velmora;
using velmora::storefront::CustomDropdown;
using velmora::storefront::CustomDropdownOptions;

namespace {

ThemingModel styleNamed(const char* name, qint64 id, const char* photo = nullptr) {
    ThemingModel style;
    style.styleID = id;
    style.styleName = QString::fromUtf8(name);
    if (photo) style.photoURLString = QString::fromUtf8(photo);
    return style;
}

QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

class CustomDropdownTest : public test::ScreenTest {
protected:
    std::unique_ptr<CustomDropdown<ThemingModel>> make(QList<ThemingModel> items,
                                                       std::optional<ThemingModel> selected) {
        CustomDropdownOptions<ThemingModel> options;
        options.itemAsString = [](const ThemingModel& style) { return style.displayName(); };
        options.onChanged = [this](const ThemingModel& style) { reports.append(style); };
        options.itemBuilder = [](const ThemingModel& style, QWidget* parent) {
            return label(style.displayName(), parent);
        };
        options.previewBuilder = [](const ThemingModel& style, QWidget* parent) {
            return label(QStringLiteral("preview ") + style.displayName(), parent);
        };
        options.selectedItemBuilder = [](const ThemingModel& style, QWidget* parent) {
            return label(QStringLiteral("shown ") + style.displayName() +
                             style.photoURLString.value_or(QString()),
                         parent);
        };
        auto dropdown = std::make_unique<CustomDropdown<ThemingModel>>(std::move(items), std::move(selected),
                                                                       std::move(options), app.get());
        dropdown->show();
        return dropdown;
    }

    static QStringList labelsIn(const QWidget* widget) {
        QStringList texts;
        for (const QLabel* child : widget->findChildren<QLabel*>())
            if (child->isVisibleTo(widget)) texts.append(child->text());
        return texts;
    }

    QList<ThemingModel> reports;
    const QList<ThemingModel> styles = {styleNamed("Modern", 1, "list photo"), styleNamed("Classic", 2),
                                        styleNamed("Clean", 3)};
};

} // namespace

TEST_F(CustomDropdownTest, TheClosedControlShowsTheCurrentItem) {
    auto none = make(styles, std::nullopt);
    EXPECT_EQ(labelsIn(none.get()), QStringList{QStringLiteral("Select item")});

    // The list's item of the same text, not the owner's own.
    auto same = make(styles, styleNamed("Modern", 1));
    EXPECT_EQ(labelsIn(same.get()), QStringList{QStringLiteral("shown Modern (1)list photo")});

    // A text that no item has: the owner's item itself, previewed on opening with no row highlighted.
    auto other = make(styles, styleNamed("Gone", 9));
    EXPECT_EQ(labelsIn(other.get()), QStringList{QStringLiteral("shown Gone (9)")});
    other->showDropdown();
    ASSERT_TRUE(other->isOpen());
    EXPECT_EQ(labelsIn(other->previewPane()), QStringList{QStringLiteral("preview Gone (9)")});
    for (const QWidget* row : other->listView()->findChildren<QWidget*>(QStringLiteral("dropdownRow")))
        EXPECT_FALSE(row->property("highlighted").toBool());
}

TEST_F(CustomDropdownTest, SearchIsKeptBetweenOpeningsAndAClickReportsOnce) {
    auto dropdown = make(styles, styleNamed("Classic", 2));
    QTest::mouseClick(dropdown.get(), Qt::LeftButton);
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_EQ(dropdown->visibleItems(), (QList<qsizetype>{0, 1, 2}));
    dropdown->searchField()->setText(QStringLiteral("CLA"));
    EXPECT_EQ(dropdown->visibleItems(), QList<qsizetype>{1});
    EXPECT_EQ(dropdown->listView()->model()->rowCount(), 1);
    dropdown->closeDropdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_TRUE(reports.isEmpty());

    dropdown->showDropdown();
    EXPECT_EQ(dropdown->searchField()->text(), QStringLiteral("CLA"));
    EXPECT_EQ(dropdown->visibleItems(), QList<qsizetype>{1});
    // The pointer previews and highlights; clicking the current choice reports it again.
    dropdown->searchField()->setText(QStringLiteral("c"));
    dropdown->hoverRow(1);
    EXPECT_EQ(labelsIn(dropdown->previewPane()), QStringList{QStringLiteral("preview Clean (3)")});
    dropdown->clickRow(0);
    EXPECT_FALSE(dropdown->isOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().styleID, 2);
    EXPECT_EQ(labelsIn(dropdown.get()), QStringList{QStringLiteral("shown Classic (2)")});

    // The owner's new list is filtered again with the search kept; its new choice is shown as it is.
    dropdown->setItems({styleNamed("Cloud", 4), styleNamed("Bold", 5)});
    EXPECT_EQ(dropdown->visibleItems(), QList<qsizetype>{0});
    dropdown->setSelectedItem(styleNamed("Bold", 5, "own photo"));
    EXPECT_EQ(labelsIn(dropdown.get()), QStringList{QStringLiteral("shown Bold (5)own photo")});
}

// The pointer as the window system moves it: clicked on the preview, then straight onto a row, whose
// item the preview then shows and which a click chooses.
TEST_F(CustomDropdownTest, ThePointerFromThePreviewOntoARowPreviewsItAndAClickChoosesIt) {
    auto dropdown = make(styles, styleNamed("Modern", 1));
    dropdown->showDropdown();
    test::settleEvents();
    QWindow* window = app->windowHandle();
    ASSERT_TRUE(window);
    const auto middleOf = [&](const QWidget* widget) {
        return widget->mapTo(app.get(), widget->rect().center());
    };
    const QList<QWidget*> rows = dropdown->listView()->findChildren<QWidget*>(QStringLiteral("dropdownRow"));
    ASSERT_EQ(rows.size(), 3);
    QTest::mouseClick(window, Qt::LeftButton, {}, middleOf(dropdown->previewPane()->findChild<QLabel*>()));
    QTest::mouseMove(window, middleOf(rows[2]));
    EXPECT_TRUE(waitFor([&] {
        return labelsIn(dropdown->previewPane()) == QStringList{QStringLiteral("preview Clean (3)")};
    })) << labelsIn(dropdown->previewPane()).join(u'|').toStdString();
    QTest::mouseClick(window, Qt::LeftButton, {}, middleOf(rows[2]));
    test::settleEvents();
    EXPECT_FALSE(dropdown->isOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().styleID, 3);
}

TEST_F(CustomDropdownTest, RowsAreBuiltAsTheyComeIntoView) {
    QList<ThemingModel> many;
    for (int i = 1; i <= 400; ++i)
        many.append(styleNamed("Style", i));
    auto dropdown = make(many, std::nullopt);
    dropdown->showDropdown();
    QListView* list = dropdown->listView();
    ASSERT_TRUE(list);
    const auto built = [&] { return list->findChildren<QWidget*>(QStringLiteral("dropdownRow")).size(); };
    const qsizetype first = built();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_GT(built(), first);
    EXPECT_LT(built(), 200);

    // Two items of the same text are the same item: both rows are highlighted.
    auto twins = make({styleNamed("Twin", 1), styleNamed("Twin", 1)}, styleNamed("Twin", 1));
    twins->showDropdown();
    const auto rows = twins->listView()->findChildren<QWidget*>(QStringLiteral("dropdownRow"));
    ASSERT_EQ(rows.size(), 2);
    for (const QWidget* row : rows)
        EXPECT_TRUE(row->property("highlighted").toBool());
}

TEST_F(CustomDropdownTest, TheSheetIsLaidOutForTheWindowAndGoesWithItsDropDown) {
    for (const int width : {1100, 460}) {
        app->resize(width, 700);
        auto dropdown = make(styles, std::nullopt);
        dropdown->showDropdown();
        QApplication::processEvents();
        const QPoint preview = dropdown->previewPane()->mapTo(app.get(), QPoint());
        const QPoint list = dropdown->listView()->mapTo(app.get(), QPoint());
        if (width > 700) {
            EXPECT_GT(preview.x(), list.x()); // beside the search column
        } else {
            EXPECT_LT(preview.y(), list.y()); // above it
        }
        QPointer<QWidget> sheet = app->findChild<QWidget*>(QStringLiteral("dropdownSheet"));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("dropdownPanel"))->height(), 490);

        // A drop-down that goes while its sheet is open takes the sheet along.
        dropdown.reset();
        EXPECT_FALSE(sheet->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(sheet);
    }
}
