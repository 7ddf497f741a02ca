#include "features/storefront/design_tab_bar.h"

#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "ui/app_theme.h"
#include "ui/look.h"
#include "ui/tab_strip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::storefront {

TabStrip* designTabBar(std::function<QString()> first, std::function<QString()> second, int index,
                       QWidget* parent) {
    auto* tabs = new TabStrip({.text = look::greyText,
                               .indicator = 0,
                               .chosenFill = ThemeColor(&DashboardPalette::color1).withAlpha(64), // 25 %
                               .chosenText = look::black,
                               .radius = look::designTabRadius,
                               .paddingY = 0,
                               .height = look::designTabBarHeight,
                               .tabHeight = look::designTabBarHeight - 2 * look::designTabBarInset,
                               .ground = look::designTabBarFill,
                               .groundBorder = look::designTabBarBorder,
                               .font = look::designTabFont(),
                               .expanding = true,
                               .inset = look::designTabBarInset,
                               .groundRadius = look::designTabBarRadius,
                               .chosenWeight = QFont::Medium},
                              parent);
    tabs->setObjectName(QStringLiteral("designTabBar"));
    tabs->setUsesScrollButtons(false);
    tabs->setTabTexts({first(), second()});
    tabs->setCurrentIndex(std::clamp(index, 0, 1));
    l10n::onLanguageChanged(tabs, [tabs, first = std::move(first), second = std::move(second)] {
        tabs->setTabTexts({first(), second()});
    });
    return tabs;
}

void placeDesignTabBar(TabStrip* tabs, const QWidget* page, QWidget* topSlot, QVBoxLayout* bodySlot) {
    if (isLandscape(page)) {
        if (tabs->parentWidget() == topSlot) return;
        bodySlot->removeWidget(tabs);
        tabs->setFixedWidth(look::designTabBarWidth);
        auto* row = static_cast<QHBoxLayout*>(topSlot->layout());
        row->addSpacing(look::designTabBarTitleGap); // apart from the page's title
        row->addWidget(tabs);
        row->addStretch(1);
    } else {
        if (tabs->parentWidget() && tabs->parentWidget() != topSlot) return;
        while (QLayoutItem* item = topSlot->layout()->takeAt(0))
            delete item;
        tabs->setMinimumWidth(0);
        tabs->setMaximumWidth(QWIDGETSIZE_MAX);
        bodySlot->addWidget(tabs);
    }
    tabs->show();
}

} // namespace velmora::storefront
