#pragma once

// The console's Multi-step tab: tools that run several look-ups in a fixed order, each step naming one of
// the sub-tools the server offers. The platform's carry its chip and are not changed here.

#include "features/ai/ai_list_tab.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::ai {

// The texts of the multi-step dialog, as typed.
struct AggregatorDraft {
    QString name;
    QString description;
    QString phrases;
    QString inputs;
    QString steps;
    QString policy = QStringLiteral("sequence");
    bool active = true;
};

// The number of steps of a definition: the length of its "steps" list; 0 for anything else.
[[nodiscard]] int aggregatorStepCount(const std::optional<QString>& definition);
// The card's line: the step count and how the steps run.
[[nodiscard]] QString aggregatorSummary(const AiAggregatorEntity& aggregator);
// The names a step may use: the non-empty ones, sorted (repeats stay).
[[nodiscard]] QStringList subtoolNames(const QList<AiSubtoolEntity>& subtools);
// The draft, or the first rule the dialog breaks (on its field).
[[nodiscard]] Checked<AggregatorDraft> checkAggregator(const AggregatorDraft& draft);
[[nodiscard]] AggregatorDraft aggregatorDraft(const std::optional<AiAggregatorEntity>& existing);
// What to send: the existing one's id, name and order, the rest from the draft.
[[nodiscard]] AiAggregatorEntity aggregatorToSave(const AggregatorDraft& draft,
                                                  const std::optional<AiAggregatorEntity>& existing);

class AiConsoleAggregatorsTab : public QWidget {
    Q_OBJECT
public:
    explicit AiConsoleAggregatorsTab(QWidget* parent = nullptr);

    QCoro::Task<> edit(std::optional<AiAggregatorEntity> existing);
    QCoro::Task<> remove(AiAggregatorEntity aggregator);

    [[nodiscard]] const QList<AiAggregatorEntity>& aggregators() const { return m_list.rows(); }
    [[nodiscard]] const QStringList& subtools() const { return m_subtools; }
    [[nodiscard]] bool loading() const { return m_body->loading(); }

private:
    // The multi-step tools, and with them the tools they may call (each empty when its call failed).
    QCoro::Task<ListAnswer<AiAggregatorEntity>> load();
    void fill();
    [[nodiscard]] QVBoxLayout* column() const { return m_body->column(); }
    QWidget* aggregatorCard(const AiAggregatorEntity& aggregator);

    ListQuery<AiAggregatorEntity> m_list;
    AiTabBody* m_body = nullptr;
    QStringList m_subtools;
};

} // namespace velmora::ai
