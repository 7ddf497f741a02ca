#pragma once

// Reports the dashboard's own faults (not failed backend calls) to the platform's client log: only while
// a user is signed in, each distinct fault once per run, at most 30 per run, and never failing itself.

#include <QString>

#include <functional>
#include <set>

namespace velmora::session {

class ErrorReporter {
public:
    // The source of faults that escape the guarded zone or the event loop.
    static constexpr const char* kUncaughtSource = "UncaughtError";
    // The source of problems the toolkit itself reports (its warnings and criticals).
    static constexpr const char* kToolkitSource = "ToolkitError";
    static constexpr int kMaxReports = 30;
    static constexpr int kFirstLineLimit = 150;
    static constexpr int kStackLines = 40;

    // (details, message, source): the client-log call; it must not wait and must catch its own failures.
    using Sender = std::function<void(const QString& details, const QString& message, const QString& source)>;
    using SignedInCheck = std::function<bool()>;

    static void setSender(Sender sender);
    static void setSignedInCheck(SignedInCheck check);

    // Installs the toolkit hook: Qt warnings and criticals are reported, except failed image loads and
    // what the toolkit's back ends say about the machine (sound devices, platform plugin, runtime folder).
    static void install();

    // A fault that escaped: printed to the debug console, then reported.
    static void reportZoneError(const QString& typeName, const QString& text, const QString& stack = {});
    // Builds and sends one report when the rules allow it. Never throws.
    static void report(const QString& source, const QString& typeName, const QString& text,
                       const QString& stack = {}, const QString& context = {});

    // The report key: source|type|first line with every run of digits as one "#".
    [[nodiscard]] static QString keyOf(const QString& source, const QString& typeName, const QString& text);
    [[nodiscard]] static QString firstLine(const QString& text);

    static void resetForTests();
};

} // namespace velmora::session
