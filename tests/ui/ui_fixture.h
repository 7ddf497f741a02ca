#pragma once

// A top-level window that the floating components use as their host, with instant animations, a
// recording sound player and English texts. Tests resize the window to reach the layout breakpoints.

#include "core/clock.h"
#include "l10n/s.h"
#include "platform/sound_player.h"
#include "support/waits.h"
#include "ui/animations.h"
#include "ui/overlay_host.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        OverlayHost::setWindow(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        OverlayHost::setWindow(nullptr);
        window.reset();
        platform::SoundPlayer::setCurrent(nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        S::load("en");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void resizeWindow(int width, int height = 700) {
        window->resize(width, height);
        QCoreApplication::processEvents();
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    std::unique_ptr<QWidget> window;
};

// The colour of one pixel of the widget as drawn.
[[nodiscard]] inline QRgb pixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixel(at);
}

} // namespace velmora::testing
