#pragma once

// The start-up figures a person can check: with "--startup-report" (or VELMORA_STARTUP_REPORT=1) the
// dashboard signs in with the account named by VELMORA_REPORT_EMAIL and VELMORA_REPORT_PASSWORD, lands
// as a signed-in member does, and once the landing screen's first frame is painted prints the time since
// the process started and the resident memory, then quits. It keeps its settings and tokens apart from
// the installation's. It always ends: 0 with the figures, 1 when a step failed, 2 when the landing
// screen's first frame did not come within the time limit; the reason goes to stderr.
// VELMORA_REPORT_ROUTE names a page opened after the landing, as its menu entry opens it, whose first
// frame is the one reported; with VELMORA_REPORT_STAY=1 the program stays open after its figures, for
// bench/idle.sh to measure the page left alone.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace velmora::app {

struct StartupReportRequest {
    QString email;
    QString password;
    QString route; // empty: the landing screen
    bool stay = false;
};

// The request when the option or the environment switch is given.
[[nodiscard]] std::optional<StartupReportRequest> startupReportRequested(const QStringList& arguments);

// Notes the moment the program's own start began (before the application object exists), for the
// phases of the report.
void noteRunReached();

// Starts the time limit; called as soon as the application exists, so that a start that stops
// anywhere still ends the report.
void armStartupReportLimit();

// Signs in, lands and reports on stdout; the event loop ends with the codes above.
QCoro::Task<> runStartupReport(StartupReportRequest request);

// Calls `painted` once, after the first frame in which any widget of `page` was painted, or `gone`
// when the page is deleted first. Returns the watcher; deleting it stops the watch.
QObject* watchFirstFrame(QWidget* page, std::function<void()> painted, std::function<void()> gone);

// Milliseconds since the process started (on Linux by the kernel's start time, elsewhere since the
// program's static initialisation), and the resident memory in bytes (0 when unknown).
[[nodiscard]] double msSinceProcessStart();
[[nodiscard]] qint64 residentBytes();
// The processor time of all the process's threads so far (0 when unknown): on a busy machine the
// wall-clock time also counts the waits for a free processor, this figure does not.
[[nodiscard]] double cpuMsSinceProcessStart();
// The processor time of the calling thread so far (0 when unknown): the main thread's is the part of a
// start that nothing beside it can take over.
[[nodiscard]] double cpuMsOfThisThread();

} // namespace velmora::app
