#include "app/warm_up.h"

#include "l10n/messages_all.h"

#include <QImageReader>
#include <QSslSocket>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif

namespace velmora::app {

StartupWarmUp::StartupWarmUp()
    : m_thread([this] { run(); }) {}

StartupWarmUp::~StartupWarmUp() {
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_made.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void StartupWarmUp::applicationMade(const QString& language) {
    {
        const std::lock_guard lock(m_mutex);
        m_language = language == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ar");
    }
    m_made.notify_one();
}

void StartupWarmUp::run() {
#ifdef Q_OS_LINUX
    // The toolkit's font database starts from the font configuration, which lists and reads the cache of
    // every font of the system; fontconfig sets up its configuration once, from whichever thread asks
    // first. Looked up in the toolkit's own copy, which the program does not link itself.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) (void)init();
#endif
    QString first;
    {
        std::unique_lock lock(m_mutex);
        m_made.wait(lock, [this] { return m_language || m_ended; });
        if (!m_language) return;
        first = *m_language;
    }
    // A reader that may guess the format asks every image plug-in whether it reads the file, and so loads
    // them all, as the first picture the window reads would.
    (void)QImageReader(QStringLiteral(":/assets/images/logo.png")).canRead();
    (void)l10n::findExact(first);
    (void)QSslSocket::supportsSsl();
    (void)l10n::findExact(first == QLatin1String("ar") ? QStringLiteral("en") : QStringLiteral("ar"));
}

} // namespace velmora::app
