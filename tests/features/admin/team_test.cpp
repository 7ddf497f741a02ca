// The team page and the role editor: how members and roles read, what the invite and the role save
// refuse and send, what a row may do, and what the demo store's team allows each caller.

#include "admin_fixture.h"
#include "core/text_direction.h"
#include "features/admin/team/admins_view.h"
#include "features/admin/team/role_editor_view.h"
#include "features/admin/team/team_dialogs.h"
#include "features/admin/team/team_rules.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "support/table_frame.h"
#include "team_routes.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/responsive_table.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTextLayout>

#include <memory>

namespace velmora::test {
namespace team_test {

using admin::AdminsView;
using admin::RoleEditorView;
using testbackend::TeamRoutes;

RoleEntity role(qint64 id, bool builtIn, bool grantsAll = false) {
    RoleEntity r;
    r.id = id;
    r.nameEn = QStringLiteral("Role %1").arg(id);
    r.nameAr = QStringLiteral("دور %1").arg(id);
    r.isSystem = builtIn;
    r.grantsAll = grantsAll;
    return r;
}

PermissionAreaEntity area(const char* key, std::optional<const char*> parent = std::nullopt, qint64 most = 2,
                          std::optional<QString> service = std::nullopt) {
    PermissionAreaEntity a;
    a.areaKey = QLatin1String(key);
    if (parent) a.parentAreaKey = QLatin1String(*parent);
    a.maxGrantableLevel = most;
    a.service = std::move(service);
    return a;
}

TEST(TeamRules, EmailShapeNamesAndTheInviteCheck) {
    const struct {
        QString text;
        bool ok;
    } emails[] = {{QStringLiteral("a.b@shop.om"), true},
                  {QStringLiteral("sara@mail.muscat.om"), true},
                  {QStringLiteral("sara@shop.o"), false},
                  {QStringLiteral("sara@shop"), false},
                  {QStringLiteral("sa ra@shop.om"), false},
                  {QStringLiteral("sara@.shop.om"), false},
                  {QStringLiteral("sara@shop..om"), false},
                  {QStringLiteral("sara@x@shop.om"), false},
                  {QString(244, u'a') + QStringLiteral("@shop.co.om"), false}, // 255 characters
                  {QString(243, u'a') + QStringLiteral("@shop.co.om"), true}}; // 254
    for (const auto& c : emails)
        EXPECT_EQ(admin::looksLikeEmail(c.text), c.ok) << c.text.left(40).toStdString();

    TeamMemberEntity member;
    member.firstName = QStringLiteral(" Sara ");
    EXPECT_EQ(admin::memberName(member), QStringLiteral("Sara"));
    EXPECT_EQ(admin::memberNameLine(member), QStringLiteral("Sara"));
    EXPECT_FALSE(admin::invitePending(member));
    member.inviteStatus = 0;
    EXPECT_TRUE(admin::invitePending(member));
    EXPECT_TRUE(admin::memberActive(member));            // missing counts as active
    EXPECT_FALSE(admin::memberManageable(member, true)); // missing "canManage"
    member.canManage = true;
    EXPECT_TRUE(admin::memberManageable(member, true));
    EXPECT_FALSE(admin::memberManageable(member, false));

    const S s = S::current();
    EXPECT_EQ(admin::checkInvite(
                  {.firstName = QStringLiteral("  "), .email = QStringLiteral("a@b.om"), .roleId = 3})
                  .problem(),
              (FieldProblem{QStringLiteral("firstName"), s.ADMINSVIEW_fillNameEmailRole()}));
    EXPECT_EQ(
        admin::checkInvite({.firstName = QStringLiteral("Sara"), .email = QStringLiteral("a@b.om")}).error(),
        s.ADMINSVIEW_fillNameEmailRole());
    EXPECT_EQ(
        admin::checkInvite({.firstName = QStringLiteral("Sara"), .email = QStringLiteral("a@b"), .roleId = 3})
            .error(),
        s.ADMINSVIEW_emailNotValid());
    const auto invite = admin::checkInvite({.firstName = QStringLiteral(" Sara "),
                                            .lastName = QStringLiteral(" "),
                                            .email = QStringLiteral("  sara@shop.om "),
                                            .phoneNo = QString(),
                                            .roleId = 3});
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->toJson(), (Json{{"firstName", "Sara"},
                                      {"lastName", ""},
                                      {"email", "sara@shop.om"},
                                      {"phoneNo", ""},
                                      {"roleId", 3}}));
}

// A member's name reads first name first in the page's direction, also when one part is Arabic and the
// other English (laid out as the name's label lays a line out: in the direction of its first strong letter).
TEST(TeamRules, AMixedNameReadsFirstNameFirstOnEitherPage) {
    struct Case {
        const char* language;
        const char* first;
        const char* last;
        bool firstOnTheLeft;
    };
    // A name in one script keeps its own order on either page; one in two scripts reads from the page's
    // start.
    const Case cases[] = {{"en", "سالم", "Al Harthy", true},  {"ar", "سالم", "Al Harthy", false},
                          {"ar", "Salim", "Al Harthy", true}, {"en", "Salim", "Al Harthy", true},
                          {"en", "سالم", "الحارثي", false},   {"ar", "Salim", "الحارثي", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.first + " " + c.last);
        S::load(c.language);
        TeamMemberEntity member;
        member.firstName = QString::fromUtf8(c.first);
        member.lastName = QString::fromUtf8(c.last);
        const QString line = admin::memberNameLine(member);
        EXPECT_EQ(l10n::withoutIsolates(line), admin::memberName(member));
        QTextLayout layout(line, QFont());
        QTextOption option;
        option.setTextDirection(directionOfText(line).value_or(Qt::LeftToRight));
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine laid = layout.createLine();
        laid.setLineWidth(4000);
        layout.endLayout();
        const qreal first = laid.cursorToX(int(line.indexOf(QString::fromUtf8(c.first)) + 1));
        const qreal last = laid.cursorToX(int(line.indexOf(QString::fromUtf8(c.last)) + 1));
        EXPECT_EQ(first < last, c.firstOnTheLeft) << first << " " << last;
    }
    S::load("en");
}

TEST(TeamRules, RolesSortAndOnlyTheOwnerHandsOutEverything) {
    QList<qint64> order;
    for (const RoleEntity& r :
         admin::sortedRoles({role(7, true), role(3, false), role(5, true), role(9, false)}))
        order.append(*r.id);
    EXPECT_EQ(order, (QList<qint64>{3, 9, 5, 7}));

    const QList<RoleEntity> roles{role(1, true, true), role(2, true), role(4, false)};
    MyPermissionsEntity owner;
    owner.isOwner = true;
    MyPermissionsEntity member;
    member.isOwner = false;
    EXPECT_EQ(admin::assignableRoles(roles, owner).size(), 3);
    EXPECT_EQ(admin::assignableRoles(roles, member).size(), 2);
    EXPECT_EQ(admin::assignableRoles(roles, std::nullopt).size(), 2);
    EXPECT_EQ(admin::roleIndex(admin::assignableRoles(roles, member), 1), -1); // not offered: no choice

    RoleEntity custom = role(4, false);
    custom.canEdit = true;
    EXPECT_FALSE(admin::roleOpensReadOnly(custom, true));
    EXPECT_TRUE(admin::roleOpensReadOnly(custom, false));
    custom.canEdit = std::nullopt;
    EXPECT_TRUE(admin::roleOpensReadOnly(custom, true));
    RoleEntity builtIn = role(2, true);
    builtIn.canEdit = true;
    EXPECT_TRUE(admin::roleOpensReadOnly(builtIn, true));

    S::load("en");
    custom.areas = QList<RoleAreaEntity>(3);
    EXPECT_EQ(admin::rolePermissionsText(custom), QStringLiteral("3 areas"));
    EXPECT_EQ(admin::rolePermissionsText(role(1, true, true)), QStringLiteral("Everything"));
}

TEST(TeamRules, TheRoleChoiceListsBothNamesAndShowsTheInterfacesOne) {
    const QList<RoleEntity> roles{role(2, true), role(4, false)};
    const struct {
        const char* language;
        QString shown;
    } cases[] = {{"en", QStringLiteral("Role 4")}, {"ar", QStringLiteral("دور 4")}};
    for (const auto& c : cases) {
        S::load(c.language);
        std::unique_ptr<WizardDropdown> choice(admin::roleDropdown(roles, 4));
        EXPECT_EQ(choice->items().at(1).text, QStringLiteral("Role 4 دور 4"))
            << c.language; // searched by either
        EXPECT_EQ(choice->shownText(), c.shown) << c.language;
    }
    S::load("en");
}

TEST(TeamRules, SectionsLevelsAndTheRoleSave) {
    S::load("en");
    const QList<PermissionAreaEntity> areas{
        area("messaging.inbox"),
        area("ecommerce.orders"),
        area("ecommerce.orders.refund", "ecommerce.orders"),
        area("ecommerce.gift_cards", std::nullopt, 2, QStringLiteral("ecommerce")),
        area("core.audit", std::nullopt, 2, QStringLiteral("core")),
        area("loyalty.points", std::nullopt, 2, QStringLiteral("loyalty")),
        area("core.company")};
    QStringList sections;
    for (const admin::AreaSection& section : admin::areasBySection(areas))
        sections << section.key + u':' + QString::number(section.areas.size());
    EXPECT_EQ(sections,
              (QStringList{"general:1", "home:2", "messaging:1", "ecommerce:1", "core:1", "loyalty:1"}));
    EXPECT_EQ(admin::sectionHeading(QStringLiteral("core")), QStringLiteral("General"));
    EXPECT_EQ(admin::sectionHeading(QStringLiteral("ecommerce")), QStringLiteral("Store"));
    EXPECT_EQ(admin::sectionHeading(QStringLiteral("loyalty")), QStringLiteral("loyalty"));
    EXPECT_EQ(admin::sectionHeading(QStringLiteral("mystore")), QStringLiteral("My Store"));
    EXPECT_EQ(areaDisplayName(QStringLiteral("ecommerce.gift_cards")),
              QStringLiteral("ecommerce.gift_cards"));

    // Off switches the sub-areas off too; another level leaves them.
    QMap<QString, qint64> levels{{"ecommerce.orders", 2}, {"ecommerce.orders.refund", 2}, {"ghost", 1}};
    admin::setAreaLevel(levels, areas, QStringLiteral("ecommerce.orders"), 1);
    EXPECT_EQ(levels.value("ecommerce.orders.refund"), 2);
    admin::setAreaLevel(levels, areas, QStringLiteral("ecommerce.orders"), 0);
    EXPECT_EQ(levels, (QMap<QString, qint64>{{"ghost", 1}}));

    PermissionAreaEntity capped = area("ecommerce.orders", std::nullopt, 1);
    EXPECT_FALSE(admin::levelChoice(capped, false).editOffered);
    EXPECT_TRUE(admin::levelChoice(capped, false).active);
    EXPECT_FALSE(admin::levelChoice(area("ecommerce.orders", std::nullopt, 0), false).active);
    EXPECT_FALSE(admin::levelChoice(area("ecommerce.orders"), true).active);
    PermissionAreaEntity noEdit = area("ecommerce.overview");
    noEdit.noEditLevel = true;
    EXPECT_FALSE(admin::levelChoice(noEdit, false).editOffered);
    EXPECT_TRUE(admin::levelChoice(area("ecommerce.orders"), false).editOffered);

    const S s = S::current();
    EXPECT_EQ(
        admin::checkRole({.nameEn = QStringLiteral(" "), .nameAr = QStringLiteral("مدير")}, areas, 4).error(),
        s.ADMINSVIEW_roleNeedsBothNames());
    EXPECT_EQ(
        admin::checkRole({.nameEn = QStringLiteral("Manager"), .nameAr = QStringLiteral("  ")}, areas, 4)
            .error(),
        s.ADMINSVIEW_roleNeedsBothNames());
    const auto saved = admin::checkRole(
        {.nameEn = QStringLiteral(" Manager "), .nameAr = QStringLiteral("مدير"), .levels = levels}, areas,
        std::nullopt);
    ASSERT_TRUE(saved);
    const Json body = saved->toJson();
    EXPECT_TRUE(body["id"].is_null());
    EXPECT_EQ(body["nameEn"], "Manager");
    ASSERT_EQ(body["areas"].size(), areas.size()); // every loaded area, the ghost level left out
    EXPECT_EQ(body["areas"][0], (Json{{"areaKey", "messaging.inbox"}, {"level", 0}}));

    RoleEntity kept = role(4, false);
    RoleAreaEntity zero;
    zero.areaKey = QStringLiteral("ecommerce.orders");
    zero.level = 0;
    kept.areas = QList<RoleAreaEntity>{zero, RoleAreaEntity{}};
    const admin::RoleEntries entries = admin::roleEntries(kept);
    EXPECT_EQ(entries.levels, (QMap<QString, qint64>{{"ecommerce.orders", 0}, {"", 0}}));
}

class TeamTest : public AdminTest {
protected:
    AdminsView* openTeam() {
        auto* view = open<AdminsView>(QStringLiteral("/admins"));
        if (view && !waitFor([view] { return view->roles().size() > 0 && !view->members().isEmpty(); }))
            return nullptr;
        return view;
    }
    AlertDialog* dialog() const {
        const auto dialogs = app->findChildren<AlertDialog*>();
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }
    template <class W> W* inDialog(const char* name) const {
        AlertDialog* d = dialog();
        return d ? d->findChild<W*>(QLatin1String(name)) : nullptr;
    }
    int rowOf(AdminsView* view, qint64 userId) const {
        for (int i = 0; i < view->members().size(); ++i)
            if (view->members()[i].userId == userId) return i;
        return -1;
    }
    RoleEditorView* openRole(AdminsView* view, int row, const char* action) {
        ActionButton* button = view->roleAction(row, QLatin1String(action));
        if (!button) return nullptr;
        button->click();
        RoleEditorView* editor = nullptr;
        waitFor([&] { return (editor = shownScreen<RoleEditorView>()) && !editor->loading(); });
        return editor;
    }
    // The viewer of the demo store: view on every area, a token the backend reads.
    void signInAsTeamViewer(qint64 teamLevel = 1) {
        QMap<QString, qint64> levels;
        for (const PermissionArea& a : permissionAreas())
            levels.insert(QLatin1String(a.key), 1);
        levels.insert(QStringLiteral("core.admins"), teamLevel);
        viewerToken = testbackend::AuthRoutes::makeJwt(
            Json{{"sub", TeamRoutes::kViewerEmail},
                 {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}});
        signIn(viewerToken);
        signInAsMember(levels, QStringLiteral("ecommerce"));
    }

    TeamRoutes team{backend, auth};
};

TEST_F(TeamTest, RolesAreListedOwnFirstAndBuiltInRowsOnlyView) {
    team.demo.roles = Json::array();
    for (const auto& [id, builtIn] : {std::pair{7, true}, {3, false}, {5, true}, {9, false}})
        team.demo.roles.push_back(Json{{"id", id},
                                       {"nameEn", "R" + std::to_string(id)},
                                       {"nameAr", "د"},
                                       {"isSystem", builtIn},
                                       {"areas", Json::array()}});
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->frame()->loadingIndicator()->isVisible());
    expectNoLatinText(view,
                      {QStringLiteral("Salim Al Harthy Maryam Al Balushi Khalid Al Rawahi Aisha Al Kindi"),
                       QStringLiteral("demo@velmora.test viewer@velmora.test khalid@muscat-perfumes.example "
                                      "aisha@muscat-perfumes.example")});
    QList<qint64> order;
    for (const RoleEntity& r : view->roles())
        order.append(*r.id);
    EXPECT_EQ(order, (QList<qint64>{3, 9, 5, 7}));
    view->showTab(1);
    for (int row = 0; row < 4; ++row) {
        const bool builtIn = row >= 2;
        EXPECT_EQ(view->roleAction(row, QStringLiteral("view")) != nullptr, builtIn) << row;
        EXPECT_EQ(view->roleAction(row, QStringLiteral("edit")) != nullptr, !builtIn) << row;
        EXPECT_EQ(view->roleAction(row, QStringLiteral("delete"))->isActive(), !builtIn) << row;
        QWidget* cell = view->rolesTable()->table()->indexWidget(
            view->rolesTable()->table()->model()->index(row, admin::kRoleName));
        ASSERT_TRUE(cell);
        bool chip = false;
        for (QLabel* label : cell->findChildren<QLabel*>())
            chip = chip ||
                   (label->text() == S::current().ADMINSVIEW_builtIn() && dynamic_cast<DisplayChip*>(label));
        EXPECT_EQ(chip, builtIn) << row;
    }
    // The built-in role opens read-only with its notice, and offers no save.
    RoleEditorView* editor = openRole(view, 2, "view");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->readOnly());
    EXPECT_EQ(editor->notice()->text(), S::current().ADMINSVIEW_builtInRoleReadOnly());
    EXPECT_FALSE(editor->saveButton());
}

// A long e-mail that its cell cannot hold ends with an ellipsis, on either page; its tooltip is the whole
// address.
TEST_F(TeamTest, ALongEmailEndsWithAnEllipsisWhereItsCellIsNarrow) {
    app->resize(1400, 900);
    auto* view = open<AdminsView>(QStringLiteral("/admins"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->members().isEmpty(); }));
    settleEvents();
    const QString address = QStringLiteral("khalid@muscat-perfumes.example");
    FitTextLabel* email = nullptr;
    for (FitTextLabel* label : view->findChildren<FitTextLabel*>(QStringLiteral("memberEmail")))
        if (label->text() == address) email = label;
    ASSERT_TRUE(email);
    EXPECT_EQ(email->toolTip(), address);
    email->resize(email->sizeHint().width() / 2, email->height());
    EXPECT_TRUE(email->isElided());
}

// At 460 a role name longer than its place on the card ends with an ellipsis inside the card, on the
// member's card and on the role's, and its tooltip reads it whole.
TEST_F(TeamTest, ALongRoleNameEndsWithAnEllipsisOnANarrowCard) {
    const std::string longName = "Order handler for the Muscat, Sohar and Salalah branches";
    for (Json& r : team.demo.roles)
        if (r["id"] == 4) r["nameEn"] = longName;
    app->resize(460, 800);
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        view->showTab(tab);
        ResponsiveTable* table = tab == 0 ? view->membersTable() : view->rolesTable();
        ASSERT_TRUE(waitFor([&] { return table->isVisible() && table->showsCards(); }));
        settleEvents();
        FitTextLabel* role = nullptr;
        for (FitTextLabel* label : table->findChildren<FitTextLabel*>(QStringLiteral("roleName")))
            if (label->text() == QString::fromStdString(longName) && label->isVisible()) role = label;
        ASSERT_TRUE(role);
        EXPECT_EQ(role->toolTip(), role->text());
        EXPECT_TRUE(role->isElided());
        EXPECT_TRUE(role->parentWidget()->rect().contains(role->geometry()));
    }
}

// Wide, in either language, the members' table and the roles' table end under their last row, however
// tall the window: no empty frame runs on below them.
TEST_F(TeamTest, BothTablesEndAtTheirLastRow) {
    for (const char* language : {"ar", "en"}) {
        S::load(language);
        QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        AdminsView* view = openTeam();
        ASSERT_TRUE(view);
        for (const int tab : {0, 1}) {
            SCOPED_TRACE(std::string(language) + " tab " + std::to_string(tab));
            view->showTab(tab);
            ResponsiveTable* table = tab == 0 ? view->membersTable() : view->rolesTable();
            ASSERT_TRUE(waitFor([&] { return table->isVisible() && !table->showsCards(); }));
            const auto endsAtLastRow = [&] { return table_frame::endsAtItsLastRow(table); };
            EXPECT_TRUE(waitFor(endsAtLastRow));
        }
    }
}

// At 460 a member's card holds what the row shows: the owner's chip, the pending invitation and the row's
// buttons.
TEST_F(TeamTest, ANarrowCardKeepsTheRowsChipNoteAndButtons) {
    app->resize(460, 800);
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    ResponsiveTable* table = view->membersTable();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    const auto card = [&](qint64 userId) {
        return table->cards()->indexWidget(table->cards()->model()->index(rowOf(view, userId), 0));
    };
    const auto texts = [](QWidget* shown) {
        QStringList all;
        for (QLabel* label : shown->findChildren<QLabel*>())
            all << label->text();
        return all;
    };
    QWidget* owner = card(1);
    ASSERT_TRUE(owner);
    EXPECT_TRUE(texts(owner).contains(S::current().ADMINSVIEW_owner()))
        << texts(owner).join(u'|').toStdString();
    QWidget* invited = card(4);
    ASSERT_TRUE(invited);
    EXPECT_TRUE(texts(invited).contains(S::current().ADMINSVIEW_invitePending()));
    QStringList buttons;
    for (ActionButton* button : invited->findChildren<ActionButton*>())
        buttons << button->objectName();
    EXPECT_EQ(buttons, (QStringList{"resendInvite", "changeRole", "toggle", "delete"}));
}

// Each tab's icon stands beside its label in the middle of the tab, in either language and however wide
// the tab: the inked columns of the tab are one group no wider than the icon, its gap and the label.
TEST_F(TeamTest, ATabsIconStandsBesideItsLabel) {
    const struct {
        bool arabic;
        int width;
    } cases[] = {{true, 460}, {false, 460}, {true, 1400}};
    for (const auto& c : cases) {
        S::load(c.arabic ? "ar" : "en");
        QApplication::setLayoutDirection(c.arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        AdminsView* view = openTeam();
        ASSERT_TRUE(view);
        settleEvents();
        for (int index = 0; index < 2; ++index) {
            const std::string when = std::string(c.arabic ? "ar " : "en ") + std::to_string(c.width) +
                                     " tab " + std::to_string(index);
            QAbstractButton* tab = view->tabButton(index);
            ASSERT_TRUE(tab && tab->isVisible()) << when;
            const QImage shot = tab->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QColor ground = shot.pixelColor(1, shot.height() / 2);
            int first = -1;
            int last = -1;
            for (int x = 0; x < shot.width(); ++x)
                for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y) {
                    const QColor at = shot.pixelColor(x, y);
                    if (std::abs(at.red() - ground.red()) + std::abs(at.green() - ground.green()) +
                            std::abs(at.blue() - ground.blue()) + std::abs(at.alpha() - ground.alpha()) <
                        60)
                        continue;
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            ASSERT_GE(first, 0) << when;
            const int inked = int((last - first + 1) / ratio);
            const int pair = int(tab->iconSize().width() + tab->fontMetrics().horizontalAdvance(tab->text()));
            EXPECT_LE(inked, pair + 12) << when << ": " << inked << " of a tab " << tab->width();
            EXPECT_GE(inked, pair - 6) << when; // the icon and the label are both drawn
            EXPECT_LE(std::abs(int((first + last) / 2 / ratio) - tab->width() / 2), 6) << when;
        }
    }
}

TEST_F(TeamTest, TheFrameWaitsForBothListsAndAFailedOneLeavesItsTabEmpty) {
    auto gate = std::make_shared<testbackend::AnswerGate>();
    team.gates.insert(QLatin1String(TeamRoutes::kRolesPath), gate);
    auto* view = open<AdminsView>(QStringLiteral("/admins"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->members().isEmpty() && gate->waiting() == 1; }));
    EXPECT_TRUE(view->frame()->loadingIndicator()->isVisible());
    team.gates.clear();
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !view->frame()->loadingIndicator()->isVisible(); }));

    team.nextAnswers.insert(QLatin1String(TeamRoutes::kMembersPath), testbackend::Answer::withStatus(500));
    view = open<AdminsView>(QStringLiteral("/admins"));
    ASSERT_TRUE(waitFor([&] { return !view->frame()->loadingIndicator()->isVisible(); }));
    EXPECT_TRUE(view->members().isEmpty());
    EXPECT_EQ(view->roles().size(), 5);
}

TEST_F(TeamTest, AnInviteIsCheckedThenSentAndARefusalWithoutAWordGetsThePagesText) {
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->addButton(0));
    view->addButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return inDialog<CustomTextField>("firstName"); }));
    // The owner may hand out every role; the first is preset.
    auto* choice = inDialog<WizardDropdown>("role");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->items().size(), 5);
    EXPECT_EQ(choice->selectedIndex(), 0);
    inDialog<CustomTextField>("email")->setText(QStringLiteral("sara@shop.om"));
    inDialog<QAbstractButton>("formSave")->click();
    EXPECT_EQ(toastText(), S::current().ADMINSVIEW_fillNameEmailRole());
    ASSERT_TRUE(inDialog<CustomTextField>("firstName")); // it stays, with what was typed
    EXPECT_EQ(inDialog<CustomTextField>("email")->text(), QStringLiteral("sara@shop.om"));

    inDialog<CustomTextField>("firstName")->setText(QStringLiteral(" Sara "));
    inDialog<CustomTextField>("lastName")->setText(QStringLiteral("Al Amri"));
    inDialog<CustomTextField>("phoneNo")->setText(QStringLiteral("+96890000001"));
    choice->choose(3); // the Viewer
    inDialog<QAbstractButton>("formSave")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().ADMINSVIEW_invitationSent(); }));
    const auto sent = backend.lastRequestTo(QLatin1String(TeamRoutes::kInvitePath));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json(), (Json{{"firstName", "Sara"},
                                  {"lastName", "Al Amri"},
                                  {"email", "sara@shop.om"},
                                  {"phoneNo", "+96890000001"},
                                  {"roleId", TeamRoutes::kViewerRoleId}}));
    ASSERT_TRUE(waitFor([&] { return view->members().size() == 5; }));
    EXPECT_TRUE(admin::invitePending(view->members().last()));
    EXPECT_TRUE(view->memberAction(4, QStringLiteral("resendInvite")));

    team.nextAnswers.insert(QLatin1String(TeamRoutes::kInvitePath),
                            testbackend::Answer::envelope(nullptr, false));
    view->addButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return inDialog<CustomTextField>("firstName"); }));
    inDialog<CustomTextField>("firstName")->setText(QStringLiteral("Huda"));
    inDialog<CustomTextField>("email")->setText(QStringLiteral("huda@shop.om"));
    inDialog<QAbstractButton>("formSave")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().ADMINSVIEW_couldNotComplete(); }));
    // A refused invitation leaves the dialog open with what was typed, to mend and send again.
    ASSERT_TRUE(waitFor([&] {
        auto* save = inDialog<QAbstractButton>("formSave");
        return !save || save->isEnabled();
    }));
    ASSERT_TRUE(inDialog<CustomTextField>("firstName"));
    EXPECT_EQ(inDialog<CustomTextField>("firstName")->text(), QStringLiteral("Huda"));
    EXPECT_EQ(inDialog<CustomTextField>("email")->text(), QStringLiteral("huda@shop.om"));
    inDialog<CustomTextField>("email")->setText(QStringLiteral("huda.amri@shop.om"));
    inDialog<QAbstractButton>("formSave")->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().ADMINSVIEW_invitationSent(); }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(TeamRoutes::kInvitePath))->json()["email"],
              "huda.amri@shop.om");
    EXPECT_TRUE(waitFor([&] { return !inDialog<CustomTextField>("firstName"); }));
}

// The role choice is required in the invitation and the change of role alike: its caption is red, as the
// required text fields' captions are.
TEST_F(TeamTest, TheRequiredRoleCaptionIsRedInBothDialogs) {
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    const auto roleCaption = [&]() -> QLabel* {
        auto* choice = inDialog<WizardDropdown>("role");
        if (!choice) return nullptr;
        for (QLabel* label : choice->findChildren<QLabel*>())
            if (label->text() == choice->label()) return label;
        return nullptr;
    };
    const auto ink = [](QWidget* label) {
        label->ensurePolished();
        return label->palette().color(label->foregroundRole());
    };
    view->addButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return roleCaption() && inDialog<CustomTextField>("firstName"); }));
    FitTextLabel* firstName = nullptr;
    for (FitTextLabel* label : inDialog<CustomTextField>("firstName")->findChildren<FitTextLabel*>())
        if (label->text().endsWith(QStringLiteral(" *"))) firstName = label;
    ASSERT_TRUE(firstName);
    EXPECT_EQ(firstName->color(), look::dangerText);
    EXPECT_EQ(ink(roleCaption()), look::dangerText) << "invite";
    dialog()->closeDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitFor([&] { return !inDialog<WizardDropdown>("role"); }));

    view->memberAction(rowOf(view, 3), QStringLiteral("changeRole"))->click();
    ASSERT_TRUE(waitFor([&] { return roleCaption(); }));
    EXPECT_EQ(ink(roleCaption()), look::dangerText) << "change of role";
}

// The roles tab counts the members holding each role: a member given another role, or removed, moves in
// those counts at once (a role that showed no members once refused its delete for the members it had).
TEST_F(TeamTest, AChangeOfRoleOrARemovedMemberMovesTheRolesCounts) {
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    const auto heldBy = [&](qint64 roleId) -> qint64 {
        for (const RoleEntity& role : view->roles())
            if (role.id == roleId) return role.memberCount.value_or(-1);
        return -1;
    };
    const int row = rowOf(view, 3);
    const qint64 before = view->members()[row].roleId.value_or(0);
    ASSERT_NE(before, TeamRoutes::kViewerRoleId);
    const qint64 viewers = heldBy(TeamRoutes::kViewerRoleId);
    const qint64 others = heldBy(before);
    view->memberAction(row, QStringLiteral("changeRole"))->click();
    ASSERT_TRUE(waitFor([&] { return inDialog<WizardDropdown>("role"); }));
    auto* choice = inDialog<WizardDropdown>("role");
    for (int i = 0; i < choice->items().size(); ++i)
        if (choice->items()[i].text.contains(QStringLiteral("Viewer"))) choice->choose(i);
    inDialog<QAbstractButton>("formSave")->click();
    ASSERT_TRUE(waitFor([&] { return heldBy(TeamRoutes::kViewerRoleId) == viewers + 1; }))
        << heldBy(TeamRoutes::kViewerRoleId);
    EXPECT_EQ(heldBy(before), others - 1);

    view->memberAction(rowOf(view, 3), QStringLiteral("delete"))->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    EXPECT_TRUE(waitFor([&] { return heldBy(TeamRoutes::kViewerRoleId) == viewers; }))
        << heldBy(TeamRoutes::kViewerRoleId);
}

TEST_F(TeamTest, DisablingAMemberWithoutAnActiveFlagSendsFalseAndReloadsOnlyTheMembers) {
    team.demo.members[2].erase("isActive");
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    const int row = rowOf(view, 3);
    ActionButton* toggle = view->memberAction(row, QStringLiteral("toggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->toolTip(), S::current().ADMINSVIEW_disableAdmin());
    const qsizetype roleLoads = requestCount(TeamRoutes::kRolesPath);
    const qsizetype memberLoads = requestCount(TeamRoutes::kMembersPath);
    const QString before = toastText();
    toggle->click();
    ASSERT_TRUE(waitFor([this] { return dialogButton("yesButton"); }));
    dialogButton("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return requestCount(TeamRoutes::kMembersPath) == memberLoads + 1; }));
    finishRequests();
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(TeamRoutes::kUpdatePath))->json(),
              (Json{{"userId", 3}, {"roleId", nullptr}, {"isActive", false}}));
    EXPECT_EQ(requestCount(TeamRoutes::kRolesPath), roleLoads);
    EXPECT_EQ(toastText(), before); // no success toast
    ASSERT_TRUE(waitFor([&] { return view->members()[row].isActive == false; }));
}

TEST_F(TeamTest, RowsTheServerKeepsAreShutAndAViewerGetsNoAddButtonsAndReadOnlyRoles) {
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    const int owner = rowOf(view, 1); // the owner's row: "canManage" false
    for (const char* name : {"changeRole", "toggle", "delete"})
        EXPECT_FALSE(view->memberAction(owner, QLatin1String(name))->isActive()) << name;
    EXPECT_TRUE(view->memberAction(rowOf(view, 3), QStringLiteral("changeRole"))->isActive());

    signInAsTeamViewer();
    view = openTeam();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->addButton(0));
    EXPECT_FALSE(view->addButton(1));
    for (int row = 0; row < view->members().size(); ++row)
        for (const char* name : {"changeRole", "toggle", "delete"})
            EXPECT_FALSE(view->memberAction(row, QLatin1String(name))->isActive()) << row << name;
    view->showTab(1);
    EXPECT_FALSE(view->roleAction(0, QStringLiteral("duplicate"))->isActive());
    RoleEditorView* editor = openRole(view, 0, "edit"); // the store's own Viewer role
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->readOnly());
    EXPECT_EQ(editor->notice()->text(), S::current().ADMINSVIEW_roleBeyondYourReach());
    EXPECT_TRUE(editor->nameField(false)->input()->isReadOnly());
    EXPECT_FALSE(editor->saveButton());
}

TEST_F(TeamTest, ANewRoleIsCheckedThenSentWithEveryLoadedAreaAndTheListsReload) {
    auto gate = std::make_shared<testbackend::AnswerGate>();
    team.gates.insert(QLatin1String(TeamRoutes::kAreasPath), gate);
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    view->showTab(1);
    view->addButton(1)->click();
    RoleEditorView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] { return (editor = shownScreen<RoleEditorView>()) && gate->waiting() == 1; }));
    EXPECT_FALSE(editor->saveButton()); // nothing to save while the areas load
    team.gates.clear();
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !editor->loading(); }));
    ASSERT_TRUE(editor->saveButton());
    EXPECT_EQ(editor->areas().size(), 47);

    editor->nameField(false)->setText(QStringLiteral("   "));
    editor->nameField(true)->setText(QStringLiteral("مسوق"));
    editor->saveButton()->click();
    EXPECT_EQ(toastText(), S::current().ADMINSVIEW_roleNeedsBothNames());
    EXPECT_EQ(requestCount(TeamRoutes::kSaveRolePath), 0);

    // Orders on edit shows its sub-areas switched off; "None" again drops a sub-area switched on.
    QWidget* orders = editor->areaBlock(QStringLiteral("ecommerce.orders"));
    ASSERT_TRUE(orders);
    orders->findChild<QAbstractButton*>(QStringLiteral("edit"))->click();
    orders = editor->areaBlock(QStringLiteral("ecommerce.orders"));
    ASSERT_TRUE(orders->findChild<QWidget*>(QStringLiteral("ecommerce_orders_refund")));
    editor->setLevel(QStringLiteral("ecommerce.orders.refund"), 2);
    editor->setLevel(QStringLiteral("ecommerce.orders"), 0);
    EXPECT_FALSE(editor->entries().levels.contains(QStringLiteral("ecommerce.orders.refund")));
    editor->setLevel(QStringLiteral("marketing.unknown"), 2); // not loaded: not sent
    editor->setLevel(QStringLiteral("ecommerce.marketing"), 2);

    editor->nameField(false)->setText(QStringLiteral(" Marketer "));
    const qsizetype roleLoads = requestCount(TeamRoutes::kRolesPath);
    const qsizetype memberLoads = requestCount(TeamRoutes::kMembersPath);
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([] { return toastText() == S::current().savedSuccessfully(); }));
    const Json sent = backend.lastRequestTo(QLatin1String(TeamRoutes::kSaveRolePath))->json();
    EXPECT_TRUE(sent["id"].is_null());
    EXPECT_EQ(sent["nameEn"], "Marketer");
    ASSERT_EQ(sent["areas"].size(), 47);
    int granted = 0;
    for (const Json& entry : sent["areas"]) {
        EXPECT_EQ(entry.size(), 2);
        granted += entry["level"].get<int>() > 0 ? 1 : 0;
        if (entry["areaKey"] == "ecommerce.marketing") EXPECT_EQ(entry["level"], 2);
    }
    EXPECT_EQ(granted, 1);
    ASSERT_TRUE(waitFor([&] {
        return requestCount(TeamRoutes::kRolesPath) > roleLoads &&
               requestCount(TeamRoutes::kMembersPath) > memberLoads;
    }));
    ASSERT_TRUE(waitFor([&] { return view->roles().size() == 6; }));
    EXPECT_EQ(view->roles()[2].nameEn, QStringLiteral("Marketer"));
}

TEST_F(TeamTest, TheRoleEditorIsWorkedFromTheKeyboard) {
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    view->showTab(1);
    view->addButton(1)->click();
    RoleEditorView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] { return (editor = shownScreen<RoleEditorView>()) && !editor->loading(); }));
    // The page opens with the keyboard in the English name.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == editor->nameField(false)->input(); }));
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto tab = [&focused] { QTest::keyClick(focused(), Qt::Key_Tab); };
    const auto areaOf = [](QWidget* widget) {
        for (; widget; widget = widget->parentWidget())
            if (widget->property("areaKey").isValid()) return widget->property("areaKey").toString();
        return QString();
    };
    tab();
    EXPECT_EQ(focused(), editor->nameField(true)->input());

    // Tab stops once at every area's control, the chosen level or the switch, before "Save".
    QSet<QString> visited;
    QWidget* save = editor->saveButton();
    for (int i = 0; i < 100 && focused() != save && !save->isAncestorOf(focused()); ++i) {
        tab();
        if (focused() != save && !save->isAncestorOf(focused())) {
            EXPECT_FALSE(visited.contains(areaOf(focused()))) << areaOf(focused()).toStdString();
            visited.insert(areaOf(focused()));
        }
    }
    QSet<QString> shown;
    for (QWidget* block : editor->findChildren<QWidget*>())
        if (block->isVisible() && block->property("areaKey").isValid())
            shown.insert(block->property("areaKey").toString());
    EXPECT_EQ(visited, shown);

    // The arrows move the level along the segments as they stand on screen, the keyboard following the
    // choice; right to left, the left arrow goes towards "Edit".
    const QString key = QStringLiteral("ecommerce.orders");
    const struct Case {
        Qt::LayoutDirection direction;
        Qt::Key key;
        qint64 level;
    } steps[] = {{Qt::LeftToRight, Qt::Key_Right, 1}, {Qt::LeftToRight, Qt::Key_Right, 2},
                 {Qt::LeftToRight, Qt::Key_Right, 2}, {Qt::LeftToRight, Qt::Key_Left, 1},
                 {Qt::RightToLeft, Qt::Key_Left, 2},  {Qt::RightToLeft, Qt::Key_Right, 1},
                 {Qt::RightToLeft, Qt::Key_Right, 0}};
    const char* names[] = {"none", "view", "edit"};
    editor->areaBlock(key)->findChild<QWidget*>(QStringLiteral("none"))->setFocus(Qt::TabFocusReason);
    for (const Case& c : steps) {
        editor->setLayoutDirection(c.direction);
        QTest::keyClick(focused(), c.key);
        EXPECT_EQ(editor->entries().levels.value(key, 0), c.level) << c.key;
        EXPECT_EQ(focused()->objectName(), QLatin1String(names[c.level]));
        EXPECT_EQ(areaOf(focused()), key);
    }
    // A sub-area's switch answers Space and keeps the keyboard.
    editor->setLayoutDirection(Qt::LeftToRight);
    QTest::keyClick(focused(), Qt::Key_Right); // Orders on view: its sub-areas show
    tab();
    const QString sub = focused()->objectName();
    ASSERT_TRUE(sub.startsWith(QLatin1String("ecommerce_orders_"))) << sub.toStdString();
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(editor->entries().levels.value(QString(sub).replace(u'_', u'.'), 0), 2);
    EXPECT_EQ(focused()->objectName(), sub);
}

TEST_F(TeamTest, AnAreaTheMemberViewsOnlyNeverOffersEditAndARefusedSaveKeepsTheEditor) {
    signInAsTeamViewer(2); // edit on the team, view on the rest, on both sides
    for (Json& r : team.demo.roles)
        if (r["id"] == TeamRoutes::kViewerRoleId)
            for (Json& entry : r["areas"])
                if (entry["areaKey"] == "core.admins") entry["level"] = 2;
    AdminsView* view = openTeam();
    ASSERT_TRUE(view);
    view->showTab(1);
    view->addButton(1)->click();
    RoleEditorView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] { return (editor = shownScreen<RoleEditorView>()) && !editor->loading(); }));
    QWidget* orders = editor->areaBlock(QStringLiteral("ecommerce.orders"));
    ASSERT_TRUE(orders);
    EXPECT_FALSE(orders->findChild<QAbstractButton*>(QStringLiteral("edit"))->isEnabled());
    EXPECT_TRUE(orders->findChild<QAbstractButton*>(QStringLiteral("view"))->isEnabled());
    EXPECT_TRUE(editor->areaBlock(QStringLiteral("core.admins"))
                    ->findChild<QAbstractButton*>(QStringLiteral("edit"))
                    ->isEnabled());

    editor->nameField(false)->setText(QStringLiteral("Helper"));
    editor->nameField(true)->setText(QStringLiteral("مساعد"));
    team.nextAnswers.insert(QLatin1String(TeamRoutes::kSaveRolePath),
                            testbackend::Answer::envelope(nullptr, false, QStringLiteral("Name taken")));
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([] { return toastText() == QStringLiteral("Name taken"); }));
    EXPECT_EQ(shownScreen<RoleEditorView>(), editor);
    EXPECT_EQ(editor->nameField(false)->text(), QStringLiteral("Helper"));
}

TEST_F(TeamTest, TheBackendTakesRightsFromTheToken) {
    const auto answer = [this](const char* method, const char* path, const Json& body, const QString& token) {
        testbackend::RecordedRequest request;
        request.method = QLatin1String(method);
        request.path = QLatin1String(path);
        request.body = QByteArray::fromStdString(body.dump());
        if (!token.isEmpty())
            request.headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
        return Json::parse(backend.handler(request.method, request.path)(request).body.toStdString(), nullptr,
                           false);
    };
    const QString viewer = testbackend::AuthRoutes::makeJwt(
        Json{{"sub", TeamRoutes::kViewerEmail},
             {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}});
    const Json role{{"id", nullptr}, {"nameEn", "X"}, {"nameAr", "س"}, {"areas", Json::array()}};
    EXPECT_EQ(answer("POST", TeamRoutes::kSaveRolePath, role, viewer)["errorCode"], 1403);
    EXPECT_EQ(answer("POST", TeamRoutes::kUpdatePath, Json{{"userId", 3}, {"isActive", false}},
                     viewer)["errorCode"],
              1403);
    testbackend::RecordedRequest asViewer;
    asViewer.headers.append({QByteArray("Authorization"), "Bearer " + viewer.toUtf8()});
    const Json rights = team.permissionsOf(asViewer);
    EXPECT_EQ(rights["isOwner"], false);
    EXPECT_EQ(rights["grantsAll"], false);
    EXPECT_EQ(rights["levels"].size(), 47);
    EXPECT_EQ(rights["levels"]["ecommerce.orders"], 1);
    EXPECT_TRUE(
        team.demoMembersWithoutEdit(QStringLiteral("ecommerce.orders")).contains(TeamRoutes::kViewerEmail));

    // The owner: no level above edit, none on a no-edit area, and the owner's row stays out of reach.
    EXPECT_EQ(answer("POST", TeamRoutes::kSaveRolePath,
                     Json{{"id", nullptr},
                          {"nameEn", "X"},
                          {"nameAr", "س"},
                          {"areas", Json::array({Json{{"areaKey", "ecommerce.overview"}, {"level", 2}}})}},
                     {})["errorCode"],
              1403);
    EXPECT_EQ(answer("POST", TeamRoutes::kRemovePath, Json{{"userId", 1}}, {})["errorCode"], 1403);
    EXPECT_EQ(answer("POST", TeamRoutes::kUpdatePath, Json{{"userId", 2}, {"roleId", 2}}, {})["success"],
              true);
    EXPECT_EQ(team.demo.members[1]["roleId"], 2);
}

} // namespace team_test
} // namespace velmora::test
