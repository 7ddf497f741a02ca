#pragma once

// The store's team: the Users tab (members and invitations: invite, resend, change role, disable or
// enable, remove) and the Roles tab (the store's roles and the built-in ones: open in the role editor,
// duplicate, delete). Both lists load together when the page opens, and the page shows once both have
// answered. What the signed-in member may do on a row is the server's word ("canManage", "canEdit").

#include "models/store/team_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QBoxLayout;
class QStackedWidget;

namespace velmora {
class ActionButton;
class HowToUseTooltip;
class ListPage;
class ResponsiveTable;
class TitleWidget;
template <class T> class RecordTableModel;
} // namespace velmora

namespace velmora {
struct RowAction;
} // namespace velmora

namespace velmora::admin {

enum MemberColumn { kMemberName, kMemberEmail, kMemberRole, kMemberActive, kMemberActions };
enum RoleColumn { kRoleName, kRoleMembers, kRolePermissions, kRoleActions };

class AdminsView : public QWidget {
    Q_OBJECT
public:
    explicit AdminsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] int currentTab() const;
    void showTab(int index);
    // The tab's button and its add button (none without edit on the team).
    [[nodiscard]] QAbstractButton* tabButton(int index) const;
    [[nodiscard]] QAbstractButton* addButton(int index) const;
    [[nodiscard]] ResponsiveTable* membersTable() const;
    [[nodiscard]] ResponsiveTable* rolesTable() const;
    [[nodiscard]] const QList<TeamMemberEntity>& members() const { return m_members.rows(); }
    // The roles as the Roles tab lists them (the store's own first).
    [[nodiscard]] const QList<RoleEntity>& roles() const { return m_roles.rows(); }
    // The row's button of that name ("resendInvite", "changeRole", "toggle", "delete"; "edit" or "view",
    // "duplicate", "delete" on the Roles tab); nullptr when the row has none.
    [[nodiscard]] ActionButton* memberAction(int row, const QString& name) const;
    [[nodiscard]] ActionButton* roleAction(int row, const QString& name) const;

    QCoro::Task<> loadAll();
    QCoro::Task<> openInviteDialog();
    QCoro::Task<> openChangeRole(int row);
    QCoro::Task<> resendInvite(int row);
    QCoro::Task<> toggleMember(int row);
    QCoro::Task<> removeMember(int row);
    QCoro::Task<> duplicateRole(int row);
    QCoro::Task<> deleteRole(int row);
    void openRoleEditor(const std::optional<RoleEntity>& role, bool readOnly);
    void openNewRole();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QWidget* buildTabBar();
    void placeTabBar();
    void retranslate();
    void redraw();
    void reloadMembers();
    void reloadRoles();
    // Runs a member call under the loading overlay; true when it went through (a refusal is toasted).
    template <class Call> QCoro::Task<bool> save(Call call);
    [[nodiscard]] QList<RowAction> memberActions(int row);
    [[nodiscard]] QList<RowAction> roleActions(int row);

    ListQuery<TeamMemberEntity> m_members;
    ListQuery<RoleEntity> m_roles;
    QList<RoleEntity> m_serverRoles; // the roles in the server's order (the drop-downs)
    RecordTableModel<TeamMemberEntity>* m_memberModel = nullptr;
    RecordTableModel<RoleEntity>* m_roleModel = nullptr;
    TitleWidget* m_frame = nullptr;
    QWidget* m_tabBar = nullptr;
    QBoxLayout* m_topRow = nullptr;
    QBoxLayout* m_bodyTop = nullptr;
    QAbstractButton* m_tabs[2] = {nullptr, nullptr};
    QAbstractButton* m_adds[2] = {nullptr, nullptr};
    HowToUseTooltip* m_howTo = nullptr;
    QStackedWidget* m_pages = nullptr;
    ListPage* m_membersPage = nullptr; // in the Users tab
    ListPage* m_rolesPage = nullptr;   // in the Roles tab
};

} // namespace velmora::admin
