#include "features/storefront/design_tab_bar.h"

#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::storefront {

DesignTabBar::DesignTabBar(std::function<QString()> first, std::function<QString()> second, int index,
                           QWidget* parent)
    : QWidget(parent)
    , m_index(std::clamp(index, 0, 1)) {
    setObjectName(QStringLiteral("designTabBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(look::designTabBarHeight);
    setStyleSheet(
        QStringLiteral("#designTabBar { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(look::css(look::designTabBarFill), look::css(look::designTabBarBorder)));
    m_texts[0] = std::move(first);
    m_texts[1] = std::move(second);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        QPushButton* tab = lookButton(m_texts[i](), flatButtonLook(look::greyText), this);
        tab->setObjectName(QStringLiteral("designTab%1").arg(i));
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(tab, &QPushButton::clicked, this, [this, i] { setCurrentIndex(i); });
        row->addWidget(tab, 1);
        m_tabs[i] = tab;
    }
    restyle();
    l10n::onLanguageChanged(this, [this] {
        for (int i = 0; i < 2; ++i)
            m_tabs[i]->setText(m_texts[i]());
    });
}

void DesignTabBar::setCurrentIndex(int index) {
    index = std::clamp(index, 0, 1);
    if (index == m_index) return;
    m_index = index;
    restyle();
    emit currentChanged(index);
}

void DesignTabBar::place(const QWidget* page, QWidget* topSlot, QVBoxLayout* bodySlot) {
    if (isLandscape(page)) {
        if (parentWidget() == topSlot) return;
        bodySlot->removeWidget(this);
        setFixedWidth(look::designTabBarWidth);
        auto* row = static_cast<QHBoxLayout*>(topSlot->layout());
        row->addSpacing(look::designTabBarTitleGap); // apart from the page's title
        row->addWidget(this);
        row->addStretch(1);
    } else {
        if (parentWidget() && parentWidget() != topSlot) return;
        while (QLayoutItem* item = topSlot->layout()->takeAt(0))
            delete item;
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        bodySlot->addWidget(this);
    }
    show();
}

void DesignTabBar::restyle() {
    QColor tint = AppTheme::palette().color1;
    tint.setAlphaF(0.25);
    QFont font = look::designTabFont();
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == m_index;
        ButtonLook tab = flatButtonLook(chosen ? look::black : look::greyText);
        tab.fill = chosen ? tint : QColor();
        tab.radius = look::designTabRadius;
        font.setWeight(chosen ? QFont::Medium : QFont::Normal);
        tab.font = font;
        applyButtonLook(m_tabs[i], tab);
    }
}

} // namespace velmora::storefront

#include "moc_design_tab_bar.cpp"
