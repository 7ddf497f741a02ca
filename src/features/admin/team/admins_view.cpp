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

// The index widgets draw the cell; the model's text stays for the cards.
class WidgetCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // names and e-mails are the members' own
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(colour)));
    return label;
}

// An e-mail on one line that ends with an ellipsis where the cell is too narrow; the whole address is
// its tooltip.
QWidget* emailLabel(const QString& email) {
    auto* label = new FitTextLabel(email);
    label->setObjectName(QStringLiteral("memberEmail"));
    label->setFont(look::interfaceFont());
    label->setMinimumFontSize(fontSize(look::interfaceFont()));
    label->setMaxLines(1);
    label->setColor(look::black);
    label->setToolTip(email);
    return label;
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

QList<RecordColumn<TeamMemberEntity>> memberColumns() {
    return {
        {.header = [] { return S::current().ADMINSVIEW_name(); },
         .cell = [](const TeamMemberEntity& m) { return memberName(m); },
         .width = {.share = 3}},
        {.header = [] { return S::current().ADMINSVIEW_email(); },
         .cell = [](const TeamMemberEntity& m) { return m.email.value_or(QString()); },
         .width = {.share = 2}},
        {.header = [] { return S::current().ADMINSVIEW_role(); },
         .cell = [](const TeamMemberEntity& m) { return localName(m.roleNameEn, m.roleNameAr); },
         .width = {.share = 2}},
        {.header = [] { return S::current().active(); }, .alignment = Qt::AlignCenter, .width = {.share = 1}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::teamMemberActionsWidth}},
    };
}

QList<RecordColumn<RoleEntity>> roleColumns() {
    return {
        {.header = [] { return S::current().ADMINSVIEW_role(); },
         .cell = [](const RoleEntity& r) { return localName(r.nameEn, r.nameAr); },
         .width = {.share = 3}},
        {.header = [] { return S::current().ADMINSVIEW_members(); },
         .cell = [](const RoleEntity& r) { return QString::number(r.memberCount.value_or(0)); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 1}},
        {.header = [] { return S::current().ADMINSVIEW_areasGranted(); },
         .cell = [](const RoleEntity& r) { return rolePermissionsText(r); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::teamRoleActionsWidth}},
    };
}

QCoro::Task<ListAnswer<TeamMemberEntity>> loadMembers(ListRequest<NoListFilter>) {
    const auto answer = co_await calls().getTeamMembers();
    if (answer.failed()) co_return {};
    co_return answer.entity() ? *answer.entity() : QList<TeamMemberEntity>();
}

// Fits the columns to the table's width whenever it changes.
class FitOnResize : public QObject {
public:
    FitOnResize(QWidget* watched, std::function<void()> fit)
        : QObject(watched)
        , m_fit(std::move(fit)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_fit();
        return false;
    }

private:
    std::function<void()> m_fit;
};

void setUpTable(ResponsiveTable* table, RecordTableModelBase* model, int rowHeight, int headingHeight) {
    QTableView* view = table->table();
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(headingHeight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->setShowGrid(false);
    auto* widgetCell = new WidgetCell(view);
    for (int c = 0; c < model->columnCount(); ++c) {
        view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        view->setItemDelegateForColumn(c, widgetCell);
    }
    QList<ColumnWidth> widths;
    for (int c = 0; c < model->columnCount(); ++c)
        widths.append(model->columnWidth(c));
    new FitOnResize(view->viewport(), [view, widths] { fitColumns(view, widths); });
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

    m_membersTable = new ResponsiveTable(m_memberModel, kMemberCardColumns,
                                         {.flexValues = kCardFlex, .rowHeight = look::teamCardRowHeight});
    setUpTable(m_membersTable, m_memberModel, look::teamMemberRowHeight, look::listHeadingHeight);
    m_rolesTable = new ResponsiveTable(m_roleModel, kRoleCardColumns,
                                       {.flexValues = kCardFlex, .rowHeight = look::teamCardRowHeight});
    setUpTable(m_rolesTable, m_roleModel, look::teamRoleRowHeight, look::teamRoleHeadingHeight);
    m_membersPanel = new ListStatePanel;
    m_rolesPanel = new ListStatePanel;
    bindStatePanel(m_membersPanel, &m_members);
    bindStatePanel(m_rolesPanel, &m_roles);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodyTop = new QVBoxLayout;
    column->addLayout(m_bodyTop);
    m_pages = new QStackedWidget(body);
    m_pages->addWidget(tabBody(m_membersTable, m_membersPanel));
    m_pages->addWidget(tabBody(m_rolesTable, m_rolesPanel));
    column->addWidget(m_pages, 1);

    m_frame = new TitleWidget(body, false, QString(), {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_frame->setLoading(true);

    connect(&m_members, &ListQueryBase::changed, this, [this] {
        m_memberModel->setRows(m_members.rows());
        redraw();
    });
    connect(&m_roles, &ListQueryBase::changed, this, [this] {
        m_roleModel->setRows(m_roles.rows());
        redraw();
    });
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
        auto* tab = new QPushButton(bar);
        tab->setObjectName(index == 0 ? QStringLiteral("usersTab") : QStringLiteral("rolesTab"));
        tab->setCheckable(true);
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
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

QWidget* AdminsView::tabBody(ResponsiveTable* table, ListStatePanel* panel) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(table, 1);
    panel->setParent(page);
    panel->textLabel()->setFont(look::listEmptyFont());
    panel->setContentsMargins(0, look::listEmptyTop, 0, 0);
    column->addWidget(panel);
    column->addStretch(0);
    return page;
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
    QCoro::connect(m_members.reload(), this, [] {});
}

void AdminsView::reloadRoles() {
    QCoro::connect(m_roles.reload(), this, [] {});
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
    m_membersPanel->setTexts({});
    m_rolesPanel->setTexts({});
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
    redrawMembers();
    redrawRoles();
}

void AdminsView::redrawMembers() {
    const S s = S::current();
    QTableView* table = m_membersTable->table();
    m_membersTable->setVisible(!m_members.rows().isEmpty());
    for (int row = 0; row < m_memberModel->rowCount() && row < m_members.rows().size(); ++row) {
        const TeamMemberEntity& member = m_members.rows()[row];
        QList<QWidget*> name{plainLabel(memberName(member), look::interfaceFont(), look::black)};
        if (member.isOwner == true) {
            QColor tint = AppTheme::palette().color1;
            tint.setAlphaF(look::teamPrimaryTint);
            name.append(chip(s.ADMINSVIEW_owner(), tint, AppTheme::palette().color1));
        }
        table->setIndexWidget(m_memberModel->index(row, kMemberName), cellOf(name));
        QList<QWidget*> email{emailLabel(member.email.value_or(QString()))};
        if (invitePending(member))
            email.append(
                plainLabel(s.ADMINSVIEW_invitePending(), look::teamSmallFont(), look::teamPendingOrange));
        table->setIndexWidget(m_memberModel->index(row, kMemberEmail), cellOf(email, email.size() > 1));
        table->setIndexWidget(m_memberModel->index(row, kMemberRole),
                              cellOf({plainLabel(localName(member.roleNameEn, member.roleNameAr),
                                                 look::teamRoleFont(), look::teamRoleBlue)}));
        table->setIndexWidget(m_memberModel->index(row, kMemberActive),
                              centredCell(activeMark(member.isActive == true)));
        table->setIndexWidget(m_memberModel->index(row, kMemberActions), memberActions(row));
        // A card shows the buttons in its opened part.
        m_membersTable->cards()->setIndexWidget(
            m_memberModel->index(row, 0),
            new CardDetailWidgets(m_membersTable, row,
                                  {{kMemberActive, activeMark(member.isActive == true)},
                                   {kMemberActions, memberActions(row)}}));
    }
}

void AdminsView::redrawRoles() {
    const S s = S::current();
    QTableView* table = m_rolesTable->table();
    m_rolesTable->setVisible(!m_roles.rows().isEmpty());
    for (int row = 0; row < m_roleModel->rowCount() && row < m_roles.rows().size(); ++row) {
        const RoleEntity& role = m_roles.rows()[row];
        QList<QWidget*> name{
            plainLabel(localName(role.nameEn, role.nameAr), look::teamRoleFont(), look::teamRoleBlue)};
        if (role.isSystem == true)
            name.append(chip(s.ADMINSVIEW_builtIn(), look::teamChipGrey, look::teamChipGreyText));
        table->setIndexWidget(m_roleModel->index(row, kRoleName), cellOf(name));
        const qint64 count = role.memberCount.value_or(0);
        QLabel* members =
            plainLabel(QString::number(count), count < 1 ? look::teamCountQuietFont() : look::teamCountFont(),
                       count < 1 ? look::teamCountGrey : look::teamCountDark);
        table->setIndexWidget(m_roleModel->index(row, kRoleMembers), centredCell(members));
        table->setIndexWidget(
            m_roleModel->index(row, kRolePermissions),
            centredCell(plainLabel(rolePermissionsText(role), look::interfaceFont(), look::black)));
        table->setIndexWidget(m_roleModel->index(row, kRoleActions), roleActions(row));
        m_rolesTable->cards()->setIndexWidget(
            m_roleModel->index(row, 0),
            new CardDetailWidgets(m_rolesTable, row, {{kRoleActions, roleActions(row)}}));
    }
}

namespace admins_view {
ActionButton* rowButton(QBoxLayout* line, const QString& name, ThemeColor colour, IconGlyph icon,
                        const QString& title, bool requiresEdit, bool enabled, std::function<void()> run) {
    auto* button = new ActionButton(colour, icon, std::move(run),
                                    {.title = title, .isEnabled = enabled, .requiresEdit = requiresEdit});
    button->setObjectName(name);
    line->addWidget(button);
    return button;
}

QBoxLayout* actionLine(QWidget* holder) {
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch(1);
    return line;
}
} // namespace admins_view

using namespace admins_view;

QWidget* AdminsView::memberActions(int row) {
    const S s = S::current();
    const TeamMemberEntity& member = m_members.rows()[row];
    const bool manageable = memberManageable(member, mayEditTeam());
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("memberActions"));
    QBoxLayout* line = actionLine(holder);
    const auto later = [this](QCoro::Task<> task) { QCoro::connect(std::move(task), this, [] {}); };
    if (invitePending(member))
        rowButton(line, QStringLiteral("resendInvite"), &DashboardPalette::color1, kEnvelopeIcon,
                  s.ADMINSVIEW_resendInvite(), true, manageable,
                  [this, row, later] { later(resendInvite(row)); });
    rowButton(line, QStringLiteral("changeRole"), AppTheme::dashEditButtonColor, AppTheme::dashEditIcon,
              s.ADMINSVIEW_changeRole(), false, manageable,
              [this, row, later] { later(openChangeRole(row)); });
    const bool active = memberActive(member);
    rowButton(line, QStringLiteral("toggle"),
              active ? AppTheme::dashDisableButtonColor : AppTheme::dashEnableButtonColor,
              active ? AppTheme::dashDisableIcon : AppTheme::dashEnableIcon,
              active ? s.ADMINSVIEW_disableAdmin() : s.ADMINSVIEW_enableAdmin(), true, manageable,
              [this, row, later] { later(toggleMember(row)); });
    rowButton(line, QStringLiteral("delete"), AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
              s.delete_(), true, manageable, [this, row, later] { later(removeMember(row)); });
    return holder;
}

QWidget* AdminsView::roleActions(int row) {
    const S s = S::current();
    const RoleEntity& role = m_roles.rows()[row];
    const bool builtIn = role.isSystem == true;
    const bool editing = mayEditTeam();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("roleActions"));
    QBoxLayout* line = actionLine(holder);
    const auto later = [this](QCoro::Task<> task) { QCoro::connect(std::move(task), this, [] {}); };
    rowButton(line, builtIn ? QStringLiteral("view") : QStringLiteral("edit"), AppTheme::dashEditButtonColor,
              builtIn ? kEyeIcon : AppTheme::dashEditIcon, builtIn ? s.ADMINSVIEW_viewRole() : s.edit(),
              false, true, [this, role] { openRoleEditor(role, roleOpensReadOnly(role, mayEditTeam())); });
    rowButton(line, QStringLiteral("duplicate"), &DashboardPalette::color1, icons::copy,
              s.ADMINSVIEW_duplicate(), true, editing, [this, row, later] { later(duplicateRole(row)); });
    rowButton(line, QStringLiteral("delete"), AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
              s.delete_(), true, editing && !builtIn, [this, row, later] { later(deleteRole(row)); });
    return holder;
}

ActionButton* AdminsView::memberAction(int row, const QString& name) const {
    QWidget* cell = m_membersTable->table()->indexWidget(m_memberModel->index(row, kMemberActions));
    return cell ? cell->findChild<ActionButton*>(name) : nullptr;
}

ActionButton* AdminsView::roleAction(int row, const QString& name) const {
    QWidget* cell = m_rolesTable->table()->indexWidget(m_roleModel->index(row, kRoleActions));
    return cell ? cell->findChild<ActionButton*>(name) : nullptr;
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
}

QCoro::Task<> AdminsView::openInviteDialog() {
    QPointer<AdminsView> self(this);
    const std::optional<api::TeamInviteRequest> invite = co_await askForInvite(
        this, assignableRoles(m_serverRoles, SessionRights::instance().currentPermissions()));
    if (!self || !invite) co_return;
    const api::TeamInviteRequest sent = *invite;
    if (!co_await save([sent] { return calls().inviteTeamMember(sent); })) co_return;
    toastSuccessShow(S::current().ADMINSVIEW_invitationSent());
    reloadMembers();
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
