#include "session/error_reporter.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <exception>

Q_LOGGING_CATEGORY(lcErrors, "velmora.errors")

namespace velmora::session {

namespace {

struct State {
    std::set<QString> sent;
    ErrorReporter::Sender sender;
    ErrorReporter::SignedInCheck signedIn;
    QtMessageHandler previousHandler = nullptr;
    bool reporting = false; // a report that itself logs must not report again
};

State& state() {
    static State s;
    return s;
}

// What the toolkit's back ends say about the machine (no sound device or sound server, no runtime
// folder, a platform plugin without some window feature, no web browser) describes the machine, not a
// fault of the program's interface; it reaches the console only. (The browser's line also quotes the
// address it was given, a checkout page with its payment session, which no report may carry.)
bool aboutTheMachine(const QString& category, const QString& message) {
    static const QLatin1String categories[] = {QLatin1String("qt.multimedia"), QLatin1String("qt.qpa"),
                                               QLatin1String("qt.accessibility"), QLatin1String("qt.dbus")};
    for (const QLatin1String& prefix : categories)
        if (category.startsWith(prefix)) return true;
    static const QLatin1String messages[] = {QLatin1String("PulseAudioService"),
                                             QLatin1String("No audio device"),
                                             QLatin1String("QSoundEffect"),
                                             QLatin1String("QAudio"),
                                             QLatin1String("QMediaPlayer"),
                                             QLatin1String("ALSA"),
                                             QLatin1String("QStandardPaths"),
                                             QLatin1String("This plugin does not support"),
                                             QLatin1String("Unable to detect a web browser")};
    for (const QLatin1String& prefix : messages)
        if (message.startsWith(prefix)) return true;
    return false;
}

void toolkitHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    State& s = state();
    if (s.previousHandler)
        s.previousHandler(type, context, message);
    else
        qt_message_output(type, context, message); // unreachable in practice: Qt always has a handler
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) return;
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    // Our own debug categories and failed image loads are not faults of the program.
    if (category.startsWith(QLatin1String("velmora."))) return;
    if (category.startsWith(QLatin1String("qt.gui.imageio")) || message.contains(QLatin1String("QImage")) ||
        message.contains(QLatin1String("QPixmap")) || message.contains(QLatin1String("libpng")))
        return;
    if (aboutTheMachine(category, message)) return;
    QString where;
    if (context.file)
        where = QStringLiteral("%1:%2 %3")
                    .arg(QString::fromLatin1(context.file))
                    .arg(context.line)
                    .arg(QString::fromLatin1(context.function ? context.function : ""));
    ErrorReporter::report(QString::fromLatin1(ErrorReporter::kToolkitSource),
                          category.isEmpty() ? QStringLiteral("QtMessage") : category, message, {},
                          where.trimmed());
}

} // namespace

void ErrorReporter::setSender(Sender sender) {
    state().sender = std::move(sender);
}
void ErrorReporter::setSignedInCheck(SignedInCheck check) {
    state().signedIn = std::move(check);
}

void ErrorReporter::install() {
    State& s = state();
    if (s.previousHandler) return;
    s.previousHandler = qInstallMessageHandler(toolkitHandler);
}

QString ErrorReporter::firstLine(const QString& text) {
    const auto end = text.indexOf(u'\n');
    return (end < 0 ? text : text.left(end)).trimmed().left(kFirstLineLimit);
}

QString ErrorReporter::keyOf(const QString& source, const QString& typeName, const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QString line = firstLine(text);
    line.replace(digits, QStringLiteral("#"));
    return source + u'|' + typeName + u'|' + line;
}

void ErrorReporter::reportZoneError(const QString& typeName, const QString& text, const QString& stack) {
    qCWarning(lcErrors).noquote() << "Uncaught error:" << typeName << text << '\n' << stack;
    report(QString::fromLatin1(kUncaughtSource), typeName, text, stack);
}

void ErrorReporter::report(const QString& source, const QString& typeName, const QString& text,
                           const QString& stack, const QString& context) {
    State& s = state();
    if (s.reporting) return;
    s.reporting = true;
    try {
        const bool signedIn = s.signedIn && s.signedIn();
        if (signedIn && s.sent.size() < std::size_t(kMaxReports) &&
            s.sent.insert(keyOf(source, typeName, text)).second) {
            QStringList details;
            if (!context.isEmpty()) details << QStringLiteral("context: ") + context;
            details << text;
            if (!stack.isEmpty()) details << stack.split(u'\n').mid(0, kStackLines).join(u'\n');
            if (s.sender)
                s.sender(details.join(u'\n'), typeName + QStringLiteral(": ") + firstLine(text), source);
        }
    } catch (...) {
        // Reporting never fails the program.
    }
    s.reporting = false;
}

void ErrorReporter::resetForTests() {
    State& s = state();
    s.sent.clear();
    s.sender = nullptr;
    s.signedIn = nullptr;
}

} // namespace velmora::session
