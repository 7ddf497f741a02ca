#include "platform/url_opener.h"
#include "support/label_ink.h"
#include "ui/active_icon.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/currency_symbol.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/letter_avatar.h"
#include "ui/look.h"
#include "ui/switch_knob.h"
#include "ui/tab_strip.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wrapped_cell.h"
#include "ui_fixture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

using testing::pixelAt;

class SmallComponentsTest : public testing::UiFixture {
protected:
    template <class W> W* put(W* widget) {
        widget->setParent(window.get());
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }
};

TEST_F(SmallComponentsTest, CurrencySymbolDrawsTheTwoSignsAndOtherCodesAsText) {
    struct Case {
        const char* code;
        bool glyph;
    };
    for (const Case c : {Case{"omr", true}, Case{"SAR", true}, Case{"usd", false}}) {
        auto* sign = put(new CurrencySymbol(QString::fromLatin1(c.code), 20));
        EXPECT_EQ(sign->drawsGlyph(), c.glyph) << c.code;
        EXPECT_EQ(sign->code(), QString::fromLatin1(c.code).toUpper());
        EXPECT_EQ(sign->shownColor(), QColor(Qt::black));
    }
    auto* usd = put(new CurrencySymbol(QStringLiteral("usd"), 20));
    EXPECT_EQ(usd->font().pixelSize(), 17);

    // Inside red text the sign is red.
    auto* redText = put(new QWidget);
    QPalette red = redText->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    redText->setPalette(red);
    auto* rial = new CurrencySymbol(QStringLiteral("OMR"), 20, std::nullopt, redText);
    rial->resize(rial->sizeHint());
    EXPECT_EQ(rial->shownColor(), QColor(Qt::red));
    const QImage drawn = rial->grab().toImage();
    bool anyRed = false;
    for (int y = 0; y < drawn.height() && !anyRed; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (QColor(drawn.pixel(x, y)).red() > 200 && QColor(drawn.pixel(x, y)).green() < 60)
                anyRed = true;
    EXPECT_TRUE(anyRed);
}

TEST_F(SmallComponentsTest, ActiveIconIsSmallerInNarrowWindows) {
    auto* icon = put(new ActiveIcon(true, 33));
    EXPECT_DOUBLE_EQ(icon->shownSize(), 33);
    resizeWindow(600);
    EXPECT_DOUBLE_EQ(icon->shownSize(), 33 * 0.7);
    EXPECT_EQ(icon->width(), 24);
}

TEST_F(SmallComponentsTest, CustomTextIsCentredOnlyInWideWindowsWithoutAnAlignment) {
    auto* text = put(new CustomText(QStringLiteral("Total")));
    resizeWindow(800);
    EXPECT_EQ(text->shownAlignment(), Qt::AlignCenter);
    resizeWindow(600);
    EXPECT_TRUE(text->shownAlignment() & Qt::AlignLeading);
    auto* right = put(new CustomText(QStringLiteral("Total"), Qt::AlignRight, 2));
    EXPECT_EQ(right->shownAlignment(), Qt::AlignRight);
    EXPECT_EQ(right->label()->maxLines(), 2);
}

TEST_F(SmallComponentsTest, SwitchFlipsItsOwnValueAndDisabledIgnoresTaps) {
    QList<bool> reported;
    auto* on = put(
        new CustomSwitch([&](bool v) { reported.append(v); }, false, {.title = QStringLiteral("Active")}));
    QTest::mouseClick(on, Qt::LeftButton);
    QTest::mouseClick(on, Qt::LeftButton);
    EXPECT_EQ(reported, (QList<bool>{true, false}));
    EXPECT_EQ(on->startSpace(), 10);

    auto* off = put(new CustomSwitch([&](bool v) { reported.append(v); }, false, {.enable = false}));
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(reported.size(), 2);
    EXPECT_DOUBLE_EQ(off->tileOpacity(), 0.5);
    EXPECT_EQ(off->shadowColor(), QColor::fromRgba(0x73000000));
    EXPECT_EQ(off->startSpace(), 2);

    // A tooltip needs both its title and its description.
    auto* half = put(new CustomSwitch({}, false, {.tooltipTitle = QStringLiteral("Help")}));
    EXPECT_EQ(half->tooltip(), nullptr);
}

// Where a switch's thumb stands, as a share of its width: the middle of the pixels in the thumb's colour
// (the track is drawn faded).
qreal thumbPlace(QWidget* knob, const QColor& colour) {
    const QImage image = knob->grab().toImage();
    qreal sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                sum += x;
                ++count;
            }
    return count ? sum / count / image.width() : -1;
}

// Every switch follows one rule: on, its thumb stands at the end of the reading direction (the left on an
// Arabic page), off at its start; the labelled tile's switch as the bare one.
TEST_F(SmallComponentsTest, EverySwitchPutsItsThumbOnTheSameSideForOnAndOff) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const bool value : {true, false}) {
            auto* bare = put(new SwitchKnob);
            bare->setChecked(value);
            auto* tile = put(new CustomSwitch({}, value, {.title = QStringLiteral("Active")}));
            bare->setLayoutDirection(direction);
            tile->setLayoutDirection(direction);
            QWidget* tileKnob = nullptr;
            for (QWidget* child : tile->findChildren<QWidget*>())
                if (child->size() == bare->size()) tileKnob = child;
            ASSERT_TRUE(tileKnob);
            const QColor thumb = value ? AppTheme::palette().color1 : look::switchThumbOff;
            const bool atRight = value == (direction == Qt::LeftToRight);
            for (QWidget* knob : {static_cast<QWidget*>(bare), tileKnob}) {
                const qreal place = thumbPlace(knob, thumb);
                ASSERT_GE(place, 0);
                EXPECT_EQ(place > 0.5, atRight) << knob->metaObject()->className() << " on " << value
                                                << " rtl " << (direction == Qt::RightToLeft);
            }
            delete bare;
            delete tile;
        }
    }
}

// A switch with the keyboard rings its track, the labelled tile's as the bare one's: the tile's grey alone
// is lost on a grey dialog.
TEST_F(SmallComponentsTest, AFocusedSwitchRingsItsTrackAsTheBareOneDoes) {
    auto* bare = put(new SwitchKnob);
    auto* tile = put(new CustomSwitch({}, false, {.title = QStringLiteral("Active")}));
    QWidget* tileKnob = nullptr;
    for (QWidget* child : tile->findChildren<QWidget*>())
        if (child->size() == bare->size()) tileKnob = child;
    ASSERT_TRUE(tileKnob);
    window->activateWindow();
    const auto focusedLook = [&](QWidget* stop, QWidget* knob) {
        stop->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(test::waitUntilHolds([&] { return stop->hasFocus(); }));
        return knob->grab().toImage();
    };
    const QImage bareRinged = focusedLook(bare, bare);
    const QImage tileRinged = focusedLook(tile, tileKnob);
    EXPECT_TRUE(tileRinged == bareRinged);
    EXPECT_TRUE(bare->grab().toImage() != bareRinged); // the tile has the keyboard now
    tile->clearFocus();
    EXPECT_TRUE(test::waitUntilHolds([&] { return !tile->hasFocus(); }));
    EXPECT_TRUE(tileKnob->grab().toImage() != tileRinged);
}

TEST_F(SmallComponentsTest, TooltipPanelOpensAndClosesByHand) {
    auto* tip = put(new WidgetTooltip(new QLabel(QStringLiteral("Explains")), QStringLiteral("Title"),
                                      {.tapToDismiss = false}));
    EXPECT_EQ(tip->iconColor(), QColor(0xFFFF5722));
    EXPECT_EQ(tip->titleColor(), QColor(0xFFE5E5B2)); // FF7300: +204 capped at 255, then -26
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_TRUE(tip->isOpen());
    QTest::mouseClick(tip->panel(), Qt::LeftButton);
    EXPECT_FALSE(tip->isOpen());
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_TRUE(tip->isOpen());
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_FALSE(tip->isOpen());
}

TEST_F(SmallComponentsTest, TutorialButtonOpensOnlyWebLinksAndReportsFailure) {
    platform::FakeUrlOpener opener;
    platform::UrlOpener::setCurrent(&opener);
    auto* none = put(new HowToUseTooltip(QStringLiteral("Steps"), false, {}, std::nullopt));
    EXPECT_EQ(none->tutorialButton(), nullptr);
    EXPECT_TRUE(none->caption()->isVisible());
    resizeWindow(600);
    EXPECT_FALSE(none->caption()->isVisible());

    auto* bad = put(new HowToUseTooltip({}, false, {}, QUrl(QStringLiteral("file:///etc/passwd"))));
    QTest::mouseClick(static_cast<QPushButton*>(bad->tutorialButton()), Qt::LeftButton);
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_NE(currentToast(), nullptr);
    EXPECT_EQ(currentToast()->kind(), ToastKind::error);

    auto* good =
        put(new HowToUseTooltip({}, false, {}, QUrl(QStringLiteral("https://video.example/watch?v=1"))));
    QTest::mouseClick(static_cast<QPushButton*>(good->tutorialButton()), Qt::LeftButton);
    EXPECT_EQ(opener.opened.size(), 1);
    platform::UrlOpener::setCurrent(nullptr);
}

TEST_F(SmallComponentsTest, ALetterAvatarShowsTheNamesFirstLetterOnItsCircle) {
    const struct {
        const char* name;
        QString letter;
    } cases[] = {
        {"sara", QStringLiteral("S")},
        {"  \xd8\xa3\xd8\xad\xd9\x85\xd8\xaf", QString::fromUtf8("\xd8\xa3")}, // an Arabic name after blanks
        {"\xf0\x9f\x8c\xb9 Rose", QString::fromUtf8("\xf0\x9f\x8c\xb9")},      // a rose: both halves of it
        {"   ", QStringLiteral("?")},
        {"", QStringLiteral("?")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(avatarLetter(QString::fromUtf8(c.name)), c.letter) << c.name;
    EXPECT_EQ(avatarLetter(QString(), QStringLiteral("#")), QStringLiteral("#"));
    auto* avatar = put(new LetterAvatar(avatarLetter(QStringLiteral("mona")), 32, {.fill = Qt::blue}));
    EXPECT_EQ(avatar->size(), QSize(32, 32));
    EXPECT_EQ(avatar->letter(), QStringLiteral("M"));
    EXPECT_EQ(QColor(pixelAt(avatar, {4, 16})), QColor(Qt::blue)) << "inside the circle";
    EXPECT_NE(QColor(pixelAt(avatar, {0, 0})), QColor(Qt::blue)) << "outside it";

    // Painted by a list of its own: the circle in the rectangle given, the painter left as it was.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::green);
    LetterAvatar::paint(painter, QRectF(8, 8, 24, 24), QStringLiteral("M"), {.fill = Qt::blue});
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    painter.end();
    EXPECT_EQ(QColor(image.pixel(11, 20)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(4, 4)), QColor(Qt::white));
}

TEST_F(SmallComponentsTest, APanelIsItsFillInsideItsBorderWithoutAShadow) {
    auto* panel = put(new Panel({.fill = Qt::yellow, .border = Qt::red, .radius = 0}));
    panel->resize(60, 40);
    EXPECT_EQ(QColor(pixelAt(panel, {0, 20})), QColor(Qt::red));
    EXPECT_EQ(QColor(pixelAt(panel, {30, 20})), QColor(Qt::yellow));
    // A new state's look: a wider border and another fill, drawn at once.
    panel->setStyle({.fill = Qt::cyan, .border = Qt::blue, .borderWidth = 3, .radius = 0});
    EXPECT_EQ(QColor(pixelAt(panel, {2, 20})), QColor(Qt::blue));
    EXPECT_EQ(QColor(pixelAt(panel, {30, 20})), QColor(Qt::cyan));
    // A fill that fades from its top left corner to its bottom right one.
    panel->setStyle({.fill = Qt::white, .fillEnd = Qt::black, .border = QColor(), .radius = 0});
    EXPECT_GT(QColor(pixelAt(panel, {2, 2})).lightness(), 230);
    EXPECT_LT(QColor(pixelAt(panel, {57, 37})).lightness(), 25);
    // A widget of its own class paints the same box.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::green);
    paintPanel(painter, image.rect(), {.fill = Qt::yellow, .border = Qt::red, .radius = 0});
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    painter.end();
    EXPECT_EQ(QColor(image.pixel(0, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(Qt::yellow));
}

// A wrapped cell breaks its text between words; a word wider than the cell ("Checkboxes" in a narrow
// card) ends with an ellipsis inside it rather than being cut at both sides, the words after it still
// read on the next line, and the tip then reads the whole text.
TEST_F(SmallComponentsTest, AWrappedCellEndsAWordTooWideForItWithAnEllipsis) {
    const QFontMetrics metrics(look::cardCellFont());
    const int checkboxes = metrics.horizontalAdvance(QStringLiteral("Checkboxes"));
    const struct {
        const char* text;
        Qt::LayoutDirection direction;
        int room; // the text's width in the cell
        bool cut;
    } cases[] = {
        {"Checkboxes (add-ons)", Qt::LeftToRight, checkboxes * 3 / 4, true},
        {"Checkboxes (add-ons)", Qt::LeftToRight, checkboxes + 2, false},
        {"Single choice (pick one)", Qt::LeftToRight, checkboxes * 3 / 4, false},
        {"مربعات اختيار (إضافات)", Qt::RightToLeft, checkboxes * 3 / 4, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString() + " in " + std::to_string(c.room));
        window->setLayoutDirection(c.direction);
        auto* cell = put(static_cast<QLabel*>(wrappedCell(text, Qt::AlignCenter)));
        const int width = c.room + 2 * look::autoFitCellMargin;
        cell->setGeometry(0, 0, width, cell->heightForWidth(width));
        QCoreApplication::processEvents();
        EXPECT_EQ(cell->text(), text);
        EXPECT_EQ(cell->toolTip(), c.cut ? text : QString());
        // The label clips at its margins: a word cut there has ink on their very edge.
        EXPECT_GT(test::inkLeftEdge(cell, cell), cell->contentsRect().left());
        EXPECT_LT(test::inkRightEdge(cell, cell), cell->contentsRect().right());
        // Its second line is drawn: ink in the lower half.
        const QImage shown = cell->grab().toImage();
        bool below = false;
        for (int y = shown.height() / 2; y < shown.height() && !below; ++y)
            for (int x = 0; x < shown.width() && !below; ++x)
                below = shown.pixel(x, y) != shown.pixel(0, 0);
        EXPECT_TRUE(below);
        delete cell;
    }
}

TEST_F(SmallComponentsTest, AnElidedTextFitsItsRoomAndKeepsItsStartInEitherScript) {
    // Drawn into a rect it overflows, a text is clipped there: in Arabic its first letter went.
    const QFontMetrics metrics(uiFont(12, 600));
    for (const char* name :
         {"بانتظار تأكيد الدفع والتحويل البنكي من العميل", "Waiting for the bank transfer to clear"}) {
        const QString text = QString::fromUtf8(name);
        for (int room = 30; room < metrics.horizontalAdvance(text); room += 7) {
            SCOPED_TRACE(std::string(name) + " in " + std::to_string(room));
            const QString shown = elidedToFit(metrics, text, Qt::ElideRight, room);
            EXPECT_LE(metrics.horizontalAdvance(shown), room);
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
            EXPECT_TRUE(shown.startsWith(text.left(2)));
        }
        EXPECT_EQ(elidedToFit(metrics, text, Qt::ElideRight, metrics.horizontalAdvance(text) + 1), text);
    }
}

TEST_F(SmallComponentsTest, ATabStripKeepsAsManyTabsAsItsTexts) {
    auto* tabs = put(new TabStrip({.expanding = true}));
    tabs->setTabTexts({QStringLiteral("Words"), QStringLiteral("Contacts"), QStringLiteral("Log")});
    EXPECT_EQ(tabs->count(), 3);
    tabs->setCurrentIndex(2);
    tabs->setTabTexts({QStringLiteral("Words"), QStringLiteral("Contacts")});
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Contacts"));
    EXPECT_TRUE(tabs->expanding());
    EXPECT_FALSE(tabs->drawBase());
}

TEST_F(SmallComponentsTest, AnInsetStripsSegmentsStandInsideItsGroundInEitherDirection) {
    auto* tabs = put(new TabStrip({.indicator = 0,
                                   .chosenFill = ThemeColor(QColor(Qt::red)),
                                   .radius = 0,
                                   .paddingY = 0,
                                   .height = 34,
                                   .tabHeight = 30,
                                   .ground = Qt::yellow,
                                   .expanding = true,
                                   .inset = 2}));
    tabs->setTabTexts({QString(), QString()});
    tabs->setFixedWidth(280);
    QCoreApplication::processEvents();
    // The first tab chosen: 2 px from the ground's start and its top, 2 px from the second tab.
    const auto filled = [&](int x, int y) { return QColor(pixelAt(tabs, {x, y})) == QColor(Qt::red); };
    EXPECT_FALSE(filled(1, 17));
    EXPECT_TRUE(filled(2, 17));
    EXPECT_TRUE(filled(138, 17));
    EXPECT_FALSE(filled(139, 17));
    EXPECT_FALSE(filled(70, 1));
    EXPECT_TRUE(filled(70, 2));
    EXPECT_TRUE(filled(70, 31));
    EXPECT_FALSE(filled(70, 32));
    // Right to left the first tab is the right one, its end as far from the ground's right edge.
    tabs->setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    EXPECT_FALSE(filled(140, 17));
    EXPECT_TRUE(filled(141, 17));
    EXPECT_TRUE(filled(277, 17));
    EXPECT_FALSE(filled(278, 17));
}

TEST(SpinningLinesTest, TurnsOnlyWhileItIsShown) {
    ASSERT_FALSE(Animations::instant());
    QWidget page;
    auto* ring = new SpinningLines(&page);
    EXPECT_FALSE(ring->turning()); // built, not yet shown
    page.show();
    EXPECT_TRUE(ring->turning());
    ring->hide(); // the load is over
    EXPECT_FALSE(ring->turning());
    ring->show();
    page.hide(); // the page is covered by another one
    EXPECT_FALSE(ring->turning());
    page.show();
    EXPECT_TRUE(ring->turning());
}

} // namespace
} // namespace velmora
