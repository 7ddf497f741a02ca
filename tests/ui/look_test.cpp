#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/tooltips.h"

#include "ui_fixture.h"

#include <QGlyphRun>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>

namespace velmora {
namespace {

using testing::UiFixture;

// Rows of the image that hold any pixel different from the background.
int inkRows(const QImage& image, QRgb background) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ++rows;
                break;
            }
    return rows;
}

TEST(IconFont, EveryNamedGlyphDrawsItsOwnPicture) {
    // The home tab, a 6.x-only solid glyph and the brush the theming dialogs show.
    const IconGlyph glyphs[] = {solidIcon(0xE3AF), solidIcon(0xF494), solidIcon(0xF55D), regularIcon(0xF059),
                                brandsIcon(0xF167)};
    QList<QImage> pictures;
    for (const IconGlyph glyph : glyphs) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintIcon(painter, image.rect(), glyph, 40, Qt::black);
        painter.end();
        EXPECT_GT(inkRows(image, qRgb(255, 255, 255)), 10)
            << std::hex << static_cast<unsigned>(glyph.codePoint);
        pictures.append(image);
    }
    // Distinct pictures: no code point falls back to a shared stand-in.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

TEST(IconFont, APictureTheRegularWeightLacksIsDrawnSolid) {
    const auto draw = [](IconGlyph glyph) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintIcon(painter, image.rect(), glyph, 40, Qt::black);
        return image;
    };
    // The house (the messaging overview's entry) is solid only in the free fonts; the question mark is
    // in both weights and keeps its own regular picture.
    EXPECT_EQ(draw(regularIcon(0xF015)), draw(solidIcon(0xF015)));
    EXPECT_NE(draw(regularIcon(0xF059)), draw(solidIcon(0xF059)));
}

class LookTest : public UiFixture {};

TEST_F(LookTest, LatinAndArabicTextAreBothDrawnWithRubik) {
    CustomText text(QStringLiteral("Orders الطلبات"), std::nullopt, 1, window.get());
    text.resize(400, 40);
    QTextLayout layout(text.label()->text(), text.label()->fittedFont(400));
    layout.beginLayout();
    layout.createLine().setLineWidth(400);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_GE(runs.size(), 2); // one run per script
    for (const QGlyphRun& run : runs)
        EXPECT_EQ(run.rawFont().familyName(), "Rubik");
}

TEST_F(LookTest, TallArabicCaptionKeepsEveryPixelOfItsGlyphs) {
    // Final yeh with its dots below, hamza below alef and the tall kaf: the extremes of the script.
    const QString word = QStringLiteral("إكسسوارات جيبي");
    CustomTextField field({.label = word}, window.get());
    field.setLayoutDirection(Qt::RightToLeft);
    field.resize(400, field.sizeHint().height());
    field.show();
    QCoreApplication::processEvents();
    FitTextLabel* caption = field.caption();
    ASSERT_NE(caption, nullptr);
    caption->setGraphicsEffect(nullptr); // the glow would blur the comparison
    caption->setColor(Qt::black);
    QImage drawn(caption->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    caption->render(&drawn);

    // The same text drawn with room to spare around it.
    const QFont font = caption->fittedFont();
    QImage free(caption->width(), caption->height() * 3, QImage::Format_ARGB32);
    free.fill(Qt::white);
    QPainter painter(&free);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(free.rect(), Qt::AlignCenter, word);
    painter.end();
    // As many rows of ink as with room to spare: no dot below and no hamza above is cut off.
    EXPECT_EQ(inkRows(drawn, qRgb(255, 255, 255)), inkRows(free, qRgb(255, 255, 255)));
}

TEST_F(LookTest, FitFontShrinksToTheLargestSizeThatFitsAndStopsAtTheMinimum) {
    const QString text = QStringLiteral("Conversation tags");
    const QFont base = uiFont(16, 500);
    const qreal natural = QFontMetricsF(base).horizontalAdvance(text);
    EXPECT_EQ(fontSize(fitFont(base, text, natural + 1, 12)), 16); // fits as it is
    const QFont fitted = fitFont(base, text, natural * 0.85, 12);
    EXPECT_LT(fontSize(fitted), 16);
    EXPECT_GE(fontSize(fitted), 12);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), natural * 0.85);
    QFont larger = fitted;
    setFontSize(larger, fontSize(fitted) + 1);
    EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(text), natural * 0.85); // the largest that fits
    EXPECT_EQ(fontSize(fitFont(base, text, 5, 12)), 12);                      // nothing fits: the minimum
    EXPECT_EQ(fitFont(base, text, 5, 12).weight(), base.weight());
}

TEST_F(LookTest, ChangingTheMerchantColourRepaintsAVisibleSubmitButton) {
    AppTheme::restoreDefaultDashboardTheme();
    auto* button = new SubmitButton(
        QStringLiteral("Save"), [] {}, true, &DashboardPalette::color1, window.get());
    button->move(10, 10);
    button->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint corner(button->cornerRadius() + 2, button->height() / 2);
    EXPECT_EQ(QColor(testing::pixelAt(button, corner)), QColor(0xFFFF7300));

    int paints = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c)
            : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++*count;
            return false;
        }
    } counter(&paints);
    button->installEventFilter(&counter);
    AppTheme::updateTheme(0xFF1565C0);
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, test::kWaitBoundMs);
    EXPECT_EQ(button->background(), QColor(0xFF1565C0));
    EXPECT_EQ(QColor(testing::pixelAt(button, corner)), QColor(0xFF1565C0));
    button->removeEventFilter(&counter);
    AppTheme::restoreDefaultDashboardTheme();
}

TEST_F(LookTest, TooltipDescriptionWrapsAndThePanelStaysOnTheScreen) {
    const QString text =
        QStringLiteral("Changes the theme colour of the dashboard only. Darker colours look better "
                       "on the side panel and the title bar of the dashboard of every store.");
    auto* description = new QLabel(text);
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        window->setLayoutDirection(direction);
        const QRect screen = window->screen()->availableGeometry();
        // A marker at the window's edge that sits at the screen's edge.
        window->move(direction == Qt::RightToLeft ? screen.left() : screen.right() - window->width(),
                     screen.top());
        auto* tooltip = new WidgetTooltip(direction == Qt::LeftToRight ? description : new QLabel(text),
                                          QStringLiteral("Dashboard colour"), {}, window.get());
        tooltip->move(direction == Qt::RightToLeft ? 0 : window->width() - tooltip->sizeHint().width(), 0);
        tooltip->show();
        QCoreApplication::processEvents();
        tooltip->open();
        QWidget* panel = tooltip->panel();
        EXPECT_TRUE(screen.contains(panel->geometry()))
            << panel->geometry().x() << "," << panel->geometry().y();
        auto* label = qobject_cast<QLabel*>(tooltip->description());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        // The whole wrapped text is inside the panel.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_LE(label->geometry().bottom(), panel->height());
        tooltip->close();
        delete tooltip;
    }
}

TEST_F(LookTest, HowToUsePanelMakesRoomForItsWrappedText) {
    const QString text = QString(QStringLiteral("Pick a colour for the dashboard and save it. ")).repeated(6);
    HowToUseTooltip help(text, false, {}, QUrl(QStringLiteral("https://video.example/watch")), 300,
                         window.get());
    help.show();
    QCoreApplication::processEvents();
    help.marker()->open();
    QWidget* instructions = help.instructions();
    QWidget* button = help.tutorialButton();
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(button, nullptr);
    const QRect textRect(instructions->mapTo(help.marker()->panel(), QPoint()), instructions->size());
    const QRect buttonRect(button->mapTo(help.marker()->panel(), QPoint()), button->size());
    EXPECT_GE(instructions->height(), instructions->heightForWidth(instructions->width()));
    EXPECT_LE(textRect.bottom(), buttonRect.top());
    EXPECT_LE(buttonRect.bottom(), help.marker()->panel()->height());
    help.marker()->close();
}

TEST(FitTextLabelDirection, ALineInTheOtherScriptReadsInItsOwnDirectionAtThePagesEdge) {
    // Each case drawn on a page of one direction equals the same text drawn in its own direction,
    // aligned to the page's starting edge: a web address in an Arabic toast, an e-mail cut to fit an
    // Arabic user card (its ellipsis at its end, on the right), an Arabic server text in English.
    struct Case {
        const char* name;
        QString text;
        Qt::LayoutDirection page;
        int width;
    };
    const Case cases[] = {
        {"address", QStringLiteral("https://muscatperfumes.velmora.store/"), Qt::RightToLeft, 320},
        {"e-mail", QStringLiteral("owner@muscat-perfumes.example"), Qt::RightToLeft, 110},
        {"arabic", QStringLiteral("تم حفظ الطلب بنجاح."), Qt::LeftToRight, 320},
    };
    const auto draw = [](const Case& c, Qt::LayoutDirection direction, Qt::Alignment alignment) {
        FitTextLabel label(c.text);
        label.setLayoutDirection(direction);
        label.setAlignment(alignment | Qt::AlignVCenter);
        label.setMaxLines(1);
        label.setMinimumFontSize(14);
        label.setFont(uiFont(14));
        label.resize(c.width, 30);
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        label.render(&image);
        return image;
    };
    for (const Case& c : cases) {
        const Qt::LayoutDirection own = c.page == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
        const Qt::Alignment startEdge = c.page == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        EXPECT_EQ(draw(c, c.page, Qt::AlignLeading), draw(c, own, startEdge | Qt::AlignAbsolute)) << c.name;
    }
}

TEST(FitTextLabelDirection, AnArabicTitleMarkedRightToLeftKeepsItsLatinFirstWordOnTheRight) {
    // "CSS مخصص" after its right-to-left mark: the Latin word is read first, so it stands at the right
    // end, drawn exactly as "CSS" alone is at that end; laid out from its first letter it stood at the left.
    const auto draw = [](const QString& text) {
        FitTextLabel label(text);
        label.setLayoutDirection(Qt::RightToLeft);
        label.setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        label.setMaxLines(1);
        label.setMinimumFontSize(14);
        label.setFont(uiFont(14));
        label.resize(320, 30);
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        label.render(&image);
        return image;
    };
    const QImage title = draw(QChar(0x200F) + QStringLiteral("CSS مخصص"));
    const QImage latin = draw(QStringLiteral("CSS"));
    const int latinWidth = QFontMetrics(uiFont(14)).horizontalAdvance(QStringLiteral("CSS"));
    const QRect end(title.width() - latinWidth, 0, latinWidth, title.height());
    QImage blank(end.size(), title.format());
    blank.fill(Qt::white);
    ASSERT_NE(latin.copy(end), blank);
    EXPECT_EQ(title.copy(end), latin.copy(end));
}

} // namespace
} // namespace velmora
