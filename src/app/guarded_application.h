#pragma once

// The application object with the guarded zone: an exception that escapes an event handler, a slot, a
// timer or a resumed coroutine stops at the event loop's door and goes to the error reporter instead of
// ending the process.

#include <QApplication>

#include <functional>

namespace velmora::app {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs fn and reports whatever it throws; returns false when it threw.
bool runGuarded(const char* where, const std::function<void()>& fn);

} // namespace velmora::app
