#include "app/guarded_application.h"

#include "session/error_reporter.h"

#include <exception>
#include <memory>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif
#include <functional>
#include <typeinfo>

namespace velmora::app {

namespace {

// The error's type as a person reads it ("std::runtime_error", not its mangled form).
QString typeNameOf(const std::exception& error) {
    const char* name = typeid(error).name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return QString::fromLatin1(demangled.get());
#endif
    return QString::fromLatin1(name);
}

void reportCurrentException() {
    using session::ErrorReporter;
    try {
        throw;
    } catch (const std::exception& error) {
        ErrorReporter::reportZoneError(typeNameOf(error), QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorReporter::reportZoneError(QStringLiteral("UnknownException"),
                                       QStringLiteral("unknown exception"));
    }
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

bool runGuarded(const char*, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

} // namespace velmora::app

#include "moc_guarded_application.cpp"
