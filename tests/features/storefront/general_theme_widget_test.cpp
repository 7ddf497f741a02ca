#include "features/storefront/general_theme_widget.h"

#include "features/storefront/custom_dropdown.h"
#include "features/storefront/section_tree_painters.h"
#include "support/screen_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using velmora::storefront::CustomDropdown;
using velmora::storefront::GeneralThemeSetup;
using velmora::storefront::GeneralThemeWidget;
using velmora::storefront::SectionPath;
using velmora::storefront::TreeElbowPainter;
using velmora::storefront::TreeTrunkPainter;

namespace {

ThemingToolModel toolOf(qint64 type, const char* key, const char* options = nullptr) {
    ThemingToolModel tool;
    tool.typeID = type;
    tool.keyName = QString::fromUtf8(key);
    tool.nameEn = QString::fromUtf8(key);
    tool.nameAr = QString::fromUtf8(key);
    if (options) tool.options = QString::fromUtf8(options);
    return tool;
}

ThemingSectionEntity sectionOf(const char* id, bool main, const char* table, std::optional<qint64> style,
                               QList<ThemingToolModel> tools, QList<ThemingSectionEntity> children = {}) {
    ThemingSectionEntity section;
    section.sectionID = QString::fromUtf8(id);
    section.sectionNameEn = QString::fromUtf8(id);
    section.sectionNameAr = QString::fromUtf8(id);
    section.isMainSection = main;
    section.sectionTable = QString::fromUtf8(table);
    section.styleID = style;
    if (!tools.isEmpty()) section.tools = std::move(tools);
    if (!children.isEmpty()) section.sections = std::move(children);
    return section;
}

ThemingEntity tableStyle(std::optional<qint64> id, const char* name) {
    ThemingEntity style;
    style.styleID = id;
    style.styleName = QString::fromUtf8(name);
    return style;
}

class GeneralThemeWidgetTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        // The page's own section first, then a reference section whose first nested section is a main
        // one (drawn as its own tools) followed by a single further reference.
        sections = {sectionOf("page", true, "Themingcart", 1,
                              {toolOf(1, "Sticky", "s_1{Hint}"), toolOf(8, "Hint", "hidden")}),
                    sectionOf("buttons", false, "Themingbuttons", 5, {},
                              {sectionOf("buttonsMain", true, "Themingbuttons", 5, {toolOf(2, "Radius")}),
                               sectionOf("icons", false, "Themingicons", 4, {toolOf(1, "Outlined")})})};
        setup.title = QStringLiteral("Cart");
        setup.sections = &sections;
        setup.allThemes.insert(
            QStringLiteral("Themingbuttons"),
            {tableStyle(5, "Classic"), tableStyle(std::nullopt, "Draft"), tableStyle(9, "Bold")});
        setup.onReferenceStyleChanged = [this](const SectionPath& path, qint64 id) {
            chosen.append({path, id});
        };
        setup.onValueChanged = [this] { ++changes; };
    }
    void TearDown() override {
        host.reset();
        ScreenTest::TearDown();
    }

    GeneralThemeWidget* draw() {
        auto* view = new GeneralThemeWidget(setup, host.get());
        view->resize(host->size());
        host->show();
        return view;
    }
    static QStringList headerNames(const QWidget* view) {
        QStringList names;
        for (const QWidget* header : view->findChildren<QWidget*>(QStringLiteral("sectionHeader")))
            if (header->isVisibleTo(view)) names << header->property("sectionID").toString();
        return names;
    }
    static QStringList toolNames(const QWidget* view) {
        QStringList names;
        for (const QLabel* label : view->findChildren<QLabel*>(QStringLiteral("toolName")))
            if (label->isVisibleTo(view)) names << label->text();
        return names;
    }

    std::unique_ptr<QWidget> host;
    QList<ThemingSectionEntity> sections;
    GeneralThemeSetup setup;
    QList<QPair<SectionPath, qint64>> chosen;
    int changes = 0;
};

TEST_F(GeneralThemeWidgetTest, DrawsHeadersChoosersAndConnectorsOfTheTree) {
    GeneralThemeWidget* view = draw();
    // The first main section opens the view without a header; the folded main child has none either.
    EXPECT_EQ(headerNames(view), QStringList({QStringLiteral("buttons"), QStringLiteral("icons")}));
    EXPECT_EQ(toolNames(view),
              QStringList({QStringLiteral("Sticky"), QStringLiteral("Radius"), QStringLiteral("Outlined")}));
    // One child left under the reference: the last elbow, and no trunk beside its body.
    const auto elbows = view->findChildren<TreeElbowPainter*>();
    ASSERT_EQ(elbows.size(), 1);
    EXPECT_TRUE(elbows[0]->isLast());
    EXPECT_TRUE(view->findChildren<TreeTrunkPainter*>().isEmpty());

    // The reference chooser: its table's styles with an id, counted among themselves; an unknown table
    // has no choices.
    auto* chooser = view->findChild<CustomDropdown<ThemingModel>*>(QStringLiteral("referenceStyleChooser"));
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(chooser->shownItem());
    EXPECT_EQ(chooser->shownItem()->displayName(), QStringLiteral("Classic (1)"));
    const auto none = view->findChildren<QLabel*>(QStringLiteral("noStylesAvailable"));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0]->text(), QStringLiteral("No styles available"));

    chooser->showDropdown();
    ASSERT_EQ(chooser->visibleItems().size(), 2);
    chooser->clickRow(1);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].first, SectionPath({1}));
    EXPECT_EQ(chosen[0].second, 9);

    // A style the table does not offer leaves the chooser on its placeholder.
    sections[1].styleID = 77;
    view->setSetup(setup);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chooser = view->findChild<CustomDropdown<ThemingModel>*>(QStringLiteral("referenceStyleChooser"));
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->shownItem());
}

TEST_F(GeneralThemeWidgetTest, ConnectorsStandAtTheStartEdgeInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        GeneralThemeWidget* view = draw();
        QApplication::processEvents();
        const auto* elbow = view->findChild<TreeElbowPainter*>();
        ASSERT_TRUE(elbow);
        const QWidget* line = elbow->parentWidget();
        const QWidget* header = line->findChild<QWidget*>(QStringLiteral("sectionHeader"));
        ASSERT_TRUE(header);
        EXPECT_EQ(elbow->width(), 28);
        if (direction == Qt::LeftToRight)
            EXPECT_LT(elbow->x(), header->x());
        else
            EXPECT_GT(elbow->x(), header->x());
    }
}

TEST_F(GeneralThemeWidgetTest, PrimaryRowOffersTheStylesAndReportsAChoice) {
    ThemingStyleWithSectionsEntity classic;
    classic.styleID = 1;
    classic.styleName = QStringLiteral("Classic");
    ThemingStyleWithSectionsEntity bold = classic;
    bold.styleID = 2;
    bold.styleName = QStringLiteral("Bold");
    setup.themingStyles = QList{classic, bold};
    ThemingModel selected;
    selected.styleID = 2;
    setup.selectedStyle = selected;
    QList<qint64> styles;
    setup.onStyleChanged = [&styles](qint64 id) { styles.append(id); };
    GeneralThemeWidget* view = draw();
    ASSERT_TRUE(view->findChild<QWidget*>(QStringLiteral("primaryStyleRow")));
    auto* chooser = view->findChild<CustomDropdown<ThemingModel>*>(QStringLiteral("primaryStyleChooser"));
    ASSERT_TRUE(chooser && chooser->shownItem());
    EXPECT_EQ(chooser->shownItem()->displayName(), QStringLiteral("Bold (2)"));
    chooser->showDropdown();
    chooser->clickRow(0);
    EXPECT_EQ(styles, QList<qint64>({1}));

    // An empty list of styles draws no primary row.
    setup.themingStyles = QList<ThemingStyleWithSectionsEntity>{};
    view->setSetup(setup);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("primaryStyleRow")));
}

TEST_F(GeneralThemeWidgetTest, AnEditReportsOnceAndARevealingToggleDrawsItsToolAndHiddenKeysStayHidden) {
    setup.hiddenToolKeys = {QStringLiteral("Outlined")};
    GeneralThemeWidget* view = draw();
    EXPECT_FALSE(toolNames(view).contains(QStringLiteral("Outlined")));
    EXPECT_FALSE(toolNames(view).contains(QStringLiteral("Hint")));
    auto* sticky = view->findChild<QWidget*>(QStringLiteral("toolBox"));
    ASSERT_TRUE(sticky);
    QTest::mouseClick(sticky, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sections[0].tools->at(0).toggleDefaultValue, true);
    ASSERT_TRUE(waitFor([&] { return toolNames(view).contains(QStringLiteral("Hint")); }));
}

TEST_F(GeneralThemeWidgetTest, AClickBesideTheFieldsTakesTheFocusFromThem) {
    GeneralThemeWidget* view = draw();
    host->activateWindow();
    auto* field = view->findChild<QLineEdit*>(QStringLiteral("toolNumber"));
    ASSERT_TRUE(field);
    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 3, view->height() - 3));
    EXPECT_FALSE(field->hasFocus());
}

} // namespace
