#include "features/products/spreadsheet_transfer.h"

#include "features/products/product_dimensions_rules.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>

namespace velmora::products {

QCoro::Task<DirectAnswer> downloadWorkbook(QString path) {
    co_return co_await net::directGet(path, {{"Accept", kWorkbookType}});
}

QCoro::Task<DirectAnswer> uploadWorkbook(QString pathAndQuery, DirectFile file) {
    co_return co_await net::directUpload(std::move(pathAndQuery), std::move(file));
}

QCoro::Task<DirectAnswer> postJson(QString path, Json body) {
    co_return co_await net::directPostJson(std::move(path), std::move(body));
}

QCoro::Task<> exportWorkbook(QWidget* context, QString path, QString namePrefix) {
    QPointer<QWidget> self(context);
    LoadingHold hold(context);
    const QString name = spreadsheetName(namePrefix, QDateTime::currentDateTime());
    const DirectAnswer answer = co_await downloadWorkbook(path);
    hold.release();
    if (!self) co_return;
    const QString failed = S::current().PRODUCTSVIEW_exportFailed() + QStringLiteral(": ");
    if (!answer.status) {
        toastErrorShow(failed + answer.error);
        co_return;
    }
    if (*answer.status != 200 || answer.body.isEmpty()) {
        toastErrorShow(failed + QString::number(*answer.status));
        co_return;
    }
    const SavedFile saved = saveWorkbook(name, answer.body);
    if (!saved.error.isEmpty()) toastErrorShow(failed + saved.error);
    if (saved.saved) toastSuccessShow(S::current().PRODUCTSVIEW_productsExportedSuccessfully());
}

SavedFile saveWorkbook(const QString& suggestedName, const QByteArray& bytes) {
    const std::optional<QString> path = platform::FileDialogs::current().saveFile(
        suggestedName, {{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}});
    if (!path) return {};
    QFile out(*path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return {.saved = false, .error = out.errorString()};
    return {.saved = true};
}

PickedFile pickWorkbook() {
    const QStringList paths = platform::FileDialogs::current().openFiles(
        {{S::current().FILES_excelFiles(), {QStringLiteral("xlsx")}}}, false);
    if (paths.isEmpty()) return {};
    QFile in(paths.front());
    if (!in.open(QIODevice::ReadOnly)) return {.file = std::nullopt, .error = in.errorString()};
    // The base name whatever the separator the path was written with.
    QString name = paths.front();
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    return {.file = DirectFile{in.readAll(), name}, .error = {}};
}

} // namespace velmora::products
