// A role that opens only some pages, given by the owner to a member: from the member's next sign-in the
// menu leaves out what the role shuts, a page it shuts is refused even when its route is asked for
// directly, the pages it opens work, and the header names the member.
#include "demo_store.h"
#include "journeys/journey.h"
#include "l10n/s.h"
#include "navigation/router.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace velmora::journeys {

class TeamJourney : public Journey {
protected:
    // The level button ("none", "view", "edit") of an area's row in the role editor.
    [[nodiscard]] QAbstractButton* levelButton(const char* area, const char* level) const {
        QWidget* row = named(QString::fromLatin1(area).replace(u'.', u'_'));
        return row ? row->findChild<QAbstractButton*>(QLatin1String(level)) : nullptr;
    }
    void chooseLevel(const char* area, const char* level) {
        QAbstractButton* found = nullptr;
        ASSERT_TRUE(waitFor([&] {
            found = levelButton(area, level);
            return found && found->isVisible() && found->isEnabled();
        })) << area
            << " has no " << level;
        ASSERT_NO_FATAL_FAILURE(click(found));
        // The rows are drawn again with the new level.
        ASSERT_TRUE(waitFor([&] {
            QAbstractButton* shown = levelButton(area, level);
            return shown && shown->isChecked();
        })) << area
            << " " << level;
    }
};

TEST_P(TeamJourney, AMemberWhoseRoleOpensOnlyOrdersIsRefusedTheRest) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    // The owner writes a role that opens the overview and the orders, and nothing else.
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_admins()));
    ASSERT_NO_FATAL_FAILURE(click(s.ADMINSVIEW_rolesTab()));
    ASSERT_NO_FATAL_FAILURE(click(s.ADMINSVIEW_newRole()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("roleNameEn")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(
        type(named(QStringLiteral("roleNameEn"))->findChild<QLineEdit*>(), QStringLiteral("Orders desk")));
    ASSERT_NO_FATAL_FAILURE(
        type(named(QStringLiteral("roleNameAr"))->findChild<QLineEdit*>(), QStringLiteral("مكتب الطلبات")));
    ASSERT_NO_FATAL_FAILURE(chooseLevel("ecommerce.overview", "view"));
    ASSERT_NO_FATAL_FAILURE(chooseLevel("ecommerce.orders", "view"));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("save"))));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.savedSuccessfully()); }));
    // Back on the team page, the roles list it.
    ASSERT_TRUE(waitFor([&] {
        return showsRow(arabic() ? QStringLiteral("مكتب الطلبات") : QStringLiteral("Orders desk"));
    })) << shownTexts().join(" | ").toStdString();
    settle();
    // The member of the demo store is given it.
    ASSERT_NO_FATAL_FAILURE(click(s.ADMINSVIEW_usersTab()));
    const QString member = QString::fromLatin1(testbackend::DemoStore::kViewerEmail);
    ASSERT_NO_FATAL_FAILURE(clickRowAction(member, s.ADMINSVIEW_changeRole()));
    ASSERT_NO_FATAL_FAILURE(chooseFromDropdown(s.ADMINSVIEW_role() + QStringLiteral(" *"),
                                               QStringLiteral("Orders desk مكتب الطلبات")));
    const qsizetype saved = toasts().count(s.savedSuccessfully());
    ASSERT_NO_FATAL_FAILURE(click(s.ADMINSVIEW_save()));
    ASSERT_TRUE(waitFor([&] { return toasts().count(s.savedSuccessfully()) > saved; }));

    ASSERT_NO_FATAL_FAILURE(restart(testbackend::DemoStore::kViewerEmail));
    // The header names the member who signed in, not the store's address.
    EXPECT_EQ(headerEmail(), member);
    const QStringList entries = menuEntries();
    EXPECT_TRUE(entries.contains(s.TABS_activeOrders())) << entries.join(" | ").toStdString();
    for (const QString& shut : {s.TABS_customersList(), s.TABS_wallet(), s.TABS_paymentGateways(),
                                s.TABS_subscriptions(), s.TABS_admins()})
        EXPECT_FALSE(entries.contains(shut))
            << shut.toStdString() << " in " << entries.join(" | ").toStdString();
    // A shut page asked for by its route (a link, a notification) is refused.
    expectErrorToast(s.PERMISSION_denied() + QStringLiteral(": ") +
                     (arabic() ? QStringLiteral("قائمة العملاء") : QStringLiteral("Customers List")));
    router().push(QStringLiteral("/customers"));
    // The member lands on the first page the role opens.
    ASSERT_TRUE(waitFor([&] { return route() == QLatin1String("/overview"); })) << route().toStdString();
    settle();
    EXPECT_FALSE(showsRow(QStringLiteral("@"))) << "no customer's address is shown";
    // What the role opens, opens.
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_activeOrders()));
    EXPECT_TRUE(waitFor([&] { return showsRow(QStringLiteral("1203")); }))
        << shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, TeamJourney, journeySettings(), settingName);

} // namespace velmora::journeys
