#include "ui/loading_overlay.h"
#include "ui_fixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace velmora {
namespace {

// A page's call under a hold: the answer awaited, then a co_return whichever way it went.
QCoro::Task<bool> callUnderHold(QObject* page, QTimer* answer, bool fails) {
    QPointer<QObject> self(page);
    LoadingHold hold(page);
    co_await qCoro(answer, &QTimer::timeout);
    if (!self || fails) co_return false;
    co_return true;
}

class LoadingOverlayTest : public testing::UiFixture {
protected:
    void TearDown() override {
        LoadingOverlay::instance().dismiss();
        LoadingOverlay::instance().setInteractive(true);
        UiFixture::TearDown();
    }
    [[nodiscard]] int layers() const {
        int count = 0;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child == LoadingOverlay::instance().layer()) ++count;
        return count;
    }
};

TEST_F(LoadingOverlayTest, TwoShowsMakeOneBoxAndOneDismissHidesIt) {
    showMyLoading();
    QWidget* layer = LoadingOverlay::instance().layer();
    showMyLoading();
    EXPECT_EQ(LoadingOverlay::instance().layer(), layer);
    EXPECT_EQ(layers(), 1);
    EXPECT_EQ(LoadingOverlay::instance().text(), QStringLiteral("Loading..."));
    EXPECT_EQ(layer->geometry(), window->rect());

    LoadingOverlay::instance().dismiss();
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
    LoadingOverlay::instance().dismiss(); // nothing shown: nothing happens
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(LoadingOverlayTest, ClicksReachThePageOnlyWithCanInteract) {
    auto* button = new QPushButton(QStringLiteral("page"), window.get());
    button->setGeometry(10, 10, 100, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    const QPoint inWindow = button->mapTo(window.get(), QPoint(50, 20));
    auto clickThroughWindow = [&] {
        QWidget* target = window->childAt(inWindow);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), inWindow));
    };

    showMyLoading(true);
    clickThroughWindow();
    EXPECT_EQ(clicks, 1);

    showMyLoading();
    clickThroughWindow();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingOverlayTest, ArabicInterfaceShowsTheArabicText) {
    S::load("ar");
    showMyLoading();
    EXPECT_EQ(LoadingOverlay::instance().text(), S::current().MYEASYLOADINGEXTENSION_loading());
}

TEST_F(LoadingOverlayTest, TimedMessagesHideThemselves) {
    ScopedClockScale fast(0.01);
    LoadingOverlay::instance().showError(QStringLiteral("Download failed"));
    EXPECT_EQ(LoadingOverlay::instance().indicator(), LoadingOverlay::Indicator::cross);
    EXPECT_TRUE(LoadingOverlay::instance().isShown());
    EXPECT_TRUE(QTest::qWaitFor([] { return !LoadingOverlay::instance().isShown(); }, test::kWaitBoundMs));

    // A loading box that follows a timed one is not hidden by the old timer.
    LoadingOverlay::instance().showSuccess(QStringLiteral("Done"));
    showMyLoading();
    test::passProgramTime(look::overlaySuccessMs);
    EXPECT_TRUE(LoadingOverlay::instance().isShown());
}

TEST_F(LoadingOverlayTest, AHoldLeavesNoOverlayBehind) {
    LoadingOverlay& overlay = LoadingOverlay::instance();
    for (bool fails : {false, true}) {
        QObject page;
        QTimer answer;
        answer.setSingleShot(true);
        QCoro::Task<bool> call = callUnderHold(&page, &answer, fails);
        EXPECT_TRUE(overlay.isShown());
        answer.start(0);
        EXPECT_EQ(QCoro::waitFor(std::move(call)), !fails);
        EXPECT_FALSE(overlay.isShown()) << fails;
    }

    // Overlapping holds share the overlay until the last one ends.
    QObject page;
    QTimer first, second;
    QCoro::Task<bool> one = callUnderHold(&page, &first, false);
    QCoro::Task<bool> two = callUnderHold(&page, &second, false);
    first.start(0);
    QCoro::waitFor(std::move(one));
    EXPECT_TRUE(overlay.isShown());
    second.start(0);
    QCoro::waitFor(std::move(two));
    EXPECT_FALSE(overlay.isShown());

    // The page closes while its call is on the way: the overlay goes at once, and the late answer
    // leaves the overlay another screen shows since then.
    auto closing = std::make_unique<QObject>();
    QTimer late;
    QCoro::Task<bool> orphan = callUnderHold(closing.get(), &late, false);
    closing.reset();
    EXPECT_FALSE(overlay.isShown());
    showMyLoading();
    late.start(0);
    EXPECT_FALSE(QCoro::waitFor(std::move(orphan)));
    EXPECT_TRUE(overlay.isShown());
}

} // namespace
} // namespace velmora
