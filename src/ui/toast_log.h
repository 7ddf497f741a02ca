#pragma once

// Keeps the message of every toast shown while it lives, oldest first, whether or not its card is still
// on screen: a test reads what was shown after the card has gone on its own timer (tests only; the
// innermost log keeps them).

#include <QStringList>

namespace velmora {

class ScopedToastLog {
public:
    ScopedToastLog();
    ~ScopedToastLog();
    ScopedToastLog(const ScopedToastLog&) = delete;
    ScopedToastLog& operator=(const ScopedToastLog&) = delete;

    // The messages the innermost log kept (none without a log).
    [[nodiscard]] static QStringList messages();
    // Its last message ("" when none).
    [[nodiscard]] static QString last();
    // Forgets what the innermost log kept.
    static void clear();
    // The toasts (ui/toasts.h) tell of every card they show.
    static void keep(const QString& message);

private:
    ScopedToastLog* m_outer;
    QStringList m_messages;
};

} // namespace velmora
