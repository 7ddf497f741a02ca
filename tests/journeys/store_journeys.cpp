// The store's own settings changed on its page and read again after the demo store has restarted.
#include "l10n/s.h"
#include "frame/dashboard_tabs.h"
#include "journeys/journey.h"
#include "ui/app_theme.h"
#include "ui/color_picker.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace velmora::journeys {

class StoreSettingsJourney : public Journey {
protected:
    void openMyStore() {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.UPDATEAPP_myStore()));
        ASSERT_TRUE(waitFor([&] {
            QLineEdit* name = field(s.STOREVIEW_storeName());
            return name && !name->text().isEmpty();
        })) << shownTexts().join(" | ").toStdString();
    }
    // The colour the window last painted near the foot of the chosen tab of the tab strip.
    [[nodiscard]] QColor chosenTabShown() const {
        // The strip is drawn through a scaling frame: its tabs are not children of the window.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* tab = qobject_cast<DashboardTab*>(widget);
            if (!tab || !tab->selected() || !tab->isVisible()) continue;
            const QWidget* strip = tab->window();
            QGraphicsProxyWidget* proxy = strip->graphicsProxyWidget();
            if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) continue;
            QGraphicsView* view = proxy->scene()->views().first();
            const QRectF box =
                view->transform().mapRect(QRectF(tab->mapTo(strip, QPoint(0, 0)), tab->size()));
            const QPoint at =
                view->viewport()->mapTo(window(), QPointF(box.center().x(), box.bottom() - 3).toPoint());
            return window()->screen()->grabWindow(window()->winId()).toImage().pixelColor(at);
        }
        return {};
    }
};

TEST_P(StoreSettingsJourney, TheStoresAddressAndEmailAreWhatThePageShowsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(type(s.STOREVIEW_address(), QStringLiteral("Way 2799, Qurum, Muscat")));
    ASSERT_NO_FATAL_FAILURE(type(s.STOREVIEW_email(), QStringLiteral("hello@nizwa-oud.example")));
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.STOREVIEW_storeUpdatedSuccessfully()); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    EXPECT_EQ(field(s.STOREVIEW_address())->text(), QStringLiteral("Way 2799, Qurum, Muscat"));
    EXPECT_EQ(field(s.STOREVIEW_email())->text(), QStringLiteral("hello@nizwa-oud.example"));
}

// The colour chosen for the dashboard is its colour at once and still after a restart, when the page
// shows it as the saved one.
TEST_P(StoreSettingsJourney, TheChosenDashboardColourIsTheDashboardsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    const auto swatch = [&] {
        return qobject_cast<CustomColorPicker*>(named(QStringLiteral("colourPicker")));
    };
    ASSERT_TRUE(swatch());
    ASSERT_NO_FATAL_FAILURE(click(swatch()));
    ColorPanel* panel = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<ColorPanel*>(widget); shown && shown->isVisible()) panel = shown;
        return panel != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(type(panel->hexField(), QStringLiteral("#1e88e5")));
    QPushButton* confirm = nullptr;
    for (QPushButton* button : panel->window()->findChildren<QPushButton*>(QStringLiteral("confirm")))
        if (button->isVisible()) confirm = button;
    ASSERT_TRUE(confirm);
    ASSERT_NO_FATAL_FAILURE(click(confirm));
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(click(s.submit()));
    const QRgb blue = 0xFF1E88E5;
    // The page takes the colour once it has read the saved store again.
    ASSERT_TRUE(waitFor([&] { return AppTheme::palette().color1.rgba() == blue; }));
    EXPECT_TRUE(toasts().contains(s.STOREVIEW_storeUpdatedSuccessfully()));
    // The chosen tab shows it as well, as the window was last painted.
    if (!narrow())
        EXPECT_TRUE(waitFor([&] {
            return chosenTabShown() == QColor::fromRgba(AppTheme::lighten(blue, 10));
        })) << chosenTabShown().name(QColor::HexArgb).toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(AppTheme::palette().color1.rgba(), blue);
    ASSERT_NO_FATAL_FAILURE(openMyStore());
    ASSERT_TRUE(swatch());
    EXPECT_EQ(swatch()->shownColor().rgba(), blue);
}

INSTANTIATE_TEST_SUITE_P(Journeys, StoreSettingsJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
