#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/toast_log.h"
#include "ui/toasts.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using testing::pixelAt;

TEST(ToastTiming, DisplayTimeCountsFortyCharactersFullAndTheRestAtAQuarter) {
    struct Case {
        ToastKind kind;
        int length;
        int expected;
    };
    const Case cases[] = {
        {ToastKind::error, 0, 850},
        {ToastKind::error, 40, 3250},
        {ToastKind::error, 41, 3265},
        {ToastKind::error, 100, 4150},
        {ToastKind::error, 356, 7990},
        {ToastKind::error, 357, 8000},
        {ToastKind::error, 5000, 8000},
        {ToastKind::notification, 0, 350},
        {ToastKind::notification, 389, 7985},
        {ToastKind::notification, 390, 8000},
        {ToastKind::copy, 0, 300},
        {ToastKind::copy, 6, 420},
        {ToastKind::copy, 1419, 7995},
        {ToastKind::copy, 1420, 8000},
    };
    for (const Case& c : cases) {
        const ToastLook& look = toastLook(c.kind);
        EXPECT_EQ(displayFor(QString(c.length, QLatin1Char('x')), look.baseMs, look.msPerChar), c.expected)
            << c.length;
    }
    EXPECT_EQ(timerFor(420), 1270);
    // UTF-16 units: one emoji outside the basic plane counts twice.
    EXPECT_EQ(displayFor(QString::fromUtf8("\xF0\x9F\x98\x80"), 850), 970);
}

class ToastTest : public testing::UiFixture {};

TEST_F(ToastTest, EachKindHasItsColourSoundAndLineLimit) {
    struct Case {
        void (*show)(const QString&);
        QRgb background;
        const char* sound;
        double volume;
        int lines;
    };
    const Case cases[] = {
        {toastErrorShow, 0xFFFF5252, "assets/sounds/error.wav", 0.1, 10},
        {toastSuccessShow, 0xFF00E676, "assets/sounds/error.wav", 0.1, 2},
        {toastInfoShow, 0xFF2196F3, "assets/sounds/error.wav", 0.1, 2},
        {toastNotificationShow, 0xFFC99800, "assets/sounds/sparkle.wav", 0.1, 2},
        {toastCopyShow, 0xFF9521F4, "assets/sounds/sparkle.wav", 1.0, 2},
    };
    for (const Case& c : cases) {
        sounds.played.clear();
        c.show(QStringLiteral("Saved"));
        ToastCard* card = currentToast();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(pixelAt(card, {card->width() - 6, card->height() / 2}), c.background);
        EXPECT_EQ(card->label()->maxLines(), c.lines);
        ASSERT_EQ(sounds.played.size(), 1);
        EXPECT_EQ(sounds.played[0].asset, QLatin1String(c.sound));
        EXPECT_DOUBLE_EQ(sounds.played[0].volume, c.volume);
    }
}

TEST_F(ToastTest, CardIsCentredSixteenFromTheTopAndAtMost500Wide) {
    toastInfoShow(QStringLiteral("Hello"));
    ToastCard* card = currentToast();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->geometry(), QRect(250, 16, 500, card->height()));
    EXPECT_GE(card->height(), 60);

    resizeWindow(400);
    EXPECT_EQ(card->geometry().left(), 16);
    EXPECT_EQ(card->width(), 368);
}

TEST_F(ToastTest, SecondToastRemovesTheFirstAtOnceAndBothSound) {
    toastErrorShow(QStringLiteral("first"));
    QPointer<ToastCard> first = currentToast();
    toastSuccessShow(QStringLiteral("second"));
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_EQ(currentToast()->message(), QStringLiteral("second"));
    EXPECT_EQ(sounds.played.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(window->findChildren<ToastCard*>().size(), 1);
}

TEST_F(ToastTest, CardLeavesAfterItsDisplayTimeOrATap) {
    ScopedClockScale fast(0.01);
    toastCopyShow(QStringLiteral("Copied")); // 420 ms: 4 ms of real time
    QPointer<ToastCard> card = currentToast();
    EXPECT_EQ(card->displayMs(), 420);
    EXPECT_EQ(card->countdownMs(), 1270);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.isNull(); }, test::kWaitBoundMs));
    EXPECT_EQ(currentToast(), nullptr);

    toastErrorShow(QString(357, QLatin1Char('e'))); // 8 s: 80 ms
    card = currentToast();
    QTest::mouseClick(card, Qt::LeftButton, {}, {20, 20});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
}

TEST_F(ToastTest, TheLogKeepsEveryToastShownWhileItLivesAfterItsCardHasGone) {
    toastInfoShow(QStringLiteral("before"));
    ScopedClockScale fast(0.01);
    ScopedToastLog log;
    EXPECT_EQ(ScopedToastLog::last(), "");
    toastCopyShow(QStringLiteral("Copied"));
    toastErrorShow(QStringLiteral("Refused")); // replaces the first at once
    QPointer<ToastCard> card = currentToast();
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.isNull(); }, test::kWaitBoundMs));
    EXPECT_EQ(ScopedToastLog::messages(), (QStringList{"Copied", "Refused"}));
    EXPECT_EQ(ScopedToastLog::last(), "Refused");
}

TEST_F(ToastTest, WithoutAHostWindowNothingShowsOrSounds) {
    OverlayHost::setWindow(nullptr);
    toastErrorShow(QStringLiteral("nobody sees this"));
    EXPECT_EQ(currentToast(), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(ToastTest, LongTextShrinksToTenAndIsCutAfterTheKindsLines) {
    const QString longText = QString(60, QLatin1Char('w')).append(QStringLiteral(" end")).repeated(30);
    toastInfoShow(longText);
    ToastCard* card = currentToast();
    EXPECT_EQ(fontSize(card->label()->fittedFont()), 10);
    EXPECT_TRUE(card->label()->isElided());
    EXPECT_EQ(card->label()->font().weight(), QFont::Medium);

    toastNotificationShow(QStringLiteral("New order\nOrder 1024 was placed"));
    const int twoLines = currentToast()->height();
    toastNotificationShow(QStringLiteral("New order"));
    EXPECT_GT(twoLines, currentToast()->height());

    toastErrorShow(QStringLiteral("Short error"));
    EXPECT_EQ(fontSize(currentToast()->label()->fittedFont()), 16);
    EXPECT_FALSE(currentToast()->label()->isElided());
}

} // namespace
} // namespace velmora
