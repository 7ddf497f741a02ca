#pragma once

// The team page's two dialogs: the invitation (names, e-mail, mobile and role) and the change of a
// member's role. Each closes before its call is sent and hands back what to send.

#include "api/store_admin_endpoints.h"
#include "models/store/team_records.h"
#include "ui/form_dialog.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class QWidget;

namespace velmora {
class WizardDropdown;
}

namespace velmora::admin {

// The searchable role choice over the roles the member may hand out, preset to the first with that id
// (no choice when none is); named "role". Its rows read both names, the closed box the interface's.
[[nodiscard]] WizardDropdown* roleDropdown(const QList<RoleEntity>& roles, std::optional<qint64> presetId);

// The invitation, checked (checkInvite) and sent with `send` while the dialog stays open: true once it
// was sent, false when it was cancelled. A refusal (its toast shown by `send`) leaves the dialog open with
// everything typed. The role starts as the first assignable one.
QCoro::Task<bool> askForInvite(QWidget* page, QList<RoleEntity> roles,
                               FormSend<api::TeamInviteRequest, bool> send);
// The chosen role id (sent even when it is the member's own); nothing when cancelled. "Save" does
// nothing while no role is chosen.
QCoro::Task<std::optional<qint64>> askForRole(QWidget* page, QList<RoleEntity> roles,
                                              std::optional<qint64> current);

} // namespace velmora::admin
