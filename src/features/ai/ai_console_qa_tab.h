#pragma once

// The console's Q&A tab: the answers the assistant draws on, one group per answer with the wordings of
// the customer's question. The platform's groups carry its chip and are not changed here.

#include "api/ai_console_endpoints.h"
#include "features/ai/ai_list_tab.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::ai {

// The heading of a group: its questions, trimmed, blanks left out, joined with "  |  ".
[[nodiscard]] QString qaHeading(const AiQaGroupEntity& group);
// A platform group: its first wording has no merchant.
[[nodiscard]] bool qaIsPlatform(const AiQaGroupEntity& group);
// Switched off: no wording is active.
[[nodiscard]] bool qaSwitchedOff(const AiQaGroupEntity& group);
// The wording's own answer when it differs from the group's (both trimmed); nothing otherwise.
[[nodiscard]] std::optional<QString> qaDifferentAnswer(const AiQaEntity& wording, const QString& groupAnswer);

// What the dialog holds, and what it is for.
struct QaDraft {
    enum class Mode { newQuestion, anotherWording, edit };
    Mode mode = Mode::newQuestion;
    QString question;
    QString answer;
    bool active = true;
};
// The first error's text, or the request to send.
[[nodiscard]] Checked<api::AiQaRequest> checkQaDraft(const QaDraft& draft, std::optional<qint64> groupId,
                                                     std::optional<qint64> displayOrder);

class AiConsoleQaTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleQaTab(QWidget* parent = nullptr);

    // The dialog: a new question, another wording of `group`, or `existing` edited.
    QCoro::Task<> edit(std::optional<AiQaEntity> existing, std::optional<AiQaGroupEntity> group);
    QCoro::Task<> remove(AiQaEntity wording);

    [[nodiscard]] const QList<AiQaGroupEntity>& groups() const { return m_list.rows(); }
    [[nodiscard]] QList<AiCollapsible*> cards() const { return m_cards; }
    [[nodiscard]] bool loading() const { return m_body->loading(); }

private:
    void fill();
    [[nodiscard]] QVBoxLayout* column() const { return m_body->column(); }
    QWidget* groupCard(const AiQaGroupEntity& group);
    QWidget* wordingRow(const AiQaEntity& wording, const QString& groupAnswer, QWidget* parent);

    ListQuery<AiQaGroupEntity> m_list;
    AiTabBody* m_body = nullptr;
    QList<AiCollapsible*> m_cards;
};

} // namespace velmora::ai
