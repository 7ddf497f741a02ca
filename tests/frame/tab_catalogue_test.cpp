#include "frame/tab_catalogue.h"
#include "navigation/shell_fixture.h"

#include "frame/dashboard_tabs.h"
#include "navigation/permissions.h"
#include "ui/fonts.h"

#include "core/preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace velmora::testing {
namespace {

using TabCatalogueTest = ShellTest;

QStringList pageIds(const DashboardTabModel& group) {
    QStringList ids;
    for (const TabPageModel& page : group.pages)
        ids << page.pageId;
    return ids;
}

const DashboardTabModel* groupAt(int index) {
    for (const DashboardTabModel& g : TabCatalogue::instance().allAppTabsModels())
        if (g.index == index) return &g;
    return nullptr;
}

TEST_F(TabCatalogueTest, TheModuleGroupsInOrder) {
    signIn();
    const QList<DashboardTabModel> ecommerce = ecommerceTabs();
    ASSERT_EQ(ecommerce.size(), 5);
    const int sizes[] = {11, 6, 17, 13, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ecommerce[i].index, i);
        EXPECT_EQ(ecommerce[i].pages.size(), sizes[i]) << i;
    }
    EXPECT_TRUE(ecommerce[2].hidden);
    EXPECT_EQ(ecommerce[4].title, "Marketing");
    for (const TabPageModel& page : ecommerce[4].pages)
        EXPECT_EQ(page.comingSoon, page.pageId != "seo" && page.pageId != "abandoned_carts")
            << page.pageId.toStdString();
    EXPECT_EQ(whatsappTab().index, 5);
}

// Cart recovery is reached from the Marketing tab, under the name and icon of its team right.
TEST_F(TabCatalogueTest, TheMarketingTabOpensCartRecovery) {
    signIn();
    const QList<TabPageModel> pages = ecommerceTabs()[4].pages;
    const auto entry = std::find_if(pages.begin(), pages.end(), [](const TabPageModel& page) {
        return page.pageId == "abandoned_carts";
    });
    ASSERT_NE(entry, pages.end());
    EXPECT_EQ(entry->title, "Abandoned Carts");
    EXPECT_EQ(entry->icon, areaIcon(QStringLiteral("ecommerce.abandoned_carts")));
    entry->onTap();
    EXPECT_TRUE(waitFor([this] { return !stack().isEmpty() && stack().last() == "/abandoned-carts"; }));

    member({{"ecommerce.marketing", 1}});
    updateTabs();
    ASSERT_TRUE(groupAt(4));
    EXPECT_FALSE(pageIds(*groupAt(4)).contains("abandoned_carts")); // the right of its own area
}

TEST_F(TabCatalogueTest, MessagingGroupFollowsTheServices) {
    signIn(QStringLiteral("ecommerce,whatsapp"));
    owner();
    updateTabs();
    ASSERT_TRUE(groupAt(5));
    EXPECT_EQ(groupAt(5)->pages.size(), 16);
    EXPECT_FALSE(pageIds(*groupAt(5)).contains("wallet"));
    EXPECT_FALSE(pageIds(*groupAt(5)).contains("admins"));
    EXPECT_FALSE(pageIds(*groupAt(5)).contains("account_settings"));
    EXPECT_TRUE(pageIds(*groupAt(3)).contains("wallet")); // priority 1 beats 2

    signIn(QStringLiteral("whatsapp"));
    updateTabs();
    ASSERT_EQ(TabCatalogue::instance().allAppTabsModels().size(), 1); // no e-commerce groups
    const QStringList messaging = pageIds(*groupAt(5));
    EXPECT_EQ(messaging.size(), 19);
    EXPECT_EQ(messaging.mid(15),
              (QStringList{"wallet", "admins", "account_settings", "messaging_subscription"}));
}

TEST_F(TabCatalogueTest, RightsRemovePagesAndEmptyGroups) {
    signIn();
    member({{"ecommerce.orders", 1}, {"ecommerce.overview", 1}, {"core.wallet", 1}, {"messaging.inbox", 2}});
    updateTabs();
    EXPECT_FALSE(groupAt(4)); // Marketing lost without "ecommerce.marketing"
    EXPECT_FALSE(groupAt(2)); // every design page needs a storefront right
    EXPECT_FALSE(groupAt(1));
    ASSERT_TRUE(groupAt(0));
    // "site_look" has no area; the indexes of the remaining groups stay.
    EXPECT_EQ(pageIds(*groupAt(0)), (QStringList{"store_overview", "orders", "site_look"}));
    EXPECT_EQ(pageIds(*groupAt(3)), QStringList{"wallet"});
    EXPECT_TRUE(pageIds(*groupAt(5)).contains("whatsapp_contacts")); // no area: open to all

    // Rights that could not be loaded filter nothing.
    SessionRights::instance().setCurrentPermissions(std::nullopt);
    updateTabs();
    EXPECT_TRUE(groupAt(4));
    EXPECT_EQ(groupAt(0)->pages.size(), 11);
}

TEST_F(TabCatalogueTest, PriorityDedupKeepsTheFirstLowest) {
    auto page = [](const char* id, std::optional<int> priority) {
        return TabPageModel{.priority = priority, .pageId = QString::fromLatin1(id)};
    };
    QList<DashboardTabModel> groups{
        {.index = 0, .pages = {page("a", 2), page("b", std::nullopt), page("b", std::nullopt)}},
        {.index = 1, .pages = {page("a", 1), page("c", 1)}},
        {.index = 2, .pages = {page("a", 1), page("c", 1), page("d", std::nullopt)}},
        {.index = 3, .pages = {page("a", 3)}},
    };
    applyPriorityDedup(groups);
    ASSERT_EQ(groups.size(), 3);                            // the last group was left empty
    EXPECT_EQ(pageIds(groups[0]), (QStringList{"b", "b"})); // without a priority nothing is dropped
    EXPECT_EQ(pageIds(groups[1]), (QStringList{"a", "c"}));
    EXPECT_EQ(pageIds(groups[2]), QStringList{"d"});
    EXPECT_EQ(groups[2].index, 2);
}

TEST_F(TabCatalogueTest, PublishingRaisesTheRevisionAndKeepsTheOtherLanguage) {
    signIn();
    owner();
    QSignalSpy revisions(&TabCatalogue::instance(), &TabCatalogue::tabsRevisionChanged);
    updateTabs();
    EXPECT_EQ(revisions.size(), 1);
    const QHash<QString, QString>& arabic = TabCatalogue::instance().altLocalePageTitles();
    EXPECT_EQ(arabic.value("whatsapp_contacts"), "جهات الاتصال");
    EXPECT_EQ(arabic.value("orders"), "الطلبات");
    EXPECT_EQ(groupAt(5)->pages[2].title, "Contacts");

    QTemporaryDir dir;
    Preferences prefs(dir.filePath("prefs.ini"));
    Preferences::setCurrent(&prefs);
    changeLanguage(); // to Arabic
    Preferences::setCurrent(nullptr);
    EXPECT_EQ(revisions.size(), 2);
    EXPECT_EQ(l10n::currentLocaleName(), "ar");
    EXPECT_EQ(groupAt(5)->pages[2].title, "جهات الاتصال");
    EXPECT_EQ(TabCatalogue::instance().altLocalePageTitles().value("whatsapp_contacts"), "Contacts");
    EXPECT_EQ(TabCatalogue::instance().altLocalePageTitles().value("orders"), "Orders");
    EXPECT_EQ(stack(), QStringList{"/welcome"});
}

TEST_F(TabCatalogueTest, EveryGroupTitleFitsItsDrawerTabInBothLanguages) {
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        QList<DashboardTabModel> groups = ecommerceTabs();
        groups.append(whatsappTab());
        for (const DashboardTabModel& group : groups) {
            // In its own box or the wider one a longer title of the row asks for.
            const int box = std::max(int(look::dashTabPortraitWidth), drawerTabLeastBox(group.title));
            const QFont font = drawerTabTitleFont(group.title, box);
            EXPECT_LE(QFontMetricsF(font).boundingRect(group.title).width(), drawerTabTitleRoom(box))
                << language << ' ' << group.title.toStdString();
            EXPECT_GE(fontSize(font), 12) << language << ' ' << group.title.toStdString();
        }
    }
}

} // namespace
} // namespace velmora::testing
