#pragma once

// The start-up figures a person can check: with "--startup-report" (or VELMORA_STARTUP_REPORT=1) the
// dashboard signs in with the account named by VELMORA_REPORT_EMAIL and VELMORA_REPORT_PASSWORD, lands
// as a signed-in member does, and once the landing screen's first frame is painted prints the time since
// the process started and the resident memory, then quits. It keeps its settings and tokens apart from
// the installation's.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace velmora::app {

struct StartupReportRequest {
    QString email;
    QString password;
};

// The request when the option or the environment switch is given.
[[nodiscard]] std::optional<StartupReportRequest> startupReportRequested(const QStringList& arguments);

// Signs in, lands and reports on stdout; the event loop ends with 0, or 1 when the sign-in failed.
QCoro::Task<> runStartupReport(StartupReportRequest request);

// Milliseconds since the process started (on Linux by the kernel's start time, elsewhere since the
// program's static initialisation), and the resident memory in bytes (0 when unknown).
[[nodiscard]] double msSinceProcessStart();
[[nodiscard]] qint64 residentBytes();

} // namespace velmora::app
