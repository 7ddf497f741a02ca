#pragma once

// The log of the template messages the store sent (the last 200 the server keeps), with the delivery
// state Meta reported for each, filtered by state on this side.

#include "models/messaging/contact_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {
class ListPage;
class WizardDropdown;
} // namespace velmora

namespace velmora::broadcasts {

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

    [[nodiscard]] const QList<WhatsappMessageHistoryEntity>& history() const { return m_query.rows(); }
    [[nodiscard]] std::optional<qint64> statusFilter() const { return m_filter; }
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] WizardDropdown* filterBox() const { return m_filterBox; }
    [[nodiscard]] QWidget* refresh() const { return m_refresh; }
    [[nodiscard]] RecordTableModel<WhatsappMessageHistoryEntity>* model() const { return m_model; }

    QCoro::Task<> load() { return m_query.reload(); }
    void setFilter(std::optional<qint64> status);

private:
    void showRows();
    void redraw();
    void retranslate();

    ListQuery<WhatsappMessageHistoryEntity> m_query;
    std::optional<qint64> m_filter; // chosen on this side: the rows loaded are all the messages

    RecordTableModel<WhatsappMessageHistoryEntity>* m_model;
    ListPage* m_page = nullptr;
    WizardDropdown* m_filterBox = nullptr;
    QWidget* m_refresh = nullptr;
    QLabel* m_info1 = nullptr;
    QLabel* m_info2 = nullptr;
};

} // namespace velmora::broadcasts
