#include "features/channels/channels_view.h"

#include "features/channels/channels_look.h"
#include "features/channels/chat_box_settings_view.h"
#include "features/channels/discard_later.h"
#include "features/channels/whatsapp_numbers_view.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "navigation/screen_catalog.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/title_widget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace velmora::channels {

namespace channels_view {
using l10n::InlineText;
constexpr InlineText title{.en = "Channels", .ar = "القنوات"};
struct Tab {
    IconGlyph icon;
    InlineText label;
};
const Tab tabs[] = {
    {brandsIcon(0xF232), {.en = "WhatsApp", .ar = "واتساب"}},
    {brandsIcon(0xF39F), {.en = "Facebook & Instagram", .ar = "فيسبوك وانستغرام"}},
    {regularIcon(0xF4AD), {.en = "Chat box", .ar = "صندوق الدردشة"}},
};

QColor tabColour(int index) {
    if (index == 0) return look::whatsappGreen;
    if (index == 1) return look::messengerBlue;
    return AppTheme::palette().color1;
}
} // namespace channels_view

ChannelsView::ChannelsView(QWidget* parent)
    : QWidget(parent) {
    using namespace channels_view;
    setObjectName(QStringLiteral("channelsView"));
    // The three tabs on one bordered track.
    auto* track = new Panel({.fill = look::channelsTabTrack,
                             .border = look::channelsTabBorder,
                             .radius = look::settingsBoxRadius,
                             .padding = look::channelsTabInset});
    m_tabBar = track;
    m_tabBar->setObjectName(QStringLiteral("channelsTabs"));
    m_tabBar->setFixedHeight(look::channelsTabBarHeight);
    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(look::channelsTabInset);
    track->body()->addLayout(tabRow);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* button =
            new QPushButton(QIcon(iconPixmap(tabs[i].icon, look::channelsTabIcon, tabColour(i))), QString());
        button->setObjectName(QStringLiteral("channelsTab%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        QColor selected = AppTheme::palette().color1;
        selected.setAlphaF(look::channelsTabSelectedAlpha);
        ButtonLook tab = flatButtonLook(look::settingsGreyText);
        tab.radius = look::settingsBoxRadius - look::channelsTabInset;
        tab.checkedFill = selected;
        tab.checkedText = look::black;
        applyButtonLook(button, look::withFocusRing(tab));
        m_tabs->addButton(button, i);
        tabRow->addWidget(button, 1);
    }
    m_tabs->button(0)->setChecked(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, [this](int id) { selectTab(id); });

    m_top = new QWidget;
    m_topRow = new QHBoxLayout(m_top);
    m_topRow->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_frame = new TitleWidget(body, false, QString(), {.topChild = m_top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    m_landscape = isLandscape(this);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    m_index = -1;
    selectTab(0);
}

QPushButton* ChannelsView::tabButton(int index) const {
    return qobject_cast<QPushButton*>(m_tabs->button(index));
}

void ChannelsView::retranslate() {
    using namespace channels_view;
    m_frame->titleLabel()->setText(channels_view::title.text());
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* button = m_tabs->button(i);
        const QFont font = i == m_index ? look::channelsTabSelectedFont() : look::channelsTabFont();
        button->setFont(font);
        // A button reads "&" as its shortcut mark.
        button->setText(literalAmpersands(tabs[i].label.text()));
        button->setAccessibleName(tabs[i].label.text());
        button->setToolTip(tabs[i].label.text());
    }
    placeTitleLine();
}

void ChannelsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool landscape = isLandscape(this);
    if (landscape != m_landscape) {
        m_landscape = landscape;
        placeTitleLine();
    }
}

void ChannelsView::placeTitleLine() {
    // The title line: the tab bar in a wide window, then the numbers' how-to while that tab is shown;
    // in a narrow window the tab bar heads the body.
    while (QLayoutItem* item = m_topRow->takeAt(0))
        delete item;
    m_body->removeWidget(m_tabBar);
    discardLater(m_howTo);
    m_howTo = nullptr;
    for (int i = m_body->count() - 1; i >= 0; --i)
        if (QLayoutItem* item = m_body->itemAt(i); item->spacerItem()) delete m_body->takeAt(i);
    if (m_landscape) {
        m_tabBar->setFixedWidth(look::channelsTabBarWidth);
        m_topRow->addWidget(m_tabBar);
        m_body->insertSpacing(0, look::channelsTabGap);
    } else {
        m_tabBar->setMinimumWidth(0);
        m_tabBar->setMaximumWidth(QWIDGETSIZE_MAX);
        m_body->insertWidget(0, m_tabBar);
        m_body->insertSpacing(1, look::channelsTabGap);
    }
    m_topRow->addStretch(1);
    if (m_index == 0) {
        m_howTo = whatsappNumbersHowTo();
        m_topRow->addWidget(m_howTo);
    }
}

void ChannelsView::selectTab(int index) {
    if (index < 0 || index > 2 || index == m_index) return;
    m_index = index;
    m_tabs->button(index)->setChecked(true);
    // The screen of the tab left goes, with whatever was typed in it.
    delete m_screen;
    if (index == 0)
        m_screen = new WhatsappNumbersView(true);
    else if (index == 1)
        m_screen = ScreenCatalog::create(ScreenRequest{.screen = QStringLiteral("PageConnectView"),
                                                       .values = {{QStringLiteral("embedded"), true}}});
    else
        m_screen = new ChatBoxSettingsView;
    m_body->addWidget(m_screen, 1);
    retranslate();
}

} // namespace velmora::channels

#include "moc_channels_view.cpp"
