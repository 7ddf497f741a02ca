#pragma once

// The store's bug log as the backend keeps it: a read-only table of the first 100 entries.

#include "models/store/notification_records.h"
#include "navigation/list_page.h"
#include "ui/record_table_model.h"

#include <QWidget>

#include <array>

namespace velmora {

class ResponsiveTable;
class TitleWidget;

namespace overview {

// The five cells of an entry's row: id, created, store, dep, description.
[[nodiscard]] std::array<QString, 5> bugLogCells(const BugLogEntity& entry);
// "2024-3-5\n9:7:0" for 5 March 2024 at 09:07:00 local time; a zone-less time is taken as local; the
// empty text when there is no valid date and time.
[[nodiscard]] QString bugLogCreatedText(const std::optional<QString>& created);
// The table's columns: the developer's headers (the same in both languages) over bugLogCells.
[[nodiscard]] QList<RecordColumn<BugLogEntity>> bugLogColumns();

class BugLogView : public QWidget {
    Q_OBJECT
public:
    explicit BugLogView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] bool loading() const { return !m_list.answered(); }
    [[nodiscard]] int rowCount() const { return m_model->rowCount(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }

private:
    ListQuery<BugLogEntity> m_list;
    RecordTableModel<BugLogEntity>* m_model;
    ListPage* m_page = nullptr;
};

} // namespace overview
} // namespace velmora
