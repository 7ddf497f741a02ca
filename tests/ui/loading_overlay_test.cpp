#include "ui/loading_overlay.h"
#include "ui_fixture.h"

#include <QPushButton>

namespace velmora {
namespace {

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
    EXPECT_TRUE(QTest::qWaitFor([] { return !LoadingOverlay::instance().isShown(); }, 2000));

    // A loading box that follows a timed one is not hidden by the old timer.
    LoadingOverlay::instance().showSuccess(QStringLiteral("Done"));
    showMyLoading();
    QTest::qWait(40);
    EXPECT_TRUE(LoadingOverlay::instance().isShown());
}

} // namespace
} // namespace velmora
