#include "app/startup_report.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "navigation/leave_guard.h"
#include "navigation/router.h"
#include "net/session_state.h"
#include "session/signed_in_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <chrono>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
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

// How long the report waits for the landing screen's first frame before it gives up, with the start
// and the sign-in included: it runs unattended and must never wait for ever.
constexpr int kReportLimitMs = 60'000;

// The step the report is in, said when it gives up, and the time each step before it ended at.
QString g_step;
QStringList g_phases;

void enterStep(const QString& step) {
    g_phases << QStringLiteral("%1 until %2 ms").arg(g_step).arg(msSinceProcessStart(), 0, 'f', 1);
    g_step = step;
}
bool g_finished = false;
// When run() began: the end of loading the program and the start of making the application object.
double g_runReachedMs = -1;

// Qt leaves out the paint event of a widget whose opaque children cover it, as the dashboard frame's
// filled root covers its route page, so the watch counts a paint of the page or of any widget in it.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* page, std::function<void()> painted, std::function<void()> gone)
        : QObject(qApp)
        , m_page(page)
        , m_painted(std::move(painted)) {
        connect(page, &QObject::destroyed, this, [this, gone = std::move(gone)] {
            if (!m_painted) return;
            m_painted = {};
            if (gone) gone();
            deleteLater();
        });
        qApp->installEventFilter(this);
        page->update();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !m_painted || !m_page || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_page && !m_page->isAncestorOf(widget)) return false;
        qApp->removeEventFilter(this);
        // The paint events of one frame come in one pass; the frame is flushed when the pass ends.
        QTimer::singleShot(0, this, [this, painted = std::move(m_painted)] {
            painted();
            deleteLater();
        });
        m_painted = {};
        return false;
    }

private:
    QPointer<QWidget> m_page;
    std::function<void()> m_painted;
};

void finish(int code) {
    if (g_finished) return;
    g_finished = true;
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

void fail(const QString& reason, int code = 1) {
    if (g_finished) return;
    QTextStream(stderr) << "startup report: " << reason << Qt::endl;
    finish(code);
}

// The shared objects mapped now, and whether the display's OpenGL driver or the browser engine is among
// them: neither belongs to a start-up (the editor's web view loads the engine, and nothing loads the driver).
QString loadedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    QSet<QByteArray> objects;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0) objects.insert(line.mid(path));
    }
    bool driver = false;
    bool engine = false;
    for (const QByteArray& object : objects) {
        driver = driver || object.contains("/dri/") || object.contains("libGLX_mesa") ||
                 object.contains("libEGL_mesa") || object.contains("libgallium");
        engine = engine || object.contains("libQt6WebEngine");
    }
    return QStringLiteral("%1 shared objects, OpenGL driver %2, browser engine %3")
        .arg(objects.size())
        .arg(driver ? QStringLiteral("loaded") : QStringLiteral("not loaded"),
             engine ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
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

double cpuMsSinceProcessStart() {
#ifdef Q_OS_LINUX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#else
    return 0;
#endif
}

double cpuMsOfThisThread() {
#ifdef Q_OS_LINUX
    timespec used{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) return 0;
    return double(used.tv_sec) * 1000.0 + double(used.tv_nsec) / 1e6;
#else
    return 0;
#endif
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
    return StartupReportRequest{.email = QString::fromUtf8(qgetenv("VELMORA_REPORT_EMAIL")),
                                .password = QString::fromUtf8(qgetenv("VELMORA_REPORT_PASSWORD")),
                                .route = QString::fromUtf8(qgetenv("VELMORA_REPORT_ROUTE")),
                                .stay = qgetenv("VELMORA_REPORT_STAY") == "1"};
}

QObject* watchFirstFrame(QWidget* page, std::function<void()> painted, std::function<void()> gone) {
    return new FirstFrame(page, std::move(painted), std::move(gone));
}

void noteRunReached() {
    g_runReachedMs = msSinceProcessStart();
}

void armStartupReportLimit() {
    // Loading the program and making the application object come before anything the report sees.
    g_step = QStringLiteral("loading the program");
    if (g_runReachedMs >= 0) {
        g_phases << QStringLiteral("%1 until %2 ms").arg(g_step).arg(g_runReachedMs, 0, 'f', 1);
        g_step = QStringLiteral("making the application");
    }
    enterStep(QStringLiteral("starting"));
    QTimer::singleShot(kReportLimitMs, qApp, [] {
        fail(QStringLiteral("no first frame of the landing screen within %1 s (%2)")
                 .arg(kReportLimitMs / 1000)
                 .arg(g_step),
             2);
    });
}

QCoro::Task<> runStartupReport(StartupReportRequest request) {
    try {
        enterStep(QStringLiteral("signing in"));
        const auto login =
            co_await api::APICaller::instance().session().merchantEmailLogin(request.email, request.password);
        if (login.failed() || login.success() != true) {
            fail(QStringLiteral("the sign-in failed: ") + login.message());
            co_return;
        }
        enterStep(QStringLiteral("loading the account"));
        co_await session::updateApp();
        enterStep(QStringLiteral("opening the landing screen"));
        co_await session::goToLandingPage();
        // A failed load signs out, and the landing then opens nothing worth timing.
        if (!net::SessionState::instance().isSignedIn()) {
            fail(QStringLiteral("the account could not be loaded; the session was signed out"));
            co_return;
        }
        Router* router = Router::root();
        if (!request.route.isEmpty() && router) {
            enterStep(QStringLiteral("opening ") + request.route);
            co_await leaveAllFor(request.route);
        }
        RoutePage* page = router ? router->currentPage() : nullptr;
        if (!page) {
            fail(QStringLiteral("no landing screen was opened"));
            co_return;
        }
        const QString route = page->routeName();
        enterStep(QStringLiteral("waiting for the first frame"));
        watchFirstFrame(
            page,
            [route, stay = request.stay] {
                if (g_finished) return;
                QTextStream(stdout) << "startup report: first frame of " << route << " after "
                                    << QString::number(msSinceProcessStart(), 'f', 1) << " ms, resident "
                                    << QString::number(double(residentBytes()) / (1024.0 * 1024.0), 'f', 1)
                                    << " MB, processor " << QString::number(cpuMsSinceProcessStart(), 'f', 1)
                                    << " ms, main thread " << QString::number(cpuMsOfThisThread(), 'f', 1)
                                    << " ms" << Qt::endl;
                enterStep({});
                QTextStream(stdout) << "startup report: phases: " << g_phases.join(QStringLiteral(", "))
                                    << Qt::endl;
                QTextStream(stdout) << "startup report: loaded: " << loadedLibraries() << Qt::endl;
                if (stay) {
                    g_finished = true; // the time limit no longer applies
                    return;
                }
                finish(0);
            },
            [route] {
                fail(QStringLiteral("the landing screen ") + route +
                     QStringLiteral(" closed before its first frame"));
            });
    } catch (const std::exception& error) {
        fail(QStringLiteral("%1 failed: %2").arg(g_step, QString::fromUtf8(error.what())));
    } catch (...) {
        fail(g_step + QStringLiteral(" failed"));
    }
}

} // namespace velmora::app
