#include "support/label_ink.h"
#include "ui/alert_dialogs.h"
#include "ui/blend_mask.h"
#include "ui/central_selector.h"
#include "ui/color_picker.h"
#include "ui/colour_swatch.h"
#include "ui/toast_log.h"
#include "ui/wizard_dropdown.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace velmora {
namespace {

using PickersTest = testing::UiFixture;

double luma(QRgb c) {
    return 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
}

TEST(BlendLuminosity, KeepsTheBackdropsHueAndTakesTheLayersLightness) {
    QImage backdrop(3, 1, QImage::Format_ARGB32);
    backdrop.setPixel(0, 0, qRgb(200, 40, 40)); // red under a white layer
    backdrop.setPixel(1, 0, qRgb(40, 40, 200)); // blue under a transparent layer: untouched
    backdrop.setPixel(2, 0, qRgba(0, 0, 0, 0)); // nothing beneath: the layer as it is
    QImage layer(3, 1, QImage::Format_ARGB32);
    layer.setPixel(0, 0, qRgb(120, 120, 120));
    layer.setPixel(1, 0, qRgba(0, 0, 0, 0));
    layer.setPixel(2, 0, qRgb(10, 200, 30));
    const QImage out = blendLuminosity(backdrop, layer);
    const QRgb mixed = out.pixel(0, 0);
    EXPECT_NEAR(luma(mixed), 120, 1.5);
    EXPECT_GT(qRed(mixed), qGreen(mixed) + 100); // still red, not grey
    EXPECT_EQ(qGreen(mixed), qBlue(mixed));
    EXPECT_EQ(out.pixel(1, 0), qRgb(40, 40, 200));
    EXPECT_EQ(out.pixel(2, 0), qRgb(10, 200, 30));
}

TEST_F(PickersTest, BlendMaskDrawsItsChildWithTheLightnessOfTheChildAndTheHueBeneath) {
    window->setStyleSheet("background: rgb(200, 40, 40);");
    auto* white = new QWidget;
    white->setStyleSheet("background: white;");
    auto* mask = new BlendMask(white, window.get());
    mask->setGeometry(10, 10, 40, 40);
    mask->show();
    const QRgb drawn = window->grab().toImage().pixel(30, 30);
    EXPECT_GT(luma(drawn), 250); // white lightness: the brightest red there is is white
    EXPECT_NEAR(luma(window->grab().toImage().pixel(80, 80)), luma(qRgb(200, 40, 40)), 1);
}

TEST(ColorPickerWidth, IsTheWindowLess50AtMost300) {
    for (const auto& [window, width] : {std::pair{1000, 300}, {350, 300}, {349, 299}, {200, 150}})
        EXPECT_EQ(fittedColorPickerWidth(window), width) << window;
}

TEST_F(PickersTest, SwatchShowsTheStoredTextHalfTransparentOverTheCheckerboard) {
    CustomColorPicker swatch("#ff000080", Qt::blue, {}, "", {}, window.get());
    swatch.show();
    EXPECT_EQ(swatch.shownColor(), QColor(255, 0, 0, 0x80));
    const QImage drawn = swatch.grab().toImage();
    const QRect box((swatch.width() - 100) / 2, 0, 100, 100);
    // Two neighbouring checker cells differ, and both are red mixed with grey or white.
    const QRgb a = drawn.pixel(box.center()), b = drawn.pixel(box.center() + QPoint(look::checkerCell, 0));
    EXPECT_NE(a, b);
    for (QRgb c : {a, b}) {
        EXPECT_GT(qRed(c), 200);
        EXPECT_GT(qGreen(c), 70);
        EXPECT_LT(qGreen(c), 135);
    }
    // What cannot be read as a colour shows the colour itself.
    CustomColorPicker bad("#12", Qt::blue, {}, "", {}, window.get());
    EXPECT_EQ(bad.shownColor(), QColor(Qt::blue));
}

TEST_F(PickersTest, ConfirmGivesTheWorkingColourAndCancelForgetsIt) {
    QList<QColor> changes;
    int initialized = 0;
    ColorPickerOptions options;
    options.onInitialize = [&](const QColor& c) {
        ++initialized;
        EXPECT_EQ(c, QColor(Qt::red));
    };
    CustomColorPicker swatch(
        std::nullopt, Qt::red, [&](const QColor& c) { changes.append(c); }, "", options, window.get());
    swatch.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return initialized == 1; }, test::kWaitBoundMs));
    EXPECT_EQ(swatch.dialogTitle(), S::current().pickColor());

    AlertDialog* dialog = swatch.openDialog();
    ASSERT_TRUE(dialog);
    auto* panel = dialog->findChild<ColorPanel*>();
    auto* wheel = panel->wheel();
    EXPECT_EQ(panel->hexField()->text(), "#ff0000ff");
    // A press on the ring at the top: hue 90 (the ring turns counter-clockwise from the right).
    const QPointF centre = QRectF(wheel->rect()).center();
    QTest::mouseClick(
        wheel, Qt::LeftButton, {},
        QPoint(int(centre.x()), int(wheel->height() / 2 - (wheel->width() / 2 - look::colorRingWidth / 2))));
    EXPECT_NEAR(wheel->hue(), 90, 2);
    dialog->findChild<QPushButton*>("cancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(changes.isEmpty());

    dialog = swatch.openDialog();
    panel = dialog->findChild<ColorPanel*>();
    EXPECT_EQ(panel->color(), QColor(Qt::red)); // from the swatch's own colour again
    // The top-right corner of the square: full saturation and value; typing hex sets the alpha.
    const QRectF square = panel->wheel()->square();
    QTest::mouseClick(panel->wheel(), Qt::LeftButton, {}, square.topRight().toPoint() + QPoint(-1, 1));
    panel->hexField()->selectAll();
    QTest::keyClicks(panel->hexField(), "#00ff0040");
    EXPECT_EQ(panel->color(), QColor(0, 255, 0, 0x40));
    EXPECT_EQ(panel->findChild<QSlider*>("opacity")->value(), 0x40);
    panel->hexField()->selectAll();
    QTest::keyClicks(panel->hexField(), "#zz"); // kept as typed, the colour stays
    EXPECT_EQ(panel->hexField()->text(), "#zz");
    EXPECT_EQ(panel->color(), QColor(0, 255, 0, 0x40));
    // A code that is no colour is not confirmed as the last good one: the dialog stays and says why,
    // by the button as by Enter in the field.
    {
        ScopedToastLog toasts;
        dialog->findChild<QPushButton*>("confirm")->click();
        QTest::keyClick(panel->hexField(), Qt::Key_Return);
        EXPECT_EQ(toasts.messages(), QStringList(2, S::current().colorHexNotAColor()));
    }
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(panel->hexField()->text(), "#zz");
    panel->hexField()->selectAll();
    QTest::keyClicks(panel->hexField(), "#00ff0040");
    QTest::keyClick(panel->hexField(), Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], QColor(0, 255, 0, 0x40));
    // The swatch shows the choice at once, and the next dialog starts from it.
    EXPECT_EQ(swatch.shownColor(), QColor(0, 255, 0, 0x40));
    dialog = swatch.openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<ColorPanel*>()->color(), QColor(0, 255, 0, 0x40));
    dialog->findChild<QPushButton*>("cancel")->click();
    EXPECT_EQ(swatch.shownColor(), QColor(0, 255, 0, 0x40));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(initialized, 1);
}

QList<QWidget*> cards(int count) {
    QList<QWidget*> made;
    for (int k = 0; k < count; ++k) {
        auto* card = new QWidget;
        card->setFixedSize(200, 300);
        made.append(card);
    }
    return made;
}

// Whether a chevron points right: the ink of its middle row stands right of the ink of its upper rows.
bool pointsRight(QWidget* arrow) {
    const QImage image = arrow->grab().toImage();
    const auto inkX = [&](int y) {
        qreal sum = 0;
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128) {
                sum += x;
                ++count;
            }
        return count ? sum / count : -1.0;
    };
    int top = 0;
    while (top < image.height() && inkX(top) < 0)
        ++top;
    return inkX(image.height() / 2) > inkX(top + 2);
}

TEST_F(PickersTest, SelectorArrowsShowOnlyWhereThereIsAPageToGoTo) {
    CustomCentralSelector one(0, cards(1), {}, 0.9, window.get());
    EXPECT_TRUE(one.previousArrow()->isHidden());
    EXPECT_TRUE(one.nextArrow()->isHidden());
    CustomCentralSelector last(2, cards(3), {}, 0.9, window.get());
    EXPECT_FALSE(last.previousArrow()->isHidden());
    EXPECT_TRUE(last.nextArrow()->isHidden());
}

TEST_F(PickersTest, SelectorStepsByArrowAndByDragPastHalfWay) {
    QList<int> changed;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        changed.clear();
        auto* selector = new CustomCentralSelector(
            0, cards(3), [&](int i) { changed.append(i); }, 0.9, window.get());
        selector->setLayoutDirection(direction);
        selector->setGeometry(0, 0, 600, look::centralSelectorHeight);
        selector->show();
        QCoreApplication::processEvents();
        // Absolute edges: previous at the right, next at the left, in both directions.
        EXPECT_EQ(selector->previousArrow()->geometry().right(), 599);
        EXPECT_EQ(selector->nextArrow()->geometry().left(), 0);
        EXPECT_EQ(selector->items()[0]->geometry().center().x(), 299);
        selector->nextArrow()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return selector->position() == 1.0; }, test::kWaitBoundMs))
            << selector->position();
        EXPECT_EQ(changed, QList<int>{1});
        EXPECT_FALSE(selector->previousArrow()->isHidden());
        // Read from the right each arrow points out towards its edge, where its page lies.
        const bool outwards = direction == Qt::RightToLeft;
        EXPECT_EQ(pointsRight(selector->previousArrow()), outwards);
        EXPECT_EQ(pointsRight(selector->nextArrow()), !outwards);
        EXPECT_EQ(selector->items()[1]->geometry().center().x(), 299);

        // A drag towards the reading direction's start brings the next page; 40 % of a page springs back.
        const int sign = direction == Qt::RightToLeft ? 1 : -1;
        const int page = int(600 * 0.9);
        auto drag = [&](int by) {
            auto send = [&](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
                QMouseEvent event(type, QPointF(x, 20), selector->mapToGlobal(QPointF(x, 20)), button, held,
                                  {});
                QCoreApplication::sendEvent(selector, &event);
            };
            send(QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, 300 + by, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, 300 + by, Qt::LeftButton, Qt::NoButton);
        };
        drag(sign * page * 4 / 10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return selector->position() == 1.0; }, test::kWaitBoundMs))
            << selector->position();
        drag(sign * page * 6 / 10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return selector->position() == 2.0; }, test::kWaitBoundMs))
            << selector->position();
        EXPECT_EQ(changed, (QList<int>{1, 2}));
        EXPECT_TRUE(selector->nextArrow()->isHidden());
        delete selector;
    }
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

class WizardDropdownKeysTest : public testing::UiFixture {};

TEST_F(WizardDropdownKeysTest, TheKeyboardOpensTheMenuMovesInItAndChooses) {
    for (const bool searchable : {false, true}) {
        auto* dropdown = new WizardDropdown(QStringLiteral("City"), searchable, window.get());
        dropdown->setItems({{.text = QStringLiteral("Muscat")},
                            {.text = QStringLiteral("Sohar")},
                            {.text = QStringLiteral("Salalah")}});
        dropdown->setSelectedIndex(0);
        dropdown->show();
        dropdown->setFocus();
        QList<int> picked;
        QObject::connect(dropdown, &WizardDropdown::picked, [&](int index) { picked << index; });
        QTest::keyClick(dropdown, Qt::Key_Space);
        ASSERT_TRUE(dropdown->menu()) << searchable;
        if (searchable) {
            // Typed into the search, Enter takes the first match; Down goes into the list.
            QTest::keyClicks(dropdown->searchBox(), QStringLiteral("sa"));
            QTest::keyClick(dropdown->searchBox(), Qt::Key_Return);
            EXPECT_EQ(picked, QList<int>{2});
        } else {
            // The list starts on the chosen item; the arrow moves, Enter chooses.
            EXPECT_EQ(dropdown->menuList()->currentRow(), 0);
            QTest::keyClick(dropdown->menuList(), Qt::Key_Down);
            QTest::keyClick(dropdown->menuList(), Qt::Key_Return);
            EXPECT_EQ(picked, QList<int>{1});
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dropdown->menu(); }, test::kWaitBoundMs));
        dropdown->setPickEnabled(false);
        QTest::keyClick(dropdown, Qt::Key_Down);
        EXPECT_FALSE(dropdown->menu());
        delete dropdown;
    }
}

// A locked choice (a store's only branch) is no stop of Tab's, and focused all the same (a page giving the
// keyboard back as it shows again) it draws no focus border: it looks as it does unfocused. An open one,
// plain or outlined, is a stop and shows the border.
TEST_F(WizardDropdownKeysTest, ALockedChoiceTakesNoTabAndDrawsNoFocusBorder) {
    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined ? "outlined" : "plain");
        auto* holder = new QWidget(window.get());
        auto* column = new QVBoxLayout(holder);
        auto* before = new QLineEdit(holder);
        auto* dropdown = new WizardDropdown(QStringLiteral("Select Branch"), false, holder);
        auto* after = new QLineEdit(holder);
        column->addWidget(before);
        column->addWidget(dropdown);
        column->addWidget(after);
        if (outlined) dropdown->setOutlined(QStringLiteral("Branch"));
        dropdown->setItems({{.text = QStringLiteral("Muscat Main")}});
        dropdown->setSelectedIndex(0);
        holder->resize(300, 200);
        holder->show();
        window->activateWindow();
        ASSERT_TRUE(test::waitUntilHolds([&] { return QApplication::activeWindow() == window.get(); }));
        const auto tabFromBefore = [&] {
            before->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        const auto drawn = [&] { return dropdown->grab().toImage(); };

        const QImage idle = drawn();
        EXPECT_EQ(tabFromBefore(), dropdown);
        EXPECT_NE(drawn(), idle); // the border shows where the keyboard is

        dropdown->setPickEnabled(false);
        before->setFocus(Qt::MouseFocusReason);
        const QImage locked = drawn();
        EXPECT_EQ(tabFromBefore(), after);
        dropdown->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(test::waitUntilHolds([&] { return dropdown->hasFocus(); }));
        EXPECT_EQ(drawn(), locked);
        // Locked while it held the keyboard: the border goes at once.
        dropdown->setPickEnabled(true);
        dropdown->setFocus(Qt::TabFocusReason);
        dropdown->setPickEnabled(false);
        EXPECT_EQ(drawn(), locked);
        delete holder;
    }
}

TEST_F(WizardDropdownKeysTest, AnOutlinedChooserShowsItsHintAndTheChoicesDotAndItsMenuFitsItsRows) {
    auto* labelled = new WizardDropdown(QStringLiteral("Template"), false, window.get());
    labelled->setOutlined(QStringLiteral("Choose a template"));
    auto* bare = new WizardDropdown(QString(), false, window.get());
    bare->setOutlined();
    QPixmap dot(8, 8);
    dot.fill(Qt::red);
    bare->setItems(
        {{.text = QStringLiteral("No stage")}, {.text = QStringLiteral("Won"), .icon = QIcon(dot)}});
    labelled->show();
    bare->show();
    QCoreApplication::processEvents();
    // Nothing chosen: the hint, not the caption; a chooser without a caption keeps no room for one.
    EXPECT_EQ(labelled->shownText(), "Choose a template");
    EXPECT_GT(labelled->sizeHint().height(), bare->sizeHint().height());
    const auto shownIcon = [bare] {
        for (auto* label : bare->findChildren<QLabel*>())
            if (!label->pixmap().isNull() && label->isVisibleTo(bare)) return true;
        return false;
    };
    bare->setSelectedIndex(0);
    EXPECT_FALSE(shownIcon());
    bare->setSelectedIndex(1);
    EXPECT_TRUE(shownIcon());
    // Two rows open a short menu, not one of the longest height.
    bare->openMenu();
    ASSERT_TRUE(bare->menu());
    EXPECT_LT(bare->menu()->height(), 200);
    bare->menu()->close();
}

// A menu is as tall as its rows: two or three choices leave no empty row under the last one, and a
// searchable menu's box says it is a search, so that it does not read as an empty first row.
TEST_F(WizardDropdownKeysTest, TheMenuShowsNoEmptyRowAndItsSearchBoxSaysSo) {
    const QStringList names = {QStringLiteral("Phone Number"), QStringLiteral("Email"),
                               QStringLiteral("Digital product")};
    for (const bool searchable : {false, true})
        for (const int count : {2, 3}) {
            auto* dropdown = new WizardDropdown(QStringLiteral("Login method"), searchable, window.get());
            QList<DropdownItem> items;
            for (int i = 0; i < count; ++i)
                items.append({.text = names[i]});
            dropdown->setItems(items);
            dropdown->setSelectedIndex(1);
            dropdown->show();
            dropdown->openMenu();
            ASSERT_TRUE(dropdown->menu());
            QCoreApplication::processEvents();
            QListWidget* list = dropdown->menuList();
            ASSERT_EQ(list->count(), count);
            const int under =
                list->viewport()->height() - list->visualItemRect(list->item(count - 1)).bottom() - 1;
            EXPECT_LE(under, 2) << searchable << ' ' << count;
            EXPECT_GE(under, 0) << searchable << ' ' << count;
            if (searchable) EXPECT_EQ(dropdown->searchBox()->placeholderText(), "Search");
            dropdown->menu()->close();
            delete dropdown;
        }
}

// A name of the other language stands beside its row's dot, in the menu and in the closed box: an Arabic
// stage on an English page, a Latin one on an Arabic page.
TEST_F(WizardDropdownKeysTest, ANameOfTheOtherLanguageStandsBesideItsDot) {
    QPixmap dot(8, 8);
    dot.fill(Qt::red);
    const struct {
        Qt::LayoutDirection page;
        const char* name;
    } cases[] = {{Qt::LeftToRight, "بانتظار تأكيد الدفع"}, {Qt::RightToLeft, "Interested"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dropdown = new WizardDropdown(QString(), false, window.get());
        dropdown->setLayoutDirection(c.page);
        dropdown->setOutlined();
        dropdown->setFixedWidth(400);
        dropdown->setItems(
            {{.text = QStringLiteral("-")}, {.text = QString::fromUtf8(c.name), .icon = QIcon(dot)}});
        dropdown->setSelectedIndex(1);
        dropdown->show();
        dropdown->openMenu();
        ASSERT_TRUE(dropdown->menu());
        QCoreApplication::processEvents();
        // The letters start at the label's edge on the dot's side (the label fills the rest of its row).
        const auto besideItsDot = [&](QLabel* name) {
            return c.page == Qt::RightToLeft ? name->width() - 1 - test::inkRightEdge(name, name) <= 2
                                             : test::inkLeftEdge(name, name) <= 2;
        };
        QList<QLabel*> shown;
        for (auto* name : dropdown->menu()->findChildren<QLabel*>(QStringLiteral("dropdownRowName")))
            if (name->text().contains(QString::fromUtf8(c.name))) shown << name;
        for (auto* closed : dropdown->findChildren<QLabel*>())
            if (closed->window() == window.get() && closed->text().contains(QString::fromUtf8(c.name)))
                shown << closed;
        ASSERT_EQ(shown.size(), 2);
        for (QLabel* name : shown)
            EXPECT_TRUE(besideItsDot(name)) << name->width() << " " << test::inkLeftEdge(name, name) << " "
                                            << test::inkRightEdge(name, name);
        dropdown->menu()->close();
        delete dropdown;
    }
}

// A compact chooser (a row of small controls) is its given height with its text in the given font, in the
// closed box and in the menu's rows, and its choice still reads whole; an outlined one keeps the field's 40.
TEST_F(WizardDropdownKeysTest, ACompactChooserIsItsHeightWithItsFontInTheBoxAndTheMenu) {
    auto* outlined = new WizardDropdown(QString(), false, window.get());
    outlined->setOutlined();
    auto* compact = new WizardDropdown(QString(), false, window.get());
    compact->setOutlined();
    QFont small = compact->font();
    small.setPixelSize(12);
    compact->setCompact(30, small);
    const QString longest = QStringLiteral("Two columns");
    compact->setItems({{.text = QStringLiteral("Grid")}, {.text = longest}});
    compact->setSelectedIndex(1);
    compact->setFixedWidth(QFontMetrics(small).horizontalAdvance(longest) + 40);
    outlined->show();
    compact->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(outlined->findChild<QWidget*>(QStringLiteral("dropdownBox"))->height(), 40);
    EXPECT_EQ(compact->findChild<QWidget*>(QStringLiteral("dropdownBox"))->height(), 30);
    EXPECT_EQ(compact->sizeHint().height(), 30); // no caption room
    QLabel* shown = nullptr;
    for (auto* label : compact->findChildren<QLabel*>())
        if (label->text() == longest) shown = label;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->font().pixelSize(), 12);
    EXPECT_GE(shown->width(), shown->sizeHint().width()); // the choice is not cut
    compact->openMenu();
    ASSERT_TRUE(compact->menu());
    QStringList rows;
    for (auto* label : compact->menu()->findChildren<QLabel*>())
        if (label->font().pixelSize() == 12) rows << label->text();
    EXPECT_EQ(rows, (QStringList{"Grid", longest}));
    compact->menu()->close();
}

// A row longer than the menu is wide wraps its name and keeps its badge whole inside the menu, on either
// side, as do its shorter neighbours (a row as wide as the longest one put their badges out of sight).
TEST_F(WizardDropdownKeysTest, EveryRowsBadgeStandsWholeInsideANarrowMenu) {
    resizeWindow(320); // the menu, no wider than the window, cannot give the long row one line
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        window->setLayoutDirection(direction);
        auto* countries = new WizardDropdown(QStringLiteral("Country"), true, window.get());
        countries->setFixedWidth(300);
        countries->setItems({{.text = QStringLiteral("United Arab Emirates / الإمارات العربية المتحدة"),
                              .badge = QStringLiteral("المراسلة والمتجر")},
                             {.text = QStringLiteral("Bahrain / البحرين"),
                              .choosable = false,
                              .badge = QStringLiteral("قريبًا")}});
        countries->show();
        countries->openMenu();
        ASSERT_TRUE(countries->menu());
        QCoreApplication::processEvents();
        QListWidget* list = countries->menuList();
        for (int row = 0; row < list->count(); ++row) {
            QWidget* shown = list->itemWidget(list->item(row));
            ASSERT_TRUE(shown);
            const QList<QLabel*> labels = shown->findChildren<QLabel*>();
            const QLabel* badge = labels.last();
            const QRect inList(badge->mapTo(list->viewport(), QPoint(0, 0)), badge->size());
            EXPECT_TRUE(list->viewport()->rect().contains(inList))
                << row << " " << badge->text().toStdString() << " at " << inList.x() << " of "
                << list->viewport()->width();
        }
        countries->menu()->close();
        delete countries;
    }
}

// A box narrower than its names (a filter showing "All") opens a menu wide enough for each name on one line,
// standing under the box and inside the window at either end of it, in either direction; a box wider than
// its names keeps a menu of its own width; a window too narrow for the names caps the menu at its width.
TEST_F(WizardDropdownKeysTest, TheMenuIsWideEnoughForItsNamesInsideTheWindow) {
    const QString longName = QStringLiteral("سلات كبار العملاء فوق 50 ر.ع");
    struct Case {
        Qt::LayoutDirection direction;
        int windowWidth;
        int boxX;
        int boxWidth;
        QString name;
    };
    const Case cases[] = {
        {Qt::RightToLeft, 1000, 10, 80, longName},  {Qt::RightToLeft, 1000, 910, 80, longName},
        {Qt::LeftToRight, 1000, 10, 80, longName},  {Qt::LeftToRight, 1000, 910, 80, longName},
        {Qt::RightToLeft, 1000, 10, 400, longName}, {Qt::LeftToRight, 160, 40, 80, longName},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.windowWidth) + " " + std::to_string(c.boxX) + " " +
                               std::to_string(c.boxWidth) +
                               (c.direction == Qt::RightToLeft ? " rtl" : " ltr");
        resizeWindow(c.windowWidth);
        window->setLayoutDirection(c.direction);
        auto* filter = new WizardDropdown(QString(), false, window.get());
        filter->setOutlined();
        filter->setItems({{.text = QStringLiteral("الكل")}, {.text = c.name}});
        filter->setSelectedIndex(0);
        filter->setGeometry(c.boxX, 10, c.boxWidth, filter->sizeHint().height());
        filter->show();
        QCoreApplication::processEvents();
        filter->openMenu();
        ASSERT_TRUE(filter->menu()) << at;
        QCoreApplication::processEvents();
        const QRect menu = filter->menu()->geometry();
        const QRect box(filter->mapToGlobal(QPoint(0, 0)), filter->size());
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(area.contains(menu)) << at;
        EXPECT_TRUE(menu.left() == box.left() || menu.right() == box.right() || menu.width() == area.width())
            << at; // under the box
        EXPECT_GE(menu.width(), box.width()) << at;
        QLabel* name = nullptr;
        for (auto* label : filter->menu()->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("كبار"))) name = label;
        ASSERT_TRUE(name) << at;
        const int oneLine = QFontMetrics(name->font()).horizontalAdvance(name->text());
        const QRect inList(name->mapTo(filter->menuList()->viewport(), QPoint(0, 0)), name->size());
        EXPECT_TRUE(filter->menuList()->viewport()->rect().contains(inList)) << at;
        if (menu.width() < area.width())
            EXPECT_GE(name->width(), oneLine) << at; // one line, nothing cut
        else
            EXPECT_GT(name->height(), 1.5 * QFontMetrics(name->font()).height()) << at; // wrapped
        if (c.boxWidth > oneLine + 60) EXPECT_EQ(menu.width(), box.width()) << at;
        filter->menu()->close();
        delete filter;
    }
}

// A menu opens under its box where its rows fit there, and over the box where they do not and there is more
// room above (a box near the window's bottom): every row shows inside the window.
TEST_F(WizardDropdownKeysTest, AMenuWithoutRoomUnderItsBoxOpensOverIt) {
    resizeWindow(600, 500);
    QList<DropdownItem> items;
    for (int i = 1; i <= 6; ++i)
        items.append({.text = QStringLiteral("template_%1").arg(i)});
    for (const int boxY : {10, 430}) {
        auto* dropdown = new WizardDropdown(QString(), false, window.get());
        dropdown->setOutlined();
        dropdown->setItems(items);
        dropdown->setGeometry(20, boxY, 200, dropdown->sizeHint().height());
        dropdown->show();
        QCoreApplication::processEvents();
        dropdown->openMenu();
        ASSERT_TRUE(dropdown->menu()) << boxY;
        QCoreApplication::processEvents();
        const QWidget* boxWidget = dropdown->findChild<QWidget*>(QStringLiteral("dropdownBox"));
        ASSERT_TRUE(boxWidget);
        const QRect box(boxWidget->mapToGlobal(QPoint(0, 0)), boxWidget->size());
        const QRect menu = dropdown->menu()->geometry();
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(area.contains(menu)) << boxY;
        if (boxY < 100)
            EXPECT_EQ(menu.top(), box.bottom() + 1) << boxY;
        else
            EXPECT_EQ(menu.bottom() + 1, box.top()) << boxY;
        QListWidget* list = dropdown->menuList();
        const QRect lastRow = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_TRUE(list->viewport()->rect().contains(lastRow)) << boxY;
        dropdown->menu()->close();
        delete dropdown;
    }
}

TEST_F(WizardDropdownKeysTest, ASwatchRowChecksTheChosenColourAloneAndReportsIt) {
    auto* row =
        new SwatchRow({QStringLiteral("#90A4AE"), QStringLiteral("#42A5F5"), QStringLiteral("#EF5350")},
                      QStringLiteral("#42a5f5"), {.side = 20, .radius = 10, .ring = 3}, 4,
                      QStringLiteral("swatch"), window.get());
    row->show();
    QList<QString> picked;
    QObject::connect(row, &SwatchRow::picked, [&](const QString& colour) { picked << colour; });
    const auto checked = [row] {
        QList<bool> out;
        for (ColourSwatch* swatch : row->swatches())
            out << swatch->isChecked();
        return out;
    };
    // The chosen colour is found whatever its letters' case.
    EXPECT_EQ(checked(), (QList<bool>{false, true, false}));
    QTest::mouseClick(row->swatches()[2], Qt::LeftButton);
    EXPECT_EQ(checked(), (QList<bool>{false, false, true}));
    EXPECT_EQ(picked, QList<QString>{QStringLiteral("#EF5350")});
    EXPECT_EQ(row->chosen(), "#EF5350");
    // A click on the chosen one keeps it chosen.
    QTest::mouseClick(row->swatches()[2], Qt::LeftButton);
    EXPECT_EQ(checked(), (QList<bool>{false, false, true}));
}

} // namespace
} // namespace velmora
