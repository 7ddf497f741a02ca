#include "features/entry/splash_screen.h"

#include "features/entry/login_checks.h"
#include "features/entry/login_screen.h"
#include "session/session_restore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace velmora::entry {

SplashScreen::SplashScreen(QWidget* parent)
    : WindowDragArea(parent) {}

void SplashScreen::showEvent(QShowEvent* event) {
    WindowDragArea::showEvent(event);
    // After the router has finished showing this page: the check may navigate at once.
    if (!m_started) QTimer::singleShot(0, this, [this] { QCoro::connect(loadingCheck(), this, [] {}); });
}

void SplashScreen::paintEvent(QPaintEvent*) {
    // The centre panel blurs a plain gradient, which draws exactly as the gradient alone.
    QPainter painter(this);
    paintEntryGradient(painter, rect());
}

QCoro::Task<> SplashScreen::loadingCheck() {
    if (m_started) co_return;
    m_started = true;
    QPointer<SplashScreen> self(this);
    session::SplashEnvironment environment;
    environment.readClipboard = [] {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    };
    environment.clearClipboard = [] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString());
    };
    // A sign-out may have replaced this screen while the load ran; then it opens nothing.
    environment.stillShown = [self] { return self && self->m_started && self->isVisible(); };
    environment.signedOutRoute = invitationRoute(startAddress());
    co_await session::runSplashStart(std::move(environment));
}

} // namespace velmora::entry

#include "moc_splash_screen.cpp"
