#include "features/overview/bug_log_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/date_time.h"
#include "ui/look.h"
#include "ui/title_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace velmora::overview {

namespace {

// A developer's table: its title and headers read the same in both interface languages.
const QString kTitle = QStringLiteral("Bug Log");
struct Column {
    const char* header;
    int width; // 0: the remaining width
};
constexpr std::array<Column, 5> kColumns{{{"ID", look::bugLogIdWidth},
                                          {"Created At", look::bugLogCreatedWidth},
                                          {"M", look::bugLogStoreWidth},
                                          {"D", look::bugLogDepWidth},
                                          {"Description", 0}}};

QString numberOrNull(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QFrame* dividerLine(Qt::Orientation orientation, QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::NoFrame);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::dividerLine)));
    if (orientation == Qt::Horizontal)
        divider->setFixedHeight(look::bugLogDividerThickness);
    else
        divider->setFixedWidth(look::bugLogDividerThickness);
    return divider;
}

QWidget* indented(QWidget* child, int indent, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(indent, 0, indent, 0);
    layout->addWidget(child);
    return box;
}

} // namespace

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
    return {numberOrNull(entry.id), bugLogCreatedText(entry.created), numberOrNull(entry.merchantId),
            entry.dep.value_or(QStringLiteral("null")), entry.description.value_or(QString())};
}

BugLogView::BugLogView(QWidget* parent)
    : QWidget(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(body);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    for (const Column& c : kColumns) {
        auto* label = new QLabel(QString::fromLatin1(c.header), header);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(look::bugLogHeaderFont());
        if (c.width > 0) label->setFixedWidth(c.width);
        headerRow->addWidget(label, c.width > 0 ? 0 : 1);
    }
    column->addWidget(header);
    column->addWidget(indented(dividerLine(Qt::Horizontal, body), look::bugLogDividerIndent, body));

    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(indented(dividerLine(Qt::Horizontal, body), look::bugLogDividerIndent, body));

    m_frame = new TitleWidget(body, false, kTitle, {.loadingBoolToCheck = true}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    QCoro::connect(getClassifications(), this, [] {});
}

QCoro::Task<> BugLogView::getClassifications() {
    QPointer<BugLogView> self(this);
    const auto response = co_await api::APICaller::instance().session().getBugLog();
    if (!self) co_return;
    m_loading = false;
    m_frame->setLoading(false);
    if (const QList<BugLogEntity>* entries = response.failed() ? nullptr : response.entity())
        showRows(*entries);
}

void BugLogView::showRows(const QList<BugLogEntity>& entries) {
    QWidget* list = m_rows->parentWidget();
    for (const BugLogEntity& entry : entries) {
        const std::array<QString, 5> cells = bugLogCells(entry);
        auto* row = new QWidget(list);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(0);
        rowColumn->addWidget(dividerLine(Qt::Horizontal, row));
        auto* cellsRow = new QHBoxLayout;
        cellsRow->setContentsMargins(0, 0, 0, 0);
        cellsRow->setSpacing(0);
        cellsRow->addWidget(dividerLine(Qt::Vertical, row));
        for (size_t i = 0; i < cells.size(); ++i) {
            auto* cell = new QLabel(cells[i], row);
            cell->setFont(look::bugLogCellFont());
            const bool description = kColumns[i].width == 0;
            if (description) {
                cell->setWordWrap(true);
                cell->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                cell->setContentsMargins(look::bugLogDescriptionPadding, look::bugLogDescriptionPadding,
                                         look::bugLogDescriptionPadding, look::bugLogDescriptionPadding);
                cell->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            } else {
                cell->setAlignment(Qt::AlignCenter);
                cell->setFixedWidth(kColumns[i].width - look::bugLogDividerThickness);
            }
            if (i == 1)
                cell->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::bugLogCreatedText)));
            cellsRow->addWidget(cell, description ? 1 : 0);
            cellsRow->addWidget(dividerLine(Qt::Vertical, row));
        }
        rowColumn->addLayout(cellsRow);
        m_rows->insertWidget(m_rows->count() - 1, indented(row, look::bugLogRowIndent, list));
        ++m_rowCount;
    }
}

} // namespace velmora::overview

#include "moc_bug_log_view.cpp"
