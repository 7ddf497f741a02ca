#include "app/window_placement.h"
#include "core/clock.h"
#include "core/preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velmora::Preferences;
using velmora::app::WindowPlacement;
using velmora::platform::FakeDisplayList;
using velmora::platform::FakeWindow;

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    WindowPlacementTest()
        : prefs(dir.filePath("prefs.ini"))
        , window(displays) {
        displays.list = {velmora::platform::Display{{0, 0}, {1920, 1080}}};
    }
    void store(std::initializer_list<std::pair<const char*, QVariant>> values) {
        for (const auto& [key, value] : values)
            prefs.setValue(QString::fromLatin1(key), value);
    }
    [[nodiscard]] double real(const char* key) const {
        return prefs.value(QString::fromLatin1(key)).toDouble();
    }
    void waitMs(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QTemporaryDir dir;
    Preferences prefs;
    FakeDisplayList displays;
    FakeWindow window;
    WindowPlacement placement{window, displays, prefs};
};

} // namespace

TEST_F(WindowPlacementTest, FirstRunIsCentredAtTheDefaultSize) {
    placement.restoreWindowState();
    EXPECT_EQ(window.currentSize, QSizeF(1300, 790));
    EXPECT_EQ(window.currentPosition, QPointF(310, 145));
    EXPECT_EQ(window.minimumSize, QSizeF(360, 700));
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(window.focused);
}

TEST_F(WindowPlacementTest, SameDisplayKeepsTheOffsetAndFitsTheSize) {
    displays.list.append(velmora::platform::Display{{1920, 0}, {1920, 1080}});
    store({{"window_width", 2500},
           {"window_height", 1200},
           {"window_x", 2020},
           {"window_y", 50},
           {"window_display_x", 1920},
           {"window_display_y", 0},
           {"window_offset_x", 100},
           {"window_offset_y", 50}});
    placement.restoreWindowState();
    EXPECT_EQ(window.currentSize, QSizeF(1920, 1080));
    EXPECT_EQ(window.currentPosition, QPointF(2020, 50));
}

TEST_F(WindowPlacementTest, InvalidOrStalePlacementsFallBack) {
    // Too narrow: every number is ignored, the default size centred; the maximised flag still counts.
    store({{"window_width", 300}, {"window_height", 800}, {"window_x", 10}, {"window_y", 10}});
    placement.restoreWindowState();
    EXPECT_EQ(window.currentSize, QSizeF(1300, 790));
    EXPECT_EQ(window.currentPosition, QPointF(310, 145));

    // Saved on a display that is gone: centred at the saved size kept within 1,920 x 1,080, and the six
    // position keys are removed.
    store({{"window_width", 2000},
           {"window_height", 900},
           {"window_x", 4000},
           {"window_y", 100},
           {"window_display_x", 3840},
           {"window_display_y", 0},
           {"window_offset_x", 160},
           {"window_offset_y", 100}});
    placement.restoreWindowState();
    EXPECT_EQ(window.currentSize, QSizeF(1920, 900));
    EXPECT_EQ(window.currentPosition, QPointF(0, 90));
    for (const char* key : {"window_x", "window_y", "window_offset_x", "window_offset_y", "window_display_x",
                            "window_display_y"})
        EXPECT_FALSE(prefs.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(prefs.contains("window_width"));
}

TEST_F(WindowPlacementTest, MaximisedOpensMaximised) {
    store({{"window_maximized", true}});
    placement.restoreWindowState();
    EXPECT_TRUE(window.maximized);
    EXPECT_TRUE(window.focused);
}

TEST_F(WindowPlacementTest, SavesOnceAfterTheLastChangeAndOnClose) {
    velmora::ScopedClockScale fast(0.2); // 250 ms of program time last 50 ms
    window.currentSize = QSizeF(1000, 800);
    window.currentPosition = QPointF(100, 100);
    for (int i = 0; i < 5; ++i) {
        window.currentPosition = QPointF(100 + i, 100);
        placement.scheduleSave();
    }
    EXPECT_TRUE(placement.savePending());
    EXPECT_FALSE(prefs.contains("window_x"));
    waitMs(120);
    EXPECT_FALSE(placement.savePending());
    EXPECT_EQ(real("window_x"), 104);
    EXPECT_EQ(real("window_offset_x"), 104);
    EXPECT_EQ(real("window_display_x"), 0);

    // Closing while a save is pending: the pending one is cancelled, one final save runs, the window hides.
    window.currentPosition = QPointF(200, 150);
    placement.scheduleSave();
    window.shown = true;
    placement.onWindowClose();
    EXPECT_FALSE(placement.savePending());
    EXPECT_EQ(real("window_x"), 200);
    EXPECT_FALSE(window.shown);
}

TEST_F(WindowPlacementTest, MinimisingKeepsThePlacement) {
    window.currentSize = QSizeF(1000, 800);
    window.currentPosition = QPointF(50, 60);
    placement.saveWindowState();
    window.minimized = true;
    window.currentPosition = QPointF(-32000, -32000);
    placement.saveWindowState();
    EXPECT_EQ(real("window_x"), 50);
    EXPECT_FALSE(prefs.value("window_maximized").toBool());
}
