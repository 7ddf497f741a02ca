#pragma once

// The console's Tools tab: what the assistant may look up while it replies, most of them calls to the
// merchant's own https interface. The platform's tools carry its chip and are not changed here.

#include "features/ai/ai_list_tab.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::ai {

// The texts of the tool dialog, as typed.
struct ToolDraft {
    QString name;
    QString description;
    QString phrases;
    QString address;
    QString inputs;
    QString renameInputs;
    QString answerTemplate;
    QString guidance;
    QString method = QStringLiteral("POST");
    bool active = true;
};

// The draft, or the first rule the dialog breaks (on its field). The address check is a form check only:
// whether the host is public is the server's to decide.
[[nodiscard]] Checked<ToolDraft> checkTool(const ToolDraft& draft);
// The dialog's draft of a tool (or of a new one).
[[nodiscard]] ToolDraft toolDraft(const std::optional<AiToolEntity>& existing);
// The tool to send: the existing one's id, name and order, the rest from the draft.
[[nodiscard]] AiToolEntity toolToSave(const ToolDraft& draft, const std::optional<AiToolEntity>& existing);
// "METHOD endpoint" read left to right inside any text; empty when the tool calls nothing.
[[nodiscard]] QString toolAddressLine(const AiToolEntity& tool);

class AiConsoleToolsTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleToolsTab(QWidget* parent = nullptr);

    QCoro::Task<> edit(std::optional<AiToolEntity> existing);
    QCoro::Task<> remove(AiToolEntity tool);

    [[nodiscard]] const QList<AiToolEntity>& tools() const { return m_list.rows(); }
    [[nodiscard]] bool loading() const { return m_body->loading(); }

private:
    void fill();
    [[nodiscard]] QVBoxLayout* column() const { return m_body->column(); }
    QWidget* toolCard(const AiToolEntity& tool);

    ListQuery<AiToolEntity> m_list;
    AiTabBody* m_body = nullptr;
};

} // namespace velmora::ai
