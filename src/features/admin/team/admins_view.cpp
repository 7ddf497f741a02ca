#include "features/admin/team/admins_view.h"

#include "api/api_caller.h"
#include "api/store_admin_endpoints.h"
#include "features/admin/admin_look.h"
#include "features/admin/team/team_dialogs.h"
#include "features/admin/team/team_rules.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/permissions.h"
#include "navigation/push_for_result.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QCoroCore>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::admin {

namespace admins_view {

constexpr IconGlyph kPeopleIcon = solidIcon(0xF0C0);
constexpr IconGlyph kShieldIcon = solidIcon(0xF3ED);
constexpr IconGlyph kEnvelopeIcon = solidIcon(0xF0E0);
constexpr IconGlyph kEyeIcon = solidIcon(0xF06E);
const QList<int> kMemberCardColumns{kMemberName, kMemberRole};
const QList<int> kRoleCardColumns{kRoleName, kRolePermissions};
const QList<int> kCardFlex{6, 4};

bool mayEditTeam() {
    return can(QStringLiteral("core.admins"), PermissionLevel::edit);
}

api::StoreAdminEndpoints& calls() {
    return api::APICaller::instance().storeAdmin();
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // names and e-mails are the members' own
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(colour)));
    return label;
}

// A name or an e-mail on one line that ends with an ellipsis where the cell is too narrow; the whole text
// is its tooltip.
QWidget* oneLineLabel(const QString& text, const QFont& font, const QColor& colour, const QString& name) {
    auto* label = new FitTextLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    label->setMinimumFontSize(fontSize(font));
    label->setMaxLines(1);
    label->setColor(colour);
    label->setToolTip(text);
    return label;
}

QWidget* emailLabel(const QString& email) {
    return oneLineLabel(email, look::interfaceFont(), look::black, QStringLiteral("memberEmail"));
}

QWidget* roleLabel(const QString& role) {
    return oneLineLabel(role, look::teamRoleFont(), look::teamRoleBlue, QStringLiteral("roleName"));
}

// The owner's and the built-in roles' marks: a filled chip without an outline.
QWidget* chip(const QString& text, const QColor& ground, const QColor& colour) {
    return new DisplayChip(text, {.font = look::teamChipFont(),
                                  .paddingX = look::teamChipPadding,
                                  .paddingY = 1,
                                  .radius = look::teamChipRadius,
                                  .fill = ground,
                                  .border = ground,
                                  .text = colour});
}

// A cell's widgets in one line (or lines), at the start of the cell.
QWidget* cellOf(QList<QWidget*> parts, bool stacked = false) {
    auto* cell = new QWidget;
    cell->setAutoFillBackground(true);
    QBoxLayout* line = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(cell))
                               : static_cast<QBoxLayout*>(new QHBoxLayout(cell));
    line->setContentsMargins(look::teamCellMargin, 0, look::teamCellMargin, 0);
    line->setSpacing(look::teamChipPadding);
    if (stacked) line->addStretch(1);
    for (QWidget* part : parts)
        line->addWidget(part, 0, stacked ? Qt::AlignLeading : Qt::AlignVCenter);
    line->addStretch(1);
    return cell;
}

// The member's name, and the owner's chip.
QWidget* memberNameCell(const TeamMemberEntity& member) {
    QList<QWidget*> name{oneLineLabel(memberNameLine(member), look::interfaceFont(), look::black,
                                      QStringLiteral("memberName"))};
    if (member.isOwner == true) {
        QColor tint = AppTheme::palette().color1;
        tint.setAlphaF(look::teamPrimaryTint);
        name.append(chip(S::current().ADMINSVIEW_owner(), tint, AppTheme::palette().color1));
    }
    return cellOf(name);
}

// The e-mail, over "Invite pending" while the invitation waits.
QWidget* memberEmailCell(const TeamMemberEntity& member) {
    QList<QWidget*> email{emailLabel(member.email.value_or(QString()))};
    if (invitePending(member))
        email.append(plainLabel(S::current().ADMINSVIEW_invitePending(), look::teamSmallFont(),
                                look::teamPendingOrange));
    return cellOf(email, email.size() > 1);
}

QWidget* roleNameCell(const RoleEntity& role) {
    QList<QWidget*> name{roleLabel(localName(role.nameEn, role.nameAr))};
    if (role.isSystem == true)
        name.append(chip(S::current().ADMINSVIEW_builtIn(), look::teamChipGrey, look::teamChipGreyText));
    return cellOf(name);
}

QList<RecordColumn<TeamMemberEntity>> memberColumns() {
    return {
        {.header = [] { return S::current().ADMINSVIEW_name(); },
         .cell = [](const TeamMemberEntity& m) { return memberName(m); },
         .width = {.share = 3},
         .mark = &memberNameCell,
         .markFills = true},
        {.header = [] { return S::current().ADMINSVIEW_email(); },
         .cell = [](const TeamMemberEntity& m) { return m.email.value_or(QString()); },
         .width = {.share = 2},
         .mark = &memberEmailCell,
         .markFills = true},
        {.header = [] { return S::current().ADMINSVIEW_role(); },
         .cell = [](const TeamMemberEntity& m) { return localName(m.roleNameEn, m.roleNameAr); },
         .width = {.share = 2},
         .mark = [](const TeamMemberEntity& m) -> QWidget* {
             return cellOf({roleLabel(localName(m.roleNameEn, m.roleNameAr))});
         },
         .markFills = true},
        {.header = [] { return S::current().active(); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 1},
         .mark = [](const TeamMemberEntity& m) { return activeMark(m.isActive == true); }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::teamMemberActionsWidth}},
    };
}

QList<RecordColumn<RoleEntity>> roleColumns() {
    return {
        {.header = [] { return S::current().ADMINSVIEW_role(); },
         .cell = [](const RoleEntity& r) { return localName(r.nameEn, r.nameAr); },
         .width = {.share = 3},
         .mark = &roleNameCell,
         .markFills = true},
        {.header = [] { return S::current().ADMINSVIEW_members(); },
         .cell = [](const RoleEntity& r) { return QString::number(r.memberCount.value_or(0)); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 1},
         .mark = [](const RoleEntity& r) -> QWidget* {
             const qint64 count = r.memberCount.value_or(0);
             return plainLabel(QString::number(count),
                               count < 1 ? look::teamCountQuietFont() : look::teamCountFont(),
                               count < 1 ? look::teamCountGrey : look::teamCountDark);
         }},
        {.header = [] { return S::current().ADMINSVIEW_areasGranted(); },
         .cell = [](const RoleEntity& r) { return rolePermissionsText(r); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2},
         .mark = [](const RoleEntity& r) -> QWidget* {
             return plainLabel(rolePermissionsText(r), look::interfaceFont(), look::black);
         }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::teamRoleActionsWidth}},
    };
}

QCoro::Task<ListAnswer<TeamMemberEntity>> loadMembers(ListRequest<NoListFilter>) {
    const auto answer = co_await calls().getTeamMembers();
    if (answer.failed()) co_return {};
    co_return answer.entity() ? *answer.entity() : QList<TeamMemberEntity>();
}

} // namespace admins_view

using namespace admins_view;

AdminsView::AdminsView(QWidget* parent)
    : QWidget(parent)
    , m_members(&loadMembers, {.clearOnFailure = true})
    , m_roles(
          [this](ListRequest<NoListFilter>) -> QCoro::Task<ListAnswer<RoleEntity>> {
              QPointer<AdminsView> self(this);
              const auto answer = co_await calls().getRoles();
              if (answer.failed()) {
                  if (self) m_serverRoles.clear();
                  co_return {};
              }
              QList<RoleEntity> roles = answer.entity() ? *answer.entity() : QList<RoleEntity>();
              co_return ListAnswer<RoleEntity>(sortedRoles(roles), [self, roles] {
                  if (self) self->m_serverRoles = roles;
              });
          },
          {.clearOnFailure = true})
    , m_memberModel(new RecordTableModel<TeamMemberEntity>(memberColumns(), this))
    , m_roleModel(new RecordTableModel<RoleEntity>(roleColumns(), this)) {
    m_tabBar = buildTabBar();
    auto* top = new QWidget;
    m_topRow = new QHBoxLayout(top);
    m_topRow->setContentsMargins(0, 0, 0, 0);
    m_topRow->addWidget(m_tabBar);
    m_topRow->addStretch(1);
    m_howTo = new HowToUseTooltip(S::current().HOWTO_ADMINS_adminsAreUserAccountsYouCanCreateToHelpYou(),
                                  false, {}, std::nullopt, look::tooltipWidth);
    m_topRow->addWidget(m_howTo);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodyTop = new QVBoxLayout;
    column->addLayout(m_bodyTop);
    m_pages = new QStackedWidget(body);
    // Each tab is a list page in the team's frame: the tab bar holds their add buttons.
    auto* usersTab = new QWidget;
    m_membersPage = new ListPage(usersTab, m_members, m_memberModel,
                                 {.cardColumns = kMemberCardColumns,
                                  .card = {.flexValues = kCardFlex, .rowHeight = look::teamCardRowHeight},
                                  .rowHeight = look::teamMemberRowHeight,
                                  .fitRows = true,
                                  .framed = false});
    m_membersPage->setRowActions(kMemberActions, [this](int row) { return memberActions(row); });
    auto* rolesTab = new QWidget;
    m_rolesPage = new ListPage(rolesTab, m_roles, m_roleModel,
                               {.cardColumns = kRoleCardColumns,
                                .card = {.flexValues = kCardFlex, .rowHeight = look::teamCardRowHeight},
                                .rowHeight = look::teamRoleRowHeight,
                                .headingHeight = look::teamRoleHeadingHeight,
                                .fitRows = true,
                                .framed = false});
    m_rolesPage->setRowActions(kRoleActions, [this](int row) { return roleActions(row); });
    m_pages->addWidget(usersTab);
    m_pages->addWidget(rolesTab);
    column->addWidget(m_pages, 1);

    m_frame = new TitleWidget(body, false, QString(), {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_frame->setLoading(true);

    connect(&m_members, &ListQueryBase::changed, this, [this] { redraw(); });
    connect(&m_roles, &ListQueryBase::changed, this, [this] { redraw(); });
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    retranslate();
    showTab(0);
    QCoro::connect(loadAll(), this, [] {});
}

QWidget* AdminsView::buildTabBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("teamTabs"));
    bar->setFixedHeight(look::teamTabBarHeight);
    bar->setMinimumWidth(look::teamTabBarWidth);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const bool editing = mayEditTeam();
    for (int index = 0; index < 2; ++index) {
        // The kit's button keeps the icon beside its label in Arabic too, however wide the tab.
        QPushButton* tab = lookButton(QString(), {}, bar);
        tab->setObjectName(index == 0 ? QStringLiteral("usersTab") : QStringLiteral("rolesTab"));
        tab->setCheckable(true);
        tab->setFlat(true);
        tab->setFont(look::teamTabFont());
        tab->setIcon(QIcon(
            iconPixmap(index == 0 ? kPeopleIcon : kShieldIcon, look::teamTabIconSize, look::teamTabText)));
        tab->setFixedHeight(look::teamTabBarHeight);
        connect(tab, &QPushButton::clicked, this, [this, index] { showTab(index); });
        m_tabs[index] = tab;
        auto* holder = new QWidget(bar);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(look::teamChipPadding);
        line->addWidget(tab, 1);
        if (editing) {
            // The add button of the tab: an invitation on Users, a new role on Roles.
            auto* add = new StyledIconButton(
                {.background = look::accentRed, .cornerRadius = look::teamTabAddSide / 2.0}, icons::plus,
                look::teamTabAddIcon,
                [this, index] {
                    if (index == 0)
                        QCoro::connect(openInviteDialog(), this, [] {});
                    else
                        openNewRole();
                },
                holder);
            add->setObjectName(index == 0 ? QStringLiteral("inviteMember") : QStringLiteral("newRole"));
            add->setFixedSize(look::teamTabAddSide, look::teamTabAddSide);
            add->setFocusPolicy(Qt::StrongFocus);
            m_adds[index] = add;
            line->addWidget(add);
        }
        row->addWidget(holder, 1);
    }
    return bar;
}

int AdminsView::currentTab() const {
    return m_pages->currentIndex();
}

void AdminsView::showTab(int index) {
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < 2; ++i) {
        m_tabs[i]->setChecked(i == index);
        const QColor accent = AppTheme::palette().color1;
        ButtonLook tab{.text = i == index ? accent : look::teamTabText,
                       .border = i == index ? accent : QColor(Qt::transparent),
                       .borderWidth = look::teamTabUnderline,
                       .paddingX = look::teamTabPaddingX};
        tab.borderBelowOnly = true;
        applyButtonLook(m_tabs[i], tab);
    }
}

QAbstractButton* AdminsView::tabButton(int index) const {
    return index >= 0 && index < 2 ? m_tabs[index] : nullptr;
}

QAbstractButton* AdminsView::addButton(int index) const {
    return index >= 0 && index < 2 ? m_adds[index] : nullptr;
}

QCoro::Task<> AdminsView::loadAll() {
    QPointer<AdminsView> self(this);
    auto members = m_members.reload();
    auto roles = m_roles.reload();
    co_await members;
    co_await roles;
}

void AdminsView::reloadMembers() {
    m_membersPage->reloadKeepingRows();
}

void AdminsView::reloadRoles() {
    m_rolesPage->reloadKeepingRows();
}

void AdminsView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.ADMINSVIEW_admins());
    m_tabs[0]->setText(s.ADMINSVIEW_usersTab());
    m_tabs[1]->setText(s.ADMINSVIEW_rolesTab());
    if (m_adds[0]) m_adds[0]->setToolTip(s.ADMINSVIEW_inviteMember());
    if (m_adds[1]) m_adds[1]->setToolTip(s.ADMINSVIEW_newRole());
    if (m_adds[0]) m_adds[0]->setAccessibleName(s.ADMINSVIEW_inviteMember());
    if (m_adds[1]) m_adds[1]->setAccessibleName(s.ADMINSVIEW_newRole());
    m_howTo->setText(s.HOWTO_ADMINS_adminsAreUserAccountsYouCanCreateToHelpYou());
}

void AdminsView::placeTabBar() {
    // Wide: beside the title; narrow: over the whole width at the top of the body.
    const bool wide = isLandscape(this);
    if ((wide ? m_topRow : m_bodyTop)->indexOf(m_tabBar) >= 0) return;
    (wide ? m_bodyTop : m_topRow)->removeWidget(m_tabBar);
    if (wide)
        m_topRow->insertWidget(0, m_tabBar);
    else
        m_bodyTop->addWidget(m_tabBar);
    m_tabBar->show();
}

void AdminsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTabBar();
}

void AdminsView::redraw() {
    m_frame->setLoading(!(m_members.answered() && m_roles.answered()));
    placeTabBar();
}

QList<RowAction> AdminsView::memberActions(int row) {
    if (row < 0 || row >= m_members.rows().size()) return {};
    const S s = S::current();
    const TeamMemberEntity& member = m_members.rows()[row];
    const bool manageable = memberManageable(member, mayEditTeam());
    const auto later = [this](QCoro::Task<> task) { QCoro::connect(std::move(task), this, [] {}); };
    QList<RowAction> actions;
    if (invitePending(member))
        actions.append({.name = QStringLiteral("resendInvite"),
                        .icon = kEnvelopeIcon,
                        .colour = &DashboardPalette::color1,
                        .title = s.ADMINSVIEW_resendInvite(),
                        .requiresEdit = true,
                        .enabled = manageable,
                        .run = [this, row, later] { later(resendInvite(row)); }});
    actions.append({.name = QStringLiteral("changeRole"),
                    .icon = AppTheme::dashEditIcon,
                    .colour = AppTheme::dashEditButtonColor,
                    .title = s.ADMINSVIEW_changeRole(),
                    .enabled = manageable,
                    .run = [this, row, later] { later(openChangeRole(row)); }});
    const bool active = memberActive(member);
    actions.append({.name = QStringLiteral("toggle"),
                    .icon = active ? AppTheme::dashDisableIcon : AppTheme::dashEnableIcon,
                    .colour = active ? AppTheme::dashDisableButtonColor : AppTheme::dashEnableButtonColor,
                    .title = active ? s.ADMINSVIEW_disableAdmin() : s.ADMINSVIEW_enableAdmin(),
                    .requiresEdit = true,
                    .enabled = manageable,
                    .run = [this, row, later] { later(toggleMember(row)); }});
    actions.append({.name = QStringLiteral("delete"),
                    .icon = AppTheme::dashDeleteIcon,
                    .colour = AppTheme::dashDeleteButtonColor,
                    .title = s.delete_(),
                    .requiresEdit = true,
                    .enabled = manageable,
                    .run = [this, row, later] { later(removeMember(row)); }});
    return actions;
}

QList<RowAction> AdminsView::roleActions(int row) {
    if (row < 0 || row >= m_roles.rows().size()) return {};
    const S s = S::current();
    const RoleEntity role = m_roles.rows()[row];
    const bool builtIn = role.isSystem == true;
    const bool editing = mayEditTeam();
    const auto later = [this](QCoro::Task<> task) { QCoro::connect(std::move(task), this, [] {}); };
    return {{.name = builtIn ? QStringLiteral("view") : QStringLiteral("edit"),
             .icon = builtIn ? kEyeIcon : AppTheme::dashEditIcon,
             .colour = AppTheme::dashEditButtonColor,
             .title = builtIn ? s.ADMINSVIEW_viewRole() : s.edit(),
             .run = [this, role] { openRoleEditor(role, roleOpensReadOnly(role, mayEditTeam())); }},
            {.name = QStringLiteral("duplicate"),
             .icon = icons::copy,
             .colour = &DashboardPalette::color1,
             .title = s.ADMINSVIEW_duplicate(),
             .requiresEdit = true,
             .enabled = editing,
             .run = [this, row, later] { later(duplicateRole(row)); }},
            {.name = QStringLiteral("delete"),
             .icon = AppTheme::dashDeleteIcon,
             .colour = AppTheme::dashDeleteButtonColor,
             .title = s.delete_(),
             .requiresEdit = true,
             .enabled = editing && !builtIn,
             .run = [this, row, later] { later(deleteRole(row)); }}};
}

ResponsiveTable* AdminsView::membersTable() const {
    return m_membersPage->table();
}

ResponsiveTable* AdminsView::rolesTable() const {
    return m_rolesPage->table();
}

ActionButton* AdminsView::memberAction(int row, const QString& name) const {
    return m_membersPage->rowAction(row, name);
}

ActionButton* AdminsView::roleAction(int row, const QString& name) const {
    return m_rolesPage->rowAction(row, name);
}

template <class Call> QCoro::Task<bool> AdminsView::save(Call call) {
    QPointer<AdminsView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await call();
    if (!self) co_return false;
    hold.release();
    co_return teamCallDone(answer);
}

QCoro::Task<> AdminsView::resendInvite(int row) {
    if (row < 0 || row >= m_members.rows().size()) co_return;
    const qint64 id = m_members.rows()[row].userId.value_or(0);
    if (!co_await save([id] { return calls().resendTeamInvite(id); })) co_return;
    toastSuccessShow(S::current().ADMINSVIEW_inviteResent());
    reloadMembers();
}

QCoro::Task<> AdminsView::toggleMember(int row) {
    QPointer<AdminsView> self(this);
    if (row < 0 || row >= m_members.rows().size()) co_return;
    const TeamMemberEntity member = m_members.rows()[row];
    const bool active = memberActive(member);
    const S s = S::current();
    const bool yes = co_await confirm(
        this, kShieldIcon, active ? s.ADMINSVIEW_disableThisAdmin() : s.ADMINSVIEW_enableThisAdmin(),
        s.ADMINSVIEW_admins());
    if (!self || !yes) co_return;
    const api::TeamMemberUpdate update{
        .userId = member.userId.value_or(0), .roleId = std::nullopt, .isActive = !active};
    if (!co_await save([update] { return calls().updateTeamMember(update); })) co_return;
    reloadMembers();
}

QCoro::Task<> AdminsView::removeMember(int row) {
    QPointer<AdminsView> self(this);
    if (row < 0 || row >= m_members.rows().size()) co_return;
    const qint64 id = m_members.rows()[row].userId.value_or(0);
    const S s = S::current();
    const bool yes =
        co_await confirm(this, kShieldIcon, s.ADMINSVIEW_deleteThisAdmin(), s.ADMINSVIEW_admins());
    if (!self || !yes) co_return;
    if (!co_await save([id] { return calls().removeTeamMember(id); })) co_return;
    toastSuccessShow(S::current().deletedSuccessfully());
    reloadMembers();
    reloadRoles();
}

QCoro::Task<> AdminsView::openInviteDialog() {
    QPointer<AdminsView> self(this);
    // Sent while the dialog is open: a refusal (an address already in the team) keeps what was typed.
    const FormSend<api::TeamInviteRequest, bool> send =
        [](api::TeamInviteRequest request) -> QCoro::Task<std::optional<bool>> {
        const auto answer = co_await calls().inviteTeamMember(request);
        if (!teamCallDone(answer)) co_return std::nullopt;
        co_return true;
    };
    const bool sent = co_await askForInvite(
        this, assignableRoles(m_serverRoles, SessionRights::instance().currentPermissions()), send);
    if (!self || !sent) co_return;
    toastSuccessShow(S::current().ADMINSVIEW_invitationSent());
    reloadMembers();
    reloadRoles();
}

QCoro::Task<> AdminsView::openChangeRole(int row) {
    QPointer<AdminsView> self(this);
    if (row < 0 || row >= m_members.rows().size()) co_return;
    const TeamMemberEntity member = m_members.rows()[row];
    const std::optional<qint64> role = co_await askForRole(
        this, assignableRoles(m_serverRoles, SessionRights::instance().currentPermissions()), member.roleId);
    if (!self || !role) co_return;
    const api::TeamMemberUpdate update{
        .userId = member.userId.value_or(0), .roleId = *role, .isActive = std::nullopt};
    if (!co_await save([update] { return calls().updateTeamMember(update); })) co_return;
    toastSuccessShow(S::current().savedSuccessfully());
    reloadMembers();
    reloadRoles(); // each role's count of members
}

QCoro::Task<> AdminsView::duplicateRole(int row) {
    if (row < 0 || row >= m_roles.rows().size()) co_return;
    const qint64 id = m_roles.rows()[row].id.value_or(0);
    if (!co_await save([id] { return calls().duplicateRole(id); })) co_return;
    toastSuccessShow(S::current().savedSuccessfully());
    reloadRoles();
}

QCoro::Task<> AdminsView::deleteRole(int row) {
    QPointer<AdminsView> self(this);
    if (row < 0 || row >= m_roles.rows().size()) co_return;
    const qint64 id = m_roles.rows()[row].id.value_or(0);
    const S s = S::current();
    const bool yes =
        co_await confirm(this, kShieldIcon, s.ADMINSVIEW_deleteThisRole(), s.ADMINSVIEW_rolesTab());
    if (!self || !yes) co_return;
    if (!co_await save([id] { return calls().deleteRole(id); })) co_return;
    toastSuccessShow(S::current().deletedSuccessfully());
    reloadRoles();
}

void AdminsView::openRoleEditor(const std::optional<RoleEntity>& role, bool readOnly) {
    QVariantMap argument{{QStringLiteral("readOnly"), readOnly || !mayEditTeam()}};
    if (role) argument.insert(QStringLiteral("role"), QVariant::fromValue(*role));
    pushForResult(QStringLiteral("/admins/role"), argument, this, [this] {
        reloadRoles();
        reloadMembers();
    });
}

void AdminsView::openNewRole() {
    openRoleEditor(std::nullopt, false);
}

} // namespace velmora::admin

#include "moc_admins_view.cpp"
