#pragma once

// The root application window shown offscreen: instant animations, a silent sound player, the overlays
// pointed at it and English texts left to right. Fixtures open it in SetUp and close it in TearDown.

#include "l10n/s.h"
#include "navigation/my_app.h"
#include "navigation/router.h"
#include "platform/sound_player.h"
#include "support/waits.h"
#include "ui/animations.h"
#include "ui/overlay_host.h"
#include "ui/toast_log.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

class OffscreenApp {
protected:
    void openApp() {
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        app = std::make_unique<MyApp>();
        app->resize(1100, 700);
        OverlayHost::setWindow(app.get());
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }

    // Closes the window with its last toast, and lets deferred deletions run.
    void closeApp() {
        if (ToastCard* toast = currentToast()) delete toast;
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
    }

    [[nodiscard]] Router& router() const { return *app->navigator(); }
    // The message of the last toast shown since the test began, whether or not its card is still on
    // screen ("" when none was), and all of them, oldest first.
    [[nodiscard]] static QString toastText() { return ScopedToastLog::last(); }
    [[nodiscard]] static QStringList toastTexts() { return ScopedToastLog::messages(); }

    ScopedToastLog toastLog;
    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::testing
