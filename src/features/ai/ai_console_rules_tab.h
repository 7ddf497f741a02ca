#pragma once

// The console's Rules tab: the ready-made choices (one preset per group at most, or "leave it to the
// assistant"), gathered on the screen and applied together from the footer, and the merchant's own
// free-text rules, changed one at a time. The platform's rules carry its chip and are not changed here.

#include "features/ai/ai_list_tab.h"
#include "models/messaging/ai_console_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QButtonGroup;

namespace velmora {
class SubmitButton;
template <class Entries, class Request> class EditorPage;
} // namespace velmora

namespace velmora::api {
struct AiRuleRequest;
}

namespace velmora::ai {

// A group's choice: a preset id, or nothing for "Leave it to the assistant".
using PresetChoice = std::optional<qint64>;
using PresetChoices = QHash<QString, PresetChoice>;

// The preset the merchant has saved for a category: the first own rule of that category (platform rules
// never count); nothing when there is none.
[[nodiscard]] PresetChoice savedPresetIn(const QList<AiRuleEntity>& rules, const QString& category);
// The rules of the merchant's or the platform's own writing (no category), in list order.
[[nodiscard]] QList<AiRuleEntity> customRules(const QList<AiRuleEntity>& rules);
// The saved choice of every group that has a category.
[[nodiscard]] PresetChoices savedChoices(const QList<AiRulePresetGroupEntity>& groups,
                                         const QList<AiRuleEntity>& rules);
// The pending choice of every group that has a category (a missing choice is none): what the tab compares
// with the saved choices. A group without a category takes a choice but never counts as changed.
[[nodiscard]] PresetChoices pendingChoices(const QList<AiRulePresetGroupEntity>& groups,
                                           const PresetChoices& pending);
// The categories, in group order, whose choice differs from the saved one (a missing choice is none).
[[nodiscard]] QStringList dirtyCategories(const QList<AiRulePresetGroupEntity>& groups,
                                          const PresetChoices& pending, const QList<AiRuleEntity>& rules);
// The first error's text, or the request to send.
[[nodiscard]] Checked<api::AiRuleRequest> checkRule(const QString& text, bool active,
                                                    std::optional<qint64> displayOrder);

class AiConsoleRulesTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleRulesTab(QWidget* parent = nullptr);

    // Records a group's pending choice; nothing is sent.
    void choosePreset(const QString& category, PresetChoice choice);
    // Back to the saved choices.
    void resetPending();
    // One call per changed group, in group order, going on past failures; then the tab reloads.
    QCoro::Task<> applyPresets();
    QCoro::Task<> editRule(std::optional<AiRuleEntity> existing);
    QCoro::Task<> removeRule(AiRuleEntity rule);

    [[nodiscard]] const QList<AiRuleEntity>& rules() const { return m_list.rows(); }
    [[nodiscard]] const QList<AiRulePresetGroupEntity>& presetGroups() const { return m_groups; }
    [[nodiscard]] const PresetChoices& pending() const { return m_pending; }
    [[nodiscard]] QStringList dirty() const { return dirtyCategories(m_groups, m_pending, rules()); }
    [[nodiscard]] SubmitButton* applyButton() const { return m_apply; }
    [[nodiscard]] QAbstractButton* discardButton() const { return m_discard; }
    [[nodiscard]] bool loading() const { return m_body->loading(); }

private:
    // The rules, and with them the preset groups (each empty when its call failed) and the saved choices.
    QCoro::Task<ListAnswer<AiRuleEntity>> load();
    void fill();
    [[nodiscard]] QVBoxLayout* column() const { return m_body->column(); }
    QWidget* presetGroupCard(const AiRulePresetGroupEntity& group);
    QWidget* customRuleCard(const AiRuleEntity& rule);
    QWidget* footer();
    // The radio sets and the footer after the pending choices changed.
    void showPending();

    ListQuery<AiRuleEntity> m_list;
    AiTabBody* m_body = nullptr;
    QList<AiRulePresetGroupEntity> m_groups;
    PresetChoices m_pending;
    // Per preset group, in list order: its radio set, and the choice of each button id.
    QList<QButtonGroup*> m_radios;
    QList<QList<PresetChoice>> m_radioChoices;
    // The choices as loaded and as pending; Apply sends the changed categories.
    EditorPage<PresetChoices, QStringList>* m_page = nullptr;
    QAbstractButton* m_discard = nullptr;
    SubmitButton* m_apply = nullptr;
};

} // namespace velmora::ai
