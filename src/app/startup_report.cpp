#include "app/startup_report.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "session/signed_in_session.h"
#include "shell/router.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

#include <chrono>

#ifdef Q_OS_LINUX
#include <time.h>
#include <unistd.h>
#endif

namespace velmora::app {

namespace {

const std::chrono::steady_clock::time_point g_mainStart = std::chrono::steady_clock::now();

#ifdef Q_OS_LINUX
// The process's start in CLOCK_BOOTTIME seconds: field 22 of /proc/self/stat, in clock ticks.
std::optional<double> kernelStartSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Field 3 (state) is fields[0], so field 22 is fields[19].
    if (fields.size() < 20) return std::nullopt;
    bool ok = false;
    const double ticks = fields[19].toDouble(&ok);
    if (!ok) return std::nullopt;
    return ticks / double(sysconf(_SC_CLK_TCK));
}
#endif

// Waits for the first paint of a widget, then for the frame to be done.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* widget, std::function<void()> painted)
        : QObject(widget)
        , m_painted(std::move(painted)) {
        widget->installEventFilter(this);
        widget->update();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_painted) {
            auto painted = std::move(m_painted);
            m_painted = {};
            // After the paint event the frame is flushed; report then.
            QTimer::singleShot(0, this, std::move(painted));
        }
        return false;
    }

private:
    std::function<void()> m_painted;
};

void finish(int code) {
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

} // namespace

double msSinceProcessStart() {
#ifdef Q_OS_LINUX
    if (const std::optional<double> start = kernelStartSeconds()) {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - *start) * 1000.0;
    }
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_mainStart).count();
}

qint64 residentBytes() {
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:")) continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        return parts.size() >= 2 ? parts[1].toLongLong() * 1024 : 0;
    }
#endif
    return 0;
}

std::optional<StartupReportRequest> startupReportRequested(const QStringList& arguments) {
    if (!arguments.contains(QStringLiteral("--startup-report")) && qgetenv("VELMORA_STARTUP_REPORT") != "1")
        return std::nullopt;
    // The account comes from the caller; the program holds no password of its own.
    return StartupReportRequest{QString::fromUtf8(qgetenv("VELMORA_REPORT_EMAIL")),
                                QString::fromUtf8(qgetenv("VELMORA_REPORT_PASSWORD"))};
}

QCoro::Task<> runStartupReport(StartupReportRequest request) {
    QTextStream out(stdout);
    const auto login =
        co_await api::APICaller::instance().session().merchantEmailLogin(request.email, request.password);
    if (login.failed()) {
        QTextStream(stderr) << "startup report: the sign-in failed: " << login.message() << Qt::endl;
        finish(1);
        co_return;
    }
    co_await session::updateApp();
    co_await session::goToLandingPage();
    Router* router = Router::root();
    RoutePage* page = router ? router->currentPage() : nullptr;
    if (!page) {
        QTextStream(stderr) << "startup report: no landing screen was opened" << Qt::endl;
        finish(1);
        co_return;
    }
    const QString route = page->routeName();
    new FirstFrame(page, [route] {
        QTextStream(stdout) << "startup report: first frame of " << route << " after "
                            << QString::number(msSinceProcessStart(), 'f', 1) << " ms, resident "
                            << QString::number(double(residentBytes()) / (1024.0 * 1024.0), 'f', 1) << " MB"
                            << Qt::endl;
        finish(0);
    });
}

} // namespace velmora::app
