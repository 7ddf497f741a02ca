#pragma once

// Spreadsheet files (".xlsx") as the demo store reads and writes them: a zip archive of XML parts, read
// with minizip and Qt's XML stream reader. Only the cell values count: styles, formulas' own text and
// merged cells are not looked at, and a written file has one plain style.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velmora::testbackend {

struct WorkbookSheet {
    QString name;
    // The rows from the first, each cell's value as text: a number as written in the file ("12.5"), a
    // boolean as "true" or "false", an empty cell as the empty text. A row's trailing empty cells are
    // left out, and an empty row is an empty list.
    QList<QStringList> rows;
};

// The sheets of a workbook in their order; none when the bytes are no spreadsheet file.
[[nodiscard]] std::optional<QList<WorkbookSheet>> readWorkbook(const QByteArray& bytes);

// A sheet to write: each cell a QString (a text), a double or qint64 (a number), a bool, or invalid
// (an empty cell).
struct WorkbookSheetOut {
    QString name;
    QList<QVariantList> rows;
};

[[nodiscard]] QByteArray writeWorkbook(const QList<WorkbookSheetOut>& sheets);

// A sheet read through its first row: each later row's cells by the header above them, matched without
// regard to case or surrounding blanks.
class HeadedSheet {
public:
    explicit HeadedSheet(const WorkbookSheet& sheet);

    [[nodiscard]] bool hasColumn(const QString& header) const { return column(header) >= 0; }
    // The data rows (the header row left out); the number of a row in the file is its index + 2.
    [[nodiscard]] qsizetype rowCount() const { return m_rows.size(); }
    // The trimmed cell of the row under the header; empty when either is missing.
    [[nodiscard]] QString cell(qsizetype row, const QString& header) const;
    // Whether the row has no value at all.
    [[nodiscard]] bool isBlank(qsizetype row) const;

private:
    [[nodiscard]] int column(const QString& header) const;
    QStringList m_headers;
    QList<QStringList> m_rows;
};

// The sheet of that name (case-blind), else the first; none for a workbook without sheets.
[[nodiscard]] const WorkbookSheet* sheetNamed(const QList<WorkbookSheet>& sheets, const QString& name);

// A yes/no cell: "yes", "true", "1", "نعم" and "x" are yes; "no", "false", "0", "لا" and the empty
// text are no; anything else is neither.
[[nodiscard]] std::optional<bool> workbookFlag(const QString& cell);

} // namespace velmora::testbackend
