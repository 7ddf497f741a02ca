#pragma once

// The dashboard's menu: tab groups of page entries. Each service module contributes its groups (the
// five e-commerce groups, the one messaging group); updateTabs takes the groups of the modules the store
// has, drops the pages the member may not open and the duplicates of pages both modules offer, and
// publishes the result with the page titles of the other interface language for the global search.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

struct TabPageModel {
    IconGlyph icon;
    QString title;                 // in the interface language when the entry was built
    std::function<void()> onTap;   // opens the page; empty for the entries marked coming soon
    std::optional<qreal> iconSize; // the tile uses 20 when absent
    std::optional<QColor> color;
    std::optional<QColor> secondColor;
    bool dividerAfter = false;
    bool hidden = false; // known to titles, search and rights, but not listed among the tiles
    bool comingSoon = false;
    bool shimmer = false;
    // Only the pages both modules offer carry one; among equal page ids the lowest number stays.
    std::optional<int> priority;
    QString pageId;
};

struct DashboardTabModel {
    IconGlyph icon;
    qreal iconSize = 20;
    QString title;
    int index = 0; // fixed: 0 to 4 for the e-commerce groups, 5 for messaging; never renumbered
    QList<TabPageModel> pages;
    bool hidden = false;
};

// The five e-commerce groups in index order and the messaging group, built with the current texts.
[[nodiscard]] QList<DashboardTabModel> ecommerceTabs();
[[nodiscard]] DashboardTabModel whatsappTab();
// The 17 storefront design pages, the entries of the Theming group.
[[nodiscard]] QList<TabPageModel> designPages();

// While the rights are not loaded the list stays as it is; otherwise pages the member may not open go,
// and then every group left without pages.
void applyPermissionFilter(QList<DashboardTabModel>& groups);
// Of the pages of one id that carry a priority, only the first with the lowest priority stays.
void applyPriorityDedup(QList<DashboardTabModel>& groups);

// The published catalogue. Consumers read it again whenever the revision rises.
class TabCatalogue : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static TabCatalogue& instance();

    [[nodiscard]] const QList<DashboardTabModel>& allAppTabsModels() const { return m_tabs; }
    [[nodiscard]] int tabsRevision() const { return m_revision; }
    // Page id to title in the other interface language.
    [[nodiscard]] const QHash<QString, QString>& altLocalePageTitles() const { return m_altTitles; }

    // Stores the list and raises the revision (sign-out publishes an empty list this way).
    void allAppTabsChanger(QList<DashboardTabModel> tabs);
    void setAltLocalePageTitles(QHash<QString, QString> titles);

signals:
    void tabsRevisionChanged(int revision);

private:
    TabCatalogue() = default;
    QList<DashboardTabModel> m_tabs;
    int m_revision = 0;
    QHash<QString, QString> m_altTitles;
};

// Rebuilds and publishes the catalogue; never throws. After the post-login load, a language switch and
// the account settings save.
void updateTabs();
// Switches the interface between English and Arabic, rebuilds the catalogue and lands again through
// "/welcome".
void changeLanguage();

} // namespace velmora
