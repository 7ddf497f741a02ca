#pragma once

// The merchant's sales stages: the stages of the sales path in order, the reasons a sale did not
// complete, each with its colour and its rule for the AI that moves conversations between stages by
// itself; the AI's switch and a box that tries it on a sample message. Every list the server answers
// here also becomes the process-wide stage list.

#include "api/inbox_endpoints.h"
#include "models/messaging/sales_stage_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace velmora {
class TitleWidget;
class CustomSwitch;
} // namespace velmora

namespace velmora::inbox {

// The nine colours a stage may take, in the order of their swatches.
[[nodiscard]] const QStringList& salesStageSwatches();

// The ids of every stage after dragging the row at `from` of one group (the lost reasons when
// `lostGroup`) into the gap `to` (0 to the group's count); path stages always come first. Nothing when
// the row lands where it was.
[[nodiscard]] std::optional<QList<qint64>> salesStagesOrder(const QList<SalesStageEntity>& stages,
                                                            bool lostGroup, int from, int to);

// The stages a deleted stage's conversations may move to: every other stage, in list order.
[[nodiscard]] QList<SalesStageEntity> salesStageMoveTargets(const QList<SalesStageEntity>& stages,
                                                            const SalesStageEntity& deleted);

// The note under the groups, naming the first path stage when there is one.
[[nodiscard]] QString salesStagesNote(const QList<SalesStageEntity>& stages);

// What the stage dialog holds while it is open.
struct StageEntries {
    QString name;
    QString rule;
    QString color;
    bool operator==(const StageEntries&) const = default;
};
// A stage's entries; a new stage (or one without a colour) starts blue, a reason blue-grey.
[[nodiscard]] StageEntries stageEntries(const std::optional<SalesStageEntity>& stage, bool isLost);
// The save of the dialog: trimmed texts, the stage's id and its Meta event kept as they were.
[[nodiscard]] api::SalesStageRequest stageRequest(const std::optional<SalesStageEntity>& stage, bool isLost,
                                                  const StageEntries& entries);

class WhatsappSalesStagesView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappSalesStagesView(QWidget* parent = nullptr);

    [[nodiscard]] const QList<SalesStageEntity>& stages() const { return m_stages; }
    [[nodiscard]] bool aiEnabled() const { return m_aiEnabled; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool trying() const { return m_trying; }
    [[nodiscard]] const std::optional<SalesStageAiTestEntity>& tryResult() const { return m_tryResult; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QLineEdit* tryField() const { return m_tryField; }

    QCoro::Task<> load();
    // The stage dialog; `stage` absent for a new stage of the kind.
    QCoro::Task<> editStage(std::optional<SalesStageEntity> stage, bool isLost);
    QCoro::Task<> deleteStage(SalesStageEntity stage);
    QCoro::Task<> reorder(bool lostGroup, int from, int to);
    QCoro::Task<> switchAi(bool on);
    QCoro::Task<> tryAi();
    QCoro::Task<> setUp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sends one change under the loading overlay; the answer's list replaces the shown one.
    QCoro::Task<bool> save(api::Reply<SalesStagesEntity> call, QString okText);
    void apply(const SalesStagesEntity& answer);
    void retranslate();
    void redraw();
    void redrawTryBox();
    void placeColumns();
    [[nodiscard]] QWidget* groupCard(bool lostGroup);
    [[nodiscard]] QWidget* stageRow(const SalesStageEntity& stage, int index, bool lostGroup, bool first,
                                    QList<QWidget*>& rows);
    [[nodiscard]] QWidget* aiPanel();
    [[nodiscard]] QWidget* emptyState();
    void buildTryBox();

    QList<SalesStageEntity> m_stages;
    bool m_aiEnabled = false;
    bool m_loading = true;
    bool m_trying = false;
    std::optional<SalesStageAiTestEntity> m_tryResult;
    std::optional<QString> m_triedMessage;

    TitleWidget* m_frame = nullptr;
    QWidget* m_top = nullptr;
    QLabel* m_topLine = nullptr;
    QPushButton* m_add = nullptr;
    QWidget* m_refresh = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QBoxLayout* m_columns = nullptr;
    QWidget* m_aiPanel = nullptr;
    QWidget* m_tryBox = nullptr;
    QLabel* m_tryHeading = nullptr;
    QLineEdit* m_tryField = nullptr;
    QPushButton* m_tryButton = nullptr;
    QWidget* m_trySpinner = nullptr;
    QWidget* m_tryResultHost = nullptr;
    QLabel* m_tryFootnote = nullptr;
};

} // namespace velmora::inbox
