#pragma once

// The catalogue's workbooks travel outside the request layer: the answer is either the file's bytes or
// an envelope the screen reads itself, and an export names the status it got. These transfers go only to
// the API host (https, or plain http to a loopback test host), with the stored login token as bearer,
// no redirect, no retry.

#include "core/json.h"
#include "net/direct_transfer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::products {

inline constexpr auto kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

using DirectAnswer = net::DirectAnswer;
using DirectFile = net::DirectFile;

// A GET of the workbook at the path, with "Accept" for a workbook and the interface language.
[[nodiscard]] QCoro::Task<DirectAnswer> downloadWorkbook(QString path);
// A POST of the file as the multipart part "file" (its type from the name's extension).
[[nodiscard]] QCoro::Task<DirectAnswer> uploadWorkbook(QString pathAndQuery, DirectFile file);
// A POST of a JSON body.
[[nodiscard]] QCoro::Task<DirectAnswer> postJson(QString path, Json body);

// Downloads the workbook at the path under the context's loading overlay, then saves it under
// "<prefix><date>.xlsx" where the merchant chooses; the toasts say how it went ("Export failed: <status>").
[[nodiscard]] QCoro::Task<> exportWorkbook(QWidget* context, QString path, QString namePrefix);

// Opens the save dialog with the name and the "Excel" type and writes the bytes there; false when the
// merchant cancelled, the error text when writing failed.
struct SavedFile {
    bool saved = false;
    QString error;
};
[[nodiscard]] SavedFile saveWorkbook(const QString& suggestedName, const QByteArray& bytes);
// One workbook picked with the "Excel files" type: its bytes and its base name (either separator);
// nothing when cancelled; the error when it cannot be read.
struct PickedFile {
    std::optional<DirectFile> file;
    QString error;
};
[[nodiscard]] PickedFile pickWorkbook();

} // namespace velmora::products
