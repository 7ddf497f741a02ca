#include "features/storefront/homepage/structure_transfer.h"

#include "features/storefront/homepage/homepage_look.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"
#include "ui/question.h"
#include "ui/toasts.h"

#include <QCoroSignal>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velmora::storefront::homepage {

namespace structure_transfer {

using l10n::InlineText;

QString bodyMessage(const net::DirectAnswer& answer) {
    const Json json = answer.json();
    if (json.is_object() && json.contains("message") && json["message"].is_string())
        return QString::fromStdString(json["message"].get<std::string>());
    return {};
}

// The reason of an answer whose status is no success, as the HTTP client would give it.
QString failureDetail(const net::DirectAnswer& answer) {
    const QString message = bodyMessage(answer);
    if (!message.isEmpty()) return message;
    if (!answer.status) return answer.error;
    return QStringLiteral("the server answered with status %1").arg(*answer.status);
}

bool isSuccessStatus(const net::DirectAnswer& answer) {
    return answer.status && *answer.status >= 200 && *answer.status < 300;
}

} // namespace structure_transfer

using namespace structure_transfer;

QCoro::Task<bool> confirmImport(QWidget* context) {
    QPointer<QWidget> self(context);
    const QuestionAnswer answer = co_await ask(
        context,
        {.icon = solidIcon(0xF071),
         .title = InlineText{.en = "Warning", .ar = "تحذير"},
         .text = InlineText{.en = "Importing will replace your entire current homepage structure, "
                                  "including all menu lists, advertises, "
                                  "and their images.\n\nAre you sure you want to proceed?",
                            .ar = "عملية الاستيراد ستستبدل جميع مكونات الصفحة الرئيسية الحالية بالكامل "
                                  "بما في ذلك القوائم والإعلانات "
                                  "والصور.\n\nهل أنت متأكد أنك تريد المتابعة؟"},
         .words = {.yes = InlineText{.en = "Proceed", .ar = "متابعة"},
                   .no = [] { return S::current().cancel(); },
                   .yesFill = look::importProceedFill,
                   .noColour = look::greyText}});
    co_return answer.yes&& self;
}

std::optional<net::DirectFile> pickStructureFile() {
    const QStringList paths = platform::FileDialogs::current().openFiles(
        {{S::current().FILES_zipFiles(), {QStringLiteral("zip")}}}, false);
    if (paths.isEmpty()) return std::nullopt;
    QFile in(paths.front());
    if (!in.open(QIODevice::ReadOnly)) {
        toastErrorShow(InlineText{.en = "Import failed: ", .ar = "فشل الاستيراد: "}.text() +
                       in.errorString());
        return std::nullopt;
    }
    QString name = paths.front();
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    return net::DirectFile{in.readAll(), name};
}

ImportOutcome importOutcomeOf(const net::DirectAnswer& answer) {
    const QString failed = InlineText{.en = "Import failed", .ar = "فشل الاستيراد"}.text();
    if (!isSuccessStatus(answer))
        return {.success = false, .message = failed + QStringLiteral(": ") + failureDetail(answer)};
    const Json json = answer.json();
    if (json.is_object() && json.value("success", Json()) == Json(true))
        return {.success = true, .message = {}};
    const QString message = bodyMessage(answer);
    return {.success = false, .message = message.isEmpty() ? failed : message};
}

QCoro::Task<ImportOutcome> uploadStructure(net::DirectFile file) {
    const net::DirectAnswer answer =
        co_await net::directUpload(QLatin1String(kImportStructurePath), std::move(file));
    co_return importOutcomeOf(answer);
}

ExportOutcome exportOutcomeOf(const net::DirectAnswer& answer) {
    const QString failed = InlineText{.en = "Export failed: ", .ar = "فشل التصدير: "}.text();
    if (!isSuccessStatus(answer)) return {.bytes = std::nullopt, .message = failed + failureDetail(answer)};
    // Only a ZIP file is offered for saving: anything else is reported with its status.
    if (*answer.status != 200 || answer.body.isEmpty() || !answer.body.startsWith("PK"))
        return {.bytes = std::nullopt, .message = failed + QString::number(*answer.status)};
    return {.bytes = answer.body, .message = {}};
}

QCoro::Task<ExportOutcome> downloadStructure() {
    const net::DirectAnswer answer =
        co_await net::directGet(QLatin1String(kExportStructurePath), {{"Accept", "application/zip"}});
    co_return exportOutcomeOf(answer);
}

bool saveStructureFile(const QString& name, const QByteArray& bytes) {
    const std::optional<QString> path = platform::FileDialogs::current().saveFile(
        name, {{S::current().FILES_zipFiles(), {QStringLiteral("zip")}}});
    if (!path || path->isEmpty()) return false;
    QFile out(*path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        toastErrorShow(InlineText{.en = "Export failed: ", .ar = "فشل التصدير: "}.text() + out.errorString());
        return false;
    }
    return true;
}

} // namespace velmora::storefront::homepage
