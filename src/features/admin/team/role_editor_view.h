#pragma once

// A role's English and Arabic names and its level in every permission area, grouped by section. A
// built-in role, one the server does not let this member edit, or any role for a member without edit
// on the team opens read-only. "Save" is offered once the areas have loaded: a role saved without
// them would lose every level. A save closes the editor with true.

#include "features/admin/team/team_rules.h"
#include "navigation/editor_page.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {
class CustomTextField;
class SubmitButton;
class TitleWidget;
} // namespace velmora

namespace velmora::admin {

class RoleEditorView : public QWidget {
    Q_OBJECT
public:
    RoleEditorView(std::optional<RoleEntity> role, bool readOnly, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    [[nodiscard]] const QList<PermissionAreaEntity>& areas() const { return m_areas; }
    // The names as typed and the levels as set.
    [[nodiscard]] RoleEntries entries() const;
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    // The save button; none while the areas load, after a failed load and on a read-only page.
    [[nodiscard]] SubmitButton* saveButton() const;
    [[nodiscard]] CustomTextField* nameField(bool arabic) const { return arabic ? m_nameAr : m_nameEn; }
    [[nodiscard]] QLabel* notice() const { return m_notice; }
    // The block of a shown area, named by its key with "_" for "." (its segments "none", "view", "edit", or
    // "toggle").
    [[nodiscard]] QWidget* areaBlock(const QString& key) const;

    void setLevel(const QString& key, qint64 level);
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    void retranslate();
    void redraw();
    void placeNames();
    [[nodiscard]] QWidget* areaRow(const PermissionAreaEntity& area,
                                   const QList<PermissionAreaEntity>& subAreas);
    [[nodiscard]] QWidget* levelSelector(const PermissionAreaEntity& area);

    std::optional<RoleEntity> m_role;
    bool m_readOnly;
    bool m_loading = true;
    bool m_loaded = false; // the areas came
    QList<PermissionAreaEntity> m_areas;
    RoleEntries m_entries; // the levels (the names are the fields')
    EditorPage<RoleEntries, api::RoleRequest>* m_page = nullptr;
    TitleWidget* m_frame = nullptr;
    SubmitButton* m_save = nullptr;
    QLabel* m_notice = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    QBoxLayout* m_names = nullptr;
    QVBoxLayout* m_sectionsColumn = nullptr;
    QWidget* m_sections = nullptr;
};

} // namespace velmora::admin
