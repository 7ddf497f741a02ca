#include "features/overview/bug_log_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/date_time.h"
#include "l10n/s.h"
#include "ui/look.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"

#include <QHeaderView>
#include <QTableView>

namespace velmora::overview {

namespace bug_log {

// A developer's table: its title and headers read the same in both interface languages.
const QString kTitle = QStringLiteral("Bug Log");
// The card line of a narrow window keeps the id and the time; the description, too long for half a
// line, stands whole on a line of its own in the opened card, under M and D.
const QList<int> kCardColumns{0, 1};

QString numberOrNull(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QCoro::Task<ListAnswer<BugLogEntity>> loadEntries(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().session().getBugLog();
    if (response.failed() || !response.entity()) co_return {};
    co_return *response.entity();
}

} // namespace bug_log

QString bugLogCreatedText(const std::optional<QString>& created) {
    if (!created) return {};
    const std::optional<QDateTime> time = parseDateZonelessAsLocal(created);
    if (!time) return {};
    const QDate d = time->date();
    const QTime t = time->time();
    return QStringLiteral("%1-%2-%3\n%4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

std::array<QString, 5> bugLogCells(const BugLogEntity& entry) {
    return {bug_log::numberOrNull(entry.id), bugLogCreatedText(entry.created),
            bug_log::numberOrNull(entry.merchantId), entry.dep.value_or(QStringLiteral("null")),
            entry.description.value_or(QString())};
}

QList<RecordColumn<BugLogEntity>> bugLogColumns() {
    const auto cell = [](size_t column) {
        return [column](const BugLogEntity& entry) { return bugLogCells(entry)[column]; };
    };
    const Qt::Alignment centred = Qt::AlignCenter;
    // The description takes what the first four leave.
    return {
        {.header = [] { return S::current().id(); },
         .cell = cell(0),
         .alignment = centred,
         .width = {.fixed = look::bugLogIdWidth}},
        {.header = [] { return QStringLiteral("Created At"); },
         .cell = cell(1),
         .alignment = centred,
         .width = {.fixed = look::bugLogCreatedWidth}},
        {.header = [] { return QStringLiteral("M"); },
         .cell = cell(2),
         .alignment = centred,
         .width = {.fixed = look::bugLogStoreWidth}},
        {.header = [] { return QStringLiteral("D"); },
         .cell = cell(3),
         .alignment = centred,
         .width = {.fixed = look::bugLogDepWidth}},
        {.header = [] { return QStringLiteral("Description"); }, .cell = cell(4), .width = {.share = 1}},
    };
}

BugLogView::BugLogView(QWidget* parent)
    : QWidget(parent)
    , m_list(&bug_log::loadEntries)
    , m_model(new RecordTableModel<BugLogEntity>(bugLogColumns(), this)) {
    m_list.paging.pageSize = 100; // what the call asks for: the first 100 entries
    // A failed load shows no line of its own: its toast has said it, and the table stays empty.
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return bug_log::kTitle; }, .cardColumns = bug_log::kCardColumns, .fitRows = true});
    // The cells' size: at the table's own the two lines of a time do not fit their column.
    m_page->table()->table()->setFont(look::bugLogCellFont());
    m_page->table()->table()->horizontalHeader()->setFont(look::bugLogHeaderFont());
    m_page->reload();
}

} // namespace velmora::overview

#include "moc_bug_log_view.cpp"
