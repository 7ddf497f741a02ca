#pragma once

// The log of the template messages the store sent (the last 200 the server keeps), with the delivery
// state Meta reported for each, filtered by state on this side.

#include "models/messaging/contact_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractItemModel;
class QLabel;

namespace velmora {
class ListStatePanel;
class ResponsiveTable;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::broadcasts {

class HistoryTableModel;

enum HistoryColumn {
    kHistoryDate,
    kHistoryCustomer,
    kHistoryTemplate,
    kHistoryStatus,
    kHistoryCost,
    kHistoryColumns
};

class WhatsappMessageHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappMessageHistoryView(QWidget* parent = nullptr);
    ~WhatsappMessageHistoryView() override;

    [[nodiscard]] const QList<WhatsappMessageHistoryEntity>& history() const { return m_query.rows(); }
    [[nodiscard]] std::optional<qint64> statusFilter() const { return m_filter; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] WizardDropdown* filterBox() const { return m_filterBox; }
    [[nodiscard]] QWidget* refresh() const { return m_refresh; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] QAbstractItemModel* model() const;
    [[nodiscard]] QLabel* emptyText() const;

    QCoro::Task<> load() { return m_query.reload(); }
    void setFilter(std::optional<qint64> status);

private:
    void redraw();
    void retranslate();

    ListQuery<WhatsappMessageHistoryEntity> m_query;
    std::optional<qint64> m_filter; // chosen on this side: the rows loaded are all the messages

    HistoryTableModel* m_model = nullptr;
    TitleWidget* m_frame = nullptr;
    WizardDropdown* m_filterBox = nullptr;
    QWidget* m_refresh = nullptr;
    QWidget* m_help = nullptr;
    QWidget* m_top = nullptr;
    ResponsiveTable* m_table = nullptr;
    ListStatePanel* m_listState = nullptr;
};

} // namespace velmora::broadcasts
