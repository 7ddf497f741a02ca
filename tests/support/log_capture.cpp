#include "support/log_capture.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace velmora::test {

namespace {
QString g_category;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && g_category == QLatin1String(context.category)) {
        g_lines.append(message);
        return;
    }
    if (g_previous) g_previous(type, context, message);
}
} // namespace

LogCapture::LogCapture(const char* category) {
    g_category = QString::fromLatin1(category);
    g_lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=true").arg(g_category));
    g_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(g_previous);
    g_category.clear();
}

const QStringList& LogCapture::lines() const {
    return g_lines;
}

bool LogCapture::contains(const QString& fragment) const {
    for (const auto& line : g_lines)
        if (line.contains(fragment)) return true;
    return false;
}

bool LogCapture::anyStartsWith(const QString& prefix) const {
    for (const auto& line : g_lines)
        if (line.startsWith(prefix)) return true;
    return false;
}

void LogCapture::clear() {
    g_lines.clear();
}

} // namespace velmora::test
