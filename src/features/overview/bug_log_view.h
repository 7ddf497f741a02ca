#pragma once

// The store's bug log as the backend keeps it: a read-only table of the first 100 entries.

#include "models/store/notification_records.h"

#include <QCoroTask>
#include <QWidget>

#include <array>

class QVBoxLayout;

namespace velmora {

class TitleWidget;

namespace overview {

// The five cells of an entry's row: id, created, store, dep, description.
[[nodiscard]] std::array<QString, 5> bugLogCells(const BugLogEntity& entry);
// "2024-3-5\n9:7:0" for 5 March 2024 at 09:07:00 local time; a zone-less time is taken as local; the
// empty text when there is no valid date and time.
[[nodiscard]] QString bugLogCreatedText(const std::optional<QString>& created);

class BugLogView : public QWidget {
    Q_OBJECT
public:
    explicit BugLogView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int rowCount() const { return m_rowCount; }

private:
    QCoro::Task<> getClassifications();
    void showRows(const QList<BugLogEntity>& entries);

    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_rows = nullptr;
    bool m_loading = true;
    int m_rowCount = 0;
};

} // namespace overview
} // namespace velmora
