#include "features/admin/team/team_dialogs.h"

#include "features/admin/admin_look.h"
#include "features/admin/team/team_rules.h"
#include "l10n/s.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/wizard_dropdown.h"

#include <QLineEdit>

namespace velmora::admin {

namespace team_dialogs {
constexpr IconGlyph kPersonAddIcon = solidIcon(0xF234);
constexpr IconGlyph kRoleShieldIcon = solidIcon(0xF3ED);

QString requiredLabel(const QString& label) {
    return label + QStringLiteral(" *");
}

CustomTextField* dialogField(const char* name, const QString& label, bool required) {
    auto* field = new CustomTextField({.label = required ? requiredLabel(label) : label,
                                       .labelColor = required ? look::dangerText : look::fieldLabel});
    field->setObjectName(QLatin1String(name));
    return field;
}

std::optional<qint64> chosenRole(const QList<RoleEntity>& roles, const WizardDropdown* choice) {
    const int index = choice->selectedIndex();
    if (index < 0 || index >= roles.size()) return std::nullopt;
    return roles[index].id.value_or(0);
}
} // namespace team_dialogs

using namespace team_dialogs;

WizardDropdown* roleDropdown(const QList<RoleEntity>& roles, std::optional<qint64> presetId) {
    auto* choice = new WizardDropdown(requiredLabel(S::current().ADMINSVIEW_role()), true);
    choice->setLabelColor(look::dangerText); // red, as the required text fields' labels
    choice->setObjectName(QStringLiteral("role"));
    QList<DropdownItem> items;
    for (const RoleEntity& role : roles)
        items.append({.text = roleChoiceText(role), .shown = localName(role.nameEn, role.nameAr)});
    choice->setItems(items);
    choice->setSelectedIndex(roleIndex(roles, presetId));
    return choice;
}

QCoro::Task<bool> askForInvite(QWidget* page, QList<RoleEntity> roles,
                               FormSend<api::TeamInviteRequest, bool> send) {
    const auto build = [roles](FormDialog& form) -> FormCheck<api::TeamInviteRequest> {
        const S s = S::current();
        CustomTextField* first = dialogField("firstName", s.ADD_EDIT_ADMIN_firstName(), true);
        CustomTextField* last = dialogField("lastName", s.ADD_EDIT_ADMIN_lastName(), false);
        CustomTextField* email = dialogField("email", s.ADMINSVIEW_email(), true);
        CustomTextField* mobile = dialogField("phoneNo", s.ADMINSVIEW_mobile(), false);
        mobile->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        WizardDropdown* role = roleDropdown(
            roles, roles.isEmpty() ? std::nullopt : std::optional<qint64>(roles.first().id.value_or(0)));
        for (QWidget* field :
             {static_cast<QWidget*>(first), static_cast<QWidget*>(last), static_cast<QWidget*>(email),
              static_cast<QWidget*>(mobile), static_cast<QWidget*>(role)})
            form.addWidget(field);
        return [=] {
            return checkInvite({.firstName = first->text(),
                                .lastName = last->text(),
                                .email = email->text(),
                                .phoneNo = mobile->text(),
                                .roleId = chosenRole(roles, role)});
        };
    };
    const std::optional<bool> sent = co_await showFormDialog<api::TeamInviteRequest, bool>(
        page, [] { return S::current().ADMINSVIEW_inviteMember(); }, build, std::move(send),
        {.icon = kPersonAddIcon,
         .width = look::teamDialogWidth,
         .maxHeight = look::teamInviteHeight,
         .saveText = [] { return S::current().ADMINSVIEW_sendInvite(); }});
    co_return sent.value_or(false);
}

QCoro::Task<std::optional<qint64>> askForRole(QWidget* page, QList<RoleEntity> roles,
                                              std::optional<qint64> current) {
    const auto build = [roles, current](FormDialog& form) -> FormCheck<qint64> {
        WizardDropdown* role = roleDropdown(roles, current);
        form.addWidget(role);
        return [=]() -> Checked<qint64> {
            // The choice starts as the member's role, also when the list cannot show it (a role that
            // grants everything, for a member who is not the owner). With none "Save" does nothing.
            if (const std::optional<qint64> id = chosenRole(roles, role)) return *id;
            if (current) return *current;
            return FieldProblem{QStringLiteral("role"), QString()};
        };
    };
    co_return co_await showFormDialog<qint64>(page, [] { return S::current().ADMINSVIEW_changeRole(); },
                                              build,
                                              {.icon = kRoleShieldIcon,
                                               .width = look::teamDialogWidth,
                                               .maxHeight = look::teamChangeRoleHeight,
                                               .saveText = [] { return S::current().ADMINSVIEW_save(); }});
}

} // namespace velmora::admin
